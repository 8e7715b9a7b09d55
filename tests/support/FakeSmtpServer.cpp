#include "FakeSmtpServer.h"

#include <QFile>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

struct FakeSmtpServer::Session
{
    QSslSocket *socket = nullptr;
    int number = 0;
    QByteArray buffer;
    bool inData = false;
    int authStage = 0; // 1: the user name comes next, 2: the password
};

namespace {

QByteArray readFixture(const char *name)
{
    QFile f(QStringLiteral(QM_SOURCE_DIR "/tests/support/tls/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

FakeSmtpServer::FakeSmtpServer(Protocol protocol)
    : m_protocol(protocol)
    , m_certificate(testCertificate())
    , m_key(testKey())
{
    if (protocol == Protocol::Smtp) {
        greeting = "220 mail.fake.test ESMTP ready\r\n";
        ehloReply = "250-mail.fake.test greets you\r\n250-SIZE 10240000\r\n250-AUTH LOGIN PLAIN\r\n250 8BITMIME\r\n";
    } else {
        greeting = "+OK POP3 server ready\r\n";
    }
}

FakeSmtpServer::~FakeSmtpServer()
{
    for (Session *s : std::as_const(m_sessions)) {
        s->socket->disconnect(this);
        s->socket->abort();
        delete s;
    }
}

bool FakeSmtpServer::listen()
{
    return QTcpServer::listen(QHostAddress(QHostAddress::LocalHost), 0);
}

void FakeSmtpServer::setCertificate(const QSslCertificate &certificate, const QSslKey &key)
{
    m_certificate = certificate;
    m_key = key;
}

QSslCertificate FakeSmtpServer::testCertificate()
{
    return QSslCertificate(readFixture("test-smtp-cert.pem"), QSsl::Pem);
}

QSslKey FakeSmtpServer::testKey()
{
    return QSslKey(readFixture("test-smtp-key.pem"), QSsl::Rsa, QSsl::Pem);
}

QStringList FakeSmtpServer::commandLines() const
{
    QStringList lines;
    for (const Command &c : commands)
        lines.append(c.line);
    return lines;
}

void FakeSmtpServer::incomingConnection(qintptr descriptor)
{
    auto *session = new Session;
    session->socket = new QSslSocket(this);
    session->socket->setSocketDescriptor(descriptor);
    session->number = ++connections;
    m_sessions.append(session);
    connect(session->socket, &QSslSocket::readyRead, this, [this, session] { onReadyRead(session); });
    if (implicitTls) {
        connect(session->socket, &QSslSocket::encrypted, this, [this, session] {
            if (!silent.contains(QStringLiteral("GREETING")))
                write(session, greeting);
        });
        startTls(session);
        return;
    }
    if (!silent.contains(QStringLiteral("GREETING")))
        write(session, greeting);
}

void FakeSmtpServer::startTls(Session *session)
{
    session->socket->setLocalCertificate(m_certificate);
    session->socket->setPrivateKey(m_key);
    session->socket->startServerEncryption();
}

void FakeSmtpServer::write(Session *session, const QByteArray &bytes)
{
    if (!splitReplies || bytes.size() < 2) {
        session->socket->write(bytes);
        return;
    }
    const qsizetype half = bytes.size() / 2;
    session->socket->write(bytes.left(half));
    session->socket->flush();
    QPointer<QSslSocket> socket = session->socket;
    const QByteArray rest = bytes.mid(half);
    QTimer::singleShot(30, this, [socket, rest] {
        if (socket)
            socket->write(rest);
    });
}

void FakeSmtpServer::reply(Session *session, const QString &verb, const QByteArray &standard)
{
    if (silent.contains(verb))
        return;
    write(session, replies.value(verb, standard));
}

void FakeSmtpServer::onReadyRead(Session *session)
{
    const QByteArray data = session->socket->readAll();
    received += data;
    session->buffer += data;
    for (;;) {
        if (session->inData) {
            const qsizetype end = session->buffer.indexOf("\r\n.\r\n");
            if (end < 0)
                return;
            messages.append(session->buffer.left(end + 2));
            session->buffer.remove(0, end + 5);
            session->inData = false;
            commands.append({QStringLiteral("."), session->socket->isEncrypted(), session->number});
            reply(session, QStringLiteral("END"), "250 2.0.0 Ok: queued\r\n");
            continue;
        }
        const qsizetype lf = session->buffer.indexOf("\r\n");
        if (lf < 0)
            return;
        const QByteArray line = session->buffer.left(lf);
        session->buffer.remove(0, lf + 2);
        handleLine(session, line);
    }
}

void FakeSmtpServer::handleLine(Session *session, const QByteArray &line)
{
    const QString text = QString::fromLatin1(line);
    commands.append({text, session->socket->isEncrypted(), session->number});

    if (session->authStage == 1) {
        authUsername = QString::fromLatin1(QByteArray::fromBase64(line));
        session->authStage = 2;
        reply(session, QStringLiteral("USERNAME"), "334 UGFzc3dvcmQ6\r\n");
        return;
    }
    if (session->authStage == 2) {
        authPassword = QString::fromLatin1(QByteArray::fromBase64(line));
        session->authStage = 0;
        reply(session, QStringLiteral("PASSWORD"), "235 2.7.0 Authentication successful\r\n");
        return;
    }

    const QString verb = text.section(QLatin1Char(' '), 0, 0).toUpper();
    const bool encrypted = session->socket->isEncrypted();
    if (m_protocol == Protocol::Pop3) {
        if (verb == QLatin1String("CAPA")) {
            reply(session, verb,
                  QByteArray("+OK Capability list follows\r\nUSER\r\n") + (offerStls && !encrypted ? "STLS\r\n" : "")
                      + "UIDL\r\n.\r\n");
        } else if (verb == QLatin1String("STLS") && offerStls && !encrypted) {
            if (silent.contains(verb))
                return;
            session->socket->write(replies.value(verb, "+OK Begin TLS negotiation\r\n"));
            session->socket->flush();
            startTls(session);
        } else if (verb == QLatin1String("USER") || verb == QLatin1String("PASS")) {
            reply(session, verb, "+OK\r\n");
        } else if (verb == QLatin1String("QUIT")) {
            reply(session, verb, "+OK bye\r\n");
            session->socket->disconnectFromHost();
        } else {
            reply(session, verb, "-ERR unknown command\r\n");
        }
        return;
    }

    const bool needsTls = strict && !encrypted
                          && (verb == QLatin1String("AUTH") || verb == QLatin1String("MAIL")
                              || verb == QLatin1String("RCPT") || verb == QLatin1String("DATA"));
    if (needsTls) {
        reply(session, verb, "530 5.7.0 Must issue a STARTTLS command first\r\n");
        return;
    }

    if (verb == QLatin1String("EHLO")) {
        QByteArray answer = ehloReply;
        if (strict && !encrypted)
            answer = "250-mail.fake.test greets you\r\n250-STARTTLS\r\n250 8BITMIME\r\n";
        else if (offerStartTls && !encrypted)
            answer.replace("250-AUTH", "250-STARTTLS\r\n250-AUTH");
        reply(session, verb, answer);
    } else if (verb == QLatin1String("HELO")) {
        reply(session, verb, "250 mail.fake.test\r\n");
    } else if (verb == QLatin1String("STARTTLS")) {
        if (silent.contains(verb))
            return;
        const QByteArray answer = replies.value(verb, "220 2.0.0 Ready to start TLS\r\n");
        session->socket->write(answer);
        session->socket->flush();
        if (answer.startsWith("220"))
            startTls(session); // any other answer leaves the connection as it was
    } else if (verb == QLatin1String("AUTH")) {
        if (strict && text.section(QLatin1Char(' '), 1, 1) != QLatin1String("LOGIN")) {
            write(session, "504 5.5.4 Unrecognized authentication type\r\n");
            return;
        }
        if (!silent.contains(verb) && replies.value(verb, "334").startsWith("334"))
            session->authStage = 1;
        reply(session, verb, strict ? "334 " + QByteArray("User Name").toBase64() + "\r\n" : "334 VXNlcm5hbWU6\r\n");
    } else if (verb == QLatin1String("MAIL")) {
        reply(session, verb, "250 2.1.0 Ok\r\n");
    } else if (verb == QLatin1String("RCPT")) {
        reply(session, verb, "250 2.1.5 Ok\r\n");
    } else if (verb == QLatin1String("DATA")) {
        const QByteArray answer = replies.value(verb, "354 End data with <CR><LF>.<CR><LF>\r\n");
        if (answer.startsWith("354"))
            session->inData = true;
        reply(session, verb, "354 End data with <CR><LF>.<CR><LF>\r\n");
    } else if (verb == QLatin1String("QUIT")) {
        reply(session, verb, "221 2.0.0 Bye\r\n");
        session->socket->disconnectFromHost();
    } else {
        reply(session, verb, "502 5.5.2 Command not recognized\r\n");
    }
}
