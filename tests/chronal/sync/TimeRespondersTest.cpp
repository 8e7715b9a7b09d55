#include "chronal/sync/TimeResponders.h"

#include "chronal/sync/Global.h"
#include "chronal/sync/SockHelper.h"
#include "chronal/sync/TimeZone.h"

#include "platform/net/EventWait.h"
#include "platform/net/Winsock.h"
#include "platform/systime/SystemTime.h"
#include "platform/systime/TimeZoneInformation.h"
#include "support/FakeSystemClock.h"
#include "support/QtPrinters.h"
#include "support/ZoneOverride.h"

#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <optional>

namespace {

QDateTime Utc(int h, int m, int s, int ms)
{
    return QDateTime(QDate(2007, 11, 13), QTime(h, m, s, ms), Qt::UTC);
}

bool WaitFor(const std::function<bool()> &done)
{
    return WaitUntil(done, QDeadlineTimer(3000));
}

// The responders listening on 127.0.0.1 at ports the system picks, answering from a fake clock
// in a zone without daylight saving time.
class TimeRespondersTest : public ::testing::Test
{
protected:
    ZoneOverride zone{"UTC0"};

    void SetUp() override
    {
        zone.set("UTC0");
        CurrentTimeZone = std::make_unique<TimeZone>();
        ASSERT_TRUE(responders.Start(QStringLiteral("127.0.0.1")));
    }
    void TearDown() override
    {
        CurrentTimeZone.reset();
    }

    // One datagram to a responder, and the first answer.
    QByteArray exchange(QUdpSocket &peer, const Winsock *responder, const QByteArray &datagram)
    {
        peer.writeDatagram(datagram, QHostAddress::LocalHost, responder->LocalPort());
        if (!WaitFor([&] { return peer.hasPendingDatagrams(); }))
            return "no answer";
        return peer.receiveDatagram().data();
    }
    QByteArray streamAnswer(quint16 port)
    {
        QTcpSocket peer;
        peer.connectToHost(QHostAddress::LocalHost, port);
        QByteArray answer;
        WaitFor([&] {
            answer += peer.readAll();
            return peer.state() == QAbstractSocket::UnconnectedState || answer.size() >= 40;
        });
        return answer + peer.readAll();
    }

    FakeSystemClock clock {Utc(0, 25, 20, 499)};
    ServicePortOverride ports {{{SntpPort, 0}, {TimePort, 0}, {DaytimePort, 0}}};
    TimeResponders responders;
};

} // namespace

TEST(TimeAnswers, TimeRoundsToTheNearestSecondAndDaytimeIsTheZorvaLine)
{
    EXPECT_EQ(TimeResponders::TimeAnswer(ToSystemTime(Utc(0, 25, 20, 499))).toHex(), "cae36d70");
    EXPECT_EQ(TimeResponders::TimeAnswer(ToSystemTime(Utc(0, 25, 20, 500))).toHex(), "cae36d71");
    EXPECT_EQ(TimeResponders::DaytimeAnswer(ToSystemTime(Utc(0, 25, 20, 0)), 0),
              QStringLiteral("07-11-13 00:25:20 00 0 0 00 UTC(ZORVA) *"));
    EXPECT_EQ(TimeResponders::DaytimeAnswer(ToSystemTime(Utc(23, 5, 9, 0)), 57),
              QStringLiteral("07-11-13 23:05:09 57 0 0 00 UTC(ZORVA) *"));
}

TEST(TimeAnswers, DaylightSavingCodeOfThePcsZone)
{
    // 2007 in the eastern United States: daylight saving time from 11 March to 4 November.
    ZoneOverride zone("EST5EDT,M3.2.0,M11.1.0");
    FakeSystemClock clock(Utc(12, 0, 0, 0));
    const TimeZone eastern;
    const std::pair<QDate, qint32> cases[] = {
        {QDate(2007, 7, 1), 50}, {QDate(2007, 11, 1), 4}, {QDate(2007, 3, 5), 57},
        {QDate(2007, 12, 1), 0}, {QDate(2007, 2, 1), 0},
    };
    for (const auto &[day, code] : cases)
        EXPECT_EQ(TimeResponders::DaylightSavingCode(eastern, QDateTime(day, QTime(12, 0))), code) << day.toString().toStdString();
    zone.set("UTC0");
    EXPECT_EQ(TimeResponders::DaylightSavingCode(TimeZone(), QDateTime(QDate(2007, 7, 1), QTime(12, 0))), 0);
}

