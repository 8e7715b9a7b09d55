#include "chronal/sync/TimeClient.h"

#include "chronal/sync/API.h"
#include "chronal/sync/Global.h"
#include "chronal/sync/SockHelper.h"
#include "chronal/sync/SystemFormat.h"
#include "chronal/sync/DaytimeReply.h"
#include "chronal/sync/TimeServer.h"
#include "chronal/sync/TimeServerList.h"
#include "chronal/sync/TimeZone.h"

#include "platform/net/Winsock.h"
#include "platform/systime/SystemTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTimer>

namespace {

constexpr qint32 kSecondsToTimeOut = 5;

QString ResponseRow(qint64 roundTripMs)
{
    return QStringLiteral("Response Received in: ") + FormatDecimals(double(roundTripMs), 0) + QStringLiteral(" msecs (")
           + FormatDecimals(double(roundTripMs) / 1000.0, 3) + QStringLiteral(" secs)");
}

// "+.250 secs", "-.500 secs", "+2.250 secs": three decimals, no digit before the point below one.
QString SntpDifferenceText(qint64 differenceMs)
{
    QString text = Format(double(differenceMs) / 1000.0, QStringLiteral("#.000"));
    if (!text.startsWith(QLatin1Char('-')))
        text.prepend(QLatin1Char('+'));
    return text + QStringLiteral(" secs");
}

// Our transmit time: the time now, its lowest fraction bits (below a quarter of a millisecond)
// drawn at random, so that a reply must have seen our request to echo it.
quint64 RequestTransmitTime()
{
    const quint64 now = NtpTimestampFromMSecs(UtcClock::current().utcNow().toMSecsSinceEpoch());
    return (now & ~quint64(0xFFFFF)) | (QRandomGenerator::system()->generate() & 0xFFFFF);
}

} // namespace

TimeClient::TimeClient(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("TimeClient"));
    timOutClient = new QTimer(this);
    timOutClient->setObjectName(QStringLiteral("timOutClient"));
    timOutClient->setInterval(1000);
    connect(timOutClient, &QTimer::timeout, this, &TimeClient::timOutClient_Timer);
    // The template element: it never carries a request and its tag stays empty.
    Request templateElement;
    templateElement.socket = new Winsock(this);
    templateElement.socket->setObjectName(QStringLiteral("sckClient(0)"));
    m_elements.emplace(0, templateElement);
}

TimeClient::~TimeClient() = default;

QList<int> TimeClient::Elements() const
{
    QList<int> out;
    for (const auto &[index, request] : m_elements)
        out.append(index);
    return out;
}

Winsock *TimeClient::Element(int index) const
{
    const auto it = m_elements.find(index);
    return it == m_elements.end() ? nullptr : it->second.socket;
}

QString TimeClient::Tag(int index) const
{
    const auto it = m_elements.find(index);
    return it == m_elements.end() ? QString() : it->second.tag;
}

int TimeClient::LoadElement()
{
    const int index = m_elements.rbegin()->first + 1;
    Request request;
    request.socket = new Winsock(this);
    request.socket->setObjectName(QStringLiteral("sckClient(%1)").arg(index));
    connect(request.socket, &Winsock::DataArrival, this,
            [this, index](qint64 bytesTotal) { sckClient_DataArrival(index, bytesTotal); });
    m_elements.emplace(index, request);
    return index;
}

void TimeClient::UnloadElement(int index)
{
    if (index == 0)
        return;
    const auto it = m_elements.find(index);
    if (it == m_elements.end())
        return;
    Winsock *socket = it->second.socket;
    m_elements.erase(it);
    socket->Close();
    socket->disconnect(this);
    // The socket may be inside one of its own events.
    socket->deleteLater();
}

QString TimeClient::ResolveForRequest(const QString &hostName, qint32 flags)
{
    const QString address = ResolveHost(hostName);
    if (address.isEmpty()) {
        LogActivity(flags, QStringLiteral("Could Not Resolve Host Name: ") + hostName);
        RequestFinished(true);
    }
    return address;
}

int TimeClient::BeginRequest(const QString &hostName, const QString &address, qint32 flags, int protocol,
                             quint16 port, const std::shared_ptr<TimeServer> &server)
{
    const int index = LoadElement();
    Request &request = m_elements.at(index);
    Winsock *socket = request.socket;
    socket->Close();
    request.tag = MakeSocketTag(kSecondsToTimeOut, flags);
    request.hostName = hostName;
    request.address = address;
    request.port = port;
    request.server = server;
    socket->setProtocol(Winsock::Protocol(protocol));
    socket->setRemotePort(port);
    socket->setRemoteHost(address);
    // An element that could not send keeps its tag: the time-out releases it.
    timOutClient->start();
    return index;
}

