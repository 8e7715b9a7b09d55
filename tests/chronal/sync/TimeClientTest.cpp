#include "chronal/sync/API.h"
#include "chronal/sync/DaytimeReply.h"
#include "chronal/sync/Global.h"
#include "chronal/sync/SntpPacket.h"
#include "chronal/sync/SockHelper.h"
#include "chronal/sync/TimeClient.h"
#include "chronal/sync/TimeServer.h"
#include "chronal/sync/TimeServerList.h"
#include "chronal/sync/TimeZone.h"

#include "platform/locale/RegionalSettings.h"
#include "support/QtPrinters.h"
#include "platform/net/EventWait.h"
#include "platform/net/HostLookup.h"
#include "platform/net/Winsock.h"
#include "support/FakeSntpServer.h"
#include "support/FakeSystemClock.h"
#include "support/FakeTimeServer.h"

#include <QStringList>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <optional>

namespace {

QDateTime Utc(int h, int m, int s, int ms)
{
    return QDateTime(QDate(2007, 11, 13), QTime(h, m, s, ms), Qt::UTC);
}

// A time client with its activity log, a loopback SNTP server that answers for "time.test", a
// fake PC clock and a tick count the test moves.
class TimeClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        ports.emplace(QMap<quint16, quint16> {{SntpPort, server.port()}});
        log.setColumnCount(4);
        SetMainActivityLog(&log);
        API::SetTickSource([this] { return tick; });
        record->setHostName(QStringLiteral("time.test"));
        record->setEnabled(false);
        CurrentTimeZone = std::make_unique<TimeZone>();
    }
    void TearDown() override
    {
        SetMainActivityLog(nullptr);
        API::SetTickSource({});
        CurrentTimeZone.reset();
    }

    // Sends a request at tick 1000 whose reply arrives at tick 1000 + roundTrip.
    int send(qint32 flags = RequestFlags::MainWindowSntp, qint64 roundTrip = 100)
    {
        tick = 1000;
        const int index = client.SendSntpRequest(record, flags);
        tick = quint32(1000 + roundTrip);
        return index;
    }
    bool waitUntil(const std::function<bool()> &done) { return WaitUntil(done, QDeadlineTimer(3000)); }
    bool waitForRows(int count) { return waitUntil([&] { return log.topLevelItemCount() >= count; }); }
    bool released(int index) { return !client.Elements().contains(index); }

    QStringList details() const
    {
        QStringList out;
        for (int i = 0; i < log.topLevelItemCount(); ++i)
            out << log.topLevelItem(i)->text(3);
        return out;
    }

    LocaleOverride us {QStringLiteral("en_US")};
    HostTableOverride hosts {{{QStringLiteral("time.test"), {QStringLiteral("127.0.0.1")}}}};
    FakeSystemClock clock {Utc(0, 25, 19, 750)};
    FakeSntpServer server;
    std::optional<ServicePortOverride> ports;
    QTreeWidget log;
    quint32 tick = 0;
    std::shared_ptr<TimeServer> record = std::make_shared<TimeServer>();
    TimeClient client;
};

} // namespace

TEST_F(TimeClientTest, GoodReplyLogsEachStepSetsTheClockAndUpdatesTheServer)
{
    const int index = send();
    ASSERT_EQ(index, 1);
    EXPECT_EQ(client.Tag(index), QStringLiteral("5\t66049"));
    EXPECT_EQ(CurrentTimeZone->SntpServer(), QStringLiteral("time.test"));
    ASSERT_TRUE(waitUntil([&] { return released(index); }));

    EXPECT_EQ(details(), (QStringList {
                             QStringLiteral("Connecting To time.test (127.0.0.1)"),
                             QStringLiteral("Response Received in: 100 msecs (0.100 secs)"),
                             QStringLiteral("Our Current Date/Time: 11/13/2007 12:25:19.750 AM"),
                             QStringLiteral("Server's Current Date/Time: 11/13/2007 12:25:20.050 AM"),
                             QStringLiteral("Difference/Adjustment to Our Clock: +.300 secs"),
                         }));
    for (int i = 0; i < log.topLevelItemCount(); ++i)
        EXPECT_EQ(log.topLevelItem(i)->text(2), QStringLiteral("SNTP"));
    EXPECT_EQ(clock.setTimes(), QList<QDateTime> {Utc(0, 25, 20, 50)});

    // The request: client mode, version 3, our transmit time and nothing else.
    ASSERT_EQ(server.requests().size(), 1);
    const SntpPacket request(server.requests().first());
    EXPECT_EQ(quint8(request.bytes()[0]), 0x1B);
    EXPECT_EQ(request.TransmitSeconds(), NtpTimestampFromMSecs(Utc(0, 25, 19, 750).toMSecsSinceEpoch()) >> 32);
    EXPECT_EQ(request.bytes().mid(1, 39), QByteArray(39, '\0'));

    EXPECT_TRUE(record->SntpSupported());
    EXPECT_EQ(record->Stratum(), 2);
    EXPECT_EQ(record->RoundTrip(), 100);
    EXPECT_TRUE(record->Enabled());
    EXPECT_EQ(client.Elements(), QList<int> {0});
}

