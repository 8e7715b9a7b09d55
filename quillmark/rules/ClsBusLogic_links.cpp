#include "quillmark/rules/ClsBusLogic.h"

#include "platform/locale/LocaleInfo.h"
#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/vb/Vb.h"

#include <QUrl>

namespace {

const QString kSettingsApp = QStringLiteral("Tovani");
const QString kMapSection = QStringLiteral("Map");

// The host of a map service (a setting), without a trailing "/".
QString MapHost(const QString &key, const QString &fallback)
{
    QString host = GetSetting(kSettingsApp, kMapSection, key, fallback).trimmed();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

// A query value: every character but letters, digits and "-._~" percent-encoded, so no value
// can add keys or end the query; blanks as "+" or "%20".
QString QueryValue(const QString &value, bool blankAsPlus)
{
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(value));
    if (blankAsPlus)
        encoded.replace(QStringLiteral("%20"), QStringLiteral("+"));
    return encoded;
}

} // namespace

QVariant ClsBusLogic::TextToHtml(const QString &text)
{
    return SpaceTo20(text, QStringLiteral(" "), QStringLiteral("%20"));
}

QString ClsBusLogic::GetMapURL(const QString &Address, const QString &suburb, const QString &pocode,
                               const QString &state)
{
    const LCID locale = GetSystemDefaultLCID();
    if (locale == 1033) {
        const QString street = QueryValue(StripStreetTypes(Address), true);
        return MapHost(QStringLiteral("StreetMapHost"), QStringLiteral("https://www.whereis.com"))
             + QStringLiteral("/whereis/mapping/renderMapAddress.do")
             + QStringLiteral("?name=&streetNumber=&street=") + street
             + QStringLiteral("&streetType=&suburb=") + QueryValue(suburb, true)
             + QStringLiteral("&state=") + QueryValue(state, true) + QStringLiteral("&x=1&y=1");
    }
    if (locale == 2057) {
        return MapHost(QStringLiteral("AddressMapHost"), QStringLiteral("https://maps.yahoo.com"))
             + QStringLiteral("/maps/map.adp")
             + QStringLiteral("?addtohistory=&country=&address=") + QueryValue(Address, false)
             + QStringLiteral("&city=") + QueryValue(suburb, false)
             + QStringLiteral("&state=") + QueryValue(state, false)
             + QStringLiteral("&zipcode=") + QueryValue(pocode, false) + QStringLiteral("&historyid=");
    }
    return QString();
}

QString ClsBusLogic::SpaceTo20(const QString &text, const QString &strToReplace, const QString &replacewith)
{
    if (strToReplace.isEmpty())
        return text;
    QString result = text;
    return result.replace(strToReplace, replacewith, Qt::CaseSensitive);
}

QString ClsBusLogic::SpaceToPlus(const QString &text, const QString &strToReplace, const QString &replacewith)
{
    Q_UNUSED(text) Q_UNUSED(strToReplace) Q_UNUSED(replacewith)
    return QString();
}

void ClsBusLogic::Map(QString &address)
{
    ShellOpen(address);
}

QString ClsBusLogic::StripStreetTypes(const QString &text)
{
    static const QStringList words = {
        QStringLiteral("STREET"), QStringLiteral("ROAD"),    QStringLiteral("AVE"),     QStringLiteral("AV"),
        QStringLiteral("CRES"),   QStringLiteral("LOOP"),    QStringLiteral("PO BOX"),  QStringLiteral(" ST"),
        QStringLiteral("RD"),     QStringLiteral("AVENUE"),  QStringLiteral("CRESENT"), QStringLiteral("PARADE"),
        QStringLiteral("PDE"),    QStringLiteral("P.O BOX"), QStringLiteral("P.O. BOX")};
    QString result = text.toUpper();
    for (const QString &word : words)
        result.remove(word, Qt::CaseSensitive);
    return result;
}
