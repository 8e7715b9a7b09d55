#include "platform/net/Winsock.h"

#include "platform/net/HostLookup.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QSet>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>
#include <QUdpSocket>

#include <functional>

#include <unistd.h>

namespace {

// Hands each incoming connection's descriptor to its control instead of queueing a socket.
class ListeningServer : public QTcpServer
{
public:
    ListeningServer(QObject *parent, std::function<void(qintptr)> incoming)
        : QTcpServer(parent), m_incoming(std::move(incoming))
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override { m_incoming(descriptor); }

private:
    std::function<void(qintptr)> m_incoming;
};

// Connections announced and not yet accepted.
QSet<qintptr> &pendingConnections()
{
    static QSet<qintptr> pending;
    return pending;
}

} // namespace

Winsock::Winsock(QObject *parent)
    : QObject(parent)
{
}

Winsock::~Winsock()
{
    dropSockets();
}

bool Winsock::setProtocol(Protocol protocol)
{
    if (m_state != sckClosed)
        return false;
    m_protocol = protocol;
    return true;
}

quint16 Winsock::LocalPort() const
{
    if (m_server)
        return m_server->serverPort();
    if (m_tcp)
        return m_tcp->localPort();
    if (m_udp)
        return m_udp->localPort();
    return 0;
}

QString Winsock::LocalIP() const
{
    if (m_tcp && m_tcp->state() == QAbstractSocket::ConnectedState)
        return QHostAddress(m_tcp->localAddress().toIPv4Address()).toString();
    return QStringLiteral("127.0.0.1");
}

QString Winsock::BoundIP() const
{
    if (m_server)
        return m_server->serverAddress().toString();
    if (m_udp)
        return m_udp->localAddress().toString();
    return QString();
}

QString Winsock::LocalHostName()
{
    return ::LocalHostName();
}

bool Winsock::IsEncrypted() const
{
    return m_tcp && m_tcp->isEncrypted();
}

void Winsock::raiseError(int number, const QString &description)
{
    m_lastError = description;
    m_state = sckError;
    emit Error(number, description);
}

void Winsock::dropSockets()
{
    if (m_tcp) {
        m_tcp->disconnect(this);
        m_tcp->abort();
        m_tcp->deleteLater();
        m_tcp = nullptr;
    }
    if (m_udp) {
        m_udp->disconnect(this);
        m_udp->close();
        m_udp->deleteLater();
        m_udp = nullptr;
    }
    if (m_server) {
        m_server->close();
        m_server->deleteLater();
        m_server = nullptr;
    }
    m_datagrams.clear();
}

bool Winsock::Connect(const QString &remoteHost, quint16 remotePort)
{
    if (m_protocol != sckTCPProtocol || m_state != sckClosed) {
        m_lastError = QStringLiteral("Invalid operation at current state");
        return false;
    }
    if (!remoteHost.isEmpty())
        setRemoteHost(remoteHost);
    if (remotePort != 0)
        m_remotePort = remotePort;

    m_state = sckResolvingHost;
    m_remoteHostIP = FirstHostIPv4(m_remoteHost);
    if (m_remoteHostIP.isEmpty()) {
        // Reported from the event loop, as the control does.
        QTimer::singleShot(0, this, [this] {
            if (m_state == sckResolvingHost)
                raiseError(sckHostNotFound, QStringLiteral("Host not found"));
        });
        return true;
    }
    m_state = sckConnecting;

    m_tcp = new QSslSocket(this);
    wireTcp();
    m_tcp->connectToHost(QHostAddress(m_remoteHostIP), m_remotePort);
    return true;
}

void Winsock::wireTcp()
{
    connect(m_tcp, &QSslSocket::connected, this, [this] {
        m_state = sckConnected;
        emit Connected();
    });
    connect(m_tcp, &QSslSocket::disconnected, this, &Winsock::onTcpDisconnected);
    connect(m_tcp, &QSslSocket::errorOccurred, this, &Winsock::onTcpError);
    connect(m_tcp, &QSslSocket::readyRead, this, [this] { emit DataArrival(m_tcp->bytesAvailable()); });
    connect(m_tcp, &QSslSocket::bytesWritten, this, &Winsock::onTcpBytesWritten);
    connect(m_tcp, &QSslSocket::encrypted, this, &Winsock::Encrypted);
    connect(m_tcp, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
        QStringList texts;
        for (const QSslError &e : errors)
            texts.append(e.errorString());
        raiseError(sckSecureChannelFailed, texts.join(QStringLiteral("; ")));
    });
}

bool Winsock::Listen(quint16 localPort, const QString &localIP)
{
    if (m_protocol != sckTCPProtocol || m_state != sckClosed) {
        m_lastError = QStringLiteral("Invalid operation at current state");
        return false;
    }
    m_server = new ListeningServer(this, [this](qintptr descriptor) { onIncomingConnection(descriptor); });
    const QHostAddress address = localIP.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(localIP);
    if (!m_server->listen(address, localPort)) {
        m_lastError = m_server->errorString();
        delete m_server;
        m_server = nullptr;
        return false;
    }
    m_state = sckListening;
    return true;
}

void Winsock::onIncomingConnection(qintptr descriptor)
{
    pendingConnections().insert(descriptor);
    emit ConnectionRequest(descriptor);
    if (pendingConnections().remove(descriptor))
        ::close(int(descriptor)); // nobody took it
}

