#include "platform/systime/PosixTimeZone.h"

#include <gtest/gtest.h>

namespace {

struct WindowsDate
{
    int month, week, weekday, hour;
};

void ExpectDate(const SYSTEMTIME &st, const WindowsDate &expected, const char *rule)
{
    EXPECT_EQ(st.wYear, 0) << rule;
    EXPECT_EQ(st.wMonth, expected.month) << rule;
    EXPECT_EQ(st.wDay, expected.week) << rule;
    EXPECT_EQ(st.wDayOfWeek, expected.weekday) << rule;
    EXPECT_EQ(st.wHour, expected.hour) << rule;
    EXPECT_EQ(st.wMinute, 0) << rule;
    EXPECT_EQ(st.wSecond, 0) << rule;
}

TEST(PosixTimeZone, RulesInTheWindowsForm)
{
    struct Case {
        const char *rule;
        qint32 bias, daylightBias;
        WindowsDate daylight, standard;
        const char *standardName, *daylightName;
    };
    const Case cases[] = {
        {"EST5EDT,M3.2.0,M11.1.0", 300, -60, {3, 2, 0, 2}, {11, 1, 0, 2}, "EST", "EDT"},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", -600, -60, {10, 1, 0, 2}, {4, 1, 0, 3}, "AEST", "AEDT"},
        {"UTC0", 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, "UTC", ""},
        {"<+0330>-3:30", -210, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, "+0330", ""},
        {"GMT0BST,M3.5.0/1,M10.5.0", 0, -60, {3, 5, 0, 1}, {10, 5, 0, 2}, "GMT", "BST"},
        {"LHST-10:30LHDT-11,M10.1.0,M4.1.0", -630, -30, {10, 1, 0, 2}, {4, 1, 0, 2}, "LHST", "LHDT"},
        {"EST5EDT", 300, -60, {3, 2, 0, 2}, {11, 1, 0, 2}, "EST", "EDT"}, // the C library's default rules
        // Times outside the day move the day. 2026: 23:00 on Saturday 28 March (the last one),
        // 0:00 on Sunday 25 October.
        {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", 120, -60, {3, 5, 6, 23}, {10, 5, 0, 0}, "-02", "-01"},
        // Friday 27 March 2:00: the fourth Friday, which names the Friday after the fourth Thursday
        // in more years than "the last Friday" does.
        {"IST-2IDT,M3.4.4/26,M10.5.0", -120, -60, {3, 4, 5, 2}, {10, 5, 0, 2}, "IST", "IDT"},
        // Saturday 28 March 2:00 (last Saturday); Saturday 24 October 2:00 (fourth, not the last).
        {"EET-2EEST,M3.4.4/50,M10.4.4/50", -120, -60, {3, 5, 6, 2}, {10, 4, 6, 2}, "EET", "EEST"},
        // 24:00 on the last Thursday of October is 0:00 on Friday 30 October.
        {"EET-2EEST,M4.5.5/0,M10.5.4/24", -120, -60, {4, 5, 5, 0}, {10, 5, 5, 0}, "EET", "EEST"},
        {"<-04>4<-03>,M9.1.6/24,M4.1.6/24", 240, -60, {9, 1, 0, 0}, {4, 1, 0, 0}, "-04", "-03"},
        // Daylight time west of standard time is turned round, names and dates with it.
        {"IST-1GMT0,M10.5.0,M3.5.0/1", 0, -60, {3, 5, 0, 1}, {10, 5, 0, 2}, "GMT", "IST"},
    };
    for (const Case &c : cases) {
        const auto zone = ParsePosixTimeZone(QString::fromLatin1(c.rule));
        ASSERT_TRUE(zone.has_value()) << c.rule;
        const TIME_ZONE_INFORMATION tzi = ToTimeZoneInformation(*zone, 2026);
        EXPECT_EQ(tzi.Bias, c.bias) << c.rule;
        EXPECT_EQ(tzi.StandardBias, 0);
        EXPECT_EQ(tzi.DaylightBias, c.daylightBias) << c.rule;
        ExpectDate(tzi.DaylightDate, c.daylight, c.rule);
        ExpectDate(tzi.StandardDate, c.standard, c.rule);
        EXPECT_EQ(tzi.StandardName, QString::fromLatin1(c.standardName)) << c.rule;
        EXPECT_EQ(tzi.DaylightName, QString::fromLatin1(c.daylightName)) << c.rule;
    }
}

TEST(PosixTimeZone, DatesThatNoWeekdayRuleOfTheYearNamesAreAbsolute)
{
    const auto dayOfYear = ParsePosixTimeZone(QStringLiteral("XST-2XDT,J60/0,300"));
    ASSERT_TRUE(dayOfYear.has_value());
    TIME_ZONE_INFORMATION tzi = ToTimeZoneInformation(*dayOfYear, 2024);
    EXPECT_EQ(tzi.DaylightDate.wYear, 2024);
    EXPECT_EQ(tzi.DaylightDate.wMonth, 3); // J60 is 1 March, also in a leap year
    EXPECT_EQ(tzi.DaylightDate.wDay, 1);
    EXPECT_EQ(tzi.StandardDate.wMonth, 10); // day 300 counting from 0 in 2024: 27 October
    EXPECT_EQ(tzi.StandardDate.wDay, 27);
    EXPECT_EQ(tzi.StandardDate.wDayOfWeek, 0);

    // The day before the first Sunday of 2023 (1 January) lies in 2022.
    const auto early = ParsePosixTimeZone(QStringLiteral("XST0XDT,M1.1.0/-22,M7.1.0"));
    ASSERT_TRUE(early.has_value());
    tzi = ToTimeZoneInformation(*early, 2023);
    EXPECT_EQ(tzi.DaylightDate.wYear, 2022);
    EXPECT_EQ(tzi.DaylightDate.wMonth, 12);
    EXPECT_EQ(tzi.DaylightDate.wDay, 31);
    EXPECT_EQ(tzi.DaylightDate.wHour, 2);
    EXPECT_EQ(tzi.StandardDate.wYear, 0);
}

TEST(PosixTimeZone, TextThatIsNoRuleIsRefused)
{
    for (const char *text : {"", ":America/New_York", "America/New_York", "ES5", "EST", "EST5EDT,M3.2.0",
                             "EST5EDT,M13.2.0,M11.1.0", "EST5EDT,M3.6.0,M11.1.0", "EST5EDT,M3.2.7,M11.1.0",
                             "<+03", "EST5EDT,M3.2.0,M11.1.0x"})
        EXPECT_FALSE(ParsePosixTimeZone(QString::fromLatin1(text)).has_value()) << text;
}

} // namespace
