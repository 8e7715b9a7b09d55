#include "quillmark/mail/SmtpSession.h"

#include "platform/files/Windows1252.h"
#include "platform/net/Winsock.h"
#include "platform/vb/Clock.h"
#include "quillmark/mail/MailEncoding.h"
#include "quillmark/mail/modMXQuery.h"

#include <QByteArrayView>
#include <QDebug>
#include <QRandomGenerator>

#include <atomic>
#include <cctype>
#include <climits>
#include <cmath>

namespace {

std::atomic<int> g_secondMs{1000};
std::atomic<quint16> g_pop3TlsPort{995};

const QString kErrTimeout = QStringLiteral("Timeout occurred: The SMTP Host did not respond to the request");
const QString kErrPop3Timeout = QStringLiteral("Timeout occurred: The POP3 Host did not respond to the request");
const QString kErrLoginFailed = QStringLiteral("Host Login Failed!");
const QString kErrSocketNotOpen = QStringLiteral("Socket not Open");
const QString kErrSecure = QStringLiteral("Secure connection failed: ");
const QString kErrCommandText = QStringLiteral("Invalid character (line break or NUL) in a command for the mail server");
const QString kErrPop3Account = QStringLiteral("Invalid character (line break or NUL) in the POP3 user name or password");
const QString kErrLoginOutOfTurn =
    QStringLiteral("The SMTP server asked for the password out of turn; nothing was sent.");
const QString kErrLoginOutOfTurnAfterSending =
    QStringLiteral("The SMTP server asked for the password out of turn; the message was not sent.");
const QString kErrReplyTooLong = QStringLiteral("The SMTP server's reply was too long.");
const QString kErrPop3ReplyTooLong = QStringLiteral("The POP3 server's reply was too long.");
const QString kErrPlainAuthentication =
    QStringLiteral("The password was not sent: the connection to the %1 server is not encrypted and "
                   "plain-text authentication is not allowed");

// The most a server may send: a reply line (without its line break) and a whole reply. A reply
// beyond either ends the dialogue; a failure text shows at most the start of a reply.
constexpr qsizetype kMaxReplyLine = 64 * 1024;
constexpr qsizetype kMaxReply = 1024 * 1024;
constexpr qsizetype kMaxReplyShown = 512;

enum class ReplyScan { Complete, Incomplete, TooLong };

// Takes the next whole reply off the front of `buffer` into `reply`. A reply is complete with its
// last line: one that ends in a line break and is not a "ddd-" continuation line; a POP3 list that
// begins "+OK" (`list`) ends with a line holding a single ".". Incomplete while the reply is, so a
// reply split over several packets is put together first; too long as soon as a line or the
// reply passes its bound, whether or not its end has come.
ReplyScan takeReply(QByteArray &buffer, bool list, QByteArray &reply)
{
    const bool isList = list && buffer.startsWith("+OK");
    qsizetype start = 0;
    qsizetype replyEnd = -1;
    while (replyEnd < 0) {
        const qsizetype lf = buffer.indexOf('\n', start);
        if ((lf < 0 ? buffer.size() : lf) - start > kMaxReplyLine)
            return ReplyScan::TooLong;
        if (lf < 0)
            break;
        const QByteArrayView line(buffer.constData() + start, lf - start);
        const bool first = start == 0;
        start = lf + 1;
        if (start > kMaxReply)
            return ReplyScan::TooLong;
        if (isList) {
            if (!first && line == ".\r")
                replyEnd = start;
            continue;
        }
        const bool continued = line.size() >= 4 && std::isdigit(quint8(line[0])) && std::isdigit(quint8(line[1]))
                               && std::isdigit(quint8(line[2])) && line[3] == '-';
        if (!continued)
            replyEnd = start;
    }
    if (replyEnd < 0)
        return buffer.size() > kMaxReply ? ReplyScan::TooLong : ReplyScan::Incomplete;
    reply = buffer.left(replyEnd);
    buffer.remove(0, replyEnd);
    return ReplyScan::Complete;
}

} // namespace

void SmtpSession::SetSecondLengthMs(int milliseconds)
{
    g_secondMs = qMax(1, milliseconds);
}

void SmtpSession::SetPop3TlsPort(quint16 port)
{
    g_pop3TlsPort = port;
}