void TimeClient::RequestSent(int index, qint32 flags)
{
    Request &request = m_elements.at(index);
    request.sentTick = API::TickCount();
    LogActivity(flags, QStringLiteral("Connecting To ") + request.hostName + QStringLiteral(" (") + request.address
                           + QLatin1Char(')'));
    timOutClient->start();
}

int TimeClient::SendSntpRequest(const std::shared_ptr<TimeServer> &server, qint32 flags)
{
    const QString hostName = server ? server->HostName() : QString();
    const QString address = ResolveForRequest(hostName, flags);
    if (address.isEmpty())
        return -1;
    if ((flags & RequestFlags::SetClock) && CurrentTimeZone)
        CurrentTimeZone->setSntpServer(hostName);
    const int index = BeginRequest(hostName, address, flags, Winsock::sckUDPProtocol, ServicePort(SntpPort), server);
    Request &request = m_elements.at(index);
    request.transmitTime = RequestTransmitTime();
    if (!request.socket->SendData(SntpPacket::ClientRequest(request.transmitTime).bytes()))
        throw VbError(Winsock::sckNetworkSubsystemFailed, request.socket->LastErrorDescription());
    RequestSent(index, flags);
    return index;
}

int TimeClient::SendTimeRequest(const QString &hostName, qint32 flags)
{
    return SendStreamRequest(hostName, flags, ServicePort(TimePort));
}

int TimeClient::SendDaytimeRequest(const QString &hostName, qint32 flags)
{
    return SendStreamRequest(hostName, flags, ServicePort(DaytimePort));
}

int TimeClient::SendStreamRequest(const QString &hostName, qint32 flags, quint16 port)
{
    std::shared_ptr<TimeServer> server;
    for (const std::shared_ptr<TimeServer> &record : TimeServerList) {
        if (record->HostName().compare(hostName, Qt::CaseInsensitive) == 0) {
            server = record;
            break;
        }
    }
    const QString address = ResolveForRequest(hostName, flags);
    if (address.isEmpty())
        return -1;
    const int index = BeginRequest(hostName, address, flags, Winsock::sckTCPProtocol, port, server);
    Winsock *socket = m_elements.at(index).socket;
    // Nothing is sent: the server answers as soon as the connection stands.
    if (!socket->Connect())
        throw VbError(Winsock::sckNetworkSubsystemFailed, socket->LastErrorDescription());
    RequestSent(index, flags);
    return index;
}

bool TimeClient::TakeDatagramFromServer(Request &request, qint32 flags, QByteArray &data)
{
    const Winsock::Datagram datagram = request.socket->GetDatagram();
    if (datagram.senderAddress != request.address || datagram.senderPort != request.port) {
        LogActivity(flags, QStringLiteral("Reply Ignored: it came from %1:%2, not from the server asked (%3:%4)")
                               .arg(datagram.senderAddress)
                               .arg(datagram.senderPort)
                               .arg(request.address)
                               .arg(request.port));
        return false;
    }
    data = datagram.data;
    return true;
}

void TimeClient::sckClient_DataArrival(int index, qint64 bytesTotal)
{
    const auto it = m_elements.find(index);
    if (it == m_elements.end() || it->second.tag.isEmpty())
        return;
    Request &request = it->second;
    qint32 secondsLeft = 0;
    qint32 flags = 0;
    ParseSocketTag(request.tag, secondsLeft, flags);

    QByteArray data;
    if (request.socket->protocol() == Winsock::sckUDPProtocol) {
        if (!TakeDatagramFromServer(request, flags, data))
            return; // not an answer to this request: it goes on waiting
    } else {
        data = request.socket->GetData();
    }
    Q_UNUSED(bytesTotal)
    RoundTripMs = API::TicksSince(request.sentTick);

    bool ended = true;
    switch (flags & RequestFlags::ProtocolMask) {
    case RequestFlags::Sntp:
        if (data.size() != SntpPacket::Size)
            LogActivity(flags, QStringLiteral("Invalid Reply - ") + QString::number(data.size()));
        else
            ended = ApplySntpReply(index, flags, SntpPacket(data));
        break;
    case RequestFlags::Time:
        if (data.size() != 4)
            LogActivity(flags, QStringLiteral("Invalid Reply - ") + QString::number(data.size()));
        else
            ApplyTimeReply(index, flags, data);
        break;
    case RequestFlags::Daytime:
        ApplyDaytimeReply(index, flags, QString::fromLatin1(data));
        break;
    default:
        LogActivity(flags, QStringLiteral("Unknown Activity in sckClient_DataArrival: ") + ProtocolName(flags));
        break;
    }
    if (!ended)
        return;
    UnloadElement(index);
    RequestFinished(false);
}