TEST_F(TimeRespondersTest, SntpAnswersAClientsRequestWithThePcsClock)
{
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, 0));
    QByteArray request(48, '\0');
    request[0] = char(0x23); // version 4, client
    request[2] = 6;          // poll
    request.replace(40, 8, QByteArray::fromHex("0102030405060708"));

    // A datagram of the wrong size and a server's reply get no answer: the first answer that
    // comes back is the client's.
    peer.writeDatagram(QByteArray(47, '\0'), QHostAddress::LocalHost, responders.sckSntp->LocalPort());
    QByteArray serverReply = request;
    serverReply[0] = char(0x24);
    peer.writeDatagram(serverReply, QHostAddress::LocalHost, responders.sckSntp->LocalPort());
    const SntpPacket reply(exchange(peer, responders.sckSntp, request));

    EXPECT_EQ(reply.LeapIndicator(), 0);
    EXPECT_EQ(reply.Version(), 4);
    EXPECT_EQ(reply.Mode(), SntpPacket::ModeServer);
    EXPECT_GE(reply.Stratum(), 1);
    EXPECT_LE(reply.Stratum(), 15);
    EXPECT_EQ(quint8(reply.bytes()[2]), 6);
    EXPECT_EQ(reply.OriginateTime(), 0x0102030405060708ULL);
    const quint64 now = NtpTimestampFromMSecs(Utc(0, 25, 20, 499).toMSecsSinceEpoch());
    EXPECT_EQ(reply.Timestamp(SntpPacket::ReceiveOffset), now);
    EXPECT_EQ(reply.TransmitTime(), now);
    EXPECT_TRUE(SntpReplyFault(reply, 0x0102030405060708ULL).isEmpty());
    PumpEvents(0);
    EXPECT_FALSE(peer.hasPendingDatagrams());
}

TEST_F(TimeRespondersTest, TimeAndDaytimeOverUdpAnswerAnyDatagram)
{
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, 0));
    EXPECT_EQ(exchange(peer, responders.sckTimeUdp, QByteArray()).toHex(), "cae36d70");
    clock.set(Utc(0, 25, 20, 500));
    EXPECT_EQ(exchange(peer, responders.sckTimeUdp, "what time is it?").toHex(), "cae36d71");
    EXPECT_EQ(exchange(peer, responders.sckDaytimeUdp, "x"), "07-11-13 00:25:20 00 0 0 00 UTC(ZORVA) *");
}

TEST_F(TimeRespondersTest, EachTcpConnectionGetsAnElementOfItsOwnUntilItsAnswerIsSent)
{
    int highest = 0;
    QObject::connect(responders.sckTimeTcp(0), &Winsock::ConnectionRequest, [&] {
        highest = std::max(highest, responders.TimeTcpElements().last());
    });
    QTcpSocket first;
    QTcpSocket second;
    QByteArray atFirst;
    QByteArray atSecond;
    QObject::connect(&first, &QTcpSocket::readyRead, [&] { atFirst += first.readAll(); });
    QObject::connect(&second, &QTcpSocket::readyRead, [&] { atSecond += second.readAll(); });
    first.connectToHost(QHostAddress::LocalHost, responders.sckTimeTcp(0)->LocalPort());
    second.connectToHost(QHostAddress::LocalHost, responders.sckTimeTcp(0)->LocalPort());
    ASSERT_TRUE(WaitFor([&] { return atFirst.size() == 4 && atSecond.size() == 4; }));
    EXPECT_EQ(atFirst.toHex(), "cae36d70");
    EXPECT_EQ(atSecond.toHex(), "cae36d70");
    EXPECT_EQ(highest, 2);
    ASSERT_TRUE(WaitFor([&] { return responders.TimeTcpElements() == QList<int> {0}; }));

    EXPECT_EQ(streamAnswer(responders.sckDaytimeTcp(0)->LocalPort()), "07-11-13 00:25:20 00 0 0 00 UTC(ZORVA) *");
}

TEST_F(TimeRespondersTest, ListenOnlyOnTheAddressGivenAndCloseAll)
{
    const QList<const Winsock *> listeners {responders.sckSntp, responders.sckTimeUdp, responders.sckDaytimeUdp,
                                            responders.sckTimeTcp(0), responders.sckDaytimeTcp(0)};
    for (const Winsock *socket : listeners) {
        EXPECT_EQ(socket->BoundIP(), QStringLiteral("127.0.0.1")) << socket->objectName().toStdString();
        EXPECT_NE(socket->LocalPort(), 0);
    }
    responders.CloseAll();
    EXPECT_FALSE(responders.AnyOpen());
    EXPECT_FALSE(responders.timOutServer->isActive());
}