SmtpSession::SmtpSession(QObject *parent)
    : QObject(parent)
    , m_sckMail(new Winsock(this))
    , m_timer(this)
    , m_file(this)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SmtpSession::onTimer);
    connect(m_sckMail, &Winsock::Connected, this, &SmtpSession::onConnected);
    connect(m_sckMail, &Winsock::Closed, this, [this] {
        m_connected = false;
        connectionEnded();
    });
    connect(m_sckMail, &Winsock::DataArrival, this, [this](qint64) { onDataArrival(); });
    connect(m_sckMail, &Winsock::SendProgress, this, &SmtpSession::onSendProgress);
    connect(m_sckMail, &Winsock::Encrypted, this, &SmtpSession::onEncrypted);
    connect(m_sckMail, &Winsock::Error, this, [this](int, const QString &description) { onSocketError(description); });
}

SmtpSession::~SmtpSession()
{
    m_timer.stop();
    m_file.close();
}

int SmtpSession::ms(int seconds) const
{
    return int(qBound(qint64(0), qint64(seconds) * g_secondMs, qint64(INT_MAX)));
}

// --- operations -----------------------------------------------------------------------------------

void SmtpSession::begin(Operation operation)
{
    m_operation = operation;
    m_phase = Phase::Idle;
    m_connectionLost = false;
}

void SmtpSession::finish(bool result, const QString &text)
{
    m_timer.stop();
    m_phase = Phase::Idle;
    m_operation = Operation::None;
    m_connectionLost = false;
    emit Finished(result, text);
}

void SmtpSession::Connect(const MailSettings &settings)
{
    begin(Operation::Connect);
    m_settings = settings;
    m_keepOpen = true;
    connectToServer();
}

void SmtpSession::Send(const SendJob &job)
{
    begin(Operation::Send);
    m_settings = job.settings;
    m_embedded = job.embedded;
    m_sizeEstimate = job.sizeEstimate;
    m_zoneText = job.zoneText;
    if (m_sckMail->state() == Winsock::sckConnected)
        startEnvelope();
    else
        connectToServer();
}

void SmtpSession::Disconnect()
{
    begin(Operation::Disconnect);
    m_keepOpen = false;
    closeConnection([this] { finish(true); });
}

void SmtpSession::Close()
{
    begin(Operation::Close);
    closeConnection([this] { finish(true); });
}

void SmtpSession::MXQuery(const QString &domain)
{
    begin(Operation::MXQuery);
    const QString host = lookUpMailExchanger(domain);
    finish(true, host);
}

QString SmtpSession::lookUpMailExchanger(const QString &domain)
{
    const QString trimmed = domain.trimmed();
    emit Status(trimmed.isEmpty() ? QStringLiteral("Performing MX Query")
                                  : QStringLiteral("Performing MX Query, Domain: ") + trimmed);
    modMXQuery::MXQueryFailure failure;
    const QString host = modMXQuery::MXQuery(trimmed, &failure);
    if (failure.number != 0) {
        emit Status(failure.description);
        return {};
    }
    return host;
}

// --- failures and waits ---------------------------------------------------------------------------

// Reports the failure and closes the connection (QUIT where still connected); the operation ends.
void SmtpSession::fail(const QString &error)
{
    m_timer.stop();
    m_file.close();
    if (m_phase == Phase::Login)
        emit Status(QStringLiteral("Host Login Failed!"));
    m_loginAnswersDue = 0;
    emit Failed(error);
    closeConnection([this] { finish(false); });
}

void SmtpSession::timeoutFailure()
{
    fail(kErrTimeout);
}

// Waits in `phase` for the server, at most `seconds`; a wait of less than a second ends at once
// and never counts as a failure.
void SmtpSession::expect(Phase phase, int seconds, bool failOnTimeout)
{
    m_phase = phase;
    m_failOnTimeout = seconds >= 1 && failOnTimeout;
    m_timer.start(seconds >= 1 ? ms(seconds) : 0);
}

// The end of a wait for an answer: a failure when the wait counts one, else the operation stops.
void SmtpSession::stopOnTimeout()
{
    if (m_failOnTimeout)
        timeoutFailure();
    else
        finish(false);
}

void SmtpSession::onTimer()
{
    if (m_connectionLost) {
        m_connectionLost = false;
        connectionLost();
        return;
    }
    switch (m_phase) {
    case Phase::Connecting:
        // A socket still busy connecting is not started again.
        if (m_sckMail->state() == Winsock::sckError)
            m_sckMail->Close();
        nextAttempt();
        break;
    case Phase::Handshake:
        if (m_socketProblem.isEmpty())
            timeoutFailure();
        else
            fail(kErrSecure + m_socketProblem);
        break;
    case Phase::Greeting:
    case Phase::Drain:
        timeoutFailure();
        break;
    case Phase::PopReply:
        fail(kErrPop3Timeout);
        break;
    case Phase::Ehlo:
    case Phase::Helo:
    case Phase::StartTls:
    case Phase::MailFrom:
    case Phase::RcptTo:
    case Phase::Data:
    case Phase::EndOfData:
        stopOnTimeout();
        break;
    case Phase::LoginOffer:
        emit Status(QStringLiteral("Login Not Supported by Host, Continuing..."));
        ready();
        break;
    case Phase::Login:
        fail(kErrLoginFailed);
        break;
    case Phase::BodyChunk:
    case Phase::BodyLines:
        sendNextChunk();
        break;
    case Phase::Quit:
        closed();
        break;
    case Phase::Body:
    case Phase::Idle:
        break;
    }
}