bool TimeClient::ApplySntpReply(int index, qint32 flags, const SntpPacket &packet)
{
    const SYSTEMTIME ours = GetSystemTime();
    const auto it = m_elements.find(index);
    if (it == m_elements.end())
        return false;
    const Request &request = it->second;
    const QString fault = SntpReplyFault(packet, request.transmitTime);
    if (!fault.isEmpty()) {
        LogActivity(flags, QStringLiteral("Reply Ignored: ") + fault);
        return false;
    }

    LogActivity(flags, ResponseRow(RoundTripMs));
    LogActivity(flags, QStringLiteral("Our Current Date/Time: ") + FormatTimeMs(ours));

    const qint64 serverMs = SntpServerMSecs(packet.TransmitSeconds(), packet.TransmitFraction(), RoundTripMs);
    const qint64 ourMs = FromSystemTime(ours).toMSecsSinceEpoch();
    const SYSTEMTIME serverTime = ToSystemTime(QDateTime::fromMSecsSinceEpoch(serverMs, Qt::UTC));
    LogActivity(flags, QStringLiteral("Server's Current Date/Time: ") + FormatTimeMs(serverTime));
    const bool synced = SetClockLogged(flags, serverTime, SntpDifferenceText(serverMs - ourMs));
    ResizeLogColumns(flags);

    const std::shared_ptr<TimeServer> server = request.server.lock();
    if (server) {
        server->setSntpSupported(true);
        server->setStratum(packet.Stratum());
        if (server->RoundTrip() < 1)
            server->setRoundTrip(qint32(RoundTripMs));
        server->setEnabled(true);
        HandOver(flags, server);
    }

    if (ExitAfterSync) {
        ExitAfterSync = false;
        // The program ends only once the clock is right; a refused setting keeps the window open
        // with its reason in the log.
        if (synced)
            QTimer::singleShot(0, this, &TimeClient::SyncedForExit);
    }
    return true;
}

bool TimeClient::SetClockLogged(qint32 flags, const SYSTEMTIME &serverTime, const QString &difference)
{
    QString reason;
    if (!(flags & RequestFlags::SetClock) || SetSystemTime(serverTime, &reason)) {
        LogActivity(flags, QStringLiteral("Difference/Adjustment to Our Clock: ") + difference);
        return true;
    }
    // Nothing claims an adjustment the system refused.
    LogActivity(flags, QStringLiteral("Difference to Our Clock: ") + difference);
    LogActivity(flags, QStringLiteral("Our Clock Was Not Set: ") + reason);
    return false;
}

void TimeClient::ApplyTimeReply(int index, qint32 flags, const QByteArray &bytes)
{
    const SYSTEMTIME ours = GetSystemTime();
    QDateTime ourTime = FromSystemTime(ours);
    ourTime.setTime(QTime(ours.wHour, ours.wMinute, ours.wSecond));
    const QDateTime server = QDateTime::fromSecsSinceEpoch(NtpSecondsToUnix(TimeAnswerSeconds(bytes)), Qt::UTC);
    // The answer has whole seconds: the day of the week and the milliseconds stay ours.
    SYSTEMTIME serverTime = ToSystemTime(server);
    serverTime.wDayOfWeek = ours.wDayOfWeek;
    serverTime.wMilliseconds = ours.wMilliseconds;

    LogActivity(flags, ResponseRow(RoundTripMs));
    LogActivity(flags, QStringLiteral("Our Current Date/Time: ") + GeneralDateText(ourTime) + QStringLiteral(" UTC"));
    LogActivity(flags, QStringLiteral("Server's Current Date/Time: ") + GeneralDateText(server) + QStringLiteral(" UTC"));
    SetClockLogged(flags, serverTime, FormatCount(ourTime.secsTo(server)) + QStringLiteral(" secs"));
    FinishReply(index, flags, -1);
}

