#include "support/FakeTimeServer.h"

#include <QTcpSocket>

FakeTimeServer::FakeTimeServer()
{
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *peer = nextPendingConnection()) {
            ++m_connections;
            peer->write(answer);
            peer->disconnectFromHost();
            connect(peer, &QTcpSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
}
