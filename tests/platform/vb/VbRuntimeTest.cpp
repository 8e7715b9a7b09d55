#include "platform/locale/RegionalSettings.h"
#include "platform/vb/Vb.h"

#include "support/FixedClock.h"

#include <gtest/gtest.h>

#include <cmath>

// Texts in failure messages as text.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

VbDate at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return VbDate::fromDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}

struct FormatCase
{
    const char *locale;
    VbDate value;
    const char *pattern;
    const char *expected;
};

} // namespace

TEST(VbDate, SerialIsDaysSince30December1899WithTimeAsFraction)
{
    EXPECT_EQ(at(1899, 12, 30).serial(), 0.0);
    EXPECT_EQ(at(1900, 1, 1).serial(), 2.0);
    EXPECT_EQ(at(2004, 3, 18).serial(), 38064.0);
    EXPECT_DOUBLE_EQ(at(2004, 3, 18, 12).serial(), 38064.5);
    // before the epoch the fraction still counts forward from midnight
    EXPECT_DOUBLE_EQ(at(1899, 12, 29, 6).serial(), -1.25);
    EXPECT_EQ(VbDate(-1.25).date(), QDate(1899, 12, 29));
    EXPECT_EQ(VbDate(-1.25).time(), QTime(6, 0));
    EXPECT_EQ((at(2026, 12, 26, 9, 30) + 1).date(), QDate(2026, 12, 27));
    EXPECT_EQ(Int(at(2026, 12, 26, 9, 30).serial()), at(2026, 12, 26).serial());
    EXPECT_EQ(VbDate(0.5).time(), QTime(12, 0));
}

