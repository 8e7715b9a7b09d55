#include "support/FakeSmsGateway.h"

#include "support/FakeSmtpServer.h"

#include <QHostAddress>
#include <QSslSocket>
#include <QTcpSocket>

namespace {

QString Classify(const QByteArray &block)
{
    const QList<QByteArray> lines = block.split('\n');
    const QByteArray first = lines.value(0).trimmed();
    if (first == "CHECKREPLY2.0")
        return QStringLiteral("CHECKREPLY");
    if (first == "CONFIRM_RECEIVED")
        return QStringLiteral("CONFIRM_RECEIVED");
    if (first == "REPORT")
        return QStringLiteral("REPORT");
    if (first.startsWith("NEWPASSWORD="))
        return QStringLiteral("PASSWORD");
    if (first.startsWith("EMAIL=") || first.startsWith("VER="))
        return QStringLiteral("LOGON");
    if (first == "MESSAGES" || first == "MESSAGES2.0")
        return QStringLiteral("SEND");
    return QStringLiteral("UNKNOWN");
}

} // namespace

FakeSmsGateway::FakeSmsGateway()
{
    connect(this, &QTcpServer::newConnection, this, &FakeSmsGateway::onConnection);
}

FakeSmsGateway::~FakeSmsGateway() = default;

bool FakeSmsGateway::listen()
{
    return QTcpServer::listen(QHostAddress::LocalHost, 0);
}

QString FakeSmsGateway::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void FakeSmsGateway::queue(const QString &command, const QByteArray &payload, int status)
{
    Answer a;
    a.payload = payload;
    a.status = status;
    script[command].append(a);
}

void FakeSmsGateway::queue(const QString &command, Behaviour behaviour)
{
    Answer a;
    a.behaviour = behaviour;
    script[command].append(a);
}

QList<FakeSmsGateway::Request> FakeSmsGateway::requestsOf(const QString &command) const
{
    QList<Request> out;
    for (const Request &r : requests) {
        if (r.command == command)
            out.append(r);
    }
    return out;
}

void FakeSmsGateway::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    if (secure) {
        socket->setLocalCertificate(FakeSmtpServer::testCertificate());
        socket->setPrivateKey(FakeSmtpServer::testKey());
        socket->startServerEncryption();
    }
    addPendingConnection(socket);
}

void FakeSmsGateway::onConnection()
{
    while (QTcpSocket *socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeSmsGateway::onData(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    const bool fresh = buffer.isEmpty();
    buffer += socket->readAll();
    if (fresh && buffer.startsWith('\x16')) {
        ++tlsAttempts;
        buffer.clear();
        socket->abort();
        return;
    }
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;

    Request r;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    r.method = start.value(0);
    r.path = start.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).endsWith('\r') ? lines.at(i).chopped(1) : lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon);
        const QByteArray value = line.mid(colon + 1).trimmed();
        r.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    if (buffer.size() < end + 4 + length)
        return;
    r.raw = buffer.left(end + 4 + length);
    r.body = buffer.mid(end + 4, length);
    buffer.clear();

    Answer answer;
    if (r.method == "POST") {
        // Envelope: source tag, user, password; the command block follows.
        qsizetype at = 0;
        for (int n = 0; n < 3 && at >= 0; ++n) {
            at = r.body.indexOf("\r\n", at);
            if (at >= 0)
                at += 2;
        }
        r.block = at >= 0 ? r.body.mid(at) : QByteArray();
        r.command = Classify(r.block);
        QList<Answer> &list = script[r.command];
        if (!list.isEmpty())
            answer = list.takeFirst();
        else if (standing.contains(r.command))
            answer = standing.value(r.command);
        else
            answer.payload = "100 OK";
    } else {
        r.command = QStringLiteral("GET");
        const QByteArray path = r.path.left(r.path.indexOf('?') < 0 ? r.path.size() : r.path.indexOf('?'));
        if (files.contains(path)) {
            answer = files.value(path);
            answer.raw = true;
        } else {
            answer.status = 404;
            answer.raw = true;
        }
    }
    requests.append(r);
    respond(socket, answer);
}

void FakeSmsGateway::respond(QTcpSocket *socket, const Answer &answer)
{
    if (answer.behaviour == Behaviour::Stall)
        return;
    if (answer.behaviour == Behaviour::Close) {
        socket->abort();
        return;
    }
    const QByteArray body = answer.raw ? answer.payload
                                       : "<HTML><BODY>" + answer.payload + "</BODY></HTML>";
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n";
    out += "Content-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size());
    out += "\r\nConnection: close\r\n\r\n" + body;
    socket->write(out);
    socket->disconnectFromHost();
}
