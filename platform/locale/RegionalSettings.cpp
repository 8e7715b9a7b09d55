#include "platform/locale/RegionalSettings.h"

#include "platform/locale/LocaleInfo.h"
#include "platform/locale/UserRegionalValues.h"
#include "platform/registry/RegistryStore.h"

#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QStringList kEnglishDays = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const QStringList kEnglishAbbrevDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const QStringList kEnglishMonths = {"January", "February", "March", "April", "May", "June", "July",
                                    "August", "September", "October", "November", "December"};
const QStringList kEnglishAbbrevMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Qt's date/time pattern tokens to Windows' ones: the same letters, except the designators ("AP",
// "ap", "A", "a" -> "tt") and the time zone ("t"), which Windows' patterns do not have.
QString qtPatternToWindows(const QString &qt, bool widenYear)
{
    QString out;
    for (int i = 0; i < qt.size(); ++i) {
        const QChar c = qt.at(i);
        if (c == u'\'') {
            int j = qt.indexOf(u'\'', i + 1);
            if (j < 0)
                j = qt.size();
            out += qt.mid(i, j - i + 1);
            i = j;
        } else if (c == u'A' || c == u'a') {
            if (i + 1 < qt.size() && (qt.at(i + 1) == u'P' || qt.at(i + 1) == u'p'))
                ++i;
            out += QStringLiteral("tt");
        } else if (c == u't') {
            while (!out.isEmpty() && out.back() == u' ')
                out.chop(1);
        } else {
            out += c;
        }
    }
    out = out.trimmed();
    return widenYear ? RegionalSettings::withFullYears(out) : out;
}

// The first character of a pattern that is not a token letter nor quoted: its separator.
QString separatorOf(const QString &pattern, const QString &fallback)
{
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted || c.isLetter())
            continue;
        if (c == u' ')
            continue;
        return QString(c);
    }
    return fallback;
}

int dateOrderOf(const QString &pattern)
{
    const qsizetype y = pattern.indexOf(u'y');
    const qsizetype m = pattern.indexOf(u'M');
    const qsizetype d = pattern.indexOf(u'd');
    if (y >= 0 && (m < 0 || y < m) && (d < 0 || y < d))
        return 2;
    if (d >= 0 && m >= 0 && d < m)
        return 1;
    return 0;
}

RegionalSettings enUs()
{
    RegionalSettings s;
    s.name = "en_US";
    s.lcid = 0x0409;
    s.decimalSeparator = ".";
    s.thousandSeparator = ",";
    s.listSeparator = ",";
    s.measure = 1;
    s.negativeNumberOrder = 1;
    s.currencySymbol = "$";
    s.intlCurrencySymbol = "USD";
    s.positiveCurrencyOrder = 0;
    s.negativeCurrencyOrder = 0;
    s.dateSeparator = "/";
    s.timeSeparator = ":";
    s.shortDatePattern = "M/d/yyyy";
    s.longDatePattern = "dddd, MMMM d, yyyy";
    s.timePattern = "h:mm:ss tt";
    s.amDesignator = "AM";
    s.pmDesignator = "PM";
    s.dateOrder = 0;
    s.firstDayOfWeek = 6;
    s.firstWeekOfYear = 0;
    s.dayNames = kEnglishDays;
    s.abbreviatedDayNames = kEnglishAbbrevDays;
    s.monthNames = kEnglishMonths;
    s.abbreviatedMonthNames = kEnglishAbbrevMonths;
    s.languageName = "English (United States)";
    s.englishLanguageName = "English";
    s.nativeLanguageName = "English";
    s.abbreviatedLanguageName = "ENU";
    s.countryName = "United States";
    s.englishCountryName = "United States";
    s.nativeCountryName = "United States";
    s.isoLanguage = "en";
    s.isoCountry = "US";
    s.countryCode = 1;
    s.ansiCodePage = 1252;
    s.oemCodePage = 437;
    return s;
}