// --- opening the connection -----------------------------------------------------------------------

void SmtpSession::connectToServer()
{
    if (m_sckMail->state() == Winsock::sckConnected) {
        ready();
        return;
    }
    if (m_sckMail->state() != Winsock::sckClosed)
        m_sckMail->Close();
    if (m_settings.SMTPHost().isEmpty()) {
        const QString host = lookUpMailExchanger(QString());
        m_settings.setMailExchanger(host);
        emit HostChosen(host);
        if (host.isEmpty()) {
            fail(MailErrors::SmtpHost);
            return;
        }
    }
    if (m_settings.UsePopAuthentication())
        startPop3Login();
    else
        startSmtpConnection();
}

void SmtpSession::runConnectionAttempts(Server server)
{
    m_server = server;
    m_attempt = 0;
    nextAttempt();
}

// One attempt of at most ConnectTimeout seconds; a refused connection or a host that is not found
// ends it early. At most ConnectRetry attempts.
void SmtpSession::nextAttempt()
{
    if (++m_attempt > m_settings.ConnectRetry()) {
        attemptsExhausted();
        return;
    }
    if (m_sckMail->state() == Winsock::sckConnected) {
        m_connected = true;
        serverConnected();
        return;
    }
    m_connected = false;
    if (m_sckMail->state() == Winsock::sckClosed && !m_sckMail->Connect()) {
        emit Status(QStringLiteral("Connect error: ") + m_sckMail->LastErrorDescription());
        finish(false);
        return;
    }
    m_phase = Phase::Connecting;
    m_timer.start(ms(m_settings.ConnectTimeout()));
}

void SmtpSession::attemptsExhausted()
{
    if (m_server == Server::Pop3)
        fail(kErrPop3Timeout);
    else
        timeoutFailure();
}

void SmtpSession::onConnected()
{
    m_connected = true;
    if (m_phase != Phase::Connecting)
        return;
    m_timer.stop();
    serverConnected();
}

// A refused connection, a host that is not found or a failed handshake ends the wait under way
// early; a socket error at any other point ends the dialogue as a closed connection does. The
// socket is dealt with once its signal has returned.
void SmtpSession::onSocketError(const QString &description)
{
    switch (m_phase) {
    case Phase::Handshake:
        m_socketProblem = description;
        m_timer.start(0);
        break;
    case Phase::Connecting: m_timer.start(0); break;
    default: connectionEnded(); break;
    }
}

// The server closed the connection, or the socket failed: whatever the dialogue waits for will
// not come. The end is taken up from the timer, once the socket's signal has returned.
void SmtpSession::connectionEnded()
{
    if (m_phase == Phase::Quit) {
        m_timer.start(0);
        return;
    }
    if (m_operation == Operation::None || m_phase == Phase::Idle || m_phase == Phase::Connecting)
        return;
    m_connectionLost = true;
    m_timer.start(0);
}

// The connection ended under a dialogue that was not done: never a success. Before the greeting
// the server has not answered in time; afterwards the dialogue had begun and the socket is gone.
void SmtpSession::connectionLost()
{
    switch (m_phase) {
    case Phase::Greeting: timeoutFailure(); break;
    case Phase::PopReply:
        if (m_popStep == PopStep::Greeting)
            fail(kErrPop3Timeout);
        else if (m_popStep == PopStep::Quit)
            pop3Done(); // the login was accepted; the server did not wait for its goodbye
        else
            fail(kErrSocketNotOpen);
        break;
    case Phase::Handshake: fail(m_socketProblem.isEmpty() ? kErrSocketNotOpen : kErrSecure + m_socketProblem); break;
    default: fail(kErrSocketNotOpen); break;
    }
}

void SmtpSession::serverConnected()
{
    if (m_server == Server::Smtp) {
        expect(Phase::Greeting, m_settings.ConnectTimeout(), false);
        return;
    }
    if (m_settings.POP3Port() == g_pop3TlsPort) {
        startHandshake(m_settings.POP3Host(), [this] { awaitPopReply(PopStep::Greeting); });
        return;
    }
    awaitPopReply(PopStep::Greeting);
}