TEST_F(TimeClientTest, ServerTimeAddsHalfTheRoundTripAndShowsTheDifference)
{
    struct Case
    {
        double fraction;
        qint64 roundTrip;
        QDateTime ours;
        QDateTime expected;
        const char *serverRow;
        const char *difference;
    };
    const Case cases[] = {
        {0.7, 100, Utc(0, 25, 20, 500), Utc(0, 25, 20, 750), "11/13/2007 12:25:20.750 AM", "+.250 secs"},
        {0.8, 3000, Utc(0, 25, 22, 800), Utc(0, 25, 22, 300), "11/13/2007 12:25:22.300 AM", "-.500 secs"},
        {0.0, 0, Utc(0, 25, 17, 750), Utc(0, 25, 20, 0), "11/13/2007 12:25:20.000 AM", "+2.250 secs"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.difference);
        log.clear();
        clock.set(c.ours);
        server.transmitFraction = FakeSntpServer::fraction(c.fraction);
        const int index = send(RequestFlags::MainWindowSntp, c.roundTrip);
        ASSERT_TRUE(waitUntil([&] { return released(index); }));
        const QStringList rows = details();
        ASSERT_EQ(rows.size(), 5);
        EXPECT_EQ(rows[3], QStringLiteral("Server's Current Date/Time: ") + QLatin1String(c.serverRow));
        EXPECT_EQ(rows[4], QStringLiteral("Difference/Adjustment to Our Clock: ") + QLatin1String(c.difference));
        EXPECT_EQ(clock.setTimes().last(), c.expected);
    }
}

TEST_F(TimeClientTest, ReplyOfTheWrongSizeIsLoggedAndEndsTheRequest)
{
    for (const int size : {47, 49}) {
        log.clear();
        server.editReply = [size](QByteArray &reply) { reply.resize(size); };
        const int index = send();
        ASSERT_TRUE(waitUntil([&] { return released(index); }));
        EXPECT_EQ(details(), (QStringList {QStringLiteral("Connecting To time.test (127.0.0.1)"),
                                           QStringLiteral("Invalid Reply - %1").arg(size)}));
    }
    EXPECT_TRUE(clock.setTimes().isEmpty());
}