RegionalSettings enGb()
{
    RegionalSettings s = enUs();
    s.name = "en_GB";
    s.lcid = 0x0809;
    s.measure = 0;
    s.currencySymbol = QStringLiteral("\u00A3");
    s.intlCurrencySymbol = "GBP";
    s.positiveCurrencyOrder = 0;
    s.negativeCurrencyOrder = 1;
    s.shortDatePattern = "dd/MM/yyyy";
    s.longDatePattern = "dd MMMM yyyy";
    s.timePattern = "HH:mm:ss";
    s.dateOrder = 1;
    s.firstDayOfWeek = 0;
    s.firstWeekOfYear = 2;
    s.languageName = "English (United Kingdom)";
    s.abbreviatedLanguageName = "ENG";
    s.countryName = "United Kingdom";
    s.englishCountryName = "United Kingdom";
    s.nativeCountryName = "United Kingdom";
    s.isoCountry = "GB";
    s.countryCode = 44;
    s.oemCodePage = 850;
    return s;
}

RegionalSettings deDe()
{
    RegionalSettings s;
    s.name = "de_DE";
    s.lcid = 0x0407;
    s.decimalSeparator = ",";
    s.thousandSeparator = ".";
    s.listSeparator = ";";
    s.measure = 0;
    s.negativeNumberOrder = 1;
    s.currencySymbol = QStringLiteral("\u20AC");
    s.intlCurrencySymbol = "EUR";
    s.positiveCurrencyOrder = 3;
    s.negativeCurrencyOrder = 8;
    s.dateSeparator = ".";
    s.timeSeparator = ":";
    s.shortDatePattern = "dd.MM.yyyy";
    s.longDatePattern = "dddd, d. MMMM yyyy";
    s.timePattern = "HH:mm:ss";
    s.amDesignator = "";
    s.pmDesignator = "";
    s.dateOrder = 1;
    s.firstDayOfWeek = 0;
    s.firstWeekOfYear = 2;
    s.dayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    s.abbreviatedDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    s.monthNames = {"Januar", "Februar", QStringLiteral("M\u00E4rz"), "April", "Mai", "Juni", "Juli",
                    "August", "September", "Oktober", "November", "Dezember"};
    s.abbreviatedMonthNames = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                               "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    s.languageName = "Deutsch (Deutschland)";
    s.englishLanguageName = "German";
    s.nativeLanguageName = "Deutsch";
    s.abbreviatedLanguageName = "DEU";
    s.countryName = "Deutschland";
    s.englishCountryName = "Germany";
    s.nativeCountryName = "Deutschland";
    s.isoLanguage = "de";
    s.isoCountry = "DE";
    s.countryCode = 49;
    s.ansiCodePage = 1252;
    s.oemCodePage = 850;
    return s;
}

