#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QSslSocket;
class QTcpServer;
class QUdpSocket;

// The Winsock control: one TCP connection or one UDP endpoint with the control's properties,
// methods and events. TCP runs on QSslSocket, so a connection can be upgraded to TLS in place
// (`StartTls`); the certificate of the peer is checked against the system's trusted certificates
// and the name the connection was made to.
//
// Events reach the owner from the event loop: the caller must let events run (see EventWait.h)
// while it waits for `Connected`, `DataArrival` and the rest.
class Winsock : public QObject
{
    Q_OBJECT

public:
    enum Protocol { sckTCPProtocol = 0, sckUDPProtocol = 1 };
    enum State {
        sckClosed = 0,
        sckOpen = 1,
        sckListening = 2,
        sckConnectionPending = 3,
        sckResolvingHost = 4,
        sckHostResolved = 5,
        sckConnecting = 6,
        sckConnected = 7,
        sckClosing = 8,
        sckError = 9,
    };
    // Error numbers as the control raises them.
    enum ErrorNumber {
        sckInvalidOp = 40020,
        sckBadState = 40006,
        sckHostNotFound = 11001,
        sckConnectionRefused = 10061,
        sckTimedout = 10060,
        sckConnectionReset = 10054,
        sckNetworkSubsystemFailed = 10050,
        sckSecureChannelFailed = 10099,
    };

    struct Datagram
    {
        QByteArray data;
        QString senderAddress; // dotted IPv4
        quint16 senderPort = 0;
    };

    explicit Winsock(QObject *parent = nullptr);
    ~Winsock() override;

    Protocol protocol() const { return m_protocol; }
    // Only while closed.
    bool setProtocol(Protocol protocol);

    QString RemoteHost() const { return m_remoteHost; }
    void setRemoteHost(const QString &host) { m_remoteHost = host.trimmed(); }
    quint16 RemotePort() const { return m_remotePort; }
    void setRemotePort(quint16 port) { m_remotePort = port; }
    // The dotted address the connection goes to (after resolving `RemoteHost`); for UDP the
    // address of the last datagram read.
    QString RemoteHostIP() const { return m_remoteHostIP; }
    quint16 LocalPort() const;
    QString LocalIP() const;
    // The address a bound endpoint or a listener is bound to ("0.0.0.0" for every interface);
    // empty for any other control.
    QString BoundIP() const;
    static QString LocalHostName();
    State state() const { return m_state; }
    bool IsEncrypted() const;

    // TCP: resolves the host and starts connecting; `Connected` or `Error` follows. Refused
    // (false, with `Error`) unless the control is closed. Empty arguments keep the properties.
    bool Connect(const QString &remoteHost = QString(), quint16 remotePort = 0);
    // UDP: opens the endpoint on a local port (0 = the system picks one).
    bool Bind(quint16 localPort = 0, const QString &localIP = QString());
    // TCP: listens on a local port (0 = the system picks one) of one address (empty: every IPv4
    // interface). Each peer that connects is announced by `ConnectionRequest`; a request that no
    // control accepts during that event is refused.
    bool Listen(quint16 localPort = 0, const QString &localIP = QString());
    // TCP: takes over the connection of a `ConnectionRequest` on this closed control; `Connected`
    // follows from the event loop.
    bool Accept(qintptr requestID);
    // Closes the connection or endpoint; the control is closed afterwards. No `Closed` event.
    void Close();
    // TCP: queues the bytes for sending (`SendProgress` and `SendComplete` follow). UDP: sends
    // one datagram to RemoteHost:RemotePort. False when the control is in no state to send.
    bool SendData(const QByteArray &bytes);
    // TCP: everything received so far. UDP: the next datagram (its sender becomes RemoteHostIP).
    QByteArray GetData();
    // UDP: the next datagram with its sender; an empty datagram when none is waiting.
    Datagram GetDatagram();
    qint64 BytesReceived() const;
    qint64 BytesToSend() const;

    // TCP: starts TLS on the open connection, checking the certificate against `peerName`
    // (the host name, or the address, that was connected to). `Encrypted` or `Error` follows.
    bool StartTls(const QString &peerName);
    // The last error's text.
    QString LastErrorDescription() const { return m_lastError; }

signals:
    void Connected();
    void Closed();
    void DataArrival(qint64 bytesTotal);
    void SendProgress(qint64 bytesSent, qint64 bytesRemaining);
    void SendComplete();
    void Encrypted();
    void Error(int number, const QString &description);
    void ConnectionRequest(qintptr requestID);

private:
    void raiseError(int number, const QString &description);
    void dropSockets();
    void wireTcp();
    void onIncomingConnection(qintptr descriptor);
    void onTcpError();
    void onTcpDisconnected();
    void onTcpBytesWritten(qint64 bytes);
    void onUdpReadyRead();

    Protocol m_protocol = sckTCPProtocol;
    State m_state = sckClosed;
    QString m_remoteHost;
    quint16 m_remotePort = 0;
    QString m_remoteHostIP;
    QString m_lastError;
    QSslSocket *m_tcp = nullptr;
    QUdpSocket *m_udp = nullptr;
    QTcpServer *m_server = nullptr;
    QList<Datagram> m_datagrams;
};
