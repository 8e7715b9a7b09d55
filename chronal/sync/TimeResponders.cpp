#include "chronal/sync/TimeResponders.h"

#include "chronal/sync/Global.h"
#include "chronal/sync/SockHelper.h"
#include "chronal/sync/TimeZone.h"

#include "platform/net/Winsock.h"
#include "platform/systime/SystemTime.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"

#include <QTimer>

namespace {

constexpr qint32 kSecondsToTimeOut = 5;
constexpr qint64 kSecondsFrom1900To1970 = 2208988800LL;

// The PC answers from its own clock, which no reference clock disciplines here: the stratum and
// reference identifier of an undisciplined local clock.
constexpr quint8 kLocalClockStratum = 10;
constexpr quint32 kLocalClockReference = 0x4C4F434C; // "LOCL"
constexpr qint8 kPrecisionLog2 = -10;                // about a millisecond

Winsock *MakeSocket(QObject *parent, const QString &name, Winsock::Protocol protocol)
{
    auto *socket = new Winsock(parent);
    socket->setObjectName(name);
    socket->setProtocol(protocol);
    return socket;
}

QString PeerText(const Winsock *socket)
{
    return socket->RemoteHost() + QStringLiteral(" (") + socket->RemoteHostIP() + QLatin1Char(')');
}

quint64 NtpNow()
{
    return NtpTimestampFromMSecs(UtcClock::current().utcNow().toMSecsSinceEpoch());
}

} // namespace

QList<int> TimeResponders::StreamArray::indexes() const
{
    QList<int> out;
    for (const auto &[index, element] : elements)
        out.append(index);
    return out;
}

Winsock *TimeResponders::StreamArray::socket(int index) const
{
    const auto it = elements.find(index);
    return it == elements.end() ? nullptr : it->second.socket;
}

TimeResponders::TimeResponders(QObject *parent)
    : QObject(parent)
    , m_timeTcp(QStringLiteral("sckTimeTcp"), RequestFlags::TimeResponder)
    , m_daytimeTcp(QStringLiteral("sckDaytimeTcp"), RequestFlags::DaytimeResponder)
{
    setObjectName(QStringLiteral("TimeResponders"));
    sckSntp = MakeSocket(this, QStringLiteral("sckSntp"), Winsock::sckUDPProtocol);
    sckTimeUdp = MakeSocket(this, QStringLiteral("sckTimeUdp"), Winsock::sckUDPProtocol);
    sckDaytimeUdp = MakeSocket(this, QStringLiteral("sckDaytimeUdp"), Winsock::sckUDPProtocol);
    connect(sckSntp, &Winsock::DataArrival, this, &TimeResponders::sckSntp_DataArrival);
    connect(sckTimeUdp, &Winsock::DataArrival, this, &TimeResponders::sckTimeUdp_DataArrival);
    connect(sckDaytimeUdp, &Winsock::DataArrival, this, &TimeResponders::sckDaytimeUdp_DataArrival);
    MakeListener(m_timeTcp);
    MakeListener(m_daytimeTcp);
    timOutServer = new QTimer(this);
    timOutServer->setObjectName(QStringLiteral("timOutServer"));
    timOutServer->setInterval(1000);
    connect(timOutServer, &QTimer::timeout, this, &TimeResponders::timOutServer_Timer);
}

TimeResponders::~TimeResponders() = default;

void TimeResponders::MakeListener(StreamArray &array)
{
    Winsock *listener = MakeSocket(this, array.name() + QStringLiteral("(0)"), Winsock::sckTCPProtocol);
    connect(listener, &Winsock::ConnectionRequest, this,
            [this, &array](qintptr requestID) { ConnectionRequest(array, requestID); });
    array.elements.emplace(0, StreamArray::Element {listener, QString()});
}

bool TimeResponders::Listen(Winsock *socket, const QString &localIP, quint16 port, const QString &what)
{
    const bool udp = socket->protocol() == Winsock::sckUDPProtocol;
    const bool listening = udp ? socket->Bind(port, localIP) : socket->Listen(port, localIP);
    if (!listening)
        LogActivity(RequestFlags::MainLog,
                    QStringLiteral("%1 Responder Could Not Listen on %2 %3 Port %4: %5")
                        .arg(what, localIP, udp ? QStringLiteral("UDP") : QStringLiteral("TCP"))
                        .arg(port)
                        .arg(socket->LastErrorDescription()));
    return listening;
}

