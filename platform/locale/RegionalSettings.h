#pragma once

#include <QString>
#include <QStringList>

// The user's regional settings, as Windows keeps them per user: separators, patterns (in Windows
// tokens: "M/d/yyyy", "h:mm:ss tt"), designators, names and orders. They come from
// QLocale::system() (the C and POSIX locales count as en_US), with the values the user changed
// in the regional settings laid over them. en_US, en_GB and de_DE (and the
// other common locales with an LCID in LocaleInfo.h) carry the values Windows gives them;
// any other locale is derived from QLocale.
//
// Tests (and only tests) replace the locale's settings process-wide with setOverride or
// LocaleOverride (the user's own values still lie over them):
//     LocaleOverride gb("en_GB");
//     auto s = RegionalSettings::forName("en_US"); s.pmDesignator = "p.m.";
//     LocaleOverride odd(s);
struct RegionalSettings
{
    QString name;          // "en_US"
    quint32 lcid = 0x0409; // Windows locale identifier (0 when the locale has none)

    // Numbers
    QString decimalSeparator;  // LOCALE_SDECIMAL
    QString thousandSeparator; // LOCALE_STHOUSAND
    int grouping = 3;          // digits per group (LOCALE_SGROUPING "3;0")
    int digits = 2;            // LOCALE_IDIGITS
    bool leadingZero = true;   // LOCALE_ILZERO
    QString negativeSign = QStringLiteral("-");
    QString positiveSign;
    int negativeNumberOrder = 1; // LOCALE_INEGNUMBER: 0 "(1.1)", 1 "-1.1", 2 "- 1.1", 3 "1.1-", 4 "1.1 -"
    QString listSeparator;       // LOCALE_SLIST
    int measure = 0;             // LOCALE_IMEASURE: 0 metric, 1 US

    // Money
    QString currencySymbol;      // LOCALE_SCURRENCY
    QString intlCurrencySymbol;  // LOCALE_SINTLSYMBOL ("USD")
    int currencyDigits = 2;      // LOCALE_ICURRDIGITS
    int positiveCurrencyOrder = 0; // LOCALE_ICURRENCY: 0 "$1.1", 1 "1.1$", 2 "$ 1.1", 3 "1.1 $"
    int negativeCurrencyOrder = 0; // LOCALE_INEGCURR: 0..15 as Windows numbers them

    // Dates and times
    QString dateSeparator;    // LOCALE_SDATE
    QString timeSeparator;    // LOCALE_STIME
    QString shortDatePattern; // LOCALE_SSHORTDATE, Windows tokens ("M/d/yyyy")
    QString longDatePattern;  // LOCALE_SLONGDATE ("dddd, MMMM d, yyyy")
    QString timePattern;      // LOCALE_STIMEFORMAT ("h:mm:ss tt")
    QString amDesignator;     // LOCALE_S1159 (may be empty: the locale has none)
    QString pmDesignator;     // LOCALE_S2359
    int dateOrder = 0;        // LOCALE_IDATE: 0 month-day-year, 1 day-month-year, 2 year-month-day
    int firstDayOfWeek = 6;   // LOCALE_IFIRSTDAYOFWEEK: 0 Monday .. 6 Sunday
    int firstWeekOfYear = 0;  // LOCALE_IFIRSTWEEKOFYEAR: 0 week of 1 Jan, 1 first full week, 2 first 4-day week

    // Names. Day names are indexed 0 = Sunday .. 6 = Saturday; month names 0 = January.
    QStringList dayNames;
    QStringList abbreviatedDayNames;
    QStringList monthNames;
    QStringList abbreviatedMonthNames;

    // Language and country texts (LOCALE_SLANGUAGE, LOCALE_SENGLANGUAGE, LOCALE_SCOUNTRY, ...)
    QString languageName;        // "English (United States)"
    QString englishLanguageName; // "English"
    QString nativeLanguageName;  // "English"
    QString abbreviatedLanguageName; // "ENU"
    QString countryName;         // "United States"
    QString englishCountryName;
    QString nativeCountryName;
    QString isoLanguage;         // "en"
    QString isoCountry;          // "US"
    int countryCode = 1;         // LOCALE_ICOUNTRY (the telephone country code)
    int ansiCodePage = 1252;
    int oemCodePage = 437;

    // True when the time pattern counts hours on the 12-hour clock ("h", not "H").
    bool uses12HourClock() const;

    // The length of the digit grouping symbol at `at` of a typed number, 0 when none stands
    // there: the symbol as the locale gives it, and an ordinary space where the locale's is a
    // no-break space (U+00A0, U+202F), which keyboards do not type.
    qsizetype groupingSymbolAt(const QString &text, qsizetype at) const;

    // Set a pattern together with what follows from it: the time separator, or the date
    // separator and the date order.
    void setTimePattern(const QString &pattern);
    void setShortDatePattern(const QString &pattern);
    // A date pattern with every year written with four digits and without the era ("g"):
    // "M/d/yy" gives "M/d/yyyy".
    static QString withFullYears(const QString &pattern);

    // The settings in effect for the user: the locale's (below) with the values the user chose
    // over them (UserRegionalValues.h). The reference stays valid for the life of the program.
    static const RegionalSettings &user();
    // The locale's own settings: the test override when one is set, else the system's, read once.
    static RegionalSettings locale();
    // The settings of a locale named "en_US", "en-GB", "de_DE.UTF-8", "C"; unknown names are
    // derived from QLocale (which falls back to C, that is en_US).
    static RegionalSettings forName(const QString &name);
    // The settings of a Windows locale identifier; an unknown identifier gives an empty name.
    static RegionalSettings forLcid(quint32 lcid);
    // The system's locale name, normalised ("en_US" for C and POSIX).
    static QString systemLocaleName();

    // Process-wide replacement of the user's settings (tests).
    static void setOverride(const QString &name);
    static void setOverride(const RegionalSettings &settings);
    static void clearOverride();
    // Counts the changes of the settings in effect, so that texts made from them can be kept
    // until they change.
    static quint64 generation();
    // Tells that the user's own values were changed: the settings in effect are made again.
    static void userValuesChanged();
};

// Sets the user's regional settings for the lifetime of the object and puts back the previous
// ones (or none) afterwards.
class LocaleOverride
{
public:
    explicit LocaleOverride(const QString &name);
    explicit LocaleOverride(const RegionalSettings &settings);
    ~LocaleOverride();
    LocaleOverride(const LocaleOverride &) = delete;
    LocaleOverride &operator=(const LocaleOverride &) = delete;

private:
    bool m_hadOverride = false;
    RegionalSettings m_previous;
};
