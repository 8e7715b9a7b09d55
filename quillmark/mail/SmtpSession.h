#pragma once

#include "quillmark/mail/MailSettings.h"
#include "quillmark/mail/MimeMessage.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class Winsock;

// The conversation of a mail object with its servers over one TCP connection: the optional POP3
// login first, the greeting, EHLO (HELO when the server refuses it), STARTTLS where the server
// offers it, the optional AUTH LOGIN, the mail transaction and QUIT. It is a state machine driven
// by the socket's signals and one timer, made for a thread of its own: nothing in it waits or
// runs an event loop of its own; each step sends what it must and returns, and the next signal or
// the timer's end carries the dialogue on. Waits and time-outs are counted in the dialogue's
// seconds (see SetSecondLengthMs).
//
// Each operation (Connect, Send, Disconnect, Close, MXQuery) ends with exactly one Finished; in
// between, Status and Progress tell what it does. A failure is reported by Failed with its text,
// after which the session closes the connection (QUIT where still connected) and finishes; the
// caller reports the text with its other pending errors. A server that closes the connection, or
// a socket that fails, ends the dialogue at once: with the time-out text before the greeting,
// with "Socket not Open" once the dialogue has begun, and never as a success. A server's reply
// is read up to 64 KiB a line and 1 MiB in all; beyond that the connection is dropped and the
// dialogue ends, and a failure text shows at most the first 512 characters of a reply.
//
// Both servers are asked to encrypt the connection whenever they offer it (SMTP STARTTLS, POP3
// STLS; POP3 on port 995 speaks TLS from the first byte), with the certificate checked against
// the system's trusted certificates and the host name. A user name and password cross a
// connection that is not encrypted only while AllowPlainAuthentication is on, and only as the
// answers to the two prompts of our own AUTH LOGIN. Text with 8-bit characters goes out as
// 8BITMIME where the server offers it, in quoted-printable elsewhere.
class SmtpSession : public QObject
{
    Q_OBJECT

public:
    // What a send hands over: the settings as they stand (the inline files already embedded),
    // whether a file was embedded, the size estimate behind Progress and the zone of the Date header.
    struct SendJob
    {
        MailSettings settings;
        bool embedded = false;
        int sizeEstimate = 0;
        QString zoneText;
    };

    explicit SmtpSession(QObject *parent = nullptr);
    ~SmtpSession() override;

    // Keeps the connection open across sends from now on, and opens it (result: connected).
    void Connect(const MailSettings &settings);
    // Sends one message, connecting first unless the connection is open.
    void Send(const SendJob &job);
    // Stops keeping the connection open, and closes it.
    void Disconnect();
    // Closes the connection when it is not closed.
    void Close();
    // The best mail exchanger of a domain (empty: the local domain); Finished carries it.
    void MXQuery(const QString &domain);

    const Winsock *socket() const { return m_sckMail; }

    // How long one of the dialogue's seconds lasts, in milliseconds (1000; tests shorten it), and
    // the POP3 port that speaks TLS from the first byte (995). For every session.
    static void SetSecondLengthMs(int milliseconds);
    static void SetPop3TlsPort(quint16 port);

signals:
    void Status(const QString &text);
    void Progress(int percent);
    void Failed(const QString &error);
    void Succeeded();
    // The mail exchanger that stands in for an empty SMTP host.
    void HostChosen(const QString &host);
    void Finished(bool result, const QString &text);

private:
    enum class Operation { None, Connect, Send, Disconnect, Close, MXQuery };
    enum class Server { Pop3, Smtp };
    enum class Phase {
        Idle,
        Connecting,  // the socket connects (one attempt)
        Handshake,   // TLS on the open connection
        PopReply,    // a POP3 answer
        Greeting,    // the SMTP server's greeting
        Ehlo,
        Helo,
        StartTls,
        LoginOffer,  // an AUTH LOGIN offer still to come
        Login,       // AUTH LOGIN under way
        MailFrom,
        RcptTo,
        Data,
        Body,        // the message's pieces going out
        BodyChunk,   // a base64 chunk on its way
        BodyLines,   // a pause between two groups of encoded lines
        Drain,       // the socket's buffer emptying after an attachment
        EndOfData,
        Quit,
    };
    enum class PopStep { Greeting, Capa, Stls, User, Pass, Quit };