// A locale Windows' values are not tabled for: everything from QLocale.
RegionalSettings derived(const QString &name)
{
    const QLocale l(name);
    if (l.language() == QLocale::C)
        return enUs();
    RegionalSettings s;
    s.name = l.name();
    s.lcid = LcidOfLocaleName(s.name);
    s.decimalSeparator = l.decimalPoint();
    s.thousandSeparator = l.groupSeparator();
    s.negativeSign = l.negativeSign();
    s.listSeparator = s.decimalSeparator == "," ? ";" : ",";
    s.measure = l.measurementSystem() == QLocale::ImperialUSSystem ? 1 : 0;
    s.currencySymbol = l.currencySymbol(QLocale::CurrencySymbol);
    s.intlCurrencySymbol = l.currencySymbol(QLocale::CurrencyIsoCode);
    const QString money = l.toCurrencyString(1.0);
    const bool symbolFirst = money.startsWith(s.currencySymbol);
    const bool spaced = money.contains(u' ') || money.contains(QChar(0x00A0));
    s.positiveCurrencyOrder = symbolFirst ? (spaced ? 2 : 0) : (spaced ? 3 : 1);
    s.negativeCurrencyOrder = symbolFirst ? (spaced ? 9 : 1) : (spaced ? 8 : 5);
    s.shortDatePattern = qtPatternToWindows(l.dateFormat(QLocale::ShortFormat), true);
    s.longDatePattern = qtPatternToWindows(l.dateFormat(QLocale::LongFormat), false);
    s.timePattern = qtPatternToWindows(l.timeFormat(QLocale::LongFormat), false);
    s.dateSeparator = separatorOf(s.shortDatePattern, "/");
    s.timeSeparator = separatorOf(s.timePattern, ":");
    s.amDesignator = l.amText();
    s.pmDesignator = l.pmText();
    s.dateOrder = dateOrderOf(s.shortDatePattern);
    s.firstDayOfWeek = int(l.firstDayOfWeek()) - 1;
    s.firstWeekOfYear = 0;
    for (int vbDay = 0; vbDay < 7; ++vbDay) {
        const int qtDay = vbDay == 0 ? 7 : vbDay;
        s.dayNames << l.dayName(qtDay, QLocale::LongFormat);
        s.abbreviatedDayNames << l.dayName(qtDay, QLocale::ShortFormat);
    }
    for (int m = 1; m <= 12; ++m) {
        s.monthNames << l.standaloneMonthName(m, QLocale::LongFormat);
        s.abbreviatedMonthNames << l.standaloneMonthName(m, QLocale::ShortFormat);
    }
    s.englishLanguageName = QLocale::languageToString(l.language());
    s.englishCountryName = QLocale::territoryToString(l.territory());
    s.nativeLanguageName = l.nativeLanguageName();
    s.nativeCountryName = l.nativeTerritoryName();
    s.languageName = s.nativeLanguageName + " (" + s.nativeCountryName + ")";
    s.countryName = s.nativeCountryName;
    s.abbreviatedLanguageName = l.name().left(2).toUpper() + l.name().mid(3, 1).toUpper();
    const QStringList parts = l.name().split(u'_');
    s.isoLanguage = parts.value(0);
    s.isoCountry = parts.value(1);
    s.countryCode = 0;
    return s;
}

QString normalisedName(const QString &name)
{
    QString n = name.trimmed();
    if (qsizetype dot = n.indexOf(u'.'); dot >= 0)
        n = n.left(dot);
    if (qsizetype at = n.indexOf(u'@'); at >= 0)
        n = n.left(at);
    n.replace(u'-', u'_');
    if (n.isEmpty() || n.compare("C", Qt::CaseInsensitive) == 0 || n.compare("POSIX", Qt::CaseInsensitive) == 0)
        return QStringLiteral("en_US");
    const QStringList parts = n.split(u'_');
    if (parts.size() >= 2)
        return parts.at(0).toLower() + u'_' + parts.at(1).toUpper();
    return parts.at(0).toLower();
}

QMutex g_mutex;
std::optional<RegionalSettings> g_override;
std::atomic<quint64> g_generation{1};

// The settings in effect, made from the locale's and the user's values as they stood at
// g_madeAt (a generation) with the store g_madeFrom. Settings made earlier are kept, so a
// reference handed out stays valid.
std::shared_ptr<const RegionalSettings> g_current;
std::vector<std::shared_ptr<const RegionalSettings>> g_earlier;
quint64 g_madeAt = 0;
QString g_madeFrom;

const RegionalSettings &systemSettings()
{
    static const RegionalSettings system = RegionalSettings::forName(RegionalSettings::systemLocaleName());
    return system;
}

// Makes the settings in effect again when they are out of date; g_mutex held.
void refresh()
{
    const QString store = RegistryStore::storePath();
    if (g_current && g_madeAt == g_generation && g_madeFrom == store)
        return;
    if (g_current && g_madeFrom != store)
        ++g_generation;
    RegionalSettings s = g_override ? *g_override : systemSettings();
    UserRegionalValues::stored().applyTo(s);
    if (g_current)
        g_earlier.push_back(g_current);
    g_current = std::make_shared<const RegionalSettings>(std::move(s));
    g_madeAt = g_generation;
    g_madeFrom = store;
}

} // namespace

bool RegionalSettings::uses12HourClock() const
{
    bool quoted = false;
    for (QChar c : timePattern) {
        if (c == u'\'' || c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'h')
            return true;
        else if (!quoted && c == u'H')
            return false;
    }
    return false;
}

