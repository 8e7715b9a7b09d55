#include "platform/net/EventWait.h"
#include "platform/net/IcmpEcho.h"
#include "platform/net/Winsock.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTimer>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace {

bool waitFor(const std::function<bool()> &done, int ms = 3000)
{
    return WaitUntil(done, QDeadlineTimer(ms));
}

} // namespace

TEST(Winsock, TcpConnectSendReceiveAndPeerClose)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QTcpSocket *peer = nullptr;
    QByteArray atPeer;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [&] { atPeer += peer->readAll(); });
    });

    Winsock sock;
    bool connected = false, closed = false;
    qint64 sent = 0;
    QByteArray received;
    QObject::connect(&sock, &Winsock::Connected, [&] { connected = true; });
    QObject::connect(&sock, &Winsock::Closed, [&] { closed = true; });
    QObject::connect(&sock, &Winsock::DataArrival, [&](qint64) { received += sock.GetData(); });
    QObject::connect(&sock, &Winsock::SendProgress, [&](qint64 bytes, qint64) { sent += bytes; });

    sock.setRemoteHost(QStringLiteral("127.0.0.1"));
    sock.setRemotePort(server.serverPort());
    ASSERT_TRUE(sock.Connect());
    EXPECT_FALSE(sock.Connect()) << "a second connect while busy is refused";
    ASSERT_TRUE(waitFor([&] { return connected && peer; }));
    EXPECT_EQ(sock.state(), Winsock::sckConnected);
    EXPECT_EQ(sock.RemoteHostIP(), "127.0.0.1");

    ASSERT_TRUE(sock.SendData("HELO x\r\n"));
    ASSERT_TRUE(waitFor([&] { return atPeer == "HELO x\r\n"; }));
    EXPECT_EQ(sent, 8);
    peer->write("250 ok\r\n");
    ASSERT_TRUE(waitFor([&] { return received == "250 ok\r\n"; }));

    peer->close();
    ASSERT_TRUE(waitFor([&] { return closed; }));
    EXPECT_EQ(sock.state(), Winsock::sckClosing);
    EXPECT_FALSE(sock.SendData("x"));
    sock.Close();
    EXPECT_EQ(sock.state(), Winsock::sckClosed);
}

TEST(Winsock, RefusedConnectionRaisesError)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const quint16 port = server.serverPort();
    server.close();

    Winsock sock;
    int number = 0;
    QObject::connect(&sock, &Winsock::Error, [&](int n, const QString &) { number = n; });
    ASSERT_TRUE(sock.Connect(QStringLiteral("127.0.0.1"), port));
    ASSERT_TRUE(waitFor([&] { return number != 0; }));
    EXPECT_EQ(number, Winsock::sckConnectionRefused);
    EXPECT_EQ(sock.state(), Winsock::sckError);
}

TEST(Winsock, UdpDatagramsKeepTheirSender)
{
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, 0));
    QObject::connect(&peer, &QUdpSocket::readyRead, [&] {
        while (peer.hasPendingDatagrams()) {
            const QNetworkDatagram d = peer.receiveDatagram();
            peer.writeDatagram(d.makeReply("echo:" + d.data()));
        }
    });

    Winsock sock;
    ASSERT_TRUE(sock.setProtocol(Winsock::sckUDPProtocol));
    sock.setRemoteHost(QStringLiteral("127.0.0.1"));
    sock.setRemotePort(peer.localPort());
    ASSERT_TRUE(sock.Bind());
    EXPECT_EQ(sock.state(), Winsock::sckOpen);
    EXPECT_NE(sock.LocalPort(), 0);
    ASSERT_TRUE(sock.SendData("ntp"));
    ASSERT_TRUE(waitFor([&] { return sock.BytesReceived() > 0; }));
    const Winsock::Datagram d = sock.GetDatagram();
    EXPECT_EQ(d.data, "echo:ntp");
    EXPECT_EQ(d.senderAddress, "127.0.0.1");
    EXPECT_EQ(d.senderPort, peer.localPort());
}

TEST(Winsock, WaitsLetTimersRun)
{
    bool fired = false;
    QTimer::singleShot(20, [&] { fired = true; });
    EXPECT_TRUE(waitFor([&] { return fired; }, 2000));
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(WaitUntil([] { return false; }, QDeadlineTimer(100)));
    EXPECT_GE(t.elapsed(), 95);
}

TEST(IcmpEcho, LoopbackEchoOrRefusal)
{
    const QByteArray payload("0123456789abcdef0123456789abcdef");
    const IcmpEchoReply reply = SendIcmpEcho(QStringLiteral("127.0.0.1"), payload, 255);
    if (!reply.sent) {
        EXPECT_NE(reply.status, 0) << "without the echo socket there is no reply";
        return;
    }
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.address, "127.0.0.1");
    EXPECT_EQ(reply.data, payload);
    EXPECT_FALSE(SendIcmpEcho(QStringLiteral("not an address"), payload, 255).sent);
}

TEST(Winsock, TcpListenerHandsEachConnectionToTheControlThatAcceptsIt)
{
    Winsock listener;
    ASSERT_TRUE(listener.Listen(0, QStringLiteral("127.0.0.1")));
    EXPECT_EQ(listener.state(), Winsock::sckListening);
    ASSERT_NE(listener.LocalPort(), 0);
    EXPECT_EQ(listener.BoundIP(), QStringLiteral("127.0.0.1"));

    Winsock accepted;
    bool connected = false;
    bool refuse = false;
    QObject::connect(&accepted, &Winsock::Connected, [&] { connected = true; });
    QObject::connect(&listener, &Winsock::ConnectionRequest, [&](qintptr id) {
        if (!refuse) {
            EXPECT_TRUE(accepted.Accept(id));
        }
    });

    QTcpSocket peer;
    QByteArray atPeer;
    QObject::connect(&peer, &QTcpSocket::readyRead, [&] { atPeer += peer.readAll(); });
    peer.connectToHost(QHostAddress::LocalHost, listener.LocalPort());
    ASSERT_TRUE(waitFor([&] { return connected; }));
    EXPECT_EQ(accepted.RemoteHostIP(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(accepted.RemotePort(), peer.localPort());
    ASSERT_TRUE(accepted.SendData("hello"));
    ASSERT_TRUE(waitFor([&] { return atPeer == "hello"; }));

    // A request nobody accepts is refused: the peer is disconnected.
    refuse = true;
    QTcpSocket second;
    second.connectToHost(QHostAddress::LocalHost, listener.LocalPort());
    ASSERT_TRUE(waitFor([&] { return second.state() == QAbstractSocket::UnconnectedState; }));

    listener.Close();
    EXPECT_EQ(listener.state(), Winsock::sckClosed);
    EXPECT_EQ(listener.LocalPort(), 0);
}
