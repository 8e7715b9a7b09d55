#include "chronal/sync/DaytimeReply.h"

#include "platform/locale/RegionalSettings.h"
#include "support/QtPrinters.h"
#include "platform/systime/SystemTime.h"

#include <gtest/gtest.h>

namespace {

const QString kNist = QStringLiteral("54417 07-11-13 00:25:20 00 0 0 50.0 UTC(NIST) *");

SYSTEMTIME Ours()
{
    return ToSystemTime(QDateTime(QDate(2007, 11, 13), QTime(0, 25, 19, 750), Qt::UTC));
}

DaytimeReading Read(const QString &line)
{
    return ReadDaytimeAnswer(CleanDaytimeText(line), Ours());
}

} // namespace

TEST(DaytimeReply, RecognisesTheFiveFormats)
{
    LocaleOverride us(QStringLiteral("en_US"));
    struct Case
    {
        const char *line;
        qint32 format;
    };
    const Case cases[] = {
        {"54417 07-11-13 00:25:20 00 0 0 50.0 UTC(NIST) *", DaytimeFormatCode::Nist},
        {"54417 07-11-13 00:25:20 00 0 0 50.0 UTC(ZORVA) *", DaytimeFormatCode::ZorvaNist},
        {"54417 07-11-13 00:25:20 00 0 0 50.0 utc(zorva) *", DaytimeFormatCode::ZorvaNist},
        {"54417 07-11-13 00:25:20 00 0 0 50.0 NIST-ZORVA *", DaytimeFormatCode::Nist},
        {"54417 07-11-13 00:25:20 00 0 0 50.0 UTC(USNO) *", DaytimeFormatCode::Unknown},
        {"13 Nov 07 00:25:20 UTC", DaytimeFormatCode::Smtp},
        {"  13  Nov 07   00:25:20 UTC \r\n", DaytimeFormatCode::Smtp},
        {"32 Nov 07 00:25:20 UTC", DaytimeFormatCode::Unknown},
        {"0 Nov 07 00:25:20 UTC", DaytimeFormatCode::Unknown},
        {"13 Nov 07 002520 UTC", DaytimeFormatCode::Unknown},
        {"Tuesday, November 13, 2007 00:25:20-UTC", DaytimeFormatCode::WeekdayMonthDayYearZone},
        {"Tue Nov 13 00:25:20 2007", DaytimeFormatCode::Local},
        {"Tue Nov 13 00:25:20 UTC", DaytimeFormatCode::Unknown},
        {"07-11-13 00:25:20 00 0 0 00 UTC(ZORVA) *", DaytimeFormatCode::Unknown},
        {"", DaytimeFormatCode::Unknown},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RecogniseDaytimeFormat(CleanDaytimeText(QString::fromLatin1(c.line)).split(QLatin1Char(' '))), c.format)
            << c.line;
}

TEST(DaytimeReply, NistRowsAndTheServersClock)
{
    LocaleOverride us(QStringLiteral("en_US"));
    const DaytimeReading reading = Read(kNist + QStringLiteral("\r\n"));
    EXPECT_TRUE(reading.Complete);
    EXPECT_EQ(reading.Rows, (QStringList {
                                QStringLiteral("Data Format: NIST"),
                                QStringLiteral("Modified Julian: 54417"),
                                QStringLiteral("YY-MO-DA: 07-11-13"),
                                QStringLiteral("HH:MM:SS: 00:25:20"),
                                QStringLiteral("Daylight Saving Time Info: Standard Time In Effect"),
                                QStringLiteral("Leap Secs at End of This Month: None"),
                                QStringLiteral("Server Health: Accurate"),
                                QStringLiteral("msAdv: 50.0"),
                                QStringLiteral("Our Current Date/Time: 11/13/2007 12:25:19.750 AM"),
                                QStringLiteral("Server's Current Date/Time: 11/13/2007 12:25:20.000 AM"),
                            }));
    EXPECT_EQ(FromSystemTime(reading.ServerTime), QDateTime(QDate(2007, 11, 13), QTime(0, 25, 20), Qt::UTC));

    struct Code
    {
        const char *tt, *leap, *health;
        const char *ttRow, *leapRow, *healthRow;
    };
    const Code codes[] = {
        {"52", "1", "1", "Daylight Saving Time Info: Daylight Saving Time Ends in 2 days", "+1", "Error <= 5 secs"},
        {"50", "2", "2", "Daylight Saving Time Info: Daylight Saving Time in Effect", "-1", "Error > 5 secs"},
        {"07", "3", "4", "Daylight Saving Time Info: Standard Time Ends in 7 days", "3", "H/W or S/W Failure"},
        {"100", "0", "9", nullptr, "None", "9"},
    };
    for (const Code &c : codes) {
        const DaytimeReading r = Read(QStringLiteral("54417 07-11-13 00:25:20 %1 %2 %3 50.0 UTC(NIST) *")
                                          .arg(QLatin1String(c.tt), QLatin1String(c.leap), QLatin1String(c.health)));
        SCOPED_TRACE(c.tt);
        ASSERT_TRUE(r.Complete);
        const qsizetype leapAt = r.Rows.indexOf(QStringLiteral("Leap Secs at End of This Month: ") + QLatin1String(c.leapRow));
        ASSERT_GT(leapAt, 3);
        EXPECT_EQ(r.Rows.at(leapAt - 1), c.ttRow ? QString::fromLatin1(c.ttRow) : QStringLiteral("HH:MM:SS: 00:25:20"));
        EXPECT_EQ(r.Rows.at(leapAt + 1), QStringLiteral("Server Health: ") + QLatin1String(c.healthRow));
    }
}

