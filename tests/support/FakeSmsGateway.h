#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QTcpServer>

// An SMS gateway on 127.0.0.1 at a port the system picks, speaking enough HTTP/1.1 for the SMS
// library: it answers the command blocks posted to its root (logon, send, reply check, receipt,
// password change, failure report) and GET requests for files under "/data/". Every request is
// recorded byte for byte. A test scripts answers per command: any payload, any HTTP status, an
// answer without the <BODY> markers, a dropped connection or no answer at all.
class FakeSmsGateway : public QTcpServer
{
    Q_OBJECT

public:
    enum class Behaviour { Answer, Close, Stall };

    struct Answer
    {
        QByteArray payload;            // put between <BODY> and </BODY> unless `raw`
        int status = 200;
        bool raw = false;
        Behaviour behaviour = Behaviour::Answer;
    };

    struct Request
    {
        QByteArray raw;                // every byte of the request
        QByteArray method;
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QString command;               // LOGON, SEND, CHECKREPLY, CONFIRM_RECEIVED, PASSWORD, REPORT, GET
        QByteArray block;              // the body after the three envelope lines
    };

    FakeSmsGateway();
    ~FakeSmsGateway() override;

    bool listen();
    quint16 port() const { return serverPort(); }
    // "127.0.0.1:<port>", the form an endpoint setting names it by.
    QString host() const;

    // Answers given in turn for a command; when a command's list is empty its standing answer
    // (`standing`, default "100 OK") is used. GET requests are answered from `files` by path
    // without the query ("/data/testonly.txt"); a missing file gets a 404 with an empty body.
    QHash<QString, QList<Answer>> script;
    QHash<QString, Answer> standing;
    QHash<QByteArray, Answer> files;

    void queue(const QString &command, const QByteArray &payload, int status = 200);
    void queue(const QString &command, Behaviour behaviour);

    // HTTPS with the test certificate of tests/support/tls, which nobody trusts unless told to.
    bool secure = false;

    QList<Request> requests;
    // The requests of one command, in order.
    QList<Request> requestsOf(const QString &command) const;
    int tlsAttempts = 0;           // connections that began with a TLS handshake

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void onConnection();
    void onData(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Answer &answer);
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