// TLS on the open connection, the certificate checked against `peerName`; `then` follows.
void SmtpSession::startHandshake(const QString &peerName, std::function<void()> then)
{
    m_replyBuffer.clear();
    if (!m_sckMail->StartTls(peerName)) {
        const QString problem = m_sckMail->LastErrorDescription();
        if (problem.isEmpty())
            timeoutFailure();
        else
            fail(kErrSecure + problem);
        return;
    }
    m_afterHandshake = std::move(then);
    m_socketProblem.clear();
    m_phase = Phase::Handshake;
    m_timer.start(ms(m_settings.ConnectTimeout()));
}

void SmtpSession::onEncrypted()
{
    if (m_phase != Phase::Handshake)
        return;
    m_timer.stop();
    const std::function<void()> then = std::move(m_afterHandshake);
    m_afterHandshake = nullptr;
    then();
}

void SmtpSession::startSmtpConnection()
{
    m_loginOffered = false;
    m_loginAnswersDue = 0;
    m_credentialsSent = false;
    m_messageDataSent = false;
    m_startTlsOffered = false;
    m_connected = false;
    m_replyBuffer.clear();
    if (m_sckMail->state() != Winsock::sckClosed)
        m_sckMail->Close();
    m_sckMail->setRemoteHost(m_settings.SMTPHost());
    m_sckMail->setRemotePort(quint16(m_settings.SMTPPort()));
    emit Status(QStringLiteral("Connecting to SMTP Server (") + m_settings.SMTPHost() + QStringLiteral(")..."));
    runConnectionAttempts(Server::Smtp);
}

void SmtpSession::greeted()
{
    if (m_sckMail->state() != Winsock::sckConnected || !m_connected) {
        timeoutFailure();
        return;
    }
    emit Status(QStringLiteral("Initializing Communications..."));
    greet();
}

// EHLO, so that the server names its extensions; HELO only when the server refuses EHLO.
void SmtpSession::greet()
{
    m_loginOffered = false;
    m_startTlsOffered = false;
    m_8bitMimeOffered = false;
    m_ehloRefused = false;
    const QString from = m_settings.from();
    const int at = int(from.indexOf(QLatin1Char('@')));
    if (!sendCommand(QStringLiteral("EHLO ") + (at >= 0 ? from.mid(at + 1) : from)))
        return;
    expect(Phase::Ehlo, m_settings.ConnectTimeout(), true);
}

// The server answered EHLO or HELO. The connection is encrypted whenever the server offers it, so
// neither the message nor a password crosses the network in clear (the server's extensions are
// asked again over the new channel); then the login where one is asked for.
void SmtpSession::identified()
{
    if (m_startTlsOffered && !m_sckMail->IsEncrypted()) {
        if (!sendCommand(QStringLiteral("STARTTLS")))
            return;
        expect(Phase::StartTls, m_settings.ConnectTimeout(), true);
        return;
    }
    if (!m_settings.UseAuthentication()) {
        ready();
        return;
    }
    if (m_loginOffered)
        loginOffered();
    else
        expect(Phase::LoginOffer, 5, false);
}

void SmtpSession::loginOffered()
{
    m_timer.stop();
    if (!plainAuthenticationPermitted(QStringLiteral("SMTP")))
        return;
    emit Status(QStringLiteral("Sending Login Authentication..."));
    m_loginAnswersDue = 2;
    if (!sendCommand(QStringLiteral("AUTH LOGIN")))
        return;
    expect(Phase::Login, 5, false);
}

// A user name and password go over a connection that is not encrypted only where the setting
// allows it; otherwise the send fails and says why.
bool SmtpSession::plainAuthenticationPermitted(const QString &server)
{
    if (m_sckMail->IsEncrypted() || m_settings.AllowPlainAuthentication())
        return true;
    fail(kErrPlainAuthentication.arg(server));
    return false;
}

// Connected (and logged in where asked): Connect is done, a send goes on with its envelope.
void SmtpSession::ready()
{
    m_phase = Phase::Idle;
    if (m_operation == Operation::Send)
        startEnvelope();
    else
        finish(true);
}

// --- POP3 before SMTP -----------------------------------------------------------------------------