void TimeClient::ApplyDaytimeReply(int index, qint32 flags, const QString &text)
{
    const SYSTEMTIME ours = GetSystemTime();
    const QString cleaned = CleanDaytimeText(text);
    LogActivity(flags, ResponseRow(RoundTripMs));
    LogActivity(flags, QStringLiteral("Data Returned: ") + cleaned);
    const DaytimeReading reading = ReadDaytimeAnswer(cleaned, ours);
    for (const QString &row : reading.Rows)
        LogActivity(flags, row);
    if (!reading.Complete)
        return; // the rows so far stay; the clock and the server's record are left alone

    const bool setClock = flags & RequestFlags::SetClock;
    const auto note = [flags](const QString &first, const QString &second) {
        LogActivity(flags, QStringLiteral("NOTE: Cannot Sync Our Computer Clock because ") + first);
        LogActivity(flags, second);
    };
    if (reading.Format == DaytimeFormatCode::Unknown) {
        if (setClock)
            note(QStringLiteral("Daytime"), QStringLiteral("format sent by this Time Server is not recognized."));
        FinishReply(index, flags, reading.Format);
        return;
    }

    // The whole seconds from ours to the server's, less our milliseconds.
    QDateTime ourTime = FromSystemTime(ours);
    ourTime.setTime(QTime(ours.wHour, ours.wMinute, ours.wSecond));
    const double difference = double(ourTime.secsTo(FromSystemTime(reading.ServerTime))) - ours.wMilliseconds / 1000.0;
    QString differenceText = FormatDecimals(difference, 3);
    if (!differenceText.startsWith(QLatin1Char('-')))
        differenceText.prepend(QLatin1Char('+'));
    differenceText += QStringLiteral(" secs");
    const QString differenceRow = QStringLiteral("Difference/Adjustment to Our Clock: ") + differenceText;

    switch (reading.Format) {
    case DaytimeFormatCode::Smtp:
    case DaytimeFormatCode::WeekdayMonthDayYearZone:
        if (setClock && reading.Zone.compare(QLatin1String("UTC"), Qt::CaseInsensitive) != 0) {
            LogActivity(flags, differenceRow);
            note(QStringLiteral("time zone"), QStringLiteral("report reported by Time Server is not recognized."));
        } else {
            SetClockLogged(flags, reading.ServerTime, differenceText);
        }
        break;
    case DaytimeFormatCode::Local:
        LogActivity(flags, differenceRow);
        if (setClock)
            note(QStringLiteral("Time Server"), QStringLiteral("reports its local time, without an indication of their Time Zone."));
        break;
    default:
        SetClockLogged(flags, reading.ServerTime, differenceText);
        break;
    }
    FinishReply(index, flags, reading.Format);
}

void TimeClient::FinishReply(int index, qint32 flags, qint32 daytimeFormat)
{
    ResizeLogColumns(flags);
    const auto it = m_elements.find(index);
    const std::shared_ptr<TimeServer> server = it == m_elements.end() ? nullptr : it->second.server.lock();
    if (!server)
        return;
    if (daytimeFormat < 0) {
        server->setTimeSupported(true);
    } else {
        server->setDaytimeSupported(true);
        server->setDaytimeFormat(daytimeFormat);
    }
    if (server->RoundTrip() < 1)
        server->setRoundTrip(qint32(RoundTripMs));
    server->setEnabled(true);
    HandOver(flags, server);
}

void TimeClient::HandOver(qint32 flags, const std::shared_ptr<TimeServer> &server)
{
    if (flags & RequestFlags::ClientServer)
        emit ShowClientServer(server);
    else if (flags & RequestFlags::ServerDetailsList)
        emit ShowServerDetails(server);
}

void TimeClient::timOutClient_Timer()
{
    for (const int index : Elements()) {
        const auto it = m_elements.find(index);
        if (it == m_elements.end() || it->second.tag.isEmpty())
            continue;
        qint32 secondsLeft = 0;
        qint32 flags = 0;
        ParseSocketTag(it->second.tag, secondsLeft, flags);
        --secondsLeft;
        it->second.tag = MakeSocketTag(secondsLeft, flags);
        if (secondsLeft > 0)
            continue;
        LogTimeoutAdvice(index, flags, QStringLiteral("Connection Has Timed Out"));
        UnloadElement(index);
        RequestFinished(false);
        ResizeLogColumns(flags);
        ExitAfterSync = false;
    }
}

void TimeClient::LogTimeoutAdvice(int index, qint32 flags, const QString &reason)
{
    LogActivity(flags, QStringLiteral("Error: ") + reason);
    LogActivity(flags, QStringLiteral("This may indicate a temporary or permanent problem with the time server."));
    LogActivity(flags, QStringLiteral("A different time server may succeed."));
    LogActivity(flags, QStringLiteral(" "));
    LogActivity(flags, QStringLiteral("Also, if you are using a firewall or other time of Internet filter, make sure"));
    if (const Winsock *socket = Element(index)) {
        const bool udp = socket->protocol() == Winsock::sckUDPProtocol;
        LogActivity(flags, QStringLiteral("\"%1\" can access %2 port %3.")
                               .arg(QString::fromLatin1(API::ProgramTitle), udp ? QStringLiteral("UDP") : QStringLiteral("TCP"))
                               .arg(socket->RemotePort()));
    }
}

void TimeClient::RequestFinished(bool failed)
{
    Q_UNUSED(failed)
    QCoreApplication::processEvents();
}

void TimeClient::CloseAll()
{
    for (const int index : Elements()) {
        if (Winsock *socket = Element(index))
            socket->Close();
        UnloadElement(index);
    }
}

void TimeClient::StopTimeout()
{
    timOutClient->stop();
}
