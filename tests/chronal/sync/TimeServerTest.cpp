#include "chronal/sync/TimeServer.h"
#include "chronal/sync/TimeServerList.h"

#include "platform/vb/VbError.h"
#include "support/ProgramFolderTest.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

int ErrorOf(TimeServer &server, int format, const QString &line)
{
    try {
        server.setSerialize(format, line);
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}

std::unique_ptr<TimeServer> FullRecord()
{
    auto record = std::make_unique<TimeServer>();
    TimeServer &s = *record;
    s.setEnabled(false);
    s.setCountry(QStringLiteral("United States"));
    s.setState(QStringLiteral("Colorado"));
    s.setCity(QStringLiteral("Boulder"));
    s.setHostName(QStringLiteral("time.nist.gov"));
    s.setStratum(1);
    s.setLocation(QStringLiteral("NIST"));
    s.setCoords(QStringLiteral("40N 105W"));
    s.setServiceArea(QStringLiteral("North America"));
    s.setPolicy(QStringLiteral("Open"));
    s.setContact(QStringLiteral("Ops"));
    s.setSyncProto(QStringLiteral("ACTS"));
    s.setSyncHardware(QStringLiteral("Caesium"));
    s.setServerOpSys(QStringLiteral("Linux"));
    s.setServerHardware(QStringLiteral("x86"));
    s.setTag(QStringLiteral("t"));
    s.setSntpSupported(false);
    s.setTimeSupported(true);
    s.setDaytimeSupported(true);
    s.setDaytimeFormat(1);
    s.setRoundTrip(42);
    return record;
}

// Fields numbered as in a layout line; the rest empty.
QString Line(int count, std::initializer_list<std::pair<int, QString>> values, const QString &sep = QStringLiteral("\t"))
{
    QStringList fields(count);
    for (const auto &[index, value] : values)
        fields[index] = value;
    return fields.join(sep);
}

using TimeServerTest = ProgramFolderTest;

TEST_F(TimeServerTest, LayoutOneLineRoundTrips)
{
    const auto original = FullRecord();
    const QString line = original->Serialize(0);
    EXPECT_EQ(line.split(QLatin1Char('\t')).size(), 43);
    EXPECT_EQ(line, Line(43, {{0, "1"}, {1, "0"}, {2, "United States"}, {3, "Colorado"}, {4, "Boulder"},
                              {5, "time.nist.gov"}, {6, "1"}, {7, "NIST"}, {8, "40N 105W"}, {9, "North America"},
                              {10, "Open"}, {11, "Ops"}, {12, "ACTS"}, {13, "Caesium"}, {14, "Linux"}, {15, "x86"},
                              {16, "t"}, {21, "0"}, {27, "-1"}, {31, "-1"}, {32, "1"}, {37, "42"}}));
    for (int format : {0, 1}) {
        TimeServer copy;
        EXPECT_EQ(ErrorOf(copy, format, original->Serialize(format)), 0);
        EXPECT_EQ(copy.Serialize(0), line) << format;
        EXPECT_EQ(copy.City(), QStringLiteral("Boulder"));
    }
    EXPECT_EQ(original->Clone()->Serialize(0), line);
    EXPECT_EQ(original->Serialize(3), line.split(QLatin1Char('\t')).join(QString()));
}

TEST_F(TimeServerTest, ReadFallbacksLeaveTheStoredValuesInTheLine)
{
    TimeServer s;
    s.setCountry(QStringLiteral("Japan"));
    s.setDaytimeFormat(4);
    EXPECT_EQ(s.Location(), QStringLiteral("Japan"));
    EXPECT_EQ(s.ServiceArea(), QStringLiteral("Japan"));
    EXPECT_EQ(s.DaytimeFormat(), 0); // DAYTIME not supported
    const QStringList fields = s.Serialize(0).split(QLatin1Char('\t'));
    EXPECT_EQ(fields[7], QString());
    EXPECT_EQ(fields[9], QString());
    EXPECT_EQ(fields[32], QStringLiteral("4"));
    EXPECT_EQ(s.DispDaytimeFormat(), QStringLiteral("Local Time"));
    EXPECT_EQ(s.DispDaytimeFormat(5), QStringLiteral("Zorva's NIST Daytime Format"));
    EXPECT_EQ(s.DispDaytimeFormat(9), QStringLiteral("Unknown"));
}

TEST_F(TimeServerTest, LineEndingAtTheTagKeepsWhatWasRead)
{
    TimeServer s;
    const QString line = Line(17, {{0, "1"}, {1, "0"}, {2, "C"}, {3, "S"}, {4, "City"}, {5, "host"}, {6, "5"},
                                   {7, "Loc"}, {11, "Contact"}, {15, "HW"}, {16, "Tag"}});
    EXPECT_EQ(ErrorOf(s, 0, line), vbErrSubscriptOutOfRange);
    EXPECT_FALSE(s.Enabled());
    EXPECT_EQ(s.HostName(), QStringLiteral("host"));
    EXPECT_EQ(s.Contact(), QStringLiteral("Contact"));
    EXPECT_EQ(s.ServerHardware(), QStringLiteral("HW"));
    EXPECT_EQ(s.Tag(), QStringLiteral("Tag"));
    EXPECT_EQ(s.Stratum(), 0); // read after SntpSupported, which is missing
    EXPECT_TRUE(s.SntpSupported());
    EXPECT_FALSE(s.TimeSupported());
    EXPECT_EQ(s.RoundTrip(), 0);
}

TEST_F(TimeServerTest, LayoutZeroTakesItsOwnOffsets)
{
    TimeServer s;
    s.setCity(QStringLiteral("Kept city"));
    s.setSyncHardware(QStringLiteral("Kept sync"));
    s.setServerOpSys(QStringLiteral("Kept os"));
    const QString line = Line(36, {{0, "0"}, {1, "True"}, {2, "ignored"}, {3, "Country"}, {4, "State"}, {5, "h.example"},
                                   {6, "Loc"}, {7, "Co"}, {8, "Area"}, {9, "Pol"}, {10, "Proto"}, {11, "HW"},
                                   {12, "Contact"}, {13, "Tag"}, {18, "false"}, {19, "2.5"}, {25, "1"}, {29, "-1"},
                                   {30, "3"}, {35, "n/a"}});
    EXPECT_EQ(ErrorOf(s, 0, line), 0);
    EXPECT_EQ(s.Country(), QStringLiteral("Country"));
    EXPECT_EQ(s.State(), QStringLiteral("State"));
    EXPECT_EQ(s.HostName(), QStringLiteral("h.example"));
    EXPECT_EQ(s.Location(), QStringLiteral("Loc"));
    EXPECT_EQ(s.Coords(), QStringLiteral("Co"));
    EXPECT_EQ(s.ServiceArea(), QStringLiteral("Area"));
    EXPECT_EQ(s.Policy(), QStringLiteral("Pol"));
    EXPECT_EQ(s.SyncProto(), QStringLiteral("Proto"));
    EXPECT_EQ(s.ServerHardware(), QStringLiteral("HW"));
    EXPECT_EQ(s.Contact(), QStringLiteral("Contact"));
    EXPECT_EQ(s.Tag(), QStringLiteral("Tag"));
    EXPECT_FALSE(s.SntpSupported());
    EXPECT_EQ(s.Stratum(), 2); // halves to even
    EXPECT_TRUE(s.TimeSupported());
    EXPECT_TRUE(s.DaytimeSupported());
    EXPECT_EQ(s.DaytimeFormat(), 3);
    EXPECT_EQ(s.RoundTrip(), -1);
    EXPECT_EQ(s.City(), QStringLiteral("Kept city"));
    EXPECT_EQ(s.SyncHardware(), QStringLiteral("Kept sync"));
    EXPECT_EQ(s.ServerOpSys(), QStringLiteral("Kept os"));
}

TEST_F(TimeServerTest, ErrorsOfTheLineReader)
{
    const QString full = FullRecord()->Serialize(0);
    struct Case { int format; QString line; int error; QString hostAfter; };
    const Case cases[] = {
        {0, QString(), ErrEmptySerialJob, "old"},
        {0, QStringLiteral("Country\tState"), ErrBadLayoutVersion, "old"},
        {0, QStringLiteral("2\t-1\tC"), ErrBadLayoutVersion, "old"},
        {3, QStringLiteral("1"), vbErrSubscriptOutOfRange, "old"},
        {3, QStringLiteral("0"), vbErrSubscriptOutOfRange, "old"},
        {3, full, ErrBadLayoutVersion, "old"},
        {0, QStringLiteral("1\tyes\tC\tS\tCity\tnew"), vbErrTypeMismatch, "old"},
        {0, QString(full).replace(QStringLiteral("\t-1\t1\t"), QStringLiteral("\t-1\tx\t")), vbErrTypeMismatch,
         "time.nist.gov"},
    };
    for (const Case &c : cases) {
        TimeServer s;
        s.setHostName(QStringLiteral("old"));
        EXPECT_EQ(ErrorOf(s, c.format, c.line), c.error) << c.line.left(20).toStdString();
        EXPECT_EQ(s.HostName(), c.hostAfter);
    }
    TimeServer s;
    ErrorOf(s, 0, QString(full).replace(QStringLiteral("\t-1\t1\t"), QStringLiteral("\t-1\tx\t")));
    EXPECT_TRUE(s.DaytimeSupported()); // read before the bad DaytimeFormat
    EXPECT_EQ(s.RoundTrip(), 0);       // read after it
}

TEST_F(TimeServerTest, NonNumericStratumAndRoundTripGiveMinusOne)
{
    TimeServer s;
    QStringList fields = FullRecord()->Serialize(0).split(QLatin1Char('\t'));
    fields[6] = QStringLiteral("?");
    fields[37] = QString();
    EXPECT_EQ(ErrorOf(s, 0, fields.join(QLatin1Char('\t'))), 0);
    EXPECT_EQ(s.Stratum(), -1);
    EXPECT_EQ(s.RoundTrip(), -1);
}

class LoadTimeServersTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        clear();
    }
    void TearDown() override
    {
        clear();
        ProgramFolderTest::TearDown();
    }
    static void clear()
    {
        TimeServerList.clear();
        TimeServerCount = 0;
        SelectedServer.reset();
        ClientServer.reset();
    }
    static QString server(const QString &host)
    {
        TimeServer s;
        s.setHostName(host);
        return s.Serialize(0);
    }
};

