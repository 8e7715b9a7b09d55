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
    return {Setting(QStringLiteral("Server1"), QStringLiteral("gw1.kestrix.invalid")),
            Setting(QStringLiteral("Server2"), QStringLiteral("gw2.kestrix.invalid")),
            Setting(QStringLiteral("Server3"), QStringLiteral("gw3.kestrix.invalid"))};
}

QString WebHost()
{
    return Setting(QStringLiteral("WebHost"), QStringLiteral("www.kestrix.invalid"));
}

QString ConnectivityMarker()
{
    return Setting(QStringLiteral("ConnectivityMarker"), QStringLiteral("KXT0CONNECTIVITY0OK1"));
}

bool PlainHttpAllowed()
{
    return GetSetting(cApp, cSection, QStringLiteral("PlainHttp")).trimmed() == QLatin1String("1");
}

bool IsConfigured(const QString &host)
{
    QString name = host.trimmed();
    // "name:port"; a bracketed IPv6 address keeps its colons.
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0 && !name.endsWith(QLatin1Char(']')) && name.count(QLatin1Char(':')) == 1)
        name.truncate(colon);
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    if (name.isEmpty())
        return false;
    return name.compare(QLatin1String("invalid"), Qt::CaseInsensitive) != 0
        && !name.endsWith(QLatin1String(".invalid"), Qt::CaseInsensitive);
}

QString NotConfiguredText()
{
    return QStringLiteral("The SMS gateway hosts are not configured.");
}

} // namespace Paxtel::GatewaySettings