bool TimeResponders::Start(const QString &localIP)
{
    CloseAll();
    bool all = Listen(sckSntp, localIP, ServicePort(SntpPort), QStringLiteral("SNTP"));
    all = Listen(sckTimeUdp, localIP, ServicePort(TimePort), QStringLiteral("TIME")) && all;
    all = Listen(m_timeTcp.socket(0), localIP, ServicePort(TimePort), QStringLiteral("TIME")) && all;
    all = Listen(sckDaytimeUdp, localIP, ServicePort(DaytimePort), QStringLiteral("DAYTIME")) && all;
    all = Listen(m_daytimeTcp.socket(0), localIP, ServicePort(DaytimePort), QStringLiteral("DAYTIME")) && all;
    if (all)
        LogActivity(RequestFlags::MainLog, QStringLiteral("Time Service Responders Listening on ") + localIP);
    timOutServer->start();
    return all;
}

void TimeResponders::CloseAll()
{
    timOutServer->stop();
    sckSntp->Close();
    sckTimeUdp->Close();
    for (StreamArray *array : {&m_timeTcp, &m_daytimeTcp}) {
        for (const int index : array->indexes()) {
            array->socket(index)->Close();
            UnloadElement(*array, index);
        }
    }
    sckDaytimeUdp->Close();
}

bool TimeResponders::AnyOpen() const
{
    QList<const Winsock *> sockets {sckSntp, sckTimeUdp, sckDaytimeUdp};
    for (const StreamArray *array : {&m_timeTcp, &m_daytimeTcp})
        for (const auto &[index, element] : array->elements)
            sockets.append(element.socket);
    for (const Winsock *socket : sockets)
        if (socket->state() != Winsock::sckClosed || socket->LocalPort() != 0)
            return true;
    return false;
}

void TimeResponders::ConnectionRequest(StreamArray &array, qintptr requestID)
{
    const int index = array.elements.rbegin()->first + 1;
    Winsock *socket = MakeSocket(this, array.name() + QStringLiteral("(%1)").arg(index), Winsock::sckTCPProtocol);
    array.elements.emplace(index, StreamArray::Element {socket, MakeSocketTag(kSecondsToTimeOut, array.flags())});
    const bool time = &array == &m_timeTcp;
    connect(socket, &Winsock::Connected, this, [this, socket, time] {
        if (time)
            SendTimeAnswer(socket);
        else
            SendDaytimeAnswer(socket);
    });
    connect(socket, &Winsock::SendComplete, this, [this, &array, index] { UnloadElement(array, index); });
    if (!socket->Accept(requestID))
        UnloadElement(array, index);
}

void TimeResponders::UnloadElement(StreamArray &array, int index)
{
    if (index == 0)
        return;
    const auto it = array.elements.find(index);
    if (it == array.elements.end())
        return;
    Winsock *socket = it->second.socket;
    array.elements.erase(it);
    socket->Close();
    socket->disconnect(this);
    socket->deleteLater();
}

QByteArray TimeResponders::TakeDatagram(Winsock *socket)
{
    const Winsock::Datagram datagram = socket->GetDatagram();
    socket->setRemoteHost(datagram.senderAddress);
    socket->setRemotePort(datagram.senderPort);
    return datagram.data;
}

void TimeResponders::sckTimeUdp_DataArrival(qint64)
{
    TakeDatagram(sckTimeUdp); // its content is not read
    SendTimeAnswer(sckTimeUdp);
}

void TimeResponders::sckDaytimeUdp_DataArrival(qint64)
{
    TakeDatagram(sckDaytimeUdp);
    SendDaytimeAnswer(sckDaytimeUdp);
}

void TimeResponders::sckSntp_DataArrival(qint64)
{
    const quint64 received = NtpNow();
    const QByteArray data = TakeDatagram(sckSntp);
    const SntpPacket request(data);
    // Only a client's request is answered: answering other servers' replies would let two
    // responders keep each other busy.
    if (data.size() != SntpPacket::Size || request.Mode() != SntpPacket::ModeClient) {
        LogActivity(RequestFlags::SntpResponder, QStringLiteral("Invalid Request from ") + PeerText(sckSntp));
        return;
    }
    sckSntp->SendData(SntpAnswer(request, received, NtpNow()).bytes());
    LogActivity(RequestFlags::SntpResponder,
                QStringLiteral("Request from ") + PeerText(sckSntp) + QStringLiteral(" Processed"));
}

