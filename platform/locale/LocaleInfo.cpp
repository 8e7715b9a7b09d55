#include "platform/locale/LocaleInfo.h"

#include "platform/locale/RegionalSettings.h"

#include <QList>
#include <QPair>

namespace {

struct KnownLocale
{
    LCID lcid;
    const char *name;
};

// Windows' identifiers of the common locales.
const KnownLocale kLocales[] = {
    {0x0409, "en_US"}, {0x0809, "en_GB"}, {0x0C09, "en_AU"}, {0x1009, "en_CA"}, {0x1409, "en_NZ"},
    {0x1809, "en_IE"}, {0x1C09, "en_ZA"}, {0x4009, "en_IN"}, {0x4809, "en_SG"}, {0x0407, "de_DE"},
    {0x0C07, "de_AT"}, {0x0807, "de_CH"}, {0x040C, "fr_FR"}, {0x080C, "fr_BE"}, {0x0C0C, "fr_CA"},
    {0x100C, "fr_CH"}, {0x0410, "it_IT"}, {0x0C0A, "es_ES"}, {0x080A, "es_MX"}, {0x0413, "nl_NL"},
    {0x0813, "nl_BE"}, {0x0416, "pt_BR"}, {0x0816, "pt_PT"}, {0x041D, "sv_SE"}, {0x0406, "da_DK"},
    {0x0414, "nb_NO"}, {0x040B, "fi_FI"}, {0x0415, "pl_PL"}, {0x0405, "cs_CZ"}, {0x040E, "hu_HU"},
    {0x0419, "ru_RU"}, {0x0408, "el_GR"}, {0x041F, "tr_TR"}, {0x0411, "ja_JP"}, {0x0412, "ko_KR"},
    {0x0804, "zh_CN"}, {0x0404, "zh_TW"}, {0x0C04, "zh_HK"}, {0x040D, "he_IL"}, {0x0401, "ar_SA"},
};

QString num(int n) { return QString::number(n); }

RegionalSettings settingsFor(LCID lcid)
{
    const RegionalSettings &user = RegionalSettings::user();
    if (lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT || lcid == LOCALE_NEUTRAL
        || (user.lcid != 0 && lcid == user.lcid))
        return user;
    return RegionalSettings::forLcid(lcid);
}

// Whether a pattern holds a token letter outside quotes.
bool has(const QString &pattern, const QString &token)
{
    return pattern.contains(token);
}

// Windows' negative currency orders: whether the symbol comes first and is set off by a blank.
const QPair<bool, bool> kNegCurrPlacement[] = {
    {true, false}, {true, false}, {true, false}, {true, false}, {false, false}, {false, false},
    {false, false}, {false, false}, {false, true}, {true, true}, {false, true}, {true, true},
    {true, true}, {false, true}, {true, true}, {false, true},
};
// ... and where the sign stands (0 parentheses, 1 before all, 2 after all, 3 before the symbol,
// 4 after the symbol).
const int kNegCurrSign[] = {0, 1, 3, 4, 0, 1, 3, 4, 1, 1, 4, 4, 1, 3, 0, 0};

} // namespace

LCID GetUserDefaultLCID()
{
    const LCID id = RegionalSettings::user().lcid;
    return id ? id : LOCALE_USER_DEFAULT;
}

LCID GetSystemDefaultLCID()
{
    return GetUserDefaultLCID();
}

QString LocaleNameOfLcid(LCID lcid)
{
    for (const auto &k : kLocales)
        if (k.lcid == lcid)
            return QString::fromLatin1(k.name);
    return QString();
}