bool Winsock::Accept(qintptr requestID)
{
    if (m_protocol != sckTCPProtocol || m_state != sckClosed || !pendingConnections().contains(requestID)) {
        m_lastError = QStringLiteral("Invalid operation at current state");
        return false;
    }
    pendingConnections().remove(requestID);
    m_tcp = new QSslSocket(this);
    wireTcp();
    if (!m_tcp->setSocketDescriptor(requestID)) {
        m_lastError = m_tcp->errorString();
        ::close(int(requestID));
        dropSockets();
        return false;
    }
    bool ok = false;
    const quint32 v4 = m_tcp->peerAddress().toIPv4Address(&ok);
    m_remoteHostIP = ok ? QHostAddress(v4).toString() : m_tcp->peerAddress().toString();
    m_remoteHost = m_remoteHostIP;
    m_remotePort = m_tcp->peerPort();
    m_state = sckConnected;
    QTimer::singleShot(0, this, [this] {
        if (m_state == sckConnected)
            emit Connected();
    });
    return true;
}

void Winsock::onTcpError()
{
    if (!m_tcp)
        return;
    const auto error = m_tcp->error();
    if (m_state == sckConnected && error == QAbstractSocket::RemoteHostClosedError)
        return; // the disconnected signal reports it
    if (m_state == sckError)
        return; // already reported (certificate errors come before the socket error)
    int number = sckNetworkSubsystemFailed;
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: number = sckConnectionRefused; break;
    case QAbstractSocket::HostNotFoundError: number = sckHostNotFound; break;
    case QAbstractSocket::SocketTimeoutError: number = sckTimedout; break;
    case QAbstractSocket::RemoteHostClosedError: number = sckConnectionReset; break;
    case QAbstractSocket::SslHandshakeFailedError: number = sckSecureChannelFailed; break;
    default: break;
    }
    raiseError(number, m_tcp->errorString());
}

void Winsock::onTcpDisconnected()
{
    if (m_state == sckConnected) {
        m_state = sckClosing;
        emit Closed();
    }
}

void Winsock::onTcpBytesWritten(qint64 bytes)
{
    const qint64 remaining = m_tcp ? m_tcp->bytesToWrite() : 0;
    emit SendProgress(bytes, remaining);
    if (remaining == 0)
        emit SendComplete();
}

bool Winsock::Bind(quint16 localPort, const QString &localIP)
{
    if (m_protocol != sckUDPProtocol || m_state != sckClosed) {
        m_lastError = QStringLiteral("Invalid operation at current state");
        return false;
    }
    m_udp = new QUdpSocket(this);
    const QHostAddress address = localIP.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(localIP);
    if (!m_udp->bind(address, localPort)) {
        m_lastError = m_udp->errorString();
        m_udp->deleteLater();
        m_udp = nullptr;
        return false;
    }
    connect(m_udp, &QUdpSocket::readyRead, this, &Winsock::onUdpReadyRead);
    m_state = sckOpen;
    return true;
}

void Winsock::onUdpReadyRead()
{
    while (m_udp && m_udp->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_udp->receiveDatagram();
        if (!d.isValid())
            break;
        Datagram datagram;
        datagram.data = d.data();
        bool ok = false;
        const quint32 v4 = d.senderAddress().toIPv4Address(&ok);
        datagram.senderAddress = ok ? QHostAddress(v4).toString() : d.senderAddress().toString();
        datagram.senderPort = quint16(d.senderPort());
        m_datagrams.append(datagram);
        emit DataArrival(datagram.data.size());
    }
}

void Winsock::Close()
{
    dropSockets();
    m_state = sckClosed;
}

bool Winsock::SendData(const QByteArray &bytes)
{
    if (m_protocol == sckUDPProtocol) {
        if (!m_udp && !Bind())
            return false;
        const QString ip = FirstHostIPv4(m_remoteHost);
        if (ip.isEmpty() || m_remotePort == 0) {
            m_lastError = QStringLiteral("Host not found");
            return false;
        }
        m_remoteHostIP = ip;
        return m_udp->writeDatagram(bytes, QHostAddress(ip), m_remotePort) == bytes.size();
    }
    if (!m_tcp || m_state != sckConnected) {
        m_lastError = QStringLiteral("Wrong protocol or connection state for the requested transaction or request");
        return false;
    }
    if (bytes.isEmpty())
        return true;
    return m_tcp->write(bytes) == bytes.size();
}

QByteArray Winsock::GetData()
{
    if (m_protocol == sckUDPProtocol)
        return GetDatagram().data;
    return m_tcp ? m_tcp->readAll() : QByteArray();
}

Winsock::Datagram Winsock::GetDatagram()
{
    if (m_datagrams.isEmpty())
        return {};
    Datagram d = m_datagrams.takeFirst();
    m_remoteHostIP = d.senderAddress;
    return d;
}

qint64 Winsock::BytesReceived() const
{
    if (m_protocol == sckUDPProtocol)
        return m_datagrams.isEmpty() ? 0 : m_datagrams.first().data.size();
    return m_tcp ? m_tcp->bytesAvailable() : 0;
}

qint64 Winsock::BytesToSend() const
{
    return m_tcp ? m_tcp->bytesToWrite() : 0;
}

bool Winsock::StartTls(const QString &peerName)
{
    if (!m_tcp || m_state != sckConnected || m_tcp->isEncrypted())
        return false;
    m_tcp->setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_tcp->setPeerVerifyName(peerName);
    m_tcp->startClientEncryption();
    return true;
}
