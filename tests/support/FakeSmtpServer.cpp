#include "FakeSmtpServer.h"

#include <QFile>
#include <QMutexLocker>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

struct FakeSmtpServer::Session
{
    QSslSocket *socket = nullptr;
    int number = 0;
    QByteArray buffer;
    bool inData = false;
    bool closed = false; // by the server, on a command word of setCloseOn
    int authStage = 0; // 1: the user name comes next, 2: the password
};

// The listening socket, on the server's thread; it hands each connection to the server.
class FakeSmtpServer::Listener : public QTcpServer
{
public:
    explicit Listener(FakeSmtpServer *server) : m_server(server) {}

protected:
    void incomingConnection(qintptr descriptor) override
    {
        QMutexLocker lock(&m_server->m_mutex);
        m_server->incomingConnection(descriptor);
    }

private:
    FakeSmtpServer *m_server;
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
    , m_thread(protocol == Protocol::Smtp ? QStringLiteral("fake SMTP") : QStringLiteral("fake POP3"))
{
    if (protocol == Protocol::Smtp) {
        m_greeting = "220 mail.fake.test ESMTP ready\r\n";
        m_ehloReply = "250-mail.fake.test greets you\r\n250-SIZE 10240000\r\n250-AUTH LOGIN PLAIN\r\n250 8BITMIME\r\n";
    } else {
        m_greeting = "+OK POP3 server ready\r\n";
    }
    m_thread.run([this] { m_listener = new Listener(this); });
}

FakeSmtpServer::~FakeSmtpServer()
{
    m_thread.run([this] {
        for (Session *s : std::as_const(m_sessions)) {
            s->socket->disconnect();
            s->socket->abort();
            delete s->socket;
            delete s;
        }
        m_sessions.clear();
        delete m_listener;
        m_listener = nullptr;
    });
}

bool FakeSmtpServer::listen()
{
    bool ok = false;
    m_thread.run([&] {
        ok = m_listener->listen(QHostAddress(QHostAddress::LocalHost), 0);
        m_port = m_listener->serverPort();
    });
    return ok;
}

void FakeSmtpServer::close()
{
    m_thread.run([this] { m_listener->close(); });
}

QByteArray FakeSmtpServer::ehloReply() const
{
    QMutexLocker lock(&m_mutex);
    return m_ehloReply;
}

void FakeSmtpServer::setEhloReply(const QByteArray &reply)
{
    QMutexLocker lock(&m_mutex);
    m_ehloReply = reply;
}

void FakeSmtpServer::setOfferStartTls(bool on)
{
    QMutexLocker lock(&m_mutex);
    m_offerStartTls = on;
}

void FakeSmtpServer::setStrict(bool on)
{
    QMutexLocker lock(&m_mutex);
    m_strict = on;
}

void FakeSmtpServer::setOfferStls(bool on)
{
    QMutexLocker lock(&m_mutex);
    m_offerStls = on;
}

void FakeSmtpServer::setImplicitTls(bool on)
{
    QMutexLocker lock(&m_mutex);
    m_implicitTls = on;
}

void FakeSmtpServer::setReply(const QString &verb, const QByteArray &reply)
{
    QMutexLocker lock(&m_mutex);
    m_replies.insert(verb, reply);
}

void FakeSmtpServer::removeReply(const QString &verb)
{
    QMutexLocker lock(&m_mutex);
    m_replies.remove(verb);
}

void FakeSmtpServer::setSilent(const QString &verb)
{
    QMutexLocker lock(&m_mutex);
    m_silent.insert(verb);
}

void FakeSmtpServer::setCloseOn(const QString &verb, bool reset)
{
    QMutexLocker lock(&m_mutex);
    m_closeOn.insert(verb, reset);
}

void FakeSmtpServer::setEndlessReply(const QString &verb)
{
    QMutexLocker lock(&m_mutex);
    m_endless.insert(verb);
}

qint64 FakeSmtpServer::endlessBytesSent() const
{
    QMutexLocker lock(&m_mutex);
    return m_endlessBytesSent;
}

void FakeSmtpServer::setSplitReplies(bool on)
{
    QMutexLocker lock(&m_mutex);
    m_splitReplies = on;
}

void FakeSmtpServer::setCertificate(const QSslCertificate &certificate, const QSslKey &key)
{
    QMutexLocker lock(&m_mutex);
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

QByteArray FakeSmtpServer::received() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

QList<FakeSmtpServer::Command> FakeSmtpServer::commands() const
{
    QMutexLocker lock(&m_mutex);
    return m_commands;
}

QStringList FakeSmtpServer::commandLines() const
{
    QStringList lines;
    for (const Command &c : commands())
        lines.append(c.line);
    return lines;
}

QList<QByteArray> FakeSmtpServer::messages() const
{
    QMutexLocker lock(&m_mutex);
    return m_messages;
}

int FakeSmtpServer::connections() const
{
    QMutexLocker lock(&m_mutex);
    return m_connections;
}

QString FakeSmtpServer::authUsername() const
{
    QMutexLocker lock(&m_mutex);
    return m_authUsername;
}

QString FakeSmtpServer::authPassword() const
{
    QMutexLocker lock(&m_mutex);
    return m_authPassword;
}

void FakeSmtpServer::clearCommands()
{
    QMutexLocker lock(&m_mutex);
    m_commands.clear();
}

void FakeSmtpServer::clearMessages()
{
    QMutexLocker lock(&m_mutex);
    m_messages.clear();
}

void FakeSmtpServer::incomingConnection(qintptr descriptor)
{
    auto *session = new Session;
    session->socket = new QSslSocket(m_listener);
    session->socket->setSocketDescriptor(descriptor);
    session->number = ++m_connections;
    m_sessions.append(session);
    QObject::connect(session->socket, &QSslSocket::readyRead, m_listener, [this, session] {
        QMutexLocker lock(&m_mutex);
        onReadyRead(session);
    });
    if (m_implicitTls) {
        QObject::connect(session->socket, &QSslSocket::encrypted, m_listener, [this, session] {
            QMutexLocker lock(&m_mutex);
            if (!closeOn(session, QStringLiteral("GREETING")) && !m_silent.contains(QStringLiteral("GREETING")))
                write(session, m_greeting);
        });
        startTls(session);
        return;
    }
    if (!closeOn(session, QStringLiteral("GREETING")) && !m_silent.contains(QStringLiteral("GREETING")))
        write(session, m_greeting);
}

// Closes the connection where `verb` asks for it; true when it did. The socket is closed from the
// event loop, with the server unlocked: a TLS socket may emit readyRead while it closes.
bool FakeSmtpServer::closeOn(Session *session, const QString &verb)
{
    if (!m_closeOn.contains(verb))
        return false;
    session->closed = true;
    const bool reset = m_closeOn.value(verb);
    QPointer<QSslSocket> socket = session->socket;
    QTimer::singleShot(0, m_listener, [socket, reset] {
        if (!socket)
            return;
        if (reset)
            socket->abort();
        else
            socket->disconnectFromHost();
    });
    return true;
}

// One more piece of the line that never ends, once the last has gone out.
void FakeSmtpServer::sendEndlessLine(Session *session)
{
    constexpr qint64 piece = 64 * 1024;
    constexpr qint64 most = qint64(64) * 1024 * 1024;
    QSslSocket *socket = session->socket;
    if (socket->state() != QAbstractSocket::ConnectedState || m_endlessBytesSent + socket->bytesToWrite() >= most
        || socket->bytesToWrite() > 0)
        return;
    socket->write(QByteArray(piece, 'x'));
}

void FakeSmtpServer::startTls(Session *session)
{
    session->socket->setLocalCertificate(m_certificate);
    session->socket->setPrivateKey(m_key);
    session->socket->startServerEncryption();
}

void FakeSmtpServer::write(Session *session, const QByteArray &bytes)
{
    if (session->closed)
        return;
    if (!m_splitReplies || bytes.size() < 2) {
        session->socket->write(bytes);
        return;
    }
    const qsizetype half = bytes.size() / 2;
    session->socket->write(bytes.left(half));
    session->socket->flush();
    QPointer<QSslSocket> socket = session->socket;
    const QByteArray rest = bytes.mid(half);
    QTimer::singleShot(30, m_listener, [socket, rest] {
        if (socket)
            socket->write(rest);
    });
}

void FakeSmtpServer::setBeforeReply(std::function<void(const QString &verb)> hook)
{
    QMutexLocker lock(&m_mutex);
    m_beforeReply = std::move(hook);
}

void FakeSmtpServer::reply(Session *session, const QString &verb, const QByteArray &standard)
{
    if (m_beforeReply)
        m_beforeReply(verb);
    if (m_silent.contains(verb) || closeOn(session, verb))
        return;
    if (m_endless.contains(verb)) {
        QObject::connect(session->socket, &QSslSocket::bytesWritten, m_listener, [this, session](qint64 bytes) {
            QMutexLocker lock(&m_mutex);
            m_endlessBytesSent += bytes;
            sendEndlessLine(session);
        });
        write(session, m_replies.value(verb, standard).left(4)); // the code, then the line goes on
        return;
    }
    write(session, m_replies.value(verb, standard));
}

void FakeSmtpServer::onReadyRead(Session *session)
{
    const QByteArray data = session->socket->readAll();
    m_received += data;
    session->buffer += data;
    for (;;) {
        if (session->closed)
            return;
        if (session->inData && !session->buffer.isEmpty() && closeOn(session, QStringLiteral("MESSAGE")))
            return;
        if (session->inData) {
            const qsizetype end = session->buffer.indexOf("\r\n.\r\n");
            if (end < 0)
                return;
            m_messages.append(session->buffer.left(end + 2));
            session->buffer.remove(0, end + 5);
            session->inData = false;
            m_commands.append({QStringLiteral("."), session->socket->isEncrypted(), session->number});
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
    m_commands.append({text, session->socket->isEncrypted(), session->number});

    if (session->authStage == 1) {
        m_authUsername = QString::fromLatin1(QByteArray::fromBase64(line));
        session->authStage = 2;
        reply(session, QStringLiteral("USERNAME"), "334 UGFzc3dvcmQ6\r\n");
        return;
    }
    if (session->authStage == 2) {
        m_authPassword = QString::fromLatin1(QByteArray::fromBase64(line));
        session->authStage = 0;
        reply(session, QStringLiteral("PASSWORD"), "235 2.7.0 Authentication successful\r\n");
        return;
    }

    const QString verb = text.section(QLatin1Char(' '), 0, 0).toUpper();
    const bool encrypted = session->socket->isEncrypted();
    if (m_protocol == Protocol::Pop3) {
        if (verb == QLatin1String("CAPA")) {
            reply(session, verb,
                  QByteArray("+OK Capability list follows\r\nUSER\r\n") + (m_offerStls && !encrypted ? "STLS\r\n" : "")
                      + "UIDL\r\n.\r\n");
        } else if (verb == QLatin1String("STLS") && m_offerStls && !encrypted) {
            if (m_silent.contains(verb))
                return;
            session->socket->write(m_replies.value(verb, "+OK Begin TLS negotiation\r\n"));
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

    const bool needsTls = m_strict && !encrypted
                          && (verb == QLatin1String("AUTH") || verb == QLatin1String("MAIL")
                              || verb == QLatin1String("RCPT") || verb == QLatin1String("DATA"));
    if (needsTls) {
        reply(session, verb, "530 5.7.0 Must issue a STARTTLS command first\r\n");
        return;
    }

    if (verb == QLatin1String("EHLO")) {
        QByteArray answer = m_ehloReply;
        if (m_strict && !encrypted)
            answer = "250-mail.fake.test greets you\r\n250-STARTTLS\r\n250 8BITMIME\r\n";
        else if (m_offerStartTls && !encrypted)
            answer.replace("250-AUTH", "250-STARTTLS\r\n250-AUTH");
        reply(session, verb, answer);
    } else if (verb == QLatin1String("HELO")) {
        reply(session, verb, "250 mail.fake.test\r\n");
    } else if (verb == QLatin1String("STARTTLS")) {
        if (m_silent.contains(verb) || closeOn(session, verb))
            return;
        const QByteArray answer = m_replies.value(verb, "220 2.0.0 Ready to start TLS\r\n");
        session->socket->write(answer);
        session->socket->flush();
        if (answer.startsWith("220"))
            startTls(session); // any other answer leaves the connection as it was
    } else if (verb == QLatin1String("AUTH")) {
        if (m_strict && text.section(QLatin1Char(' '), 1, 1) != QLatin1String("LOGIN")) {
            write(session, "504 5.5.4 Unrecognized authentication type\r\n");
            return;
        }
        if (!m_silent.contains(verb) && m_replies.value(verb, "334").startsWith("334"))
            session->authStage = 1;
        reply(session, verb, m_strict ? "334 " + QByteArray("User Name").toBase64() + "\r\n" : "334 VXNlcm5hbWU6\r\n");
    } else if (verb == QLatin1String("MAIL")) {
        reply(session, verb, "250 2.1.0 Ok\r\n");
    } else if (verb == QLatin1String("RCPT")) {
        reply(session, verb, "250 2.1.5 Ok\r\n");
    } else if (verb == QLatin1String("DATA")) {
        const QByteArray answer = m_replies.value(verb, "354 End data with <CR><LF>.<CR><LF>\r\n");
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
