#pragma once

#include <QByteArray>
#include <QTcpServer>

// A TIME or DAYTIME server on 127.0.0.1 at a port the system picks: every connection gets the
// answer the test set, and the server closes it.
class FakeTimeServer : public QTcpServer
{
    Q_OBJECT

public:
    FakeTimeServer();
    bool listen() { return QTcpServer::listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return serverPort(); }

    QByteArray answer;
    int connections() const { return m_connections; }

private:
    int m_connections = 0;
};
