#pragma once

#include "chronal/sync/SntpPacket.h"

#include "platform/systime/SYSTEMTIME.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <map>
#include <memory>

class QTimer;
class TimeServer;
class Winsock;

// The clock utility's time client: the pool of client sockets `sckClient`, the requests sent on
// them, the one dispatcher of every reply and the time-out of unanswered requests. Every step is
// a row of the activity log that the request's flags word names.
//
// Element 0 of the pool is a template that never carries a request; each request loads an element
// at the highest index plus 1 and the element is unloaded when its request ends. A request ends at
// its first reply (SNTP: the first datagram that comes from the server asked) or at the fifth tick
// of `timOutClient` after it was sent.
class TimeClient : public QObject
{
    Q_OBJECT

public:
    explicit TimeClient(QObject *parent = nullptr);
    ~TimeClient() override;

    // Sends an SNTP request to the server; the element of the request, or -1 when its host name
    // does not resolve (logged; no element is loaded). A failure to send raises VbError; the
    // element then stays loaded until the time-out releases it.
    int SendSntpRequest(const std::shared_ptr<TimeServer> &server, qint32 flags);
    // Connects to the TIME (port 37) or DAYTIME (port 13) service of a host, which answers as soon
    // as the connection stands; the element, or -1 when the host name does not resolve. The
    // reply updates the first server of TimeServerList with that host name, if any.
    int SendTimeRequest(const QString &hostName, qint32 flags);
    int SendDaytimeRequest(const QString &hostName, qint32 flags);

    // Works out the server's time from a reply that answers the request on element `index` and
    // sets the clock when the flags allow it. False when the reply does not answer our request or
    // cannot be trusted (logged; the request goes on waiting).
    bool ApplySntpReply(int index, qint32 flags, const SntpPacket &packet);
    // A TIME answer: exactly 4 bytes, seconds since 1900 (read as the SNTP seconds are).
    void ApplyTimeReply(int index, qint32 flags, const QByteArray &bytes);
    // A DAYTIME answer: the text that had arrived, in one piece. The clock is set only from an
    // answer that says plainly that its time is UTC.
    void ApplyDaytimeReply(int index, qint32 flags, const QString &text);

    // The dispatcher: the reply waiting on element `index`.
    void sckClient_DataArrival(int index, qint64 bytesTotal);
    // The time-out pass, every 1000 ms while `timOutClient` runs.
    void timOutClient_Timer();
    void LogTimeoutAdvice(int index, qint32 flags, const QString &reason);
    // Lets pending events run once.
    void RequestFinished(bool failed);

    // Closes every element and unloads all but the template 0 (the window's unload).
    void CloseAll();
    // Stops the time-out; only the unloading window does.
    void StopTimeout();

    // The elements loaded, ascending (0 included), and one element's socket and tag.
    QList<int> Elements() const;
    Winsock *Element(int index) const;
    QString Tag(int index) const;

    // Milliseconds from the send of the request to the arrival of its reply, of the latest reply.
    qint64 RoundTripMs = 0;
    // Set by "/Exit": a good SNTP reply clears it and asks for the end of the program; a time-out
    // clears it.
    bool ExitAfterSync = false;

    QTimer *timOutClient;

signals:
    // The server record of a good reply, for the window (flags 0x20000 and 0x40000).
    void ShowClientServer(const std::shared_ptr<TimeServer> &server);
    void ShowServerDetails(const std::shared_ptr<TimeServer> &server);
    // A good SNTP reply arrived while ExitAfterSync was set; emitted from the event loop.
    void SyncedForExit();

private:
    struct Request
    {
        Winsock *socket = nullptr;
        QString tag;
        qint64 sentTick = 0;
        quint64 transmitTime = 0;
        QString hostName;
        QString address;
        quint16 port = 0;
        std::weak_ptr<TimeServer> server;
    };

    // The dotted address of the host; empty, logged, when the name does not resolve.
    QString ResolveForRequest(const QString &hostName, qint32 flags);
    // Loads an element for the request: closed, tagged, its protocol and remote address set.
    int BeginRequest(const QString &hostName, const QString &address, qint32 flags, int protocol, quint16 port,
                     const std::shared_ptr<TimeServer> &server);
    // The request is on its way: its send time, the connecting row and the time-out.
    void RequestSent(int index, qint32 flags);
    int SendStreamRequest(const QString &hostName, qint32 flags, quint16 port);
    // What a TIME or DAYTIME answer taught about its server, and the hand-over.
    void FinishReply(int index, qint32 flags, qint32 daytimeFormat);
    int LoadElement();
    void UnloadElement(int index);
    // The datagram waiting on a UDP element when it comes from the address and port asked;
    // otherwise it is logged and dropped, and false returned.
    bool TakeDatagramFromServer(Request &request, qint32 flags, QByteArray &data);
    void HandOver(qint32 flags, const std::shared_ptr<TimeServer> &server);
    // Sets the clock when the flags allow it and logs the difference: as the adjustment when the
    // clock was set (or was not to be set), else as a difference with the reason of the refusal.
    // False when the system refused.
    bool SetClockLogged(qint32 flags, const SYSTEMTIME &serverTime, const QString &difference);

    std::map<int, Request> m_elements;
};