void SmtpSession::startPop3Login()
{
    emit Status(QStringLiteral("Connecting to POP3 Server (") + m_settings.POP3Host() + QStringLiteral(")..."));
    m_connected = false;
    m_replyBuffer.clear();
    if (m_settings.POP3Host().isEmpty()) {
        fail(MailErrors::Pop3Host);
        return;
    }
    if (HasLineBreakOrNul(m_settings.Username()) || HasLineBreakOrNul(m_settings.Password())) {
        fail(kErrPop3Account);
        return;
    }
    m_sckMail->setRemoteHost(m_settings.POP3Host());
    m_sckMail->setRemotePort(quint16(m_settings.POP3Port()));
    m_pop3ReplyReceived = false; // the greeting may come while the connection is being made
    m_pop3Reply.clear();
    m_pop3MultiLine = false;
    runConnectionAttempts(Server::Pop3);
}

void SmtpSession::popCommand(PopStep step, const QString &command)
{
    m_pop3ReplyReceived = false;
    m_pop3Reply.clear();
    if (!sendCommand(command))
        return;
    awaitPopReply(step);
}

void SmtpSession::awaitPopReply(PopStep step)
{
    m_popStep = step;
    m_phase = Phase::PopReply;
    if (m_pop3ReplyReceived)
        popReplied();
    else
        expect(Phase::PopReply, m_settings.ConnectTimeout(), false);
}

// Greeting, the upgrade to TLS where the server offers it, USER, PASS and QUIT. Every answer but
// the one to CAPA must be "+OK"; any other fails the send with the answer as its text.
void SmtpSession::popReplied()
{
    m_timer.stop();
    const bool ok = m_pop3Reply.startsWith(QLatin1String("+OK"), Qt::CaseInsensitive);
    if (!ok && m_popStep != PopStep::Capa) {
        fail(replyFailureText(m_pop3Reply));
        return;
    }
    auto login = [this] {
        if (plainAuthenticationPermitted(QStringLiteral("POP3")))
            popCommand(PopStep::User, QStringLiteral("USER ") + m_settings.Username());
    };
    switch (m_popStep) {
    case PopStep::Greeting:
        if (m_sckMail->IsEncrypted()) {
            login();
        } else {
            m_pop3MultiLine = true;
            popCommand(PopStep::Capa, QStringLiteral("CAPA"));
        }
        break;
    case PopStep::Capa: {
        m_pop3MultiLine = false;
        bool stls = false;
        if (ok) {
            for (const QString &line : m_pop3Reply.split(QLatin1Char('\n')).mid(1))
                if (line.trimmed().section(QLatin1Char(' '), 0, 0).compare(QLatin1String("STLS"), Qt::CaseInsensitive) == 0)
                    stls = true;
        }
        if (stls)
            popCommand(PopStep::Stls, QStringLiteral("STLS"));
        else
            login();
        break;
    }
    case PopStep::Stls:
        startHandshake(m_settings.POP3Host(), login);
        break;
    case PopStep::User:
        popCommand(PopStep::Pass, QStringLiteral("PASS ") + m_settings.Password());
        break;
    case PopStep::Pass:
        popCommand(PopStep::Quit, QStringLiteral("QUIT"));
        break;
    case PopStep::Quit:
        pop3Done();
        break;
    }
}

void SmtpSession::pop3Done()
{
    m_sckMail->Close();
    m_connected = false;
    emit Status(QStringLiteral("POP3 Authentication Successful..."));
    startSmtpConnection();
}

// --- the mail transaction -------------------------------------------------------------------------

void SmtpSession::startEnvelope()
{
    m_bytesSent = 0;
    m_messageDataSent = false;
    emit Status(QStringLiteral("Sending Sender Information..."));
    const bool eightBitBody = m_settings.eightBit() && m_8bitMimeOffered;
    if (!sendCommand(QStringLiteral("MAIL FROM: <") + m_settings.from() + QLatin1Char('>')
                     + (eightBitBody ? QStringLiteral(" BODY=8BITMIME") : QString())))
        return;
    expect(Phase::MailFrom, m_settings.MessageTimeout(), true);
}

void SmtpSession::nextRecipient()
{
    if (m_recipient >= m_envelopeRecipients.size()) {
        emit Status(QStringLiteral("Sending Message..."));
        if (!sendCommand(QStringLiteral("DATA")))
            return;
        expect(Phase::Data, m_settings.MessageTimeout(), true);
        return;
    }
    const QString address = m_envelopeRecipients.at(m_recipient++).trimmed();
    if (!sendCommand(QStringLiteral("RCPT TO: <") + address + QStringLiteral(">")))
        return;
    expect(Phase::RcptTo, m_settings.MessageTimeout(), true);
}

