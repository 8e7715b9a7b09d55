#include "platform/systime/TimeZoneInformation.h"
#include "platform/systime/ZoneDatabase.h"
#include "platform/systime/ZoneFile.h"

#include "support/FixedClock.h"
#include "support/ProgramFolderTest.h"
#include "support/ZoneOverride.h"

#include <QDataStream>
#include <QFile>
#include <QIODevice>

#include <limits>
#include <utility>

namespace {

// A zone file built in code: local time types, transitions (GMT moment, type) and the footer.
struct ZoneFileFixture
{
    struct Type
    {
        qint32 offset; // seconds east of GMT
        bool daylight;
        QByteArray abbreviation;
    };
    QList<Type> types;
    QList<std::pair<QDateTime, int>> transitions;
    QByteArray footer;

    QByteArray bytes(char version = '2') const
    {
        QByteArray data = block(version, 4);
        if (version != '\0')
            data += block(version, 8) + '\n' + footer + '\n';
        return data;
    }

private:
    QByteArray block(char version, int timeSize) const
    {
        QByteArray names;
        QList<int> nameIndex;
        for (const Type &t : types) {
            nameIndex << int(names.size());
            names += t.abbreviation + '\0';
        }
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        out.writeRawData("TZif", 4);
        out << qint8(version);
        out.writeRawData(QByteArray(15, '\0').constData(), 15);
        for (const qsizetype count : {qsizetype(0), qsizetype(0), qsizetype(0), transitions.size(), types.size(),
                                      names.size()})
            out << quint32(count);
        for (const auto &[at, type] : transitions) {
            if (timeSize == 8)
                out << qint64(at.toSecsSinceEpoch());
            else
                out << qint32(at.toSecsSinceEpoch());
        }
        for (const auto &[at, type] : transitions)
            out << quint8(type);
        for (qsizetype i = 0; i < types.size(); ++i)
            out << qint32(types.at(i).offset) << quint8(types.at(i).daylight) << quint8(nameIndex.at(i));
        out.writeRawData(names.constData(), int(names.size()));
        return data;
    }
};

QDateTime Gmt(int y, int mo, int d, int h, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

const ZoneFileFixture::Type Est{-18000, false, "EST"};
const ZoneFileFixture::Type Edt{-14400, true, "EDT"};

TEST(ZoneFile, ReadsTypesTransitionsAndFooter)
{
    const ZoneFileFixture fixture{{Est, Edt}, {{Gmt(2026, 3, 8, 7), 1}, {Gmt(2026, 11, 1, 6), 0}},
                                  "EST5EDT,M3.2.0,M11.1.0"};
    for (const char version : {'2', '3', '\0'}) {
        const std::optional<ZoneFile> file = ParseZoneFile(fixture.bytes(version));
        ASSERT_TRUE(file.has_value()) << int(version);
        ASSERT_EQ(file->types.size(), 2);
        EXPECT_EQ(file->types.at(1).offset, -14400);
        EXPECT_TRUE(file->types.at(1).isDaylight);
        EXPECT_EQ(file->types.at(1).abbreviation, QStringLiteral("EDT"));
        ASSERT_EQ(file->transitions.size(), 2);
        EXPECT_EQ(file->transitions.at(1).at, Gmt(2026, 11, 1, 6).toSecsSinceEpoch());
        EXPECT_EQ(file->transitions.at(1).type, 0);
        EXPECT_EQ(file->footer, version ? QStringLiteral("EST5EDT,M3.2.0,M11.1.0") : QString());
    }

    const QByteArray good = fixture.bytes();
    EXPECT_FALSE(ParseZoneFile(QByteArray("not a zone file\nUTC0\n")).has_value());
    EXPECT_FALSE(ParseZoneFile(good.left(good.size() - 40)).has_value()); // cut short
    EXPECT_FALSE(ParseZoneFile(ZoneFileFixture{{}, {}, "UTC0"}.bytes()).has_value()); // no local time type
    QByteArray badType = fixture.bytes('\0');
    badType[44 + 2 * 4] = 7; // the first transition's type does not exist
    EXPECT_FALSE(ParseZoneFile(badType).has_value());
    QByteArray farTime = good;
    const qsizetype firstLongTime = fixture.bytes('\0').size() + 44;
    farTime.replace(firstLongTime, 8, QByteArray::fromHex("7fffffffffffffff")); // beyond any calendar
    EXPECT_FALSE(ParseZoneFile(farTime).has_value());
    farTime.replace(firstLongTime, 8, QByteArray::fromHex("f800000000000000")); // zic's big bang, -2^59
    EXPECT_TRUE(ParseZoneFile(farTime).has_value());
    for (const qint32 offset : {std::numeric_limits<qint32>::min(), -90000, 93600})
        EXPECT_FALSE(ParseZoneFile(ZoneFileFixture{{Est, {offset, true, "ODD"}}, {}, "EST5"}.bytes()).has_value())
            << offset;
}

SYSTEMTIME Absolute(int y, int mo, int d, int h)
{
    SYSTEMTIME st;
    st.wYear = quint16(y);
    st.wMonth = quint16(mo);
    st.wDay = quint16(d);
    st.wDayOfWeek = quint16(QDate(y, mo, d).dayOfWeek() % 7);
    st.wHour = quint16(h);
    return st;
}

SYSTEMTIME Relative(int month, int week, int weekday, int hour)
{
    SYSTEMTIME st;
    st.wMonth = quint16(month);
    st.wDay = quint16(week);
    st.wDayOfWeek = quint16(weekday);
    st.wHour = quint16(hour);
    return st;
}

TEST(ZoneFile, YearsTheTableHoldsGoByTheTable)
{
    // Daylight time only in the table, as Morocco has it: +01 all year but in Ramadan.
    const ZoneFileFixture::Type plusOne{3600, false, "+01"}, zero{0, true, "+00"};
    const ZoneFile morocco =
        *ParseZoneFile(ZoneFileFixture{{plusOne, zero}, {{Gmt(2026, 2, 15, 2), 1}, {Gmt(2026, 3, 22, 2), 0}}, "<+01>-1"}
                           .bytes());
    TIME_ZONE_INFORMATION tzi = ZoneFileInformation(morocco, 2026);
    EXPECT_EQ(tzi.Bias, 0);
    EXPECT_EQ(tzi.DaylightBias, -60);
    EXPECT_EQ(tzi.DaylightDate, Absolute(2026, 3, 22, 2)); // on the standard clock
    EXPECT_EQ(tzi.StandardDate, Absolute(2026, 2, 15, 3)); // on the daylight clock
    EXPECT_EQ(tzi.StandardName, QStringLiteral("+00"));
    EXPECT_EQ(tzi.DaylightName, QStringLiteral("+01"));
    for (const int year : {2025, 2027}) { // before the table's changes and after them
        tzi = ZoneFileInformation(morocco, year);
        EXPECT_EQ(tzi.Bias, -60) << year;
        EXPECT_EQ(tzi.DaylightDate.wMonth, 0) << year;
    }

    // The table agrees with the footer in 2025, holds other dates in 2026 and ends there.
    const ZoneFile changed = *ParseZoneFile(ZoneFileFixture{{Est, Edt},
                                                            {{Gmt(2025, 3, 9, 7), 1},
                                                             {Gmt(2025, 11, 2, 6), 0},
                                                             {Gmt(2026, 4, 5, 7), 1},
                                                             {Gmt(2026, 10, 4, 6), 0}},
                                                            "EST5EDT,M3.2.0,M11.1.0"}
                                                .bytes());
    for (const int year : {2025, 2027}) {
        tzi = ZoneFileInformation(changed, year);
        EXPECT_EQ(tzi.DaylightDate, Relative(3, 2, 0, 2)) << year;
        EXPECT_EQ(tzi.StandardDate, Relative(11, 1, 0, 2)) << year;
    }
    tzi = ZoneFileInformation(changed, 2026);
    EXPECT_EQ(tzi.Bias, 300);
    EXPECT_EQ(tzi.DaylightDate, Absolute(2026, 4, 5, 2));
    EXPECT_EQ(tzi.StandardDate, Absolute(2026, 10, 4, 2));

    // A lasting change of the standard offset cannot be held in one year: the footer's rule.
    const ZoneFile moved = *ParseZoneFile(
        ZoneFileFixture{{{-18000, false, "-05"}, {-14400, false, "-04"}}, {{Gmt(2026, 6, 1, 5), 1}}, "<-04>4"}.bytes());
    tzi = ZoneFileInformation(moved, 2026);
    EXPECT_EQ(tzi.Bias, 240);
    EXPECT_EQ(tzi.DaylightDate.wMonth, 0);
    EXPECT_EQ(ZoneFileInformation(moved, 2025).Bias, 300);
}

class LocalZoneTest : public ProgramFolderTest
{
protected:
    void TearDown() override
    {
        setLocalTimeFile(QString());
        ProgramFolderTest::TearDown();
    }

    FixedClock clock{QDateTime(QDate(2026, 7, 1), QTime(12, 0))};
    ZoneOverride tz{nullptr};
};

bool HaveZoneDatabase()
{
    return QFile::exists(ZoneDatabaseFolder() + QStringLiteral("/America/New_York"));
}

TEST_F(LocalZoneTest, TzNamesTheZoneForRuleAndNames)
{
    if (!HaveZoneDatabase())
        GTEST_SKIP() << "no zone database";
    struct Case {
        const char *tz;
        quint32 result;
        const char *standardName, *daylightName;
        qint32 bias, daylightBias;
    };
    const Case cases[] = {
        {"America/New_York", TIME_ZONE_ID_DAYLIGHT, "Eastern Standard Time", "Eastern Daylight Time", 300, -60},
        {":Europe/Dublin", TIME_ZONE_ID_DAYLIGHT, "GMT Standard Time", "GMT Daylight Time", 0, -60},
        {"/usr/share/zoneinfo/Asia/Kolkata", TIME_ZONE_ID_UNKNOWN, "India Standard Time", "India Daylight Time",
         -330, 0},
        {"Australia/Sydney", TIME_ZONE_ID_STANDARD, "AUS Eastern Standard Time", "AUS Eastern Daylight Time",
         -600, -60},
        {"Antarctica/Troll", TIME_ZONE_ID_DAYLIGHT, "+00", "+02", 0, -120}, // no Windows name: the abbreviations
        {"EST5EDT,M3.2.0,M11.1.0", TIME_ZONE_ID_DAYLIGHT, "EST", "EDT", 300, -60},
        {"IST-5:30", TIME_ZONE_ID_UNKNOWN, "IST", "", -330, 0},
        {"", TIME_ZONE_ID_UNKNOWN, "UTC", "", 0, 0},
    };
    for (const Case &c : cases) {
        tz.set(c.tz);
        TIME_ZONE_INFORMATION tzi;
        EXPECT_EQ(GetTimeZoneInformation(tzi), c.result) << c.tz;
        EXPECT_EQ(tzi.StandardName, QString::fromLatin1(c.standardName)) << c.tz;
        EXPECT_EQ(tzi.DaylightName, QString::fromLatin1(c.daylightName)) << c.tz;
        EXPECT_EQ(tzi.Bias, c.bias) << c.tz;
        EXPECT_EQ(tzi.DaylightBias, c.daylightBias) << c.tz;
    }

    tz.set("Not a zone");
    TIME_ZONE_INFORMATION tzi;
    tzi.Bias = 5;
    EXPECT_EQ(GetTimeZoneInformation(tzi), TIME_ZONE_ID_INVALID);
    EXPECT_EQ(tzi.Bias, 0); // the record is left cleared
    EXPECT_FALSE(SetTimeZoneInformation(tzi));
}

TEST_F(LocalZoneTest, WithoutTzTheLocalTimeFileIsTheZone)
{
    const ZoneFileFixture sydney{{{36000, false, "AEST"}, {39600, true, "AEDT"}}, {}, "AEST-10AEDT,M10.1.0,M4.1.0/3"};
    writeProgramFile(QStringLiteral("localtime"), sydney.bytes());
    setLocalTimeFile(inProgramFolder(QStringLiteral("localtime")));
    TIME_ZONE_INFORMATION tzi;
    EXPECT_EQ(GetTimeZoneInformation(tzi), TIME_ZONE_ID_STANDARD);
    EXPECT_EQ(tzi.Bias, -600);
    EXPECT_EQ(tzi.DaylightDate.wMonth, 10);
    EXPECT_EQ(tzi.StandardName, QStringLiteral("AEST")); // a file outside the database has no Windows name
    clock.set(QDate(2026, 12, 1), QTime(12, 0));
    EXPECT_EQ(GetTimeZoneInformation(tzi), TIME_ZONE_ID_DAYLIGHT);

    writeProgramFile(QStringLiteral("localtime"), QByteArray("garbage"));
    EXPECT_EQ(GetTimeZoneInformation(tzi), TIME_ZONE_ID_INVALID);

    if (!HaveZoneDatabase())
        GTEST_SKIP() << "no zone database";
    // A link into the database, as /etc/localtime is, names the zone.
    const QString link = inProgramFolder(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(ZoneDatabaseFolder() + QStringLiteral("/America/New_York"), link));
    setLocalTimeFile(link);
    EXPECT_EQ(GetTimeZoneInformation(tzi), TIME_ZONE_ID_STANDARD);
    EXPECT_EQ(tzi.StandardName, QStringLiteral("Eastern Standard Time"));
    EXPECT_EQ(tzi.Bias, 300);
}

TEST(ZoneDatabase, NamesAndWindowsZones)
{
    if (!HaveZoneDatabase())
        GTEST_SKIP() << "no zone database";
    const QStringList names = ZoneDatabaseNames();
    for (const char *name : {"America/New_York", "Asia/Kolkata", "Etc/UTC", "Factory", "Eire"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    for (const QString &name : names)
        EXPECT_FALSE(name.startsWith(QLatin1String("posix/")) || name.startsWith(QLatin1String("right/"))
                     || name == QLatin1String("localtime") || name == QLatin1String("posixrules")
                     || name.endsWith(QLatin1String(".tab")))
            << name.toStdString();

    EXPECT_EQ(WindowsZoneOf(QStringLiteral("Asia/Kolkata")), QStringLiteral("India Standard Time"));
    EXPECT_EQ(WindowsZoneOf(QStringLiteral("America/Nuuk")), QStringLiteral("Greenland Standard Time"));
    EXPECT_EQ(WindowsZoneOf(QStringLiteral("Factory")), QString());
    EXPECT_TRUE(ReadZoneFile(ZoneOfWindowsZone(QStringLiteral("Nepal Standard Time"))).has_value());
    EXPECT_EQ(ZoneOfWindowsZone(QStringLiteral("No Such Standard Time")), QString());

    EXPECT_FALSE(ReadZoneFile(QStringLiteral("../../etc/passwd")).has_value());
    EXPECT_FALSE(ReadZoneFile(QStringLiteral("/etc/passwd")).has_value());
    EXPECT_FALSE(ReadZoneFile(QStringLiteral("No/Such_Zone")).has_value());
}

} // namespace
