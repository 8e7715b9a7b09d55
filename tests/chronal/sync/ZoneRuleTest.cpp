#include "chronal/sync/ZoneRule.h"

#include "platform/locale/RegionalSettings.h"
#include "platform/vb/Vb.h"
#include "support/FixedClock.h"
#include "support/ProgramFolderTest.h"

namespace {

class ZoneRuleTest : public ProgramFolderTest
{
protected:
    FixedClock clock{QDateTime(QDate(2026, 6, 15), QTime(12, 0))};
    LocaleOverride us{QStringLiteral("en_US")};
};

ZoneRule Relative(int month, int week, int dayOfWeek, int hour)
{
    ZoneRule rule;
    rule.Begin(0, qint16(month), qint16(week), qint16(dayOfWeek), qint16(hour), 0, 0);
    return rule;
}

int ErrorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}

TEST_F(ZoneRuleTest, RelativeRulesFindTheWeekdayOfTheMonth)
{
    struct Case { int month, week, dayOfWeek, hour, year; QDate expected; };
    const Case cases[] = {
        {3, 2, 0, 2, 2026, QDate(2026, 3, 8)},    // second Sunday of March
        {10, 5, 0, 3, 2026, QDate(2026, 10, 25)}, // last Sunday of October
        {2, 5, 0, 0, 2026, QDate(2026, 2, 22)},   // "last" in a month with four Sundays
        {11, 1, 0, 2, 2026, QDate(2026, 11, 1)},  // the 1st itself
        {4, 0, 0, 3, 2026, QDate(2026, 4, 5)},    // week 0 selects the first
        {3, 2, 0, 2, 2024, QDate(2024, 3, 10)},
        {0, 1, 0, 0, 2026, QDate(2025, 12, 7)},   // month 0 counts from December of the year before
        {9, 4, 6, 1, 2026, QDate(2026, 9, 26)},   // fourth Saturday
    };
    for (const Case &c : cases) {
        const ZoneRule rule = Relative(c.month, c.week, c.dayOfWeek, c.hour);
        const VbDate expected = VbDate::fromDateTime(c.expected, QTime(c.hour, 0));
        EXPECT_EQ(rule.EffectiveDate(c.year).serial(), expected.serial())
            << c.month << "/" << c.week << "/" << c.dayOfWeek;
    }
}

TEST_F(ZoneRuleTest, BeginSetsWeekAndDayAndGivesThisYearsDate)
{
    ZoneRule rule;
    const VbDate date = rule.Begin(0, 3, 2, 0, 2, 0, 0);
    EXPECT_EQ(rule.Week(), 2);
    EXPECT_EQ(rule.Day(), 2);
    EXPECT_EQ(date, VbDate::fromDateTime(QDate(2026, 3, 8), QTime(2, 0)));
    EXPECT_EQ(rule.RememberedDate(), 0.0);
}

TEST_F(ZoneRuleTest, AbsoluteRuleKeepsItsYearOrMovesToThisYear)
{
    ZoneRule rule;
    rule.Begin(2007, 3, 14, 0, 2, 0, 0);
    EXPECT_EQ(rule.EffectiveDate(2010), VbDate::fromDateTime(QDate(2007, 3, 14), QTime(2, 0)));
    const VbDate thisYear = rule.EffectiveDate(0);
    EXPECT_EQ(thisYear, VbDate::fromDateTime(QDate(2026, 3, 14), QTime(2, 0)));
    EXPECT_EQ(rule.RememberedDate(), thisYear.serial());

    ZoneRule rolled;
    rolled.Begin(2026, 4, 31, 0, 0, 0, 0); // 31 April is 1 May
    EXPECT_EQ(rolled.EffectiveDate(1), VbDate::fromDate(QDate(2026, 5, 1)));
}

TEST_F(ZoneRuleTest, SettingTheDateMakesTheRuleAbsoluteAndKeepsWeekday)
{
    ZoneRule rule = Relative(10, 5, 0, 3);
    rule.setEffectiveDate(0, VbDate::fromDateTime(QDate(2007, 3, 14), QTime(2, 0)));
    EXPECT_EQ(rule.Year(), 2007);
    EXPECT_EQ(rule.Month(), 3);
    EXPECT_EQ(rule.Day(), 14);
    EXPECT_EQ(rule.Hour(), 2);
    EXPECT_EQ(rule.Week(), 5);
    EXPECT_EQ(rule.DayOfWeek(), 0);
}