void SmtpSession::startBody()
{
    MimeStamp stamp;
    stamp.date = Clock::current().now();
    stamp.zoneText = m_zoneText;
    stamp.boundary = MimeMessage::NewBoundary(stamp.date);
    stamp.messageId = newMessageId(stamp.date.toUTC());
    const MimeMessage message(m_settings, stamp, m_embedded, m_settings.eightBit() && m_8bitMimeOffered);
    m_pieces = message.pieces();
    m_piece = 0;
    m_messageDataSent = true;
    m_phase = Phase::Body;
    sendNextPiece();
}

// The time to the millisecond, 20 random characters of the alphabet ("A" to "8"), "@" and the
// name of the server's address (or the name it was reached by).
QString SmtpSession::newMessageId(const QDateTime &utc) const
{
    QString random;
    for (int i = 0; i < 20; ++i)
        random += QLatin1Char(kBase64Alphabet[QRandomGenerator::global()->bounded(61)]);
    QString host = modMXQuery::HostNameOfAddress(m_sckMail->RemoteHostIP());
    if (host.isEmpty())
        host = m_sckMail->RemoteHost();
    return MimeMessage::MessageIdText(utc, random, host);
}

void SmtpSession::sendNextPiece()
{
    while (m_piece < m_pieces.size()) {
        const MimeMessage::Piece &piece = m_pieces.at(m_piece);
        switch (piece.kind) {
        case MimeMessage::Piece::Kind::Text:
            if (!sendText(piece.text)) {
                fail(kErrSocketNotOpen);
                return;
            }
            break;
        case MimeMessage::Piece::Kind::Status:
            emit Status(piece.status);
            break;
        case MimeMessage::Piece::Kind::File:
            if (openFile(piece))
                sendNextChunk();
            return;
        case MimeMessage::Piece::Kind::Drain:
            startDrain();
            return;
        }
        ++m_piece;
    }
    sendEndOfData();
}

bool SmtpSession::openFile(const MimeMessage::Piece &piece)
{
    m_file.setFileName(piece.path);
    if (!m_file.exists()) {
        fail(QStringLiteral("File not found"));
        return false;
    }
    if (!m_file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("Permission denied"));
        return false;
    }
    m_fileMode = piece.mode;
    m_fileRemaining = m_file.size();
    return true;
}

// Base64 goes out a chunk at a time, each chunk awaited up to 2 seconds; the line encoding goes
// out 50 lines at a time, the socket's events handled in between.
void SmtpSession::sendNextChunk()
{
    if (m_fileRemaining <= 0) {
        m_file.close();
        m_phase = Phase::Body;
        ++m_piece;
        sendNextPiece();
        return;
    }
    const int rounds = m_fileMode == 0 ? 1 : 50;
    for (int i = 0; i < rounds && m_fileRemaining > 0; ++i) {
        const qint64 take = qMin(MimeMessage::ChunkSize(m_fileMode), m_fileRemaining);
        const QByteArray chunk = m_file.read(take);
        if (chunk.size() != take) {
            fail(QStringLiteral("Input past end of file"));
            return;
        }
        m_fileRemaining -= take;
        if (m_sckMail->state() != Winsock::sckConnected) {
            fail(kErrSocketNotOpen);
            return;
        }
        m_chunkSent = false;
        m_sckMail->SendData(MimeMessage::EncodeChunk(chunk, m_fileMode));
    }
    if (m_fileMode == 0) {
        expect(Phase::BodyChunk, 2, false);
    } else {
        m_phase = Phase::BodyLines;
        m_timer.start(0);
    }
}

// After each attachment: while more than 4096 bytes wait in the socket, each change of that count
// is awaited up to MessageTimeout seconds.
void SmtpSession::startDrain()
{
    if (m_sckMail->BytesToSend() <= 4096) {
        m_phase = Phase::Body;
        ++m_piece;
        sendNextPiece();
        return;
    }
    m_drainBefore = m_sckMail->BytesToSend();
    m_phase = Phase::Drain;
    m_timer.start(ms(m_settings.MessageTimeout()));
}

void SmtpSession::sendEndOfData()
{
    if (!sendCommand(QStringLiteral(".")))
        return;
    expect(Phase::EndOfData, m_settings.MessageTimeout(), true);
}

void SmtpSession::delivered()
{
    emit Progress(100);
    emit Status(QStringLiteral("Transmission Complete..."));
    auto succeed = [this] {
        emit Succeeded();
        finish(true);
    };
    if (m_keepOpen)
        succeed();
    else
        closeConnection(succeed);
}

// --- closing --------------------------------------------------------------------------------------