TEST(DaytimeReply, TextFormatsGiveTheirDateTimeAndZone)
{
    LocaleOverride us(QStringLiteral("en_US"));
    const QDateTime expected(QDate(2007, 11, 13), QTime(0, 25, 20), Qt::UTC);

    const DaytimeReading smtp = Read(QStringLiteral("13 Nov 07 00:25:20 UTC"));
    ASSERT_TRUE(smtp.Complete);
    EXPECT_EQ(smtp.Rows.mid(0, 8), (QStringList {QStringLiteral("Data Format: SMTP"), QStringLiteral("Year: 2007"),
                                                 QStringLiteral("Month: 11 (Nov)"), QStringLiteral("Day: 13"),
                                                 QStringLiteral("Hour: 0"), QStringLiteral("Minute: 25"),
                                                 QStringLiteral("Second: 20"), QStringLiteral("Time Zone: UTC")}));
    EXPECT_EQ(FromSystemTime(smtp.ServerTime), expected);

    const DaytimeReading weekday = Read(QStringLiteral("Tuesday, November 13, 2007 00:25:20-UTC"));
    ASSERT_TRUE(weekday.Complete);
    EXPECT_EQ(weekday.Rows.mid(0, 9),
              (QStringList {QStringLiteral("Data Format: Weekday, Month Day, Year Time-Zone"),
                            QStringLiteral("Day of Week:Tuesday,"), QStringLiteral("Year: 2007"),
                            QStringLiteral("Month: November (11)"), QStringLiteral("Day: 13,"), QStringLiteral("Hour: 00"),
                            QStringLiteral("Minute: 25"), QStringLiteral("Second: 20"), QStringLiteral("Time Zone: UTC")}));
    EXPECT_EQ(weekday.Zone, QStringLiteral("UTC"));
    EXPECT_EQ(FromSystemTime(weekday.ServerTime), expected);

    const DaytimeReading local = Read(QStringLiteral("Tue Nov 13 00:25:20 2007"));
    ASSERT_TRUE(local.Complete);
    EXPECT_EQ(local.Rows.mid(0, 8), (QStringList {QStringLiteral("Data Format: Local"), QStringLiteral("Day of Week: Tue"),
                                                  QStringLiteral("Year: 2007"), QStringLiteral("Month: Nov (11)"),
                                                  QStringLiteral("Day: 13"), QStringLiteral("Hour: 00"),
                                                  QStringLiteral("Minute: 25"), QStringLiteral("Second: 20")}));
    EXPECT_EQ(FromSystemTime(local.ServerTime), expected);

    const DaytimeReading unknown = Read(QStringLiteral(" 07-11-13 00:25:20 00 0 0 00 UTC(ZORVA) *\r\n"));
    EXPECT_TRUE(unknown.Complete);
    EXPECT_EQ(unknown.Rows, (QStringList {QStringLiteral("Data Format: Unknown"),
                                          QStringLiteral("Server's Current Date/Time: 07-11-13 00:25:20 00 0 0 00 UTC(ZORVA) *")}));
}

TEST(DaytimeReply, AFieldThatDoesNotConvertEndsTheReading)
{
    LocaleOverride us(QStringLiteral("en_US"));
    const DaytimeReading letter = Read(QStringLiteral("54417 07-11-13 00:2x:20 00 0 0 50.0 UTC(NIST) *"));
    EXPECT_FALSE(letter.Complete);
    EXPECT_EQ(letter.Rows.size(), 3) << "the rows up to the date stay";

    const DaytimeReading month = Read(QStringLiteral("13 Foo 07 00:25:20 UTC"));
    EXPECT_FALSE(month.Complete) << "an unknown month gives no clock value";
    EXPECT_EQ(month.Rows.last(), QStringLiteral("Time Zone: UTC"));
    EXPECT_EQ(month.Rows.at(2), QStringLiteral("Month: -1 (Foo)"));
}

TEST(DaytimeReply, MonthNames)
{
    LocaleOverride us(QStringLiteral("en_US"));
    const std::pair<const char *, qint32> cases[] = {
        {"jan", 1}, {"JANUARY", 1}, {"Feb", 2}, {"may", 5}, {"Sep", 9}, {"september", 9}, {"dec", 12},
        {"11", 11}, {"13", 13},     {"Sept", -1}, {"Nov.", -1}, {"", -1},
    };
    for (const auto &[text, month] : cases)
        EXPECT_EQ(ParseMonthName(QString::fromLatin1(text)), month) << text;
}