qsizetype RegionalSettings::groupingSymbolAt(const QString &text, qsizetype at) const
{
    if (thousandSeparator.isEmpty() || at < 0 || at >= text.size())
        return 0;
    if (QStringView(text).mid(at, thousandSeparator.size()) == thousandSeparator)
        return thousandSeparator.size();
    const bool noBreakSpace = thousandSeparator == QChar(0x00A0) || thousandSeparator == QChar(0x202F);
    return noBreakSpace && text.at(at) == u' ' ? 1 : 0;
}

QString RegionalSettings::withFullYears(const QString &pattern)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            qsizetype j = pattern.indexOf(u'\'', i + 1);
            if (j < 0)
                j = pattern.size();
            out += pattern.mid(i, j - i + 1);
            i = j;
        } else if (c == u'y' || c == u'g') {
            qsizetype j = i;
            while (j < pattern.size() && pattern.at(j) == c)
                ++j;
            if (c == u'y')
                out += QStringLiteral("yyyy");
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out.trimmed();
}

void RegionalSettings::setTimePattern(const QString &pattern)
{
    timePattern = pattern;
    timeSeparator = separatorOf(pattern, QStringLiteral(":"));
}

void RegionalSettings::setShortDatePattern(const QString &pattern)
{
    shortDatePattern = pattern;
    dateSeparator = separatorOf(pattern, QStringLiteral("/"));
    dateOrder = dateOrderOf(pattern);
}

QString RegionalSettings::systemLocaleName()
{
    const QLocale sys = QLocale::system();
    if (sys.language() == QLocale::C)
        return QStringLiteral("en_US");
    return normalisedName(sys.name());
}

RegionalSettings RegionalSettings::forName(const QString &name)
{
    static QMutex cacheMutex;
    static QHash<QString, RegionalSettings> cache;
    const QString n = normalisedName(name);
    QMutexLocker lock(&cacheMutex);
    auto it = cache.constFind(n);
    if (it != cache.constEnd())
        return *it;
    RegionalSettings s;
    if (n == "en_US")
        s = enUs();
    else if (n == "en_GB")
        s = enGb();
    else if (n == "de_DE")
        s = deDe();
    else
        s = derived(n);
    cache.insert(n, s);
    return s;
}

RegionalSettings RegionalSettings::forLcid(quint32 lcid)
{
    const QString name = LocaleNameOfLcid(lcid);
    if (name.isEmpty()) {
        RegionalSettings none;
        none.lcid = 0;
        return none;
    }
    return forName(name);
}

const RegionalSettings &RegionalSettings::user()
{
    QMutexLocker lock(&g_mutex);
    refresh();
    return *g_current;
}

RegionalSettings RegionalSettings::locale()
{
    QMutexLocker lock(&g_mutex);
    return g_override ? *g_override : systemSettings();
}

void RegionalSettings::setOverride(const QString &name)
{
    setOverride(forName(name));
}

void RegionalSettings::setOverride(const RegionalSettings &settings)
{
    QMutexLocker lock(&g_mutex);
    g_override = settings;
    ++g_generation;
}

quint64 RegionalSettings::generation()
{
    QMutexLocker lock(&g_mutex);
    refresh();
    return g_generation;
}

void RegionalSettings::userValuesChanged()
{
    QMutexLocker lock(&g_mutex);
    ++g_generation;
}

void RegionalSettings::clearOverride()
{
    QMutexLocker lock(&g_mutex);
    g_override.reset();
    ++g_generation;
}

LocaleOverride::LocaleOverride(const QString &name)
    : LocaleOverride(RegionalSettings::forName(name))
{
}

LocaleOverride::LocaleOverride(const RegionalSettings &settings)
{
    QMutexLocker lock(&g_mutex);
    m_hadOverride = g_override.has_value();
    if (m_hadOverride)
        m_previous = *g_override;
    g_override = settings;
    ++g_generation;
}

LocaleOverride::~LocaleOverride()
{
    QMutexLocker lock(&g_mutex);
    if (m_hadOverride)
        g_override = m_previous;
    else
        g_override.reset();
    ++g_generation;
}
