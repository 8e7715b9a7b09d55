#include "platform/locale/LocaleInfo.h"
#include "platform/locale/RegionalSettings.h"

#include <gtest/gtest.h>

void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

TEST(LocaleInfo, ItemsOfTheCommonLocales)
{
    struct Case { const char *locale; LCTYPE item; const char *expected; };
    const Case cases[] = {
        {"en_US", LOCALE_SCURRENCY, "$"},
        {"en_GB", LOCALE_SCURRENCY, "\u00A3"},
        {"de_DE", LOCALE_SCURRENCY, "\u20AC"},
        {"en_US", LOCALE_STIMEFORMAT, "h:mm:ss tt"},
        {"en_GB", LOCALE_STIMEFORMAT, "HH:mm:ss"},
        {"de_DE", LOCALE_STIMEFORMAT, "HH:mm:ss"},
        {"en_US", LOCALE_S1159, "AM"},
        {"en_US", LOCALE_S2359, "PM"},
        {"de_DE", LOCALE_S1159, ""},
        {"en_US", LOCALE_SDECIMAL, "."},
        {"de_DE", LOCALE_SDECIMAL, ","},
        {"en_US", LOCALE_STHOUSAND, ","},
        {"de_DE", LOCALE_STHOUSAND, "."},
        {"en_US", LOCALE_SSHORTDATE, "M/d/yyyy"},
        {"en_GB", LOCALE_SSHORTDATE, "dd/MM/yyyy"},
        {"de_DE", LOCALE_SSHORTDATE, "dd.MM.yyyy"},
        {"en_US", LOCALE_SLONGDATE, "dddd, MMMM d, yyyy"},
        {"en_US", LOCALE_SDATE, "/"},
        {"de_DE", LOCALE_SDATE, "."},
        {"en_US", LOCALE_STIME, ":"},
        {"en_US", LOCALE_IDATE, "0"},
        {"en_GB", LOCALE_IDATE, "1"},
        {"de_DE", LOCALE_IDATE, "1"},
        {"en_US", LOCALE_ITIME, "0"},
        {"en_GB", LOCALE_ITIME, "1"},
        {"en_US", LOCALE_SDAYNAME1, "Monday"},
        {"en_US", LOCALE_SDAYNAME7, "Sunday"},
        {"de_DE", LOCALE_SDAYNAME3, "Mittwoch"},
        {"en_US", LOCALE_SABBREVDAYNAME7, "Sun"},
        {"en_US", LOCALE_SMONTHNAME1, "January"},
        {"en_US", LOCALE_SMONTHNAME12, "December"},
        {"de_DE", LOCALE_SMONTHNAME3, "M\u00E4rz"},
        {"en_GB", LOCALE_SABBREVMONTHNAME9, "Sep"},
        {"en_US", LOCALE_IFIRSTDAYOFWEEK, "6"},
        {"en_GB", LOCALE_IFIRSTDAYOFWEEK, "0"},
        {"en_US", LOCALE_ICURRDIGITS, "2"},
        {"en_US", LOCALE_INEGCURR, "0"},
        {"de_DE", LOCALE_ICURRENCY, "3"},
        {"en_US", LOCALE_ILANGUAGE, "0409"},
        {"en_GB", LOCALE_SENGLANGUAGE, "English"},
        {"de_DE", LOCALE_SENGCOUNTRY, "Germany"},
        {"en_US", LOCALE_SISO3166CTRYNAME, "US"},
        {"en_GB", LOCALE_SNAME, "en-GB"},
        {"en_US", LOCALE_STIMEFORMAT | LOCALE_NOUSEROVERRIDE, "h:mm:ss tt"},
        {"en_US", 0x7777, ""},
    };
    for (const auto &c : cases) {
        LocaleOverride locale(c.locale);
        EXPECT_EQ(GetLocaleInfo(GetUserDefaultLCID(), c.item), QString::fromUtf8(c.expected))
            << c.locale << " item " << c.item;
        EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, c.item), QString::fromUtf8(c.expected))
            << c.locale << " item " << c.item;
    }
}

TEST(LocaleInfo, LocaleIdentifiers)
{
    {
        LocaleOverride locale("en_US");
        EXPECT_EQ(GetUserDefaultLCID(), 1033u);
    }
    {
        LocaleOverride locale("en_GB");
        EXPECT_EQ(GetUserDefaultLCID(), 2057u);
        EXPECT_EQ(GetSystemDefaultLCID(), 2057u);
        // another locale's items by its identifier
        EXPECT_EQ(GetLocaleInfo(0x0407, LOCALE_SSHORTDATE), "dd.MM.yyyy");
        EXPECT_EQ(GetLocaleInfo(0x0409, LOCALE_STIMEFORMAT), "h:mm:ss tt");
    }
    {
        LocaleOverride locale("de_DE");
        EXPECT_EQ(GetUserDefaultLCID(), 1031u);
    }
    EXPECT_EQ(GetLocaleInfo(0x7F7F, LOCALE_SCURRENCY), "");
    EXPECT_EQ(LocaleNameOfLcid(0x0809), "en_GB");
    EXPECT_EQ(LcidOfLocaleName("de-DE"), 0x0407u);
}

TEST(RegionalSettings, CAndPosixCountAsUnitedStates)
{
    for (const char *name : {"C", "POSIX", "", "en_US.UTF-8", "en-US"}) {
        const RegionalSettings s = RegionalSettings::forName(name);
        EXPECT_EQ(s.name, "en_US") << name;
        EXPECT_EQ(s.timePattern, "h:mm:ss tt") << name;
        EXPECT_EQ(s.amDesignator, "AM") << name;
        EXPECT_EQ(s.decimalSeparator, ".") << name;
    }
    EXPECT_EQ(RegionalSettings::forName("de_DE.UTF-8@euro").name, "de_DE");
    EXPECT_FALSE(RegionalSettings::systemLocaleName().isEmpty());
}

TEST(RegionalSettings, OtherLocalesComeFromQtInWindowsTokens)
{
    const RegionalSettings fr = RegionalSettings::forName("fr_FR");
    EXPECT_EQ(fr.lcid, 0x040Cu);
    EXPECT_EQ(fr.decimalSeparator, ",");
    EXPECT_EQ(fr.shortDatePattern, "dd/MM/yyyy");
    EXPECT_EQ(fr.dateOrder, 1);
    EXPECT_FALSE(fr.uses12HourClock());
    EXPECT_EQ(fr.timePattern.toUpper().contains("TT"), false);
    EXPECT_EQ(fr.monthNames.size(), 12);
    EXPECT_EQ(fr.dayNames.size(), 7);
    EXPECT_EQ(fr.firstDayOfWeek, 0);

    const RegionalSettings au = RegionalSettings::forName("en_AU");
    EXPECT_EQ(au.dayNames.value(0), "Sunday");
    EXPECT_TRUE(au.timePattern.contains("tt")) << au.timePattern.toStdString();
}

TEST(RegionalSettings, OverridesNestAndComeBack)
{
    RegionalSettings::clearOverride();
    const QString system = RegionalSettings::user().name;
    {
        LocaleOverride gb("en_GB");
        EXPECT_EQ(RegionalSettings::user().name, "en_GB");
        {
            RegionalSettings odd = RegionalSettings::forName("en_US");
            odd.pmDesignator = "p.m.";
            odd.dateSeparator = "-";
            LocaleOverride custom(odd);
            EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_S2359), "p.m.");
            EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDATE), "-");
        }
        EXPECT_EQ(RegionalSettings::user().name, "en_GB");
    }
    EXPECT_EQ(RegionalSettings::user().name, system);
}
