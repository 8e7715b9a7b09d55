#include "platform/systime/PosixTimeZone.h"
#include "platform/systime/TimeZoneInformation.h"

#include "support/ProgramFolderTest.h"

#include <QFile>

namespace {

TEST(PosixTimeZone, RulesInTheWindowsForm)
{
    struct Case {
        const char *rule;
        qint32 bias, daylightBias;
        int dstMonth, dstWeek, dstHour, stdMonth, stdWeek, stdHour;
    };
    const Case cases[] = {
        {"EST5EDT,M3.2.0,M11.1.0", 300, -60, 3, 2, 2, 11, 1, 2},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", -600, -60, 10, 1, 2, 4, 1, 3},
        {"UTC0", 0, 0, 0, 0, 0, 0, 0, 0},
        {"<+0330>-3:30", -210, 0, 0, 0, 0, 0, 0, 0},
        {"GMT0BST,M3.5.0/1,M10.5.0", 0, -60, 3, 5, 1, 10, 5, 2},
        {"LHST-10:30LHDT-11,M10.1.0,M4.1.0", -630, -30, 10, 1, 2, 4, 1, 2},
        {"EST5EDT", 300, -60, 3, 2, 2, 11, 1, 2}, // the C library's default rules
        {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", 180, -60, 3, 5, 0, 10, 5, 0}, // times before midnight held at 0:00
    };
    for (const Case &c : cases) {
        const auto zone = ParsePosixTimeZone(QString::fromLatin1(c.rule));
        ASSERT_TRUE(zone.has_value()) << c.rule;
        const TIME_ZONE_INFORMATION tzi = ToTimeZoneInformation(*zone, 2026);
        EXPECT_EQ(tzi.Bias, c.bias) << c.rule;
        EXPECT_EQ(tzi.StandardBias, 0);
        EXPECT_EQ(tzi.DaylightBias, c.daylightBias) << c.rule;
        EXPECT_EQ(tzi.DaylightDate.wYear, 0);
        EXPECT_EQ(tzi.DaylightDate.wMonth, c.dstMonth) << c.rule;
        EXPECT_EQ(tzi.DaylightDate.wDay, c.dstWeek) << c.rule;
        EXPECT_EQ(tzi.DaylightDate.wHour, c.dstHour) << c.rule;
        EXPECT_EQ(tzi.StandardDate.wMonth, c.stdMonth) << c.rule;
        EXPECT_EQ(tzi.StandardDate.wDay, c.stdWeek) << c.rule;
        EXPECT_EQ(tzi.StandardDate.wHour, c.stdHour) << c.rule;
    }
}

TEST(PosixTimeZone, DayOfYearRulesBecomeDatesOfTheYear)
{
    const auto zone = ParsePosixTimeZone(QStringLiteral("XST-2XDT,J60/0,300"));
    ASSERT_TRUE(zone.has_value());
    const TIME_ZONE_INFORMATION tzi = ToTimeZoneInformation(*zone, 2024);
    EXPECT_EQ(tzi.DaylightDate.wYear, 2024);
    EXPECT_EQ(tzi.DaylightDate.wMonth, 3); // J60 is 1 March, also in a leap year
    EXPECT_EQ(tzi.DaylightDate.wDay, 1);
    EXPECT_EQ(tzi.StandardDate.wMonth, 10); // day 300 counting from 0 in 2024: 27 October
    EXPECT_EQ(tzi.StandardDate.wDay, 27);
    EXPECT_EQ(tzi.StandardDate.wDayOfWeek, 0);
}

TEST(PosixTimeZone, TextThatIsNoRuleIsRefused)
{
    for (const char *text : {"", ":America/New_York", "America/New_York", "ES5", "EST", "EST5EDT,M3.2.0",
                             "EST5EDT,M13.2.0,M11.1.0", "EST5EDT,M3.6.0,M11.1.0", "EST5EDT,M3.2.7,M11.1.0",
                             "<+03", "EST5EDT,M3.2.0,M11.1.0x"})
        EXPECT_FALSE(ParsePosixTimeZone(QString::fromLatin1(text)).has_value()) << text;
}

QByteArray Tzif(char version, const QByteArray &footer)
{
    QByteArray data("TZif");
    data.append(version);
    data.append(QByteArray(39, '\0'));
    if (version >= '2')
        data.append("\n" + footer + "\n");
    return data;
}

TEST(PosixTimeZone, TzifFooter)
{
    EXPECT_EQ(TzifFooterRule(Tzif('2', "EST5EDT,M3.2.0,M11.1.0")), QStringLiteral("EST5EDT,M3.2.0,M11.1.0"));
    EXPECT_EQ(TzifFooterRule(Tzif('3', "")), QString());
    EXPECT_EQ(TzifFooterRule(Tzif('\0', "")), QString());
    EXPECT_EQ(TzifFooterRule(QByteArray("not a zone file\nUTC0\n")), QString());
}

class LocalZoneTest : public ProgramFolderTest
{
protected:
    void TearDown() override
    {
        setLocalTimeFile(QString());
        setLocalZoneRule(QString());
        ProgramFolderTest::TearDown();
    }
};

TEST_F(LocalZoneTest, MachineZoneComesFromTheLocalTimeFile)
{
    writeProgramFile(QStringLiteral("localtime"), Tzif('2', "AEST-10AEDT,M10.1.0,M4.1.0/3"));
    setLocalTimeFile(inProgramFolder(QStringLiteral("localtime")));
    TIME_ZONE_INFORMATION tzi;
    EXPECT_NE(GetTimeZoneInformation(tzi), TIME_ZONE_ID_INVALID);
    EXPECT_EQ(tzi.Bias, -600);
    EXPECT_EQ(tzi.DaylightDate.wMonth, 10);
    EXPECT_FALSE(tzi.StandardName.isEmpty());

    writeProgramFile(QStringLiteral("localtime"), QByteArray("garbage"));
    tzi.Bias = 5;
    EXPECT_EQ(GetTimeZoneInformation(tzi), TIME_ZONE_ID_INVALID);
    EXPECT_EQ(tzi.Bias, 0); // the record is left cleared

    setLocalZoneRule(QStringLiteral("EST5EDT,M3.2.0,M11.1.0"));
    EXPECT_EQ(GetTimeZoneInformation(tzi), TIME_ZONE_ID_STANDARD);
    EXPECT_EQ(tzi.StandardName, QStringLiteral("EST"));
    EXPECT_EQ(tzi.DaylightName, QStringLiteral("EDT"));
    EXPECT_FALSE(SetTimeZoneInformation(tzi));
}

TEST(PosixTimeZone, ZoneDatabaseRules)
{
    if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/America/New_York")))
        GTEST_SKIP() << "no zone database";
    EXPECT_EQ(IanaZoneRule("America/New_York"), QStringLiteral("EST5EDT,M3.2.0,M11.1.0"));
    EXPECT_EQ(IanaZoneRule("../../etc/passwd"), QString());
    EXPECT_EQ(IanaZoneRule("No/Such_Zone"), QString());
}

} // namespace
