#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>

class QSslSocket;

// A mail server on 127.0.0.1 at a port the system picks: SMTP (with AUTH LOGIN, STARTTLS and the
// DATA phase) or POP3 (CAPA, STLS, USER, PASS, QUIT, or TLS from the first byte). It answers with
// standard replies that a test can replace or withhold per command, and records every byte and
// every command it receives.
class FakeSmtpServer : public QTcpServer
{
    Q_OBJECT

public:
    enum class Protocol { Smtp, Pop3 };

    struct Command
    {
        QString line;      // without its line break
        bool encrypted;    // received over TLS
        int connection;    // 1 for the first connection
    };

    explicit FakeSmtpServer(Protocol protocol = Protocol::Smtp);
    ~FakeSmtpServer() override;

    bool listen();
    quint16 port() const { return serverPort(); }

    // The greeting, the answer to EHLO (STARTTLS is added while `offerStartTls`).
    QByteArray greeting;
    QByteArray ehloReply;
    bool offerStartTls = false;
    // SMTP as a strict standards-conforming server runs it: STARTTLS offered and required before
    // AUTH, MAIL, RCPT and DATA (530), AUTH offered only over TLS, mechanism names taken exactly
    // as registered (504 for "AUTH Login"), and the user name asked for as "User Name".
    bool strict = false;
    // POP3: STLS among the capabilities (until the connection is encrypted), and TLS from the
    // first byte (the greeting comes after the handshake).
    bool offerStls = false;
    bool implicitTls = false;
    // Replies by command word: "HELO", "EHLO", "MAIL", "RCPT", "DATA", "QUIT", "AUTH",
    // "STARTTLS" (only a "220" answer starts TLS), "CAPA", "STLS", "USER", "PASS", plus "USERNAME" and "PASSWORD" (the answers to the two AUTH
    // LOGIN lines) and "END" (the answer to the "." that ends a message).
    QHash<QString, QByteArray> replies;
    // Command words that get no answer at all ("GREETING" withholds the greeting).
    QSet<QString> silent;
    // Each reply goes out in two packets, the second a little later.
    bool splitReplies = false;

    // The certificate and key for STARTTLS: the test certificate of tests/support/tls unless set.
    void setCertificate(const QSslCertificate &certificate, const QSslKey &key);
    static QSslCertificate testCertificate();
    static QSslKey testKey();

    // What arrived.
    QByteArray received;          // every byte, decrypted after STARTTLS
    QList<Command> commands;      // command lines (not the message text)
    QList<QByteArray> messages;   // each message as sent after the go-ahead, up to the ending "."
    int connections = 0;
    QString authUsername;         // the decoded AUTH LOGIN answers
    QString authPassword;

    QStringList commandLines() const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Session;
    void onReadyRead(Session *session);
    void handleLine(Session *session, const QByteArray &line);
    void reply(Session *session, const QString &verb, const QByteArray &standard);
    void write(Session *session, const QByteArray &bytes);
    void startTls(Session *session);

    Protocol m_protocol;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QList<Session *> m_sessions;
};