TEST_F(ZoneRuleTest, DisplayGivesTheSentenceOrNothing)
{
    EXPECT_EQ(Relative(3, 2, 0, 2).Display(), QStringLiteral("Second Sunday of March at 2:00:00 AM"));
    EXPECT_EQ(Relative(10, 5, 6, 15).Display(), QStringLiteral("Last Saturday of October at 3:00:00 PM"));
    EXPECT_EQ(Relative(0, 1, 0, 0).Display(), QString());
    EXPECT_EQ(Relative(4, 0, 0, 3).Display(), QString());
    EXPECT_EQ(Relative(4, 6, 0, 3).Display(), QString());
    EXPECT_EQ(Relative(4, 1, 7, 3).Display(), QString());
    ZoneRule absolute;
    absolute.Begin(2007, 3, 14, 0, 0, 0, 0);
    EXPECT_EQ(absolute.Display(), QStringLiteral("3/14/2026"));
}

TEST_F(ZoneRuleTest, SerializeWritesFifteenFieldsAndReadsThemBack)
{
    EXPECT_EQ(Relative(3, 2, 0, 2).Serialize(2), QStringLiteral("0;0;0;3;2;2;0;2;0;0;;;;;"));
    EXPECT_EQ(Relative(3, 2, 0, 2).Serialize(3), QStringLiteral("0003220200"));

    ZoneRule absolute;
    absolute.Begin(2007, 3, 14, 3, 2, 30, 15);
    absolute.setWeek(4);
    for (int format : {0, 1, 2}) {
        ZoneRule copy;
        copy.setSerialize(format, absolute.Serialize(format));
        EXPECT_EQ(copy.Serialize(0), absolute.Serialize(0)) << format;
        EXPECT_EQ(copy.RememberedDate(), absolute.RememberedDate());
    }
    EXPECT_EQ(absolute.Clone()->Serialize(0), absolute.Serialize(0));
}

TEST_F(ZoneRuleTest, SerializeRefusesBadText)
{
    const ZoneRule original = Relative(3, 2, 0, 2);
    const QString fourteen = QStringLiteral("0;0;0;3;2;2;0;2;0;0;;;;");
    const QString version1 = QStringLiteral("1;0;0;3;2;2;0;2;0;0;;;;;");
    struct Case { int format; QString text; int error; };
    const Case cases[] = {
        {2, QString(), ErrEmptySerialJob},
        {2, fourteen, ErrTooFewFields},
        {2, version1, ErrBadLayoutVersion},
        {3, original.Serialize(3), ErrTooFewFields},
        {0, QStringLiteral("0;0;0;3;2;2;0;2;0;0;;;;;"), ErrTooFewFields},
    };
    for (const Case &c : cases) {
        ZoneRule rule = Relative(10, 5, 0, 3);
        EXPECT_EQ(ErrorOf([&] { rule.setSerialize(c.format, c.text); }), c.error) << c.text.toStdString();
        EXPECT_EQ(rule.Month(), 10);
    }
    ZoneRule rule = Relative(10, 5, 0, 3);
    EXPECT_EQ(ErrorOf([&] { rule.setSerialize(2, QStringLiteral("0;0;0;4;x;2;0;2;0;0;;;;;")); }), vbErrTypeMismatch);
    EXPECT_EQ(rule.Month(), 4); // the fields before the bad one are set
    EXPECT_EQ(rule.Day(), 5);
}

TEST_F(ZoneRuleTest, RememberedDateReadsBackInACommaLocale)
{
    LocaleOverride de(QStringLiteral("de_DE"));
    ZoneRule rule;
    rule.setEffectiveDate(0, VbDate::fromDateTime(QDate(2007, 3, 14), QTime(2, 0)));
    ZoneRule copy;
    copy.setSerialize(1, rule.Serialize(1));
    EXPECT_EQ(copy.RememberedDate(), rule.RememberedDate());
}

} // namespace