TEST_F(LoadTimeServersTest, ListsServersAndSelectsTheLastMatch)
{
    QString partial = server(QStringLiteral("partial.example"));
    partial.truncate(partial.indexOf(QStringLiteral("\t\t\t\t\t\t")));
    const QString text = server(QStringLiteral("a.example")) + "\r\n\r\n" + "Country\tState\tHost\r\n"
                         + server(QStringLiteral("B.example")) + "\r\n" + partial + "\r\n"
                         + server(QStringLiteral("b.EXAMPLE")) + "\r\n";
    writeProgramFile(QStringLiteral("TimeServers.txt"), text.toUtf8());
    LoadTimeServers(QStringLiteral("b.example"), QStringLiteral("A.EXAMPLE"));
    ASSERT_EQ(TimeServerCount, 4);
    ASSERT_EQ(TimeServerList.size(), 4u);
    EXPECT_EQ(TimeServerList[2]->HostName(), QStringLiteral("partial.example"));
    EXPECT_EQ(SelectedServer, TimeServerList[3]);
    EXPECT_EQ(ClientServer, TimeServerList[0]);

    LoadTimeServers(QString(), QString()); // appends again; no blank record matches an empty name
    EXPECT_EQ(TimeServerCount, 8);
    EXPECT_EQ(SelectedServer, TimeServerList[3]);
}