LCID LcidOfLocaleName(const QString &name)
{
    QString n = name;
    n.replace(u'-', u'_');
    for (const auto &k : kLocales)
        if (n.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return k.lcid;
    return 0;
}

QString GetLocaleInfo(LCID lcid, LCTYPE item)
{
    const RegionalSettings s = settingsFor(lcid);
    if (s.name.isEmpty())
        return QString();
    item &= ~(LOCALE_NOUSEROVERRIDE | LOCALE_RETURN_NUMBER);

    if (item >= LOCALE_SDAYNAME1 && item <= LOCALE_SDAYNAME7)
        return s.dayNames.value((item - LOCALE_SDAYNAME1 + 1) % 7);
    if (item >= LOCALE_SABBREVDAYNAME1 && item <= LOCALE_SABBREVDAYNAME7)
        return s.abbreviatedDayNames.value((item - LOCALE_SABBREVDAYNAME1 + 1) % 7);
    if (item >= LOCALE_SMONTHNAME1 && item <= LOCALE_SMONTHNAME12)
        return s.monthNames.value(item - LOCALE_SMONTHNAME1);
    if (item >= LOCALE_SABBREVMONTHNAME1 && item <= LOCALE_SABBREVMONTHNAME12)
        return s.abbreviatedMonthNames.value(item - LOCALE_SABBREVMONTHNAME1);

    const int neg = qBound(0, s.negativeCurrencyOrder, 15);
    const LCID id = s.lcid ? s.lcid : 0x0409;
    switch (item) {
    case LOCALE_ILANGUAGE:
    case LOCALE_IDEFAULTLANGUAGE:
        return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'));
    case LOCALE_SLANGUAGE: return s.languageName;
    case LOCALE_SENGLANGUAGE: return s.englishLanguageName;
    case LOCALE_SABBREVLANGNAME: return s.abbreviatedLanguageName;
    case LOCALE_SNATIVELANGNAME: return s.nativeLanguageName;
    case LOCALE_ICOUNTRY:
    case LOCALE_IDEFAULTCOUNTRY: return num(s.countryCode);
    case LOCALE_SCOUNTRY: return s.countryName;
    case LOCALE_SENGCOUNTRY: return s.englishCountryName;
    case LOCALE_SABBREVCTRYNAME: return s.isoCountry == "GB" ? QStringLiteral("GBR") : s.isoCountry == "DE" ? QStringLiteral("DEU") : s.isoCountry == "US" ? QStringLiteral("USA") : s.isoCountry;
    case LOCALE_SNATIVECTRYNAME: return s.nativeCountryName;
    case LOCALE_IDEFAULTCODEPAGE: return num(s.oemCodePage);
    case LOCALE_IDEFAULTANSICODEPAGE: return num(s.ansiCodePage);
    case LOCALE_SLIST: return s.listSeparator;
    case LOCALE_IMEASURE: return num(s.measure);
    case LOCALE_SDECIMAL:
    case LOCALE_SMONDECIMALSEP: return s.decimalSeparator;
    case LOCALE_STHOUSAND:
    case LOCALE_SMONTHOUSANDSEP: return s.thousandSeparator;
    case LOCALE_SGROUPING:
    case LOCALE_SMONGROUPING: return num(s.grouping) + QStringLiteral(";0");
    case LOCALE_IDIGITS: return num(s.digits);
    case LOCALE_ILZERO: return num(s.leadingZero ? 1 : 0);
    case LOCALE_INEGNUMBER: return num(s.negativeNumberOrder);
    case LOCALE_SNATIVEDIGITS: return QStringLiteral("0123456789");
    case LOCALE_SCURRENCY: return s.currencySymbol;
    case LOCALE_SINTLSYMBOL: return s.intlCurrencySymbol;
    case LOCALE_ICURRDIGITS:
    case LOCALE_IINTLCURRDIGITS: return num(s.currencyDigits);
    case LOCALE_ICURRENCY: return num(s.positiveCurrencyOrder);
    case LOCALE_INEGCURR: return num(s.negativeCurrencyOrder);
    case LOCALE_SDATE: return s.dateSeparator;
    case LOCALE_STIME: return s.timeSeparator;
    case LOCALE_SSHORTDATE: return s.shortDatePattern;
    case LOCALE_SLONGDATE: return s.longDatePattern;
    case LOCALE_STIMEFORMAT: return s.timePattern;
    case LOCALE_SYEARMONTH: return QStringLiteral("MMMM yyyy");
    case LOCALE_IDATE: return num(s.dateOrder);
    case LOCALE_ILDATE: {
        const QString p = s.longDatePattern;
        const qsizetype y = p.indexOf(u'y'), m = p.indexOf(u'M');
        qsizetype d = p.indexOf(QStringLiteral("d "));
        if (d < 0)
            d = p.lastIndexOf(u'd');
        if (y >= 0 && y < m)
            return num(2);
        return num(d >= 0 && d < m ? 1 : 0);
    }
    case LOCALE_ITIME: return num(s.uses12HourClock() ? 0 : 1);
    case LOCALE_ITIMEMARKPOSN: return num(s.timePattern.startsWith(QStringLiteral("tt")) ? 1 : 0);
    case LOCALE_ICENTURY: return num(has(s.shortDatePattern, "yyyy") ? 1 : 0);
    case LOCALE_ITLZERO: return num(has(s.timePattern, "hh") || has(s.timePattern, "HH") ? 1 : 0);
    case LOCALE_IDAYLZERO: return num(has(s.shortDatePattern, "dd") ? 1 : 0);
    case LOCALE_IMONLZERO: return num(has(s.shortDatePattern, "MM") ? 1 : 0);
    case LOCALE_S1159: return s.amDesignator;
    case LOCALE_S2359: return s.pmDesignator;
    case LOCALE_ICALENDARTYPE: return num(1);
    case LOCALE_IFIRSTDAYOFWEEK: return num(s.firstDayOfWeek);
    case LOCALE_IFIRSTWEEKOFYEAR: return num(s.firstWeekOfYear);
    case LOCALE_SMONTHNAME13:
    case LOCALE_SABBREVMONTHNAME13: return QString();
    case LOCALE_SPOSITIVESIGN: return s.positiveSign;
    case LOCALE_SNEGATIVESIGN: return s.negativeSign;
    case LOCALE_IPOSSIGNPOSN: return num(3);
    case LOCALE_INEGSIGNPOSN: return num(kNegCurrSign[neg]);
    case LOCALE_IPOSSYMPRECEDES:
        return num(s.positiveCurrencyOrder == 0 || s.positiveCurrencyOrder == 2 ? 1 : 0);
    case LOCALE_IPOSSEPBYSPACE:
        return num(s.positiveCurrencyOrder >= 2 ? 1 : 0);
    case LOCALE_INEGSYMPRECEDES: return num(kNegCurrPlacement[neg].first ? 1 : 0);
    case LOCALE_INEGSEPBYSPACE: return num(kNegCurrPlacement[neg].second ? 1 : 0);
    case LOCALE_SISO639LANGNAME: return s.isoLanguage;
    case LOCALE_SISO3166CTRYNAME: return s.isoCountry;
    case LOCALE_SNAME: return s.isoCountry.isEmpty() ? s.isoLanguage : s.isoLanguage + u'-' + s.isoCountry;
    case LOCALE_SENGCURRNAME:
    case LOCALE_SNATIVECURRNAME:
        if (s.intlCurrencySymbol == "USD") return QStringLiteral("US Dollar");
        if (s.intlCurrencySymbol == "GBP") return QStringLiteral("British Pound");
        if (s.intlCurrencySymbol == "EUR") return QStringLiteral("Euro");
        return s.intlCurrencySymbol;
    default:
        return QString();
    }
}