// QUIT where the connection is open, its answer awaited up to 2 seconds; then the socket is closed
// and `then` follows.
void SmtpSession::closeConnection(std::function<void()> then)
{
    if (m_sckMail->state() != Winsock::sckClosed) {
        emit Status(QStringLiteral("Closing Connection..."));
        if (m_sckMail->state() == Winsock::sckConnected) {
            m_afterClose = std::move(then);
            sendText("QUIT\r\n");
            expect(Phase::Quit, 2, false);
            return;
        }
        m_sckMail->Close();
        m_connected = false;
    }
    m_replyBuffer.clear();
    then();
}

void SmtpSession::closed()
{
    m_timer.stop();
    m_sckMail->Close();
    m_connected = false;
    m_replyBuffer.clear();
    m_phase = Phase::Idle;
    const std::function<void()> then = std::move(m_afterClose);
    m_afterClose = nullptr;
    if (then)
        then();
}

// --- talking --------------------------------------------------------------------------------------

bool SmtpSession::sendText(const QByteArray &bytes)
{
    return m_sckMail->SendData(bytes);
}

// Every command goes out here: one line that cannot hold a second command, on a connection that
// is still open. False when the send failed for either reason.
bool SmtpSession::sendCommand(const QString &line)
{
    if (HasLineBreakOrNul(line)) {
        fail(kErrCommandText);
        return false;
    }
    if (!sendText((line + QStringLiteral("\r\n")).toUtf8())) {
        fail(kErrSocketNotOpen);
        return false;
    }
    return true;
}

void SmtpSession::onDataArrival()
{
    const QByteArray data = m_sckMail->GetData();
    // What a server says while no operation runs is not read: the next operation starts afresh.
    if (m_operation == Operation::None || m_sckMail->state() != Winsock::sckConnected)
        return;
    m_replyBuffer.append(data);
    for (;;) {
        QByteArray reply;
        switch (takeReply(m_replyBuffer, m_server == Server::Pop3 && m_pop3MultiLine, reply)) {
        case ReplyScan::Incomplete: return;
        case ReplyScan::TooLong: replyTooLong(); return;
        case ReplyScan::Complete: break;
        }
        handleReply(FromWindows1252(reply));
        if (m_operation == Operation::None || m_sckMail->state() != Winsock::sckConnected)
            return;
    }
}

// A server that sends more than a reply may hold is not read any further: the connection is
// dropped at once (no QUIT, whose answer would queue behind the rest) and the dialogue ends.
void SmtpSession::replyTooLong()
{
    qWarning().noquote() << "The" << (m_server == Server::Pop3 ? "POP3" : "SMTP") << "server's reply passed"
                         << kMaxReplyLine << "bytes a line or" << kMaxReply << "bytes in all after"
                         << m_replyBuffer.size()
                         << "bytes; it began:" << FromWindows1252(m_replyBuffer.left(kMaxReplyShown));
    m_replyBuffer.clear();
    m_sckMail->Close();
    m_connected = false;
    if (m_phase == Phase::Quit) {
        closed();
        return;
    }
    fail(m_server == Server::Pop3 ? kErrPop3ReplyTooLong : kErrReplyTooLong);
}

// The server's reply as a failure text: its first characters only, the whole of it in the log.
QString SmtpSession::replyFailureText(const QString &reply)
{
    if (reply.size() <= kMaxReplyShown)
        return reply;
    qWarning().noquote() << "The mail server's reply in full:" << reply;
    return reply.left(kMaxReplyShown);
}

void SmtpSession::onSendProgress(qint64 bytesSent, qint64 bytesRemaining)
{
    m_bytesSent += bytesSent;
    m_chunkSent = true;
    int percent = 0;
    if (m_sizeEstimate > 0)
        percent = int(std::nearbyint(float(m_bytesSent) / float(m_sizeEstimate) * 100.0f));
    if (percent > 100)
        percent = 100;
    if (percent != m_lastPercent) {
        m_lastPercent = percent;
        if (m_sckMail->state() == Winsock::sckConnected && m_operation != Operation::None)
            emit Progress(percent);
    }
    m_bytesRemaining = bytesRemaining;
    if (m_phase == Phase::BodyChunk) {
        m_timer.stop();
        sendNextChunk();
    } else if (m_phase == Phase::Drain) {
        const qint64 now = m_sckMail->BytesToSend();
        if (now != m_drainBefore || now < 4096) {
            m_timer.stop();
            startDrain();
        }
    }
}