TEST_F(LoadTimeServersTest, MissingFileIsCreatedEmpty)
{
    LoadTimeServers(QStringLiteral("pool.ntp.org"), QString());
    EXPECT_EQ(TimeServerCount, 0);
    EXPECT_EQ(SelectedServer, nullptr);
    EXPECT_TRUE(QFileInfo::exists(inProgramFolder(QStringLiteral("TimeServers.txt"))));
    EXPECT_TRUE(readProgramFile(QStringLiteral("TimeServers.txt")).isEmpty());
}

TEST_F(LoadTimeServersTest, ShippedListReadsWhole)
{
    QFile shipped(QStringLiteral(QM_SOURCE_DIR "/assets/TimeServers.txt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray bytes = shipped.readAll();
    writeProgramFile(QStringLiteral("TimeServers.txt"), bytes);
    LoadTimeServers(QStringLiteral("pool.ntp.org"), QStringLiteral("time.nist.gov"));
    EXPECT_EQ(TimeServerCount, bytes.count("\r\n"));
    ASSERT_NE(SelectedServer, nullptr);
    ASSERT_NE(ClientServer, nullptr);
    EXPECT_TRUE(ClientServer->TimeSupported());
    for (const auto &s : TimeServerList) {
        TimeServer copy;
        EXPECT_EQ(ErrorOf(copy, 0, s->Serialize(0)), 0);
        EXPECT_TRUE(s->Enabled() && s->SntpSupported()) << s->HostName().toStdString();
    }
}

} // namespace