void TimeResponders::SendTimeAnswer(Winsock *socket)
{
    socket->SendData(TimeAnswer(GetSystemTime()));
    const bool tcp = socket->protocol() == Winsock::sckTCPProtocol;
    LogActivity(RequestFlags::TimeResponder, QStringLiteral("TIME Sent via ") + (tcp ? QStringLiteral("TCP") : QStringLiteral("UDP"))
                                                 + QStringLiteral(" to ") + PeerText(socket));
    ResizeLogColumns(RequestFlags::TimeResponder);
}

void TimeResponders::SendDaytimeAnswer(Winsock *socket)
{
    const QDateTime localNow = UtcClock::current().utcNow().toLocalTime();
    const qint32 code = CurrentTimeZone ? DaylightSavingCode(*CurrentTimeZone, localNow)
                                        : DaylightSavingCode(TimeZone(), localNow);
    socket->SendData(DaytimeAnswer(GetSystemTime(), code).toLatin1());
}

void TimeResponders::timOutServer_Timer()
{
    ExpireConnections(m_timeTcp);
    ExpireConnections(m_daytimeTcp);
}

void TimeResponders::ExpireConnections(StreamArray &array)
{
    for (const int index : array.indexes()) {
        if (index == 0)
            continue;
        StreamArray::Element &element = array.elements.at(index);
        qint32 secondsLeft = 0;
        qint32 flags = 0;
        try {
            ParseSocketTag(element.tag, secondsLeft, flags);
        } catch (const VbError &) {
            continue; // failures are passed over element by element
        }
        --secondsLeft;
        if (secondsLeft > 0) {
            element.tag = MakeSocketTag(secondsLeft, flags);
            continue;
        }
        element.socket->Close();
        LogActivity(flags, QStringLiteral("Request Timeout From ") + PeerText(element.socket));
        UnloadElement(array, index);
    }
}

QByteArray TimeResponders::TimeAnswer(const SYSTEMTIME &utc)
{
    const qint64 ms = FromSystemTime(utc).toMSecsSinceEpoch();
    const qint64 seconds = ms / 1000 + (ms % 1000 >= 500 ? 1 : 0);
    const quint32 n = quint32(quint64(seconds + kSecondsFrom1900To1970) & 0xFFFFFFFFu);
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(n >> (24 - 8 * i));
    return bytes;
}

QString TimeResponders::DaytimeAnswer(const SYSTEMTIME &utc, qint32 daylightSavingCode)
{
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return two(utc.wYear % 100) + QLatin1Char('-') + two(utc.wMonth) + QLatin1Char('-') + two(utc.wDay) + QLatin1Char(' ')
           + two(utc.wHour) + QLatin1Char(':') + two(utc.wMinute) + QLatin1Char(':') + two(utc.wSecond) + QLatin1Char(' ')
           + two(daylightSavingCode) + QStringLiteral(" 0 0 00 UTC(ZORVA) *");
}

qint32 TimeResponders::DaylightSavingCode(const TimeZone &zone, const QDateTime &localNow)
{
    if (!zone.DstEnabled())
        return 0;
    const QDate today = localNow.date();
    // The day of the month of a change this year; a relative rule ("second Sunday") counts to the
    // date it falls on.
    const auto changeDay = [&today](const ZoneRule &rule) {
        try {
            return rule.EffectiveDate(today.year()).day();
        } catch (const VbError &) {
            return rule.Day();
        }
    };
    if (zone.DstActive(VbDate::fromDateTime(localNow))) {
        if (today.month() == zone.StdBeg().Month())
            return changeDay(zone.StdBeg()) - today.day() + 1;
        return 50;
    }
    if (today.month() == zone.DstBeg().Month())
        return 51 + changeDay(zone.DstBeg()) - today.day();
    return 0;
}

SntpPacket TimeResponders::SntpAnswer(const SntpPacket &request, quint64 receiveTime, quint64 transmitTime)
{
    SntpPacket reply;
    const quint8 version = request.Version() >= 1 && request.Version() <= 4 ? request.Version() : 4;
    reply.setHeader(0, version, SntpPacket::ModeServer);
    reply.setByte(1, kLocalClockStratum);
    reply.setByte(2, quint8(request.bytes()[2])); // the client's poll interval
    reply.setByte(3, quint8(kPrecisionLog2));
    reply.setWord(12, kLocalClockReference);
    reply.setTimestamp(16, receiveTime);
    reply.setTimestamp(SntpPacket::OriginateOffset, request.TransmitTime());
    reply.setTimestamp(SntpPacket::ReceiveOffset, receiveTime);
    reply.setTimestamp(SntpPacket::TransmitOffset, transmitTime);
    return reply;
}
