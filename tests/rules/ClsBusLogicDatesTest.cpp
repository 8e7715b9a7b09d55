#include "RulesTest.h"

#include "quillmark/rules/ClsBusLogic.h"

#include "platform/vb/Vb.h"

#include <gtest/gtest.h>

namespace {

using DateTextsTest = RulesTest;

TEST_F(DateTextsTest, FullDateNameWritesTheOrdinalDay)
{
    ClsBusLogic logic;
    EXPECT_EQ(logic.FullDateName(DateSerial(2005, 2, 14), true), "14th February 2005");
    EXPECT_EQ(logic.FullDateName(DateSerial(2005, 2, 14), false), "Monday, 14th February 2005");
    EXPECT_EQ(logic.FullDateName(DateSerial(2005, 3, 1), true), "1st March 2005");
    EXPECT_EQ(logic.FullDateName(DateSerial(2005, 6, 22), true), "22nd June 2005");
    EXPECT_EQ(logic.FullDateName(DateSerial(2005, 6, 13), true), "13th June 2005");
    EXPECT_EQ(logic.FullDateName(DateSerial(2005, 5, 3), true), "3rd May 2005");
    EXPECT_EQ(logic.FullDateName(DateSerial(2005, 5, 3) + 0.75, false), "Tuesday, 3rd May 2005");
}

TEST_F(DateTextsTest, NumPlacingGivesTheEnglishSuffix)
{
    const QList<std::pair<int, QString>> cases{{0, "th"},   {4, "th"},   {11, "th"},  {12, "th"},  {13, "th"},
                                               {100, "th"}, {1, "st"},   {21, "st"},  {101, "st"}, {111, "st"},
                                               {2, "nd"},   {22, "nd"},  {112, "nd"}, {3, "rd"},   {23, "rd"},
                                               {113, "rd"}, {-1, "st"}};
    ClsBusLogic logic;
    for (const auto &[n, suffix] : cases)
        EXPECT_EQ(logic.NumPlacing(n), suffix) << n;
}

TEST_F(DateTextsTest, DayNamesAreFixedEnglishNames)
{
    ClsBusLogic logic;
    EXPECT_EQ(logic.DayName(1), "Sunday");
    EXPECT_EQ(logic.DayName(2), "Monday");
    EXPECT_EQ(logic.DayName(7), "Saturday");
    EXPECT_EQ(logic.DayName(0), "");
    EXPECT_EQ(logic.DayName(8), "");
    EXPECT_EQ(logic.DayName2(0), "Monday");
    EXPECT_EQ(logic.DayName2(5), "Saturday");
    EXPECT_EQ(logic.DayName2(6), "Sunday");
    EXPECT_EQ(logic.DayName2(7), "");
    EXPECT_EQ(logic.DayName2(-1), "");

    LocaleOverride german("de_DE");
    EXPECT_EQ(logic.DayName(2), "Monday");
}

TEST_F(DateTextsTest, CalendarArithmetic)
{
    ClsBusLogic logic;
    for (int year : {2000, 2004}) {
        int y = year;
        EXPECT_TRUE(logic.IsLeapYear(y)) << year;
        EXPECT_EQ(y, year);
    }
    for (int year : {1900, 2005}) {
        int y = year;
        EXPECT_FALSE(logic.IsLeapYear(y)) << year;
    }
    EXPECT_EQ(logic.DaysInMonth(2004, 2, 17), 29);
    EXPECT_EQ(logic.DaysInMonth(2005, 2, 1), 28);
    EXPECT_EQ(logic.DaysInMonth(2005, 12, 1), 31);
    EXPECT_EQ(logic.DaysInMonth(2003, 14, 1), 29); // February of the next year
    EXPECT_EQ(logic.FirstDayOfMonth(2005, 5, 20), 1);
    EXPECT_EQ(logic.DateToWeekday(2005, 2, 14), 2);

    const QList<std::pair<int, QString>> quarters{{3, "1st"}, {4, "2nd"}, {6, "2nd"}, {7, "3rd"},
                                                  {9, "3rd"}, {10, "4th"}, {12, "4th"}};
    for (const auto &[month, quarter] : quarters)
        EXPECT_EQ(logic.GetQuarterOfYear(DateSerial(2005, month, 15)), quarter) << month;
}

TEST_F(DateTextsTest, DaysInPeriodCountsCalendarDays)
{
    ClsBusLogic logic;
    EXPECT_EQ(logic.DaysInPeriod(DateSerial(2005, 1, 1), DateSerial(2005, 1, 31)), 30);
    EXPECT_EQ(logic.DaysInPeriod(DateSerial(2005, 1, 31), DateSerial(2005, 1, 1)), -30);
    EXPECT_EQ(logic.DaysInPeriod(DateSerial(2005, 3, 4), DateSerial(2005, 3, 4)), 0);
    EXPECT_EQ(logic.DaysInPeriod(DateSerial(2005, 1, 1) + 0.9, DateSerial(2005, 1, 31) + 0.1), 30);
    EXPECT_EQ(logic.DaysInPeriod(DateSerial(2004, 12, 31), DateSerial(2005, 1, 1)), 1);

    // A day that could be read either way round (3 April or 4 March) keeps its own count.
    for (const char *locale : {"en_US", "en_GB", "de_DE"}) {
        LocaleOverride regional(QString::fromLatin1(locale));
        EXPECT_EQ(logic.DaysInPeriod(DateSerial(2005, 3, 4), DateSerial(2005, 4, 3)), 30) << locale;
    }
}

TEST_F(DateTextsTest, PeriodFreqMapsTheRepeatPeriods)
{
    const QList<std::tuple<int, int, QString>> cases{{0, 1, "d"}, {1, 7, "d"},  {2, 14, "d"}, {3, 1, "m"},
                                                     {4, 3, "m"}, {5, 6, "m"}, {6, 12, "m"}};
    ClsBusLogic logic;
    for (const auto &[index, step, interval] : cases) {
        int frequency = 0;
        QString unit;
        logic.PeriodFreq(index, frequency, unit);
        EXPECT_EQ(frequency, step) << index;
        EXPECT_EQ(unit, interval) << index;
    }
    int frequency = 5;
    QString unit = "yyyy";
    logic.PeriodFreq(7, frequency, unit);
    logic.PeriodFreq(-1, frequency, unit);
    EXPECT_EQ(frequency, 5);
    EXPECT_EQ(unit, "yyyy");
}

} // namespace