TEST_F(TimeClientTest, RepliesThatDoNotAnswerOurRequestAreIgnored)
{
    struct Case
    {
        const char *name;
        std::function<void(QByteArray &)> edit;
        const char *row;
    };
    const Case cases[] = {
        {"another port", nullptr, "Reply Ignored: it came from 127.0.0.1:"},
        {"wrong originate", [](QByteArray &r) { r[31] = char(r[31] ^ 1); },
         "Reply Ignored: its originate time is not the transmit time of our request"},
        {"no transmit time", [](QByteArray &r) { r.replace(40, 8, QByteArray(8, '\0')); },
         "Reply Ignored: it carries no transmit time"},
        {"unsynchronised", [](QByteArray &r) { r[0] = char(0xDC); },
         "Reply Ignored: the server's clock is not synchronised"},
        {"stratum 0", [](QByteArray &r) { r[1] = 0; }, "Reply Ignored: stratum 0 is outside 1 to 15"},
        {"stratum 16", [](QByteArray &r) { r[1] = 16; }, "Reply Ignored: stratum 16 is outside 1 to 15"},
        {"client mode", [](QByteArray &r) { r[0] = char(0x1B); }, "Reply Ignored: mode 3 is not a server's reply"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        server.replyFromOtherPort = !c.edit;
        server.editReply = c.edit;
        const int index = send();
        ASSERT_TRUE(waitForRows(2));
        EXPECT_TRUE(details().at(1).startsWith(QLatin1String(c.row))) << details().at(1).toStdString();
        // The request goes on waiting for its server until it times out.
        EXPECT_FALSE(released(index));
        for (int i = 0; i < 5; ++i)
            client.timOutClient_Timer();
        EXPECT_TRUE(released(index));
    }
    EXPECT_TRUE(clock.setTimes().isEmpty());
    EXPECT_FALSE(record->Enabled());
}

TEST_F(TimeClientTest, ARefusedClockIsLoggedAndAClearedSetBitLeavesTheClockAlone)
{
    clock.refuse(QStringLiteral("Operation not permitted"));
    int index = send();
    ASSERT_TRUE(waitUntil([&] { return released(index); }));
    EXPECT_EQ(details().mid(4), (QStringList {QStringLiteral("Difference to Our Clock: +.300 secs"),
                                              QStringLiteral("Our Clock Was Not Set: Operation not permitted")}));

    clock.refuse(QString());
    log.clear();
    index = send(RequestFlags::MainWindowSntp & ~RequestFlags::SetClock);
    ASSERT_TRUE(waitUntil([&] { return released(index); }));
    EXPECT_EQ(details().size(), 5);
    EXPECT_TRUE(clock.setTimes().isEmpty());
}

TEST_F(TimeClientTest, UnansweredRequestTimesOutAtTheFifthTick)
{
    server.silent = true;
    client.ExitAfterSync = true;
    const int index = send();
    EXPECT_TRUE(client.timOutClient->isActive());
    for (int i = 0; i < 4; ++i)
        client.timOutClient_Timer();
    EXPECT_EQ(client.Tag(index), QStringLiteral("1\t66049"));
    client.timOutClient_Timer();
    EXPECT_TRUE(released(index));
    EXPECT_FALSE(client.ExitAfterSync);
    EXPECT_EQ(details().mid(1), (QStringList {
                                    QStringLiteral("Error: Connection Has Timed Out"),
                                    QStringLiteral("This may indicate a temporary or permanent problem with the time server."),
                                    QStringLiteral("A different time server may succeed."),
                                    QStringLiteral(" "),
                                    QStringLiteral("Also, if you are using a firewall or other time of Internet filter, make sure"),
                                    QStringLiteral("\"Chronal\" can access UDP port %1.").arg(server.port()),
                                }));
}

TEST_F(TimeClientTest, UnresolvedHostAndUnknownProtocolAreLogged)
{
    record->setHostName(QStringLiteral("nowhere.test"));
    EXPECT_EQ(client.SendSntpRequest(record, RequestFlags::MainWindowSntp), -1);
    EXPECT_EQ(details(), QStringList {QStringLiteral("Could Not Resolve Host Name: nowhere.test")});
    EXPECT_EQ(client.Elements(), QList<int> {0});

    log.clear();
    record->setHostName(QStringLiteral("time.test"));
    const int index = send(0x10208);
    ASSERT_TRUE(waitUntil([&] { return released(index); }));
    EXPECT_EQ(details().last(), QStringLiteral("Unknown Activity in sckClient_DataArrival: "));
}

TEST_F(TimeClientTest, EachRequestMeasuresItsOwnRoundTrip)
{
    server.hold = true;
    tick = 1000;
    const int first = client.SendSntpRequest(record, RequestFlags::MainWindowSntp);
    tick = 3000;
    const int second = client.SendSntpRequest(record, RequestFlags::MainWindowSntp);
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2; }));
    tick = 3100;
    server.answer(0);
    ASSERT_TRUE(waitUntil([&] { return released(first); }));
    EXPECT_TRUE(details().contains(QStringLiteral("Response Received in: 2,100 msecs (2.100 secs)")));
    EXPECT_FALSE(released(second));
}