TEST(VbClock, NowDateTimeAndTimerFollowTheInstalledClock)
{
    FixedClock clock(QDateTime(QDate(2026, 12, 26), QTime(9, 30, 15, 250)));
    EXPECT_EQ(Now(), at(2026, 12, 26, 9, 30, 15));
    EXPECT_EQ(Date(), at(2026, 12, 26));
    EXPECT_EQ(Time(), VbDate::fromTime(QTime(9, 30, 15)));
    EXPECT_DOUBLE_EQ(Timer(), 9 * 3600 + 30 * 60 + 15.25);
    clock.advanceSeconds(45);
    EXPECT_EQ(Now(), at(2026, 12, 26, 9, 31, 0));
    {
        FixedClock inner(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        EXPECT_EQ(Date(), at(2000, 1, 1));
    }
    EXPECT_EQ(Date(), at(2026, 12, 26));
}

TEST(VbDateSerial, CarriesOverflowOfMonthsAndDays)
{
    struct { int y, m, d; QDate expected; } cases[] = {
        {2026, 13, 1, QDate(2027, 1, 1)},
        {2026, 0, 15, QDate(2025, 12, 15)},
        {2026, -1, 1, QDate(2025, 11, 1)},
        {2026, 3, 0, QDate(2026, 2, 28)},
        {2024, 3, 0, QDate(2024, 2, 29)},
        {2026, 1, 32, QDate(2026, 2, 1)},
        {2026, 1, -1, QDate(2025, 12, 30)},
        {2026, 25, 1, QDate(2028, 1, 1)},
        {5, 6, 7, QDate(2005, 6, 7)},
        {29, 1, 1, QDate(2029, 1, 1)},
        {30, 1, 1, QDate(1930, 1, 1)},
        {99, 12, 31, QDate(1999, 12, 31)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DateSerial(c.y, c.m, c.d).date(), c.expected) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(errorOf([] { DateSerial(10000, 1, 1); }), vbErrOverflow);
    // 29 February exists only in leap years: the test IsLeapYear relies on
    EXPECT_NE(DateSerial(2000, 2, 29), DateSerial(2000, 3, 1));
    EXPECT_EQ(DateSerial(1900, 2, 29), DateSerial(1900, 3, 1));
}

TEST(VbDateSerial, TimeSerialCarriesIntoDays)
{
    EXPECT_EQ(TimeSerial(13, 5, 0).time(), QTime(13, 5));
    EXPECT_EQ(TimeSerial(13, 5, 0).dayNumber(), 0);
    EXPECT_EQ(TimeSerial(6, -15, 0).time(), QTime(5, 45));
    EXPECT_EQ(TimeSerial(0, 90, 0).time(), QTime(1, 30));
    const VbDate next = TimeSerial(25, 0, 0);
    EXPECT_EQ(next.date(), QDate(1899, 12, 31));
    EXPECT_EQ(next.time(), QTime(1, 0));
    const VbDate before = TimeSerial(0, -1, 0);
    EXPECT_EQ(before.date(), QDate(1899, 12, 29));
    EXPECT_EQ(before.time(), QTime(23, 59));
}

TEST(VbFormat, DatesAndTimesPerLocale)
{
    const VbDate d = at(2004, 3, 7, 13, 5, 9);
    const VbDate morning = at(2026, 12, 26, 9, 5, 0);
    const FormatCase cases[] = {
        {"en_US", d, "d/m/yyyy", "7/3/2004"},
        {"en_GB", d, "d/m/yyyy", "7/3/2004"},
        {"de_DE", d, "d/m/yyyy", "7.3.2004"},
        {"en_US", d, "dd/mm/yyyy", "07/03/2004"},
        {"en_US", d, "mm/dd/yyyy", "03/07/2004"},
        {"en_US", d, "dd/mmm/yy", "07/Mar/04"},
        {"de_DE", d, "dd/mmm/yy", "07.Mrz.04"},
        {"en_US", d, "ddd dddd mmm mmmm", "Sun Sunday Mar March"},
        {"de_DE", d, "dddd, d. mmmm", "Sonntag, 7. M\u00E4rz"},
        {"en_US", d, "yyyy-mm-dd Hh:Nn:Ss", "2004-03-07 13:05:09"},
        {"en_US", d, "HH:MM:SS", "13:05:09"},
        {"en_US", d, "hh:mm", "13:05"},
        {"en_US", d, "h:mm AMPM", "1:05 PM"},
        {"en_US", d, "h:mm ampm", "1:05 PM"},
        {"en_US", d, "hh:mm ampm", "01:05 PM"},
        {"en_US", d, "h:m AMPM", "1:5 PM"},
        {"en_US", d, "AMPM", "PM"},
        {"de_DE", d, "AMPM", ""},
        {"de_DE", d, "h:mm ampm", "1:05 "},
        {"en_US", morning, "h:mm AM/PM", "9:05 AM"},
        {"en_US", morning, "h:mm am/pm", "9:05 am"},
        {"en_US", morning, "h:mmA/P", "9:05A"},
        {"en_US", at(2026, 1, 1, 0, 30), "h:mm AM/PM", "12:30 AM"},
        {"en_US", at(2026, 1, 1, 12, 0), "h:mm AM/PM", "12:00 PM"},
        {"en_US", d, "ttttt", "1:05:09 PM"},
        {"en_GB", d, "ttttt", "13:05:09"},
        {"en_US", d, "ddddd", "3/7/2004"},
        {"en_GB", d, "ddddd", "07/03/2004"},
        {"de_DE", d, "ddddd", "07.03.2004"},
        {"en_US", d, "q y w ww", "1 67 1 11"},
        {"en_US", d, "\"Day\" d \\a\\t h", "Day 7 at 13"},
        {"en_US", d, "General Date", "3/7/2004 1:05:09 PM"},
        {"en_GB", d, "General Date", "07/03/2004 13:05:09"},
        {"en_US", at(2004, 3, 7), "General Date", "3/7/2004"},
        {"en_US", VbDate::fromTime(QTime(9, 30)), "General Date", "9:30:00 AM"},
        {"en_US", d, "Long Date", "Sunday, March 7, 2004"},
        {"en_GB", d, "Long Date", "07 March 2004"},
        {"de_DE", d, "Long Date", "Sonntag, 7. M\u00E4rz 2004"},
        {"en_US", d, "Medium Date", "07-Mar-04"},
        {"en_US", d, "Short Date", "3/7/2004"},
        {"en_US", d, "Long Time", "1:05:09 PM"},
        {"de_DE", d, "Long Time", "13:05:09"},
        {"en_US", d, "Medium Time", "01:05 PM"},
        {"en_US", d, "Short Time", "13:05"},
        {"en_US", d, "", "3/7/2004 1:05:09 PM"},
    };
    for (const auto &c : cases) {
        LocaleOverride locale(c.locale);
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.locale << " pattern " << c.pattern;
    }
}

TEST(VbFormat, ShortDateFindsTheMonthFirstOrder)
{
    // the login's test: where does the day of 18 March 2004 stand in the short date?
    const struct { const char *locale; int position; } cases[] = {{"en_US", 3}, {"en_GB", 1}, {"de_DE", 1}};
    for (const auto &c : cases) {
        LocaleOverride locale(c.locale);
        EXPECT_EQ(InStr(Format(DateSerial(2004, 3, 18), "Short Date"), "18"), c.position) << c.locale;
    }
}

TEST(VbFormat, NumbersPerLocale)
{
    struct Case { const char *locale; double value; const char *pattern; const char *expected; };
    const Case cases[] = {
        {"en_US", 1234.5, "#,##0.00", "1,234.50"},
        {"en_GB", 1234.5, "#,##0.00", "1,234.50"},
        {"de_DE", 1234.5, "#,##0.00", "1.234,50"},
        {"en_US", 1234567.891, "###,###,###.##", "1,234,567.89"},
        {"en_US", 5, "#.##", "5."},
        {"de_DE", 5, "#.##", "5,"},
        {"en_US", 0.5, "#.##", ".5"},
        {"en_US", 0, "#.##", "."},
        {"en_US", 0.5, "0.00", "0.50"},
        {"en_US", 2.5, "0", "3"},
        {"en_US", 0.125, "0.00", "0.13"},
        {"en_US", 1.005, "0.00", "1.01"},
        {"en_US", -2.5, "0", "-3"},
        {"en_US", -0.001, "0.00", "0.00"},
        {"en_US", 7, "000", "007"},
        {"en_US", 7, "00", "07"},
        {"en_US", 123, "00", "123"},
        {"en_US", 1234.56, "#,##0.0", "1,234.6"},
        {"en_US", 0.256, "0%", "26%"},
        {"en_US", 0.256, "0.0%", "25.6%"},
        {"en_US", 1234567, "#,##0,", "1,235"},
        {"en_US", 1234567, "0,,.00", "1.23"},
        {"en_US", 1234567, "#,##0,, \"M\"", "1 M"},
        {"en_US", 1234.5, "0.00E+00", "1.23E+03"},
        {"en_US", 0.00012, "0.0E-00", "1.2E-04"},
        {"en_US", 5, "$#,##0.00", "$5.00"},
        {"en_US", -5, "$#,##0.00", "-$5.00"},
        {"en_US", -5, "0.00;(0.00)", "(5.00)"},
        {"en_US", 0, "0.00;(0.00);\"nil\"", "nil"},
        {"en_US", -5, "0.00;;\"nil\"", "-5.00"},
        {"en_US", 5551234, "(###) ###-####", "() 555-1234"},
        {"en_US", 1234.5, "General Number", "1234.5"},
        {"de_DE", 1234.5, "General Number", "1234,5"},
        {"en_US", 1234.567, "Currency", "$1,234.57"},
        {"en_US", -1234.567, "Currency", "($1,234.57)"},
        {"en_GB", -1234.567, "Currency", "-\u00A31,234.57"},
        {"de_DE", 1234.567, "Currency", "1.234,57 \u20AC"},
        {"de_DE", -1234.567, "Currency", "-1.234,57 \u20AC"},
        {"en_US", 1234.567, "Fixed", "1234.57"},
        {"en_US", 0.5, "Fixed", "0.50"},
        {"en_US", 1234.567, "Standard", "1,234.57"},
        {"de_DE", 1234.567, "Standard", "1.234,57"},
        {"en_US", 0.1234, "Percent", "12.34%"},
        {"en_US", 1234.5, "Scientific", "1.23E+03"},
        {"en_US", 0, "Yes/No", "No"},
        {"en_US", -1, "Yes/No", "Yes"},
        {"en_US", 1, "True/False", "True"},
        {"en_US", 0, "On/Off", "Off"},
        {"en_US", 0.1 + 0.2, "", "0.3"},
        {"en_US", 1e20, "", "1E+20"},
    };
    for (const auto &c : cases) {
        LocaleOverride locale(c.locale);
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.locale << " " << c.value << " pattern " << c.pattern;
    }
}

TEST(VbFormat, TextsAreReadAsNumbersOrDatesFirst)
{
    {
        LocaleOverride locale("en_US");
        // the login's decimal test: "5.00" with "#.##" does not end in ","
        EXPECT_EQ(Format("5.00", "#.##"), "5.");
        EXPECT_EQ(Format(QStringLiteral("9:05:00 AM"), "h:mm ampm"), "9:05 AM");
        EXPECT_EQ(Format(QStringLiteral("13:05"), "hh:mm ampm"), "01:05 PM");
        EXPECT_EQ(Format(QStringLiteral("18/03/2004"), "dd/mm/yyyy"), "18/03/2004");
        EXPECT_EQ(Format(QStringLiteral("hello"), ">"), "HELLO");
        EXPECT_EQ(Format(QStringLiteral("ab"), "@@@@"), "  ab");
        EXPECT_EQ(Format(QStringLiteral("hello"), "#.##"), "hello");
        EXPECT_EQ(Format(QStringLiteral("anything"), ""), "anything");
    }
    {
        // under a comma decimal the dot groups thousands: "5.00" reads 500 and the test ends in ","
        LocaleOverride locale("de_DE");
        EXPECT_EQ(Format("5.00", "#.##"), "500,");
        EXPECT_TRUE(Format("5.00", "#.##").endsWith(u','));
    }
}

TEST(VbFormat, RecordValues)
{
    LocaleOverride locale("en_US");
    EXPECT_EQ(Format(QVariant()), "");
    EXPECT_EQ(Format(QVariant(), "0;0;0;\"none\""), "none");
    EXPECT_EQ(Format(QVariant(QDate(2004, 3, 7)), "d/m/yyyy"), "7/3/2004");
    EXPECT_EQ(Format(QVariant(QTime(13, 5)), "h:mm AMPM"), "1:05 PM");
    EXPECT_EQ(Format(QVariant(12)), "12");
    EXPECT_EQ(Format(QVariant(true), "Yes/No"), "Yes");
    EXPECT_EQ(Format(QVariant::fromValue(Currency::fromText("12.5")), "0.00"), "12.50");
    EXPECT_EQ(Format(QVariant::fromValue(at(2004, 3, 7)), "yyyy"), "2004");
    EXPECT_EQ(Format(12), "12");
    EXPECT_EQ(Format(true), "True");
    EXPECT_EQ(Format(false, "Yes/No"), "No");
    EXPECT_EQ(Format(qint64(1234567), "#,##0"), "1,234,567");
}

TEST(VbParse, IsDateAndCDatePerLocale)
{
    FixedClock clock(QDateTime(QDate(2026, 6, 1), QTime(8, 0)));
    struct Case { const char *locale; const char *text; VbDate expected; };
    const VbDate invalid(-1e9);
    const Case cases[] = {
        {"en_US", "12/26/2026", at(2026, 12, 26)},
        {"en_US", "26/12/2026", at(2026, 12, 26)}, // no 26th month: the other order
        {"en_GB", "26/12/2026", at(2026, 12, 26)},
        {"en_GB", "03/04/2026", at(2026, 4, 3)},
        {"en_US", "03/04/2026", at(2026, 3, 4)},
        {"de_DE", "26.12.2026", at(2026, 12, 26)},
        {"en_US", "18.03.2004", at(2004, 3, 18)},
        {"en_US", "2026-12-26", at(2026, 12, 26)},
        {"en_GB", "2026-12-26", at(2026, 12, 26)},
        {"en_US", "2026-12-26 09:30:00", at(2026, 12, 26, 9, 30)},
        {"en_US", "2026-12-26T09:30:00", at(2026, 12, 26, 9, 30)},
        {"en_US", "12/26/26", at(2026, 12, 26)},
        {"en_US", "1/1/30", at(1930, 1, 1)},
        {"en_US", "12/26", at(2026, 12, 26)},
        {"en_GB", "26/12", at(2026, 12, 26)},
        {"en_US", "14 February 2005", at(2005, 2, 14)},
        {"en_US", "Monday, 14 February 2005", at(2005, 2, 14)},
        {"en_US", "Feb 14, 2005", at(2005, 2, 14)},
        {"en_US", "14-Feb-05", at(2005, 2, 14)},
        {"de_DE", "14. M\u00E4rz 2005", at(2005, 3, 14)},
        {"en_US", "9:30 AM", VbDate::fromTime(QTime(9, 30))},
        {"en_US", "9:30AM", VbDate::fromTime(QTime(9, 30))},
        {"en_US", "09:30", VbDate::fromTime(QTime(9, 30))},
        {"en_US", "1:00 PM", VbDate::fromTime(QTime(13, 0))},
        {"en_US", "1 PM", VbDate::fromTime(QTime(13, 0))},
        {"en_US", "12:05 AM", VbDate::fromTime(QTime(0, 5))},
        {"en_US", "12:30 PM", VbDate::fromTime(QTime(12, 30))},
        {"en_US", "9:05:30 am", VbDate::fromTime(QTime(9, 5, 30))},
        {"en_US", "1:05 p.m.", VbDate::fromTime(QTime(13, 5))},
        {"de_DE", "13:05", VbDate::fromTime(QTime(13, 5))},
        {"de_DE", "1:05 PM", VbDate::fromTime(QTime(13, 5))},
        {"en_US", "12/26/2026 1:00 PM", at(2026, 12, 26, 13)},
        {"en_GB", "26/12/2026 13:00:00", at(2026, 12, 26, 13)},
        {"en_US", "", invalid},
        {"en_US", "hello", invalid},
        {"en_US", "25:00", invalid},
        {"en_US", "9:60", invalid},
        {"en_US", "13:07 PM", VbDate::fromTime(QTime(13, 7))},
        {"en_US", "0:30 AM", VbDate::fromTime(QTime(0, 30))},
        {"en_US", "2/30/2026", invalid},
        {"en_US", "13/13/2026", invalid},
        {"en_US", "5", invalid},
        {"en_US", "12/26/2026 abc", invalid},
    };
    for (const auto &c : cases) {
        LocaleOverride locale(c.locale);
        const QString text = QString::fromUtf8(c.text);
        if (c.expected == invalid) {
            EXPECT_FALSE(IsDate(text)) << c.locale << " " << c.text;
            EXPECT_EQ(errorOf([&] { CDate(text); }), vbErrTypeMismatch) << c.text;
        } else {
            EXPECT_TRUE(IsDate(text)) << c.locale << " " << c.text;
            if (IsDate(text)) {
                EXPECT_DOUBLE_EQ(CDate(text).serial(), c.expected.serial()) << c.locale << " " << c.text;
            }
        }
    }
}

TEST(VbParse, DesignatorsAndSeparatorsOfTheUsersOwnSettings)
{
    RegionalSettings odd = RegionalSettings::forName("en_US");
    odd.amDesignator = "a.m.";
    odd.pmDesignator = "p.m.";
    odd.dateSeparator = "-";
    LocaleOverride locale(odd);
    EXPECT_EQ(Format(TimeSerial(13, 5, 0), "h:mm ampm"), "1:05 p.m.");
    EXPECT_EQ(Format(TimeSerial(13, 5, 0), "h:mm AM/PM"), "1:05 PM");
    EXPECT_EQ(Format(DateSerial(2004, 3, 18), "mm/dd/yyyy"), "03-18-2004");
    EXPECT_EQ(CDate("1:05 p.m.").time(), QTime(13, 5));
    EXPECT_EQ(CDate("03-18-2004"), DateSerial(2004, 3, 18));
}

TEST(VbParse, DatesAndTimesWrittenWithTheSameSeparator)
{
    FixedClock clock(QDateTime(QDate(2026, 6, 1), QTime(8, 0)));
    // Finland and Denmark write "27.12.2026" and "14.30"; a Briton here writes times "14.30".
    RegionalSettings dottedTimes = RegionalSettings::forName("en_GB");
    dottedTimes.setTimePattern("HH.mm.ss");
    struct Case
    {
        const char *text;
        VbDate expected;
    };
    const VbDate invalid(-1e9);
    const struct
    {
        RegionalSettings settings;
        std::vector<Case> cases;
    } locales[] = {
        {RegionalSettings::forName("fi_FI"),
         {{"27.12.2026", at(2026, 12, 27)},
          {"3.4.1990", at(1990, 4, 3)},
          {"03.04.1990", at(1990, 4, 3)},
          {"27.12.2026 14.30", at(2026, 12, 27, 14, 30)},
          {"27.12.2026 14.30.15", at(2026, 12, 27, 14, 30, 15)},
          {"27.12.2026 14:30", at(2026, 12, 27, 14, 30)},
          {"14.30", VbDate::fromTime(QTime(14, 30))},
          {"14:30", VbDate::fromTime(QTime(14, 30))},
          {"2.30 ip.", VbDate::fromTime(QTime(14, 30))},
          {"11.05 ap.", VbDate::fromTime(QTime(11, 5))},
          {"3.4", VbDate::fromTime(QTime(3, 4))},
          {"14.30.00", VbDate::fromTime(QTime(14, 30))},
          {"10.30.00", VbDate::fromTime(QTime(10, 30))},
          {"2.30.15 ip.", VbDate::fromTime(QTime(14, 30, 15))},
          {"2.30 IP", VbDate::fromTime(QTime(14, 30))},
          {"3.4.26", at(2026, 4, 3)},
          {"3.4.", at(2026, 4, 3)},
          {"12.2026", at(2026, 12, 1)},
          {"14.61", invalid},
          {"32.12.2026", invalid},
          {"27.12.2026 14.30 15.00", invalid}}},
        {RegionalSettings::forName("da_DK"),
         {{"24.12.2026 09.15", at(2026, 12, 24, 9, 15)}, {"9.15", VbDate::fromTime(QTime(9, 15))}}},
        {dottedTimes,
         {{"26/12/2026 14.30", at(2026, 12, 26, 14, 30)},
          {"14.30", VbDate::fromTime(QTime(14, 30))},
          {"26.12.2026", at(2026, 12, 26)}}},
        // a designator is a word of its own: Sweden's "em" is not the one inside "december"
        // Egypt's dates carry right-to-left marks before their separators
        {RegionalSettings::forName("ar_EG"), {{"3\u200F/4\u200F/1990", at(1990, 4, 3)}, {"3/4/1990", at(1990, 4, 3)}}},
        {RegionalSettings::forName("sv_SE"),
         {{"3 december 2026", at(2026, 12, 3)}, {"2:30 em", VbDate::fromTime(QTime(14, 30))}}},
    };
    for (const auto &l : locales) {
        LocaleOverride locale(l.settings);
        for (const Case &c : l.cases) {
            const QString text = QString::fromUtf8(c.text);
            VbDate read;
            const bool ok = tryParseDate(text, &read);
            EXPECT_EQ(ok, c.expected != invalid) << l.settings.name.toStdString() << " " << c.text;
            if (ok && c.expected != invalid) {
                EXPECT_EQ(read.toDateTime(), c.expected.toDateTime()) << l.settings.name.toStdString() << " " << c.text;
            }
        }
    }
}

TEST(VbParse, DateValueAndTimeValueTakeOnePart)
{
    LocaleOverride locale("en_US");
    EXPECT_EQ(DateValue("12/26/2026 9:30 AM"), at(2026, 12, 26));
    EXPECT_EQ(TimeValue("12/26/2026 9:30 AM"), VbDate::fromTime(QTime(9, 30)));
    EXPECT_EQ(DateValue("9:30 AM").serial(), 0.0);
    EXPECT_EQ(errorOf([] { TimeValue("noon"); }), vbErrTypeMismatch);
    EXPECT_EQ(CDate(QVariant(QDateTime(QDate(2026, 1, 2), QTime(3, 4)))), at(2026, 1, 2, 3, 4));
    EXPECT_EQ(errorOf([] { CDate(QVariant()); }), vbErrInvalidUseOfNull);
    EXPECT_EQ(errorOf([] { CDate(1e10); }), vbErrOverflow);
}

TEST(VbDateArithmetic, DateAddClampsToTheMonthEnd)
{
    struct Case { const char *interval; double n; VbDate from; VbDate expected; };
    const Case cases[] = {
        {"m", 1, at(2026, 1, 31), at(2026, 2, 28)},
        {"m", 1, at(2024, 1, 31), at(2024, 2, 29)},
        {"m", -1, at(2026, 3, 31), at(2026, 2, 28)},
        {"m", 1, at(2026, 12, 15, 9, 30), at(2027, 1, 15, 9, 30)},
        {"M", 12, at(2026, 5, 5), at(2027, 5, 5)},
        {"q", 1, at(2026, 11, 30), at(2027, 2, 28)},
        {"yyyy", 1, at(2024, 2, 29), at(2025, 2, 28)},
        {"d", 1, at(2026, 12, 31), at(2027, 1, 1)},
        {"d", 1.9, at(2026, 1, 1), at(2026, 1, 2)},
        {"y", -1, at(2026, 1, 1), at(2025, 12, 31)},
        {"w", 2, at(2026, 1, 1), at(2026, 1, 3)},
        {"ww", 2, at(2026, 1, 1), at(2026, 1, 15)},
        {"h", 25, at(2026, 1, 1, 0), at(2026, 1, 2, 1)},
        {"n", 15, at(2026, 1, 1, 23, 50), at(2026, 1, 2, 0, 5)},
        {"n", -15, at(2026, 1, 1, 13, 5), at(2026, 1, 1, 12, 50)},
        {"s", 90, at(2026, 1, 1), at(2026, 1, 1, 0, 1, 30)},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(DateAdd(c.interval, c.n, c.from).serial(), c.expected.serial())
            << c.interval << " " << c.n << " " << c.from.date().toString().toStdString();
    // minutes added to a time alone wrap past midnight into the next day
    EXPECT_EQ(DateAdd("n", 15, VbDate::fromTime(QTime(23, 50))).time(), QTime(0, 5));
    EXPECT_EQ(errorOf([] { DateAdd("x", 1, at(2026, 1, 1)); }), vbErrInvalidProcedureCall);
    EXPECT_EQ(errorOf([] { DateAdd("yyyy", 9000, at(2026, 1, 1)); }), vbErrInvalidProcedureCall);
}

TEST(VbDateArithmetic, DateDiffCountsBoundariesCrossed)
{
    struct Case { const char *interval; VbDate a, b; qint64 expected; int firstDay; };
    const Case cases[] = {
        {"yyyy", at(2026, 12, 31), at(2027, 1, 1), 1, vbSunday},
        {"m", at(2026, 1, 31), at(2026, 2, 1), 1, vbSunday},
        {"m", at(2026, 1, 1), at(2026, 1, 31), 0, vbSunday},
        {"m", at(2026, 3, 15), at(2025, 12, 1), -3, vbSunday},
        {"q", at(2026, 3, 31), at(2026, 4, 1), 1, vbSunday},
        {"d", at(2005, 1, 1), at(2005, 1, 31), 30, vbSunday},
        {"d", at(2005, 1, 1, 23, 59), at(2005, 1, 2, 0, 1), 1, vbSunday},
        {"d", at(2005, 1, 31), at(2005, 1, 1), -30, vbSunday},
        {"w", at(2026, 1, 1), at(2026, 1, 14), 1, vbSunday},
        {"w", at(2026, 1, 1), at(2026, 1, 15), 2, vbSunday},
        // 3 January 2026 is a Saturday, 4 January a Sunday
        {"ww", at(2026, 1, 3), at(2026, 1, 4), 1, vbSunday},
        {"ww", at(2026, 1, 4), at(2026, 1, 10), 0, vbSunday},
        {"ww", at(2026, 1, 4), at(2026, 1, 5), 0, vbSunday},
        {"ww", at(2026, 1, 4), at(2026, 1, 5), 1, vbMonday},
        {"h", at(2026, 1, 1, 1, 59), at(2026, 1, 1, 2, 0), 1, vbSunday},
        {"n", at(2026, 1, 1, 1, 59, 59), at(2026, 1, 1, 2, 0, 0), 1, vbSunday},
        {"s", at(2026, 1, 1), at(2026, 1, 1, 0, 1, 1), 61, vbSunday},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DateDiff(c.interval, c.a, c.b, c.firstDay), c.expected)
            << c.interval << " " << c.a.toDateTime().toString().toStdString() << " -> "
            << c.b.toDateTime().toString().toStdString();
}

TEST(VbDateArithmetic, WeekdaysPartsAndNames)
{
    const VbDate monday = at(2005, 2, 14, 13, 5, 9);
    EXPECT_EQ(Weekday(monday), 2);
    EXPECT_EQ(Weekday(monday, vbMonday), 1);
    EXPECT_EQ(Weekday(at(2005, 5, 1)), vbSunday);
    EXPECT_EQ(Year(monday), 2005);
    EXPECT_EQ(Month(monday), 2);
    EXPECT_EQ(Day(monday), 14);
    EXPECT_EQ(Hour(monday), 13);
    EXPECT_EQ(Minute(monday), 5);
    EXPECT_EQ(Second(monday), 9);
    EXPECT_EQ(DatePart("q", monday), 1);
    EXPECT_EQ(DatePart("y", monday), 45);
    EXPECT_EQ(DatePart("ww", at(2026, 1, 1)), 1);
    EXPECT_EQ(DatePart("ww", at(2026, 1, 4)), 2);
    // the first week with four days: 1 January 2021 (a Friday) belongs to week 53 of 2020
    EXPECT_EQ(DatePart("ww", at(2021, 1, 1), vbMonday, vbFirstFourDays), 53);
    EXPECT_EQ(DatePart("ww", at(2021, 1, 4), vbMonday, vbFirstFourDays), 1);
    {
        LocaleOverride locale("en_US");
        EXPECT_EQ(WeekdayName(1), "Sunday");
        EXPECT_EQ(WeekdayName(2, true, vbSunday), "Mon");
        EXPECT_EQ(MonthName(2), "February");
        EXPECT_EQ(MonthName(9, true), "Sep");
    }
    {
        LocaleOverride locale("en_GB");
        EXPECT_EQ(WeekdayName(1), "Monday"); // the system's first day
        EXPECT_EQ(WeekdayName(1, false, vbSunday), "Sunday");
    }
    {
        LocaleOverride locale("de_DE");
        EXPECT_EQ(WeekdayName(2, false, vbSunday), "Montag");
        EXPECT_EQ(MonthName(3), "M\u00E4rz");
    }
    EXPECT_EQ(errorOf([] { MonthName(13); }), vbErrInvalidProcedureCall);
}

TEST(VbConversion, ValReadsTheLeadingNumber)
{
    struct Case { const char *text; double expected; };
    const Case cases[] = {
        {"12abc", 12}, {" 1 2 3", 123}, {"&H1F", 31}, {"&HFFFF", -1}, {"&H10000", 65536},
        {"&O17", 15}, {"", 0}, {"1e3", 1000}, {"1D2", 100}, {"-.5", -0.5}, {"abc", 0},
        {"1.2.3", 1.2}, {"  -12.5kg", -12.5}, {"1,234", 1}, {"\t7\n8", 78}, {"+5", 5}, {"--5", 0},
        {"1e", 1},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.expected) << c.text;
    LocaleOverride locale("de_DE");
    EXPECT_DOUBLE_EQ(Val("1.5"), 1.5); // Val always reads "."
}

TEST(VbConversion, IsNumericAndCDblFollowTheLocale)
{
    struct Case { const char *locale; const char *text; bool numeric; double value; };
    const Case cases[] = {
        {"en_US", "12", true, 12},
        {"en_US", " 12 ", true, 12},
        {"en_US", "-1,234.5", true, -1234.5},
        {"en_US", "$1,234.50", true, 1234.5},
        {"en_US", "(12)", true, -12},
        {"en_US", "12-", true, -12},
        {"en_US", "1e3", true, 1000},
        {"en_US", "-.5", true, -0.5},
        {"en_US", "&H1F", true, 31},
        {"en_US", "", false, 0},
        {"en_US", "abc", false, 0},
        {"en_US", "12abc", false, 0},
        {"en_US", ".", false, 0},
        {"en_US", "1.2.3", false, 0},
        {"de_DE", "1.234,5", true, 1234.5},
        {"de_DE", "5.00", true, 500},
        {"de_DE", "12,5 \u20AC", true, 12.5},
        {"en_GB", "\u00A312.50", true, 12.5},
    };
    for (const auto &c : cases) {
        LocaleOverride locale(c.locale);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(IsNumeric(text), c.numeric) << c.locale << " " << c.text;
        if (c.numeric)
            EXPECT_DOUBLE_EQ(CDbl(text), c.value) << c.locale << " " << c.text;
        else
            EXPECT_EQ(errorOf([&] { CDbl(text); }), vbErrTypeMismatch) << c.text;
    }
    // Beyond the range of Double: not numeric, and every conversion raises the overflow error.
    const QString manyDigits = QStringLiteral("1") + QString(310, u'0');
    for (const QString &text : {QStringLiteral("1e309"), QStringLiteral("-1e309"), QStringLiteral("1.8e308"), manyDigits}) {
        EXPECT_FALSE(IsNumeric(text)) << text.toStdString();
        EXPECT_FALSE(IsNumeric(QVariant(text))) << text.toStdString();
        EXPECT_EQ(errorOf([&] { CDbl(text); }), vbErrOverflow) << text.toStdString();
        EXPECT_EQ(errorOf([&] { Val(text); }), vbErrOverflow) << text.toStdString();
        EXPECT_EQ(errorOf([&] { CLng(text); }), vbErrOverflow) << text.toStdString();
    }
    EXPECT_TRUE(IsNumeric(QStringLiteral("1.7976931348623157e308")));
    EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("-1.7976931348623157e308")), -1.7976931348623157e308);
    EXPECT_FALSE(IsNumeric(QVariant()));
    EXPECT_TRUE(IsNumeric(QVariant(3.5)));
    EXPECT_FALSE(IsNumeric(QVariant(QDate(2026, 1, 1))));
}

TEST(VbConversion, WholeNumbersRoundHalvesToEven)
{
    struct Case { double value; int cint; };
    const Case cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.51, 3}, {-0.4, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(CInt(c.value), c.cint) << c.value;
        EXPECT_EQ(CLng(c.value), c.cint) << c.value;
        EXPECT_DOUBLE_EQ(Round(c.value), double(c.cint)) << c.value;
    }
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(errorOf([] { CInt(32767.5); }), vbErrOverflow);
    EXPECT_EQ(errorOf([] { CInt(-32769.0); }), vbErrOverflow);
    EXPECT_EQ(CLng(2147483647.0), 2147483647);
    EXPECT_EQ(errorOf([] { CLng(2147483648.0); }), vbErrOverflow);
    EXPECT_EQ(CInt(QStringLiteral("12.5")), 12);
    EXPECT_EQ(errorOf([] { CInt(QStringLiteral("x")); }), vbErrTypeMismatch);
    EXPECT_EQ(CLng(QVariant(QStringLiteral("42"))), 42);
    EXPECT_DOUBLE_EQ(Round(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(Round(0.135, 2), 0.14);
    EXPECT_DOUBLE_EQ(Int(-2.5), -3);
    EXPECT_DOUBLE_EQ(Fix(-2.5), -2);
    EXPECT_DOUBLE_EQ(Int(2.9), 2);
}

TEST(VbConversion, CStrWritesNumbersAsVbDoes)
{
    LocaleOverride locale("en_US");
    EXPECT_EQ(CStr(0.1 + 0.2), "0.3");
    EXPECT_EQ(CStr(12.0), "12");
    EXPECT_EQ(CStr(-1.5), "-1.5");
    EXPECT_EQ(CStr(1e20), "1E+20");
    EXPECT_EQ(CStr(0.00001), "1E-05");
    EXPECT_EQ(CStr(123456789012345.0), "123456789012345");
    EXPECT_EQ(CStr(true), "True");
    EXPECT_EQ(CStr(QVariant()), "");
    EXPECT_EQ(Str(5), " 5");
    EXPECT_EQ(Str(-0.5), "-.5");
    LocaleOverride de("de_DE");
    EXPECT_EQ(CStr(-1.5), "-1,5");
}

TEST(VbCurrency, ExactArithmeticAndRoundingToEven)
{
    LocaleOverride locale("en_US");
    const Currency price = Currency::fromText("12.50");
    EXPECT_EQ(price.units(), 125000);
    EXPECT_EQ(price * 3, Currency::fromText("37.5"));
    EXPECT_EQ(Currency::fromDouble(0.1) + Currency::fromDouble(0.2), Currency::fromText("0.3"));
    EXPECT_EQ(Currency::fromText("10") / 3, Currency::fromUnits(33333));
    EXPECT_EQ(Currency::fromText("20") / 3, Currency::fromUnits(66667));
    // halves at the fourth decimal go to the even neighbour
    EXPECT_EQ(Currency::fromUnits(5) / 2, Currency::fromUnits(2));
    EXPECT_EQ(Currency::fromUnits(15) / 2, Currency::fromUnits(8));
    EXPECT_EQ(Currency::fromUnits(-5) / 2, Currency::fromUnits(-2));
    EXPECT_EQ(Currency::fromDouble(1.23445), Currency::fromUnits(12344));
    EXPECT_EQ(Currency::fromText("1.23455"), Currency::fromUnits(12346));
    EXPECT_EQ(Currency::fromText("1.23445"), Currency::fromUnits(12344));
    EXPECT_EQ(Currency::fromText("19.99") * 0.1, Currency::fromUnits(19990));
    EXPECT_EQ(Currency::fromText("2.5") * Currency::fromText("2.5"), Currency::fromText("6.25"));
    EXPECT_EQ(Currency::fromText("2.5").rounded(0), Currency(2));
    EXPECT_EQ(Currency::fromText("3.5").rounded(0), Currency(4));
    EXPECT_EQ(Currency::fromText("1.005").rounded(2), Currency::fromText("1"));
    EXPECT_EQ(Currency::fromText("1.015").rounded(2), Currency::fromText("1.02"));
    EXPECT_DOUBLE_EQ(Currency::fromText("12.5") / Currency(5), 2.5);
    EXPECT_LT(Currency(1), Currency::fromText("1.0001"));
    EXPECT_GT(price, 0);
    EXPECT_EQ(CCur("$1,234.50"), Currency::fromText("1234.5"));
    EXPECT_EQ(CCur(2.5).toLongLong(), 2);
}

TEST(VbCurrency, TextsAndOverflow)
{
    LocaleOverride locale("en_US");
    EXPECT_EQ(Currency::fromText("-0.0001").toString(), "-0.0001");
    EXPECT_EQ(Currency::fromText("1234.5000").toString(), "1234.5");
    EXPECT_EQ(Currency(3).toString(), "3");
    EXPECT_EQ(Currency::max().toString(), "922337203685477.5807");
    EXPECT_EQ(Currency::min().toString(), "-922337203685477.5808");
    EXPECT_EQ(Format(Currency::fromText("1234.5"), "Currency"), "$1,234.50");
    EXPECT_EQ(Format(Currency::fromText("-1234.5"), "#,##0.00"), "-1,234.50");
    EXPECT_EQ(Format(Currency::fromText("922337203685477.5807"), "#,##0.0000"), "922,337,203,685,477.5807");
    EXPECT_EQ(FormatCurrency(Currency::fromText("-5")), "($5.00)");
    EXPECT_EQ(errorOf([] { Currency::max() + Currency::fromUnits(1); }), vbErrOverflow);
    EXPECT_EQ(errorOf([] { Currency::max() * 2; }), vbErrOverflow);
    EXPECT_EQ(errorOf([] { -Currency::min(); }), vbErrOverflow);
    EXPECT_EQ(errorOf([] { Currency::fromDouble(1e16); }), vbErrOverflow);
    EXPECT_EQ(errorOf([] { Currency::fromText("1e16"); }), vbErrOverflow);
    EXPECT_EQ(errorOf([] { Currency::fromText("abc"); }), vbErrTypeMismatch);
    EXPECT_EQ(errorOf([] { Currency(1) / 0; }), vbErrDivisionByZero);
    bool ok = true;
    EXPECT_EQ(Currency::fromText("abc", &ok), Currency());
    EXPECT_FALSE(ok);
    {
        LocaleOverride de("de_DE");
        EXPECT_EQ(Currency::fromText("1.234,56"), Currency::fromUnits(12345600));
        EXPECT_EQ(Currency::fromText("12,5").toString(), "12,5");
        EXPECT_EQ(Format(Currency::fromText("1234,5"), "Currency"), "1.234,50 \u20AC");
    }
    // Currency travels through QVariant as a number
    const QVariant v = QVariant::fromValue(Currency::fromText("12.25"));
    EXPECT_DOUBLE_EQ(v.toDouble(), 12.25);
}

TEST(VbCurrency, MoneyTextsHaveTheirGroupingSymbolsBetweenWholeGroups)
{
    const struct
    {
        const char *locale;
        const char *text;
        std::optional<qint64> units; // nullopt: no amount
    } cases[] = {
        {"en_US", "49,90", std::nullopt},     {"en_US", "1,049.90", 10499000},   {"en_US", "1,04", std::nullopt},
        {"en_US", "49.90", 499000},           {"en_US", "$1,234", 12340000},     {"en_US", "1,234,567", 12345670000},
        {"en_US", "1234,567", std::nullopt},  {"en_US", "-1,000", -10000000},    {"en_US", "1,0000", std::nullopt},
        {"de_DE", "1.049,90", 10499000},      {"de_DE", "49,90", 499000},        {"de_DE", "49.90", std::nullopt},
    };
    for (const auto &c : cases) {
        LocaleOverride locale(c.locale);
        bool ok = false;
        const Currency amount = Currency::fromMoneyText(QString::fromUtf8(c.text), &ok);
        EXPECT_EQ(ok, c.units.has_value()) << c.locale << " " << c.text;
        if (c.units) {
            EXPECT_EQ(amount.units(), *c.units) << c.locale << " " << c.text;
        }
    }
}

TEST(VbCurrency, ANoBreakSpaceGroupsDigitsAndSoDoesTheSpaceTypedInItsPlace)
{
    const struct
    {
        const char *locale;
        const char *text;
        std::optional<qint64> units; // nullopt: no amount
    } cases[] = {
        {"fr_FR", "1\u202F049,90", 10499000},  {"fr_FR", "1 049,90", 10499000},
        {"fr_FR", "1 04,9", std::nullopt},     {"nb_NO", "1\u00A0049,90", 10499000},
        {"nb_NO", "12 345 678", 123456780000}, {"de_DE", "1 049,90", std::nullopt},
    };
    for (const auto &c : cases) {
        LocaleOverride locale(c.locale);
        const QString text = QString::fromUtf8(c.text);
        bool ok = false;
        const Currency amount = Currency::fromMoneyText(text, &ok);
        EXPECT_EQ(ok, c.units.has_value()) << c.locale << " " << c.text;
        if (c.units) {
            EXPECT_EQ(amount.units(), *c.units) << c.locale << " " << c.text;
            EXPECT_EQ(CCur(text).units(), *c.units) << c.locale << " " << c.text;
        }
    }
}

TEST(VbStrings, PositionsAndBlanksAsVbCountsThem)
{
    EXPECT_EQ(Mid("Hello", 2, 3), "ell");
    EXPECT_EQ(Mid("Hello", 2), "ello");
    EXPECT_EQ(Mid("Hello", 9), "");
    EXPECT_EQ(errorOf([] { Mid("Hello", 0); }), vbErrInvalidProcedureCall);
    EXPECT_EQ(Left("Hello", 9), "Hello");
    EXPECT_EQ(Right("Hello", 2), "lo");
    EXPECT_EQ(InStr("3/18/2004", "18"), 3);
    EXPECT_EQ(InStr("abc", "x"), 0);
    EXPECT_EQ(InStr(2, "abcabc", "a"), 4);
    EXPECT_EQ(InStr("abc", ""), 1);
    EXPECT_EQ(InStr("ABC", "b", vbTextCompare), 2);
    EXPECT_EQ(InStrRev("a.b.c", "."), 4);
    EXPECT_EQ(InStrRev("a.b.c", ".", 3), 2);
    EXPECT_EQ(Trim("  a b \t "), "a b \t");
    EXPECT_EQ(Split("").size(), 0);
    EXPECT_EQ(Split("a,,b", ","), (QStringList{"a", "", "b"}));
    EXPECT_EQ(Split("a,b,c", ",", 2), (QStringList{"a", "b,c"}));
    EXPECT_EQ(Replace("a.b.c", ".", "/"), "a/b/c");
    EXPECT_EQ(Replace("abcabc", "a", "x", 2), "bcxbc");
    EXPECT_EQ(Replace("AbA", "a", "x", 1, -1, vbTextCompare), "xbx");
    EXPECT_EQ(StrComp("a", "B"), 1);
    EXPECT_EQ(StrComp("a", "B", vbTextCompare), -1);
    EXPECT_EQ(StrComp("a", "A", vbTextCompare), 0);
    EXPECT_EQ(Chr(128), QString(QChar(0x20AC)));
    EXPECT_EQ(Asc(QString(QChar(0x20AC))), 128);
    EXPECT_EQ(Asc("A"), 65);
    EXPECT_EQ(Chr(13) + Chr(10), "\r\n");
}

TEST(VbParse, OnlyADateWithoutItsYearReadsTheClock)
{
    struct CountingClock : Clock
    {
        mutable int reads = 0;
        QDateTime now() const override
        {
            ++reads;
            return QDateTime(QDate(2026, 6, 1), QTime(8, 0));
        }
    } clock;
    const Clock *previous = Clock::install(&clock);
    LocaleOverride locale("en_US");
    EXPECT_EQ(TimeValue("09:30:00").time(), QTime(9, 30));
    EXPECT_EQ(CDate("2026-03-10 14:05:00").toDateTime(), QDateTime(QDate(2026, 3, 10), QTime(14, 5)));
    EXPECT_EQ(CDate("3/10/2026").date(), QDate(2026, 3, 10));
    EXPECT_EQ(clock.reads, 0);
    EXPECT_EQ(CDate("3/10").date(), QDate(2026, 3, 10));
    EXPECT_GT(clock.reads, 0);
    Clock::install(previous);
}
