#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QUdpSocket>

#include <functional>

// An SNTP server on 127.0.0.1 at a port the system picks. It answers every request with a server
// reply (leap indicator 0, version 3, mode 4, stratum 2) that echoes the request's transmit time
// as its originate time and carries the transmit time the test set. A test can change each reply
// before it goes, send it from another port, or send nothing.
class FakeSntpServer : public QObject
{
    Q_OBJECT

public:
    FakeSntpServer();
    bool listen();
    quint16 port() const { return m_socket.localPort(); }

    // The transmit time of the replies: whole seconds since 1900 and the fraction in 2^-32 s.
    quint32 transmitSeconds = 0xCAE36D70; // 2007-11-13 00:25:20 UTC
    quint32 transmitFraction = 0;
    quint8 stratum = 2;
    // Changes a reply (48 bytes, or any other size) before it is sent.
    std::function<void(QByteArray &reply)> editReply;
    // Sends the replies from a second socket on another port.
    bool replyFromOtherPort = false;
    // Sends nothing back.
    bool silent = false;
    // Keeps the replies until the test releases them with answer().
    bool hold = false;
    // Sends the reply to request `index` (counted from 0) now.
    void answer(int index);

    // Every request received, in order.
    const QList<QByteArray> &requests() const { return m_requests; }

    // A fraction of a second in units of 2^-32 s ("0.7" gives 0.7 * 2^32, rounded down).
    static quint32 fraction(double seconds);

private:
    struct Received
    {
        QByteArray data;
        QHostAddress sender;
        quint16 senderPort = 0;
    };

    void onReadyRead();
    void reply(const Received &request);

    QUdpSocket m_socket;
    QUdpSocket m_otherSocket;
    QList<QByteArray> m_requests;
    QList<Received> m_received;
};