TEST_F(TimeClientTest, TimeAndDaytimeAnswersSetTheClockOnlyWhenTheyAreUtc)
{
    FakeTimeServer stream;
    ASSERT_TRUE(stream.listen());
    ServicePortOverride streamPorts({{TimePort, stream.port()}, {DaytimePort, stream.port()}});
    TimeServerList = {record};
    record->setRoundTrip(42);
    const QString response = QStringLiteral("Response Received in: 100 msecs (0.100 secs)");
    struct Case
    {
        qint32 flags;
        QByteArray answer;
        QStringList rows; // the last rows of the exchange
        QDateTime setTo;  // invalid: the clock stays
    };
    const QDateTime answered(QDate(2007, 11, 13), QTime(0, 25, 20), Qt::UTC);
    const Case cases[] = {
        {0x10202, QByteArray::fromHex("CAE36D70"),
         {response, QStringLiteral("Our Current Date/Time: 11/13/2007 12:25:19 AM UTC"),
          QStringLiteral("Server's Current Date/Time: 11/13/2007 12:25:20 AM UTC"),
          QStringLiteral("Difference/Adjustment to Our Clock: 1 secs")},
         answered.addMSecs(750)},
        {0x10202, QByteArray::fromHex("CAE36D"), {QStringLiteral("Invalid Reply - 3")}, QDateTime()},
        {0x10204, "54417 07-11-13 00:25:20 00 0 0 50.0 UTC(NIST) *\r\n",
         {QStringLiteral("Server's Current Date/Time: 11/13/2007 12:25:20.000 AM"),
          QStringLiteral("Difference/Adjustment to Our Clock: +0.250 secs")},
         answered},
        {0x10204, "13 Nov 07 00:25:20 UTC",
         {QStringLiteral("Difference/Adjustment to Our Clock: +0.250 secs")}, answered},
        {0x10204, "13 Nov 07 00:25:20 EST",
         {QStringLiteral("Difference/Adjustment to Our Clock: +0.250 secs"),
          QStringLiteral("NOTE: Cannot Sync Our Computer Clock because time zone"),
          QStringLiteral("report reported by Time Server is not recognized.")},
         QDateTime()},
        {0x10004, "13 Nov 07 00:25:20 EST",
         {QStringLiteral("Difference/Adjustment to Our Clock: +0.250 secs")}, QDateTime()},
        {0x10204, "Tue Nov 13 00:25:20 2007",
         {QStringLiteral("Difference/Adjustment to Our Clock: +0.250 secs"),
          QStringLiteral("NOTE: Cannot Sync Our Computer Clock because Time Server"),
          QStringLiteral("reports its local time, without an indication of their Time Zone.")},
         QDateTime()},
        {0x10204, "07-11-13 00:25:20 00 0 0 00 UTC(ZORVA) *",
         {QStringLiteral("Server's Current Date/Time: 07-11-13 00:25:20 00 0 0 00 UTC(ZORVA) *"),
          QStringLiteral("NOTE: Cannot Sync Our Computer Clock because Daytime"),
          QStringLiteral("format sent by this Time Server is not recognized.")},
         QDateTime()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        log.clear();
        clock.set(Utc(0, 25, 19, 750));
        const qsizetype setsBefore = clock.setTimes().size();
        stream.answer = c.answer;
        tick = 1000;
        const bool time = (c.flags & RequestFlags::ProtocolMask) == RequestFlags::Time;
        const int index = time ? client.SendTimeRequest(QStringLiteral("time.test"), c.flags)
                               : client.SendDaytimeRequest(QStringLiteral("time.test"), c.flags);
        tick = 1100;
        ASSERT_TRUE(waitUntil([&] { return released(index); }));
        EXPECT_EQ(details().first(), QStringLiteral("Connecting To time.test (127.0.0.1)"));
        EXPECT_EQ(details().mid(details().size() - c.rows.size()), c.rows);
        if (c.setTo.isValid())
            EXPECT_EQ(clock.setTimes().value(setsBefore), c.setTo);
        else
            EXPECT_EQ(clock.setTimes().size(), setsBefore);
    }
    // What the answers taught about the server; its first round trip stays.
    EXPECT_TRUE(record->TimeSupported());
    EXPECT_TRUE(record->DaytimeSupported());
    EXPECT_EQ(record->DaytimeFormat(), DaytimeFormatCode::Unknown);
    EXPECT_EQ(record->RoundTrip(), 42);
    EXPECT_TRUE(record->Enabled());
    TimeServerList.clear();
}

TEST(SntpTimestamp, SecondsAfterFebruary2036AreReadInTheNextEra)
{
    const auto text = [](quint32 seconds) {
        return QDateTime::fromSecsSinceEpoch(NtpSecondsToUnix(seconds), Qt::UTC).toString(Qt::ISODate);
    };
    EXPECT_EQ(text(0xCAE36D70), QStringLiteral("2007-11-13T00:25:20Z"));
    EXPECT_EQ(text(0xFFFFFFFF), QStringLiteral("2036-02-07T06:28:15Z"));
    EXPECT_EQ(text(0x00000000), QStringLiteral("2036-02-07T06:28:16Z"));
    EXPECT_EQ(text(0x80000000), QStringLiteral("1968-01-20T03:14:08Z"));
    // And back: a time after the wrap keeps its seconds in the 32-bit field.
    EXPECT_EQ(NtpTimestampFromMSecs(QDateTime(QDate(2036, 2, 7), QTime(6, 28, 17), Qt::UTC).toMSecsSinceEpoch()) >> 32, 1u);
}
