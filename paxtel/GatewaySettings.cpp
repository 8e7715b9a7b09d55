#include "paxtel/GatewaySettings.h"

#include "platform/registry/Settings.h"

namespace Paxtel::GatewaySettings {

namespace {

const QString cApp = QStringLiteral("Kxt");
const QString cSection = QStringLiteral("Gateway");

QString Setting(const QString &key, const QString &fallback)
{
    const QString value = GetSetting(cApp, cSection, key).trimmed();
    return value.isEmpty() ? fallback : value;
}

} // namespace

QStringList Endpoints()
{
    return {Setting(QStringLiteral("Server1"), QStringLiteral("gw1.kestrix.com")),
            Setting(QStringLiteral("Server2"), QStringLiteral("gw2.kestrix.com")),
            Setting(QStringLiteral("Server3"), QStringLiteral("gw3.kestrix.com"))};
}

QString WebHost()
{
    return Setting(QStringLiteral("WebHost"), QStringLiteral("www.kestrix.com"));
}

QString ConnectivityMarker()
{
    return Setting(QStringLiteral("ConnectivityMarker"), QStringLiteral("KXT0CONNECTIVITY0OK1"));
}

bool PlainHttpAllowed()
{
    return GetSetting(cApp, cSection, QStringLiteral("PlainHttp")).trimmed() == QLatin1String("1");
}

} // namespace Paxtel::GatewaySettings