    int ms(int seconds) const;
    void begin(Operation operation);
    void finish(bool result, const QString &text = QString());
    void fail(const QString &error);
    void timeoutFailure();
    void expect(Phase phase, int seconds, bool failOnTimeout);
    void stopOnTimeout();

    // Opening the connection.
    void connectToServer();
    void startPop3Login();
    void startSmtpConnection();
    void runConnectionAttempts(Server server);
    void nextAttempt();
    void attemptsExhausted();
    void serverConnected();
    void startHandshake(const QString &peerName, std::function<void()> then);
    void greet();
    void greeted();
    void identified();
    void loginOffered();
    void ready();
    bool plainAuthenticationPermitted(const QString &server);

    // POP3.
    void popCommand(PopStep step, const QString &command);
    void awaitPopReply(PopStep step);
    void popReplied();
    void pop3Done();

    // The mail transaction.
    void startEnvelope();
    void nextRecipient();
    void startBody();
    void sendNextPiece();
    bool openFile(const MimeMessage::Piece &piece);
    void sendNextChunk();
    void startDrain();
    void sendEndOfData();
    void delivered();

    // Closing.
    void closeConnection(std::function<void()> then);
    void closed();

    // Talking.
    bool sendText(const QByteArray &bytes);
    bool sendCommand(const QString &line);
    void onDataArrival();
    void onSendProgress(qint64 bytesSent, qint64 bytesRemaining);
    void onConnected();
    void onSocketError(const QString &description);
    void connectionEnded();
    void connectionLost();
    void replyTooLong();
    static QString replyFailureText(const QString &reply);
    void onEncrypted();
    void onTimer();
    void handleReply(const QString &reply);
    void replyOk();
    void answerLoginChallenge();
    QString lookUpMailExchanger(const QString &domain);
    QString newMessageId(const QDateTime &utc) const;

    Winsock *m_sckMail = nullptr;
    QTimer m_timer;

    Operation m_operation = Operation::None;
    Phase m_phase = Phase::Idle;
    bool m_failOnTimeout = false;
    MailSettings m_settings;
    bool m_embedded = false;
    QString m_zoneText;

    // Connection state.
    Server m_server = Server::Smtp;
    int m_attempt = 0;
    bool m_connected = false;
    bool m_keepOpen = false;
    bool m_loginOffered = false;
    int m_loginAnswersDue = 0;      // prompts of our AUTH LOGIN still to answer: 2 name, 1 password
    bool m_startTlsOffered = false;
    bool m_8bitMimeOffered = false; // the server takes 8-bit message text (8BITMIME)
    bool m_ehloRefused = false;
    std::function<void()> m_afterHandshake;
    QString m_socketProblem;        // why the handshake failed
    std::function<void()> m_afterClose;
    QByteArray m_replyBuffer;
    bool m_connectionLost = false;  // the server closed the connection, or the socket failed
    bool m_credentialsSent = false; // a user name or password went to this SMTP server

    // POP3.
    PopStep m_popStep = PopStep::Greeting;
    bool m_pop3MultiLine = false;   // the answer awaited is a list ending in "."
    bool m_pop3ReplyReceived = false;
    QString m_pop3Reply;

    // The message.
    QStringList m_envelopeRecipients;
    qsizetype m_recipient = 0;
    QList<MimeMessage::Piece> m_pieces;
    qsizetype m_piece = 0;
    QFile m_file;
    int m_fileMode = 0;
    qint64 m_fileRemaining = 0;
    qint64 m_drainBefore = 0;
    bool m_chunkSent = false;
    bool m_messageDataSent = false; // the text of the message under way began to go out
    qint64 m_bytesSent = 0;
    qint64 m_bytesRemaining = 0;
    int m_sizeEstimate = 0;
    int m_lastPercent = 0;
};