// A reply is told by its first three characters, compared without regard to case.
void SmtpSession::handleReply(const QString &reply)
{
    const QString code = reply.left(3).toUpper();
    if (m_phase == Phase::Quit) {
        if (code == QLatin1String("221") || code == QLatin1String("+OK"))
            closed();
        return; // nothing else matters while the connection is being closed
    }
    if (m_server == Server::Pop3) {
        m_pop3Reply = reply;
        m_pop3ReplyReceived = true;
        if (m_phase == Phase::PopReply)
            popReplied();
        return;
    }
    if (m_phase == Phase::Ehlo && code.startsWith(QLatin1Char('5'))) {
        m_ehloRefused = true; // greeted again with HELO
        replyOk();
        return;
    }
    if (code == QLatin1String("220") || code == QLatin1String("221") || code == QLatin1String("251")) {
        replyOk();
    } else if (code == QLatin1String("250")) {
        if (reply.contains(QLatin1String("auth"), Qt::CaseInsensitive)
            && reply.contains(QLatin1String("login"), Qt::CaseInsensitive))
            m_loginOffered = true;
        for (const QString &line : reply.split(QLatin1Char('\n'))) {
            const QString keyword = line.mid(4).trimmed();
            if (keyword.compare(QLatin1String("STARTTLS"), Qt::CaseInsensitive) == 0)
                m_startTlsOffered = true;
            if (m_phase == Phase::Ehlo && keyword.compare(QLatin1String("8BITMIME"), Qt::CaseInsensitive) == 0)
                m_8bitMimeOffered = true;
        }
        replyOk();
    } else if (code == QLatin1String("235")) {
        m_loginAnswersDue = 0;
        if (m_phase == Phase::Login) {
            m_timer.stop();
            emit Status(QStringLiteral("Host Login OK!"));
            ready();
        }
    } else if (code == QLatin1String("334")) {
        answerLoginChallenge();
    } else if (code == QLatin1String("354")) {
        if (m_phase == Phase::Data) {
            m_timer.stop();
            startBody();
        }
    } else if (code == QLatin1String("211") || code == QLatin1String("214")) {
    } else {
        fail(replyFailureText(reply));
    }
}

// A reply that says yes: the step it answers is done.
void SmtpSession::replyOk()
{
    switch (m_phase) {
    case Phase::Greeting:
        m_timer.stop();
        greeted();
        break;
    case Phase::Ehlo:
        m_timer.stop();
        if (!m_ehloRefused) {
            identified();
            break;
        }
        {
            const QString from = m_settings.from();
            const int at = int(from.indexOf(QLatin1Char('@')));
            if (!sendCommand(QStringLiteral("HELO ") + (at >= 0 ? from.mid(at + 1) : from)))
                return;
            expect(Phase::Helo, m_settings.ConnectTimeout(), true);
        }
        break;
    case Phase::Helo:
        m_timer.stop();
        identified();
        break;
    case Phase::StartTls:
        m_timer.stop();
        startHandshake(m_settings.SMTPHost(), [this] { greet(); });
        break;
    case Phase::LoginOffer:
        if (m_loginOffered)
            loginOffered();
        break;
    case Phase::MailFrom:
        m_timer.stop();
        emit Status(QStringLiteral("Sending Recipient Information..."));
        m_envelopeRecipients = m_settings.recipients() + m_settings.ccRecipients() + m_settings.bccRecipients();
        m_recipient = 0;
        nextRecipient();
        break;
    case Phase::RcptTo:
        m_timer.stop();
        nextRecipient();
        break;
    case Phase::EndOfData:
        m_timer.stop();
        delivered();
        break;
    default:
        break; // nothing waits for it
    }
}

// The two prompts that follow our own AUTH LOGIN get the user name and then the password, in the
// order the LOGIN mechanism gives them, whatever their wording. A prompt at any other point (in
// place of the EHLO or STARTTLS answer, a third one, or one during the mail transaction) is not
// answered: the dialogue ends, and its text says whether anything had gone to the server.
void SmtpSession::answerLoginChallenge()
{
    if (m_loginAnswersDue <= 0 || !(m_sckMail->IsEncrypted() || m_settings.AllowPlainAuthentication())) {
        fail(m_credentialsSent || m_messageDataSent ? kErrLoginOutOfTurnAfterSending : kErrLoginOutOfTurn);
        return;
    }
    // An empty name or password is answered by an empty line, so the server is not left waiting.
    const QString text = m_loginAnswersDue == 2 ? m_settings.Username() : m_settings.Password();
    --m_loginAnswersDue;
    m_credentialsSent = true;
    m_sckMail->SendData(text.isEmpty() ? QByteArray("\r\n") : Base64EncodeText(text));
}
