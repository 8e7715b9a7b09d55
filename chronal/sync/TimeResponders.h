#pragma once

#include "chronal/sync/SntpPacket.h"

#include "platform/systime/SYSTEMTIME.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <map>

class QTimer;
class TimeZone;
class Winsock;

// The server side of the three time protocols, answering from the PC's own clock: SNTP on UDP
// port 123 (`sckSntp`), TIME on TCP and UDP port 37 (`sckTimeTcp`, `sckTimeUdp`) and DAYTIME on
// TCP and UDP port 13 (`sckDaytimeTcp`, `sckDaytimeUdp`). Element 0 of each TCP array listens;
// every accepted connection gets an element of its own, unloaded once its answer is sent or
// after 5 seconds of `timOutServer`.
//
// Nothing listens until Start is called: the responders are off unless a setting turns them on.
class TimeResponders : public QObject
{
    Q_OBJECT

public:
    explicit TimeResponders(QObject *parent = nullptr);
    ~TimeResponders() override;

    // Binds every responder on its port of one local address and starts the server time-out;
    // each socket that cannot listen there is logged in the main window's activity log. True
    // when all five listen.
    bool Start(const QString &localIP);
    // Closes every responder and unloads the accepted connections.
    void CloseAll();
    // Whether any responder socket is bound or connected.
    bool AnyOpen() const;

    Winsock *sckSntp;
    Winsock *sckTimeUdp;
    Winsock *sckDaytimeUdp;
    QTimer *timOutServer;
    // The TCP arrays' elements, ascending (0 is the listener).
    QList<int> TimeTcpElements() const { return m_timeTcp.indexes(); }
    QList<int> DaytimeTcpElements() const { return m_daytimeTcp.indexes(); }
    Winsock *sckTimeTcp(int index) const { return m_timeTcp.socket(index); }
    Winsock *sckDaytimeTcp(int index) const { return m_daytimeTcp.socket(index); }

    void sckSntp_DataArrival(qint64 bytesTotal);
    void sckTimeUdp_DataArrival(qint64 bytesTotal);
    void sckDaytimeUdp_DataArrival(qint64 bytesTotal);
    void timOutServer_Timer();
    void SendTimeAnswer(Winsock *socket);
    void SendDaytimeAnswer(Winsock *socket);

    // The TIME answer for a UTC time: the seconds since 1900, rounded to the nearest second, as
    // 4 bytes most significant first.
    static QByteArray TimeAnswer(const SYSTEMTIME &utc);
    // "07-11-13 00:25:20 00 0 0 00 UTC(ZORVA) *": the UTC date and time, then the daylight-saving
    // code of the PC's zone.
    static QString DaytimeAnswer(const SYSTEMTIME &utc, qint32 daylightSavingCode);
    // The NIST daylight-saving code of a zone on a local day: 0 standard time (50 + days to its
    // start in the month daylight saving time begins), 50 daylight saving time (days to its end
    // in the month it ends).
    static qint32 DaylightSavingCode(const TimeZone &zone, const QDateTime &localNow);
    // A server's reply to a client's request: it echoes the request's transmit time as its
    // originate time and carries the times the request arrived and the reply left.
    static SntpPacket SntpAnswer(const SntpPacket &request, quint64 receiveTime, quint64 transmitTime);

private:
    // One TCP control array: the listener 0 and the accepted connections.
    class StreamArray
    {
    public:
        struct Element
        {
            Winsock *socket = nullptr;
            QString tag;
        };
        StreamArray(QString name, qint32 flags) : m_name(std::move(name)), m_flags(flags) {}
        QList<int> indexes() const;
        Winsock *socket(int index) const;
        const QString &name() const { return m_name; }
        qint32 flags() const { return m_flags; }
        std::map<int, Element> elements;

    private:
        QString m_name;
        qint32 m_flags;
    };

    void MakeListener(StreamArray &array);
    void ConnectionRequest(StreamArray &array, qintptr requestID);
    void UnloadElement(StreamArray &array, int index);
    void ExpireConnections(StreamArray &array);
    bool Listen(Winsock *socket, const QString &localIP, quint16 port, const QString &what);
    // Takes the datagram waiting and makes its sender the socket's remote host.
    QByteArray TakeDatagram(Winsock *socket);

    StreamArray m_timeTcp;
    StreamArray m_daytimeTcp;
};
