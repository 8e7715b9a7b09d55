#pragma once

#include "support/ServerThread.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>

#include <functional>

class QSslSocket;

// A mail server on 127.0.0.1 at a port the system picks: SMTP (with AUTH LOGIN, STARTTLS and the
// DATA phase) or POP3 (CAPA, STLS, USER, PASS, QUIT, or TLS from the first byte). It answers with
// standard replies that a test can replace or withhold per command, and records every byte and
// every command it receives. It runs on a thread of its own, so it answers while the test's thread
// waits in a send; its settings and records may be used from the test's thread at any time.
class FakeSmtpServer
{
public:
    enum class Protocol { Smtp, Pop3 };

    struct Command
    {
        QString line;      // without its line break
        bool encrypted;    // received over TLS
        int connection;    // 1 for the first connection
    };

    explicit FakeSmtpServer(Protocol protocol = Protocol::Smtp);
    ~FakeSmtpServer();
    FakeSmtpServer(const FakeSmtpServer &) = delete;
    FakeSmtpServer &operator=(const FakeSmtpServer &) = delete;

    bool listen();
    quint16 port() const { return m_port; }
    // Stops listening; the port refuses connections from then on.
    void close();

    // The answer to EHLO (STARTTLS is added while `setOfferStartTls`).
    QByteArray ehloReply() const;
    void setEhloReply(const QByteArray &reply);
    void setOfferStartTls(bool on);
    // SMTP as a strict standards-conforming server runs it: STARTTLS offered and required before
    // AUTH, MAIL, RCPT and DATA (530), AUTH offered only over TLS, mechanism names taken exactly
    // as registered (504 for "AUTH Login"), and the user name asked for as "User Name".
    void setStrict(bool on);
    // POP3: STLS among the capabilities (until the connection is encrypted), and TLS from the
    // first byte (the greeting comes after the handshake).
    void setOfferStls(bool on);
    void setImplicitTls(bool on);
    // Replies by command word: "HELO", "EHLO", "MAIL", "RCPT", "DATA", "QUIT", "AUTH",
    // "STARTTLS" (only a "220" answer starts TLS), "CAPA", "STLS", "USER", "PASS", plus
    // "USERNAME" and "PASSWORD" (the answers to the two AUTH LOGIN lines) and "END" (the answer
    // to the "." that ends a message).
    void setReply(const QString &verb, const QByteArray &reply);
    void removeReply(const QString &verb);
    // A command word that gets no answer at all ("GREETING" withholds the greeting).
    void setSilent(const QString &verb);
    // A command word answered by the server closing the connection: "GREETING" closes before the
    // greeting, "MESSAGE" as soon as message text arrives after the go-ahead. With `reset` the
    // connection is dropped at once, unread bytes and all, so the client sees a reset.
    void setCloseOn(const QString &verb, bool reset = false);
    // A command word answered by a line that never ends, its bytes sent as fast as the client
    // takes them, until the client goes or 64 MB went; how many bytes went out.
    void setEndlessReply(const QString &verb);
    qint64 endlessBytesSent() const;
    // Each reply goes out in two packets, the second a little later.
    void setSplitReplies(bool on);
    // Runs on the server's thread just before it answers a command word of setReply (STARTTLS
    // and STLS aside), while the client waits for that answer. The server is locked meanwhile:
    // the hook may not call it.
    void setBeforeReply(std::function<void(const QString &verb)> hook);

    // The certificate and key for STARTTLS: the test certificate of tests/support/tls unless set.
    void setCertificate(const QSslCertificate &certificate, const QSslKey &key);
    static QSslCertificate testCertificate();
    static QSslKey testKey();

    // What arrived.
    QByteArray received() const;        // every byte, decrypted after STARTTLS
    QList<Command> commands() const;    // command lines (not the message text)
    QStringList commandLines() const;
    QList<QByteArray> messages() const; // each message as sent after the go-ahead, up to the ending "."
    int connections() const;
    QString authUsername() const;       // the decoded AUTH LOGIN answers
    QString authPassword() const;
    void clearCommands();
    void clearMessages();

private:
    class Listener;
    struct Session;

    // On the server's thread, with m_mutex held.
    void incomingConnection(qintptr descriptor);
    void onReadyRead(Session *session);
    void handleLine(Session *session, const QByteArray &line);
    void reply(Session *session, const QString &verb, const QByteArray &standard);
    void write(Session *session, const QByteArray &bytes);
    void startTls(Session *session);
    bool closeOn(Session *session, const QString &verb);
    void sendEndlessLine(Session *session);

    const Protocol m_protocol;
    mutable QMutex m_mutex;

    // Settings.
    QByteArray m_greeting;
    QByteArray m_ehloReply;
    bool m_offerStartTls = false;
    bool m_strict = false;
    bool m_offerStls = false;
    bool m_implicitTls = false;
    QHash<QString, QByteArray> m_replies;
    QSet<QString> m_silent;
    QHash<QString, bool> m_closeOn; // verb -> reset
    QSet<QString> m_endless;
    bool m_splitReplies = false;
    std::function<void(const QString &verb)> m_beforeReply;
    QSslCertificate m_certificate;
    QSslKey m_key;

    // Records.
    QByteArray m_received;
    QList<Command> m_commands;
    QList<QByteArray> m_messages;
    int m_connections = 0;
    qint64 m_endlessBytesSent = 0;
    QString m_authUsername;
    QString m_authPassword;

    quint16 m_port = 0;
    QList<Session *> m_sessions;
    ServerThread m_thread;
    Listener *m_listener = nullptr;
};
