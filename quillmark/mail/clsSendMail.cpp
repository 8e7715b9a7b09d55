#include "quillmark/mail/clsSendMail.h"

#include "platform/files/FileNames.h"
#include "platform/files/Windows1252.h"
#include "platform/net/EventWait.h"
#include "platform/net/HostLookup.h"
#include "platform/net/IcmpEcho.h"
#include "platform/net/Winsock.h"
#include "platform/registry/Settings.h"
#include "quillmark/mail/MailEncoding.h"
#include "quillmark/mail/modMXQuery.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QTimeZone>

#include <cctype>
#include <climits>
#include <cmath>

namespace {

int g_secondMs = 1000;
quint16 g_pop3TlsPort = 995;

const QString kApp = QStringLiteral("Postwright");
const QString kSection = QStringLiteral("Settings");

const QString kErrSender = QStringLiteral("Missing or Invalid Sender E-mail Address");
const QString kErrRecipient = QStringLiteral("Missing or Invalid Recipient E-mail Address");
const QString kErrCc = QStringLiteral("Invalid Cc: Recipient E-mail Address");
const QString kErrBcc = QStringLiteral("Invalid Bcc: Recipient E-mail Address");
const QString kErrSmtpHost = QStringLiteral("Invalid or Missing SMTP Host Name");
const QString kErrPop3Host = QStringLiteral("Invalid or Missing POP3 Host Name");
const QString kErrPort = QStringLiteral("Invalid Remote Port");
const QString kErrAttachment = QStringLiteral("The file you tried to attach does not exist");
const QString kErrHtmlMime = QStringLiteral("Sending HTML requires MIME encoding");
const QString kErrNoRecipient = QStringLiteral("No Recipient E-mail Address Specified");
const QString kErrTooMany = QStringLiteral("Too many recipients");
const QString kErrTimeout = QStringLiteral("Timeout occurred: The SMTP Host did not respond to the request");
const QString kErrPop3Timeout = QStringLiteral("Timeout occurred: The POP3 Host did not respond to the request");
const QString kErrLoginFailed = QStringLiteral("Host Login Failed!");
const QString kErrSocketNotOpen = QStringLiteral("Socket not Open");
const QString kErrSecure = QStringLiteral("Secure connection failed: ");
const QString kErrCommandText = QStringLiteral("Invalid character (line break or NUL) in a command for the mail server");
const QString kErrAddressText = QStringLiteral("Invalid character (line break or NUL) in an e-mail address");
const QString kErrPop3Account = QStringLiteral("Invalid character (line break or NUL) in the POP3 user name or password");
const QString kErrLoginOutOfTurn =
    QStringLiteral("The SMTP server asked for the password out of turn; nothing was sent.");
const QString kErrPlainAuthentication =
    QStringLiteral("The password was not sent: the connection to the %1 server is not encrypted and "
                   "plain-text authentication is not allowed");

const QString kCrLf = QStringLiteral("\r\n");

// Whether a text could end a command line early or cut it: CR, LF or NUL.
bool hasLineBreakOrNul(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0));
}

// CR and LF never reach a header line or a command.
QString withoutLineBreaks(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

QStringList splitList(const QString &value, const QString &delimiter)
{
    if (value.isEmpty())
        return {};
    if (delimiter.isEmpty())
        return {value};
    return value.split(delimiter);
}

QStringList cleanList(const QString &value, const QString &delimiter)
{
    QStringList list = splitList(value, delimiter);
    for (QString &element : list) {
        element.remove(QLatin1Char('\t'));
        element = withoutLineBreaks(element).trimmed();
    }
    return list;
}

int readNumber(const QString &key, int defaultValue)
{
    bool ok = false;
    const int v = GetSetting(kApp, kSection, key, QString::number(defaultValue)).trimmed().toInt(&ok);
    return ok ? v : defaultValue;
}

bool readSwitch(const QString &key, bool defaultValue)
{
    const QString text = GetSetting(kApp, kSection, key, defaultValue ? QStringLiteral("-1") : QStringLiteral("0"))
                             .trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v != 0 : defaultValue;
}

// The zone of this machine now, as minutes to add to local time to get UTC.
int SystemBiasMinutes()
{
    return -QDateTime::currentDateTime().offsetFromUtc() / 60;
}

QString bareName(const QString &path)
{
    const int slash = int(qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/'))));
    return path.mid(slash + 1);
}

const char *const kWeekdays[] = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char *const kMonths[] = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

void clsSendMail::SetSecondLengthMs(int milliseconds)
{
    g_secondMs = qMax(1, milliseconds);
}

void clsSendMail::SetPop3TlsPort(quint16 port)
{
    g_pop3TlsPort = port;
}

int clsSendMail::ms(int seconds) const
{
    return seconds * g_secondMs;
}

// --- creation and settings ------------------------------------------------------------------------

clsSendMail::clsSendMail(QObject *parent)
    : QObject(parent)
    , m_sckMail(new Winsock(this))
{
    connect(m_sckMail, &Winsock::Connected, this, [this] { m_connected = true; });
    connect(m_sckMail, &Winsock::Closed, this, [this] { m_connected = false; });
    connect(m_sckMail, &Winsock::DataArrival, this, [this](qint64) { sckMail_DataArrival(); });
    connect(m_sckMail, &Winsock::SendProgress, this, &clsSendMail::sckMail_SendProgress);

    m_PersistentSettings = readSwitch(QStringLiteral("PersistentSettings"), false);
    if (m_PersistentSettings)
        LoadSettings();
    // The administrator's switch is read whether or not the other settings persist.
    m_AllowPlainAuthentication = readSwitch(QStringLiteral("AllowPlainAuthentication"), false);
    if (m_MaxRecipients <= 0)
        m_MaxRecipients = 100;
    m_zoneText = ZoneText(SystemBiasMinutes());
    m_Delimiter = QStringLiteral(";");
    m_Priority = 3;
}

clsSendMail::~clsSendMail()
{
    if (m_sckMail->state() != Winsock::sckClosed)
        CloseConnection();
}

void clsSendMail::LoadSettings()
{
    m_from = GetSetting(kApp, kSection, QStringLiteral("From"));
    m_FromDisplayName = GetSetting(kApp, kSection, QStringLiteral("FromDisplayName"));
    m_POP3Host = GetSetting(kApp, kSection, QStringLiteral("Pop3Host"));
    m_POP3Port = readNumber(QStringLiteral("Pop3Port"), 110);
    m_SMTPHost = GetSetting(kApp, kSection, QStringLiteral("RemoteHost"));
    m_SMTPPort = readNumber(QStringLiteral("RemotePort"), 25);
    m_SMTPHostValidation = readNumber(QStringLiteral("SMTPHostValidation"), 3);
    m_EmailAddressValidation = readNumber(QStringLiteral("EmailValidation"), 1);
    m_ConnectTimeout = readNumber(QStringLiteral("ConnectTimeout"), 40);
    m_MessageTimeout = readNumber(QStringLiteral("MessageTimeout"), 60);
    m_ConnectRetry = readNumber(QStringLiteral("ConnectRetry"), 4);
    m_EncodeType = readNumber(QStringLiteral("EncodeType"), 0);
    m_Username = GetSetting(kApp, kSection, QStringLiteral("Username"));
    m_UseAuthentication = readSwitch(QStringLiteral("UseAuthentication"), false);
    m_UsePopAuthentication = readSwitch(QStringLiteral("UsePopAuthentication"), false);
    m_MaxRecipients = readNumber(QStringLiteral("MaxRecipients"), 100);
}

void clsSendMail::Save(const QString &key, const QString &value)
{
    if (m_PersistentSettings)
        SaveSetting(kApp, kSection, key, value);
}

void clsSendMail::SaveNumber(const QString &key, int value)
{
    Save(key, QString::number(value));
}

void clsSendMail::SaveSwitch(const QString &key, bool value)
{
    Save(key, value ? QStringLiteral("-1") : QStringLiteral("0"));
}

// --- pending errors -------------------------------------------------------------------------------

void clsSendMail::AddError(const QString &text)
{
    for (const QString &held : std::as_const(m_pendingErrors))
        if (held.compare(text, Qt::CaseInsensitive) == 0)
            return;
    m_pendingErrors.append(text);
}

void clsSendMail::RemoveError(const QString &text)
{
    m_pendingErrors.removeIf([&](const QString &held) { return held.compare(text, Qt::CaseInsensitive) == 0; });
}

void clsSendMail::RaiseSendFailed()
{
    QString explanation;
    for (const QString &text : std::as_const(m_pendingErrors))
        explanation += text + kCrLf;
    m_pendingErrors.clear();
    m_aborted = true;
    emit SendFailed(explanation);
    if (m_sckMail->state() != Winsock::sckClosed)
        CloseConnection();
}

void clsSendMail::TimeoutFailure()
{
    AddError(kErrTimeout);
    RaiseSendFailed();
}

// --- properties -----------------------------------------------------------------------------------

QString clsSendMail::Attachment() const
{
    QStringList paths;
    for (const AttachedFile &f : m_attachments)
        paths.append(f.path);
    return paths.join(m_Delimiter);
}

void clsSendMail::Attachment(const QString &value)
{
    m_attachments.clear();
    m_attachmentBytes = 0;
    m_attachmentNameLength = 0;
    RemoveError(kErrAttachment);
    const QStringList paths = splitList(value, m_Delimiter);
    for (const QString &path : paths)
        m_attachments.append({path, QString(), QString(), false});
    for (AttachedFile &file : m_attachments) {
        const QString resolved = ResolvePath(ToNativeSeparators(file.path));
        if (file.path.isEmpty() || !FileExists(resolved)) {
            AddError(kErrAttachment);
            break;
        }
        file.resolved = resolved;
        file.name = bareName(file.path);
        m_attachmentBytes += QFileInfo(resolved).size();
        m_attachmentNameLength += int(file.name.size());
    }
}

void clsSendMail::CheckAddressList(const QString &value, const QString &errorText)
{
    RemoveError(errorText);
    if (m_EmailAddressValidation != 1 || value.isEmpty())
        return;
    for (const QString &element : splitList(value, m_Delimiter)) {
        if (!IsValidEmailAddress(element)) {
            AddError(errorText);
            return;
        }
    }
}

void clsSendMail::BccRecipient(const QString &value)
{
    m_BccRecipient = cleanList(value, m_Delimiter);
    CheckAddressList(value, kErrBcc);
}

void clsSendMail::CcDisplayName(const QString &value)
{
    m_CcDisplayName = cleanList(value, m_Delimiter);
}

void clsSendMail::CcRecipient(const QString &value)
{
    m_CcRecipient = cleanList(value, m_Delimiter);
    CheckAddressList(value, kErrCc);
}

void clsSendMail::Recipient(const QString &value)
{
    m_Recipient = cleanList(value, m_Delimiter);
    CheckAddressList(value, kErrRecipient);
}

void clsSendMail::RecipientDisplayName(const QString &value)
{
    m_RecipientDisplayName = cleanList(value, m_Delimiter);
}

void clsSendMail::ConnectRetry(int value)
{
    if (value >= 1 && value <= 20) {
        m_ConnectRetry = value;
        SaveNumber(QStringLiteral("ConnectRetry"), value);
    }
}

void clsSendMail::ConnectTimeout(int value)
{
    if (value >= 1 && value <= 120) {
        m_ConnectTimeout = value;
        SaveNumber(QStringLiteral("ConnectTimeout"), value);
    }
}

void clsSendMail::ContentBase(const QString &value)
{
    if (value.isEmpty()) {
        m_ContentBase = value;
        return;
    }
    QString base = value;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = withoutLineBreaks(base);
    if (!base.contains(QLatin1String("http://"), Qt::CaseInsensitive))
        base.prepend(QStringLiteral("http://"));
    if (!base.endsWith(QLatin1Char('/')))
        base.append(QLatin1Char('/'));
    m_ContentBase = base;
}

void clsSendMail::EmailAddressValidation(int value)
{
    m_EmailAddressValidation = value;
    SaveNumber(QStringLiteral("EmailValidation"), value);
}

void clsSendMail::EncodeType(int value)
{
    m_EncodeType = value;
    SaveNumber(QStringLiteral("EncodeType"), value);
}

void clsSendMail::from(const QString &value)
{
    m_from = withoutLineBreaks(value).trimmed();
    CheckAddressList(value, kErrSender);
    Save(QStringLiteral("From"), m_from);
}

void clsSendMail::FromDisplayName(const QString &value)
{
    m_FromDisplayName = withoutLineBreaks(value).trimmed();
    Save(QStringLiteral("FromDisplayName"), m_FromDisplayName);
}

void clsSendMail::MaxRecipients(int value)
{
    m_MaxRecipients = qAbs(value);
    SaveNumber(QStringLiteral("MaxRecipients"), m_MaxRecipients);
}

void clsSendMail::Message(const QString &value)
{
    m_Message = PrepareMessageText(value, &m_eightBit);
}

void clsSendMail::MessageTimeout(int value)
{
    m_MessageTimeout = qAbs(value);
    SaveNumber(QStringLiteral("MessageTimeout"), m_MessageTimeout);
}

void clsSendMail::PersistentSettings(bool value)
{
    m_PersistentSettings = value;
    // The switch itself is always kept, so that switching persistence off lasts.
    SaveSetting(kApp, kSection, QStringLiteral("PersistentSettings"), value ? QStringLiteral("-1") : QStringLiteral("0"));
}

void clsSendMail::Priority(int value)
{
    m_Priority = value;
    if (value == 1)
        m_priorityWord = QStringLiteral("High");
    else if (value == 3)
        m_priorityWord = QStringLiteral("Normal");
    else if (value == 5)
        m_priorityWord = QStringLiteral("Low");
}

void clsSendMail::ReplyToAddress(const QString &value)
{
    m_ReplyToAddress = withoutLineBreaks(value).trimmed();
}

bool clsSendMail::CheckHost(QString &value, const QString &errorText)
{
    value.remove(QChar(0));
    if (value.isEmpty())
        return true;
    bool passed = true;
    switch (m_SMTPHostValidation) {
    case 1:
        passed = IsValidDomain(value);
        break;
    case 2: {
        QString host = value, rtt, size;
        bool match = false;
        passed = Ping(host, rtt, size, match);
        if (passed)
            value = host;
        break;
    }
    case 3: {
        QString host = value;
        passed = !GetIPAddress(host).isEmpty();
        if (passed)
            value = host;
        break;
    }
    default:
        break;
    }
    if (!passed)
        AddError(errorText);
    return passed;
}

void clsSendMail::POP3Host(const QString &value)
{
    QString host = withoutLineBreaks(value);
    if (!CheckHost(host, kErrPop3Host))
        return;
    Save(QStringLiteral("Pop3Host"), host);
    RemoveError(kErrPop3Host);
    m_POP3Host = host;
}

void clsSendMail::SMTPHost(const QString &value)
{
    QString host = withoutLineBreaks(value);
    if (!CheckHost(host, kErrSmtpHost))
        return;
    Save(QStringLiteral("RemoteHost"), host);
    RemoveError(kErrSmtpHost);
    m_SMTPHost = host;
}

void clsSendMail::POP3Port(int value)
{
    if (value >= 1 && value <= 65535) {
        m_POP3Port = value;
        SaveNumber(QStringLiteral("Pop3Port"), value);
    }
}

void clsSendMail::SMTPHostValidation(int value)
{
    m_SMTPHostValidation = value;
    SaveNumber(QStringLiteral("SMTPHostValidation"), value);
    if (!m_SMTPHost.isEmpty())
        SMTPHost(m_SMTPHost);
}

void clsSendMail::SMTPPort(int value)
{
    if (value < 1 || value > 65535) {
        AddError(kErrPort);
        return;
    }
    m_SMTPPort = value;
    SaveNumber(QStringLiteral("RemotePort"), value);
    RemoveError(kErrPort);
}

void clsSendMail::AllowPlainAuthentication(bool value)
{
    m_AllowPlainAuthentication = value;
    SaveSwitch(QStringLiteral("AllowPlainAuthentication"), value);
}

void clsSendMail::UseAuthentication(bool value)
{
    m_UseAuthentication = value;
    SaveSwitch(QStringLiteral("UseAuthentication"), value);
}

void clsSendMail::UsePopAuthentication(bool value)
{
    m_UsePopAuthentication = value;
    SaveSwitch(QStringLiteral("UsePopAuthentication"), value);
}

void clsSendMail::Username(const QString &value)
{
    m_Username = value;
    Save(QStringLiteral("Username"), value);
}

// --- address, host and name services -------------------------------------------------------------

bool clsSendMail::IsValidEmailAddress(const QString &AddressString)
{
    const QStringList parts = AddressString.split(QLatin1Char('@'));
    return parts.size() == 2 && IsValidDomain(parts.at(1));
}

QString clsSendMail::GetIPAddress(QString &sHostName)
{
    if (sHostName.isEmpty())
        sHostName = GetIPHost();
    sHostName = sHostName.trimmed();
    return FirstHostIPv4(sHostName);
}

QString clsSendMail::GetIPHost()
{
    return LocalHostName();
}

bool clsSendMail::Ping(QString &host, QString &RoundTripTime, QString &DataSize, bool &DataMatch)
{
    const QString target = IsDottedIPv4(host.trimmed()) ? host.trimmed() : GetIPAddress(host);
    if (target.isEmpty())
        return false;
    QByteArray payload;
    for (int i = 0; i < 32; ++i)
        payload.append(char(qRound(QRandomGenerator::global()->generateDouble() * 254) + 1));
    const IcmpEchoReply reply = SendIcmpEcho(target, payload, 255);
    if (!reply.sent || reply.status != 0)
        return false;
    RoundTripTime = QString::number(reply.roundTripMs);
    host = reply.address;
    DataSize = QString::number(reply.data.size()) + QStringLiteral(" bytes");
    QByteArray data = reply.data;
    const int nul = int(data.indexOf('\0'));
    if (nul >= 1)
        data.truncate(nul);
    DataMatch = data == payload;
    return reply.address == FirstHostIPv4(target);
}

QString clsSendMail::MXQuery(const QString &IPDomain)
{
    const QString domain = IPDomain.trimmed();
    emit Status(domain.isEmpty() ? QStringLiteral("Performing MX Query")
                                 : QStringLiteral("Performing MX Query, Domain: ") + domain);
    modMXQuery::MXQueryFailure failure;
    const QString host = modMXQuery::MXQuery(domain, &failure);
    if (failure.number != 0) {
        emit Status(failure.description);
        return {};
    }
    return host;
}

QString clsSendMail::GetContentType(const QString &strFile, const QString &strDefault)
{
    const int dot = int(strFile.lastIndexOf(QLatin1Char('.')));
    if (dot < 0)
        return strDefault;
    static const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(QStringLiteral("x") + strFile.mid(dot), QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return strDefault;
    return type.name();
}

QString clsSendMail::DecodeBase64String(const QString &str2Decode)
{
    return DecodeBase64(str2Decode);
}

// --- the dialogue ---------------------------------------------------------------------------------

bool clsSendMail::Connect()
{
    m_keepOpen = true;
    return ConnectToServer();
}

void clsSendMail::Disconnect()
{
    m_keepOpen = false;
    CloseConnection();
}

bool clsSendMail::WaitForReply(const bool &flag, int seconds, bool failOnTimeout)
{
    if (seconds < 1)
        return false;
    const QDeadlineTimer deadline(ms(seconds));
    for (;;) {
        if (flag)
            return true;
        if (deadline.hasExpired()) {
            if (failOnTimeout)
                TimeoutFailure();
            return false;
        }
        if (m_aborted)
            return false;
        PumpEvents(10);
    }
}

bool clsSendMail::SendText(const QString &text)
{
    return m_sckMail->SendData(text.toUtf8());
}

// Every command goes out here: one line that cannot hold a second command.
bool clsSendMail::SendCommand(const QString &line)
{
    if (hasLineBreakOrNul(line)) {
        AddError(kErrCommandText);
        RaiseSendFailed();
        return false;
    }
    return SendText(line + kCrLf);
}

clsSendMail::Attempt clsSendMail::RunConnectionAttempts()
{
    for (int attempt = 1; attempt <= m_ConnectRetry; ++attempt) {
        if (m_sckMail->state() == Winsock::sckConnected) {
            m_connected = true;
            return Attempt::Connected;
        }
        m_connected = false;
        if (m_sckMail->state() == Winsock::sckClosed && !m_sckMail->Connect()) {
            emit Status(QStringLiteral("Connect error: ") + m_sckMail->LastErrorDescription());
            return Attempt::Aborted;
        }
        // A connection the peer refused or a host that is not found ends the wait early.
        WaitUntil([this] { return m_connected || m_aborted || m_sckMail->state() == Winsock::sckError; },
                  QDeadlineTimer(ms(m_ConnectTimeout)));
        if (m_connected)
            return Attempt::Connected;
        if (m_aborted)
            return Attempt::Aborted;
        if (m_sckMail->state() == Winsock::sckError)
            m_sckMail->Close();
        PumpEvents();
    }
    return Attempt::NotConnected;
}

bool clsSendMail::ConnectToServer()
{
    if (m_sckMail->state() == Winsock::sckConnected)
        return true;
    if (m_sckMail->state() != Winsock::sckClosed) {
        m_sckMail->Close();
        PumpEvents();
    }
    if (m_SMTPHost.isEmpty()) {
        m_SMTPHost = MXQuery(QString());
        if (m_SMTPHost.isEmpty()) {
            AddError(kErrSmtpHost);
            RaiseSendFailed();
            return false;
        }
    }

    if (m_UsePopAuthentication && !Pop3Login())
        return false;

    m_replyReceived = false;
    m_dataGoAhead = false;
    m_loginOffered = false;
    m_loginAccepted = false;
    m_loginAnswersDue = 0;
    m_startTlsOffered = false;
    m_aborted = false;
    m_connected = false;
    m_replyBuffer.clear();
    if (m_sckMail->state() != Winsock::sckClosed) {
        m_sckMail->Close();
        PumpEvents();
    }
    m_sckMail->setRemoteHost(m_SMTPHost);
    m_sckMail->setRemotePort(quint16(m_SMTPPort));
    PumpEvents();
    emit Status(QStringLiteral("Connecting to SMTP Server (") + m_SMTPHost + QStringLiteral(")..."));
    const Attempt attempt = RunConnectionAttempts();
    PumpEvents();
    if (attempt == Attempt::Aborted)
        return false;
    if (attempt == Attempt::Connected)
        WaitForReply(m_replyReceived, m_ConnectTimeout, false); // the greeting
    if (m_aborted)
        return false; // already reported
    if (m_sckMail->state() != Winsock::sckConnected || !m_connected || !m_replyReceived) {
        TimeoutFailure();
        return false;
    }

    emit Status(QStringLiteral("Initializing Communications..."));
    if (!Greet())
        return false;
    // Encrypted whenever the server offers it, so neither the message nor a password crosses
    // the network in clear; the server's extensions are asked again over the new channel.
    if (m_startTlsOffered && !m_sckMail->IsEncrypted()) {
        if (!StartTls() || !Greet())
            return false;
    }

    if (m_UseAuthentication) {
        WaitForReply(m_loginOffered, 5, false);
        if (m_aborted)
            return false;
        if (m_loginOffered) {
            if (!PlainAuthenticationPermitted(QStringLiteral("SMTP")))
                return false;
            emit Status(QStringLiteral("Sending Login Authentication..."));
            m_loginAnswersDue = 2;
            if (!SendCommand(QStringLiteral("AUTH LOGIN")))
                return false;
            WaitForReply(m_loginAccepted, 5, false);
            m_loginAnswersDue = 0;
            if (!m_loginAccepted) {
                emit Status(QStringLiteral("Host Login Failed!"));
                if (!m_aborted) {
                    AddError(kErrLoginFailed);
                    RaiseSendFailed();
                }
                m_aborted = true;
                return false;
            }
            emit Status(QStringLiteral("Host Login OK!"));
            if (m_aborted)
                return false;
        } else {
            emit Status(QStringLiteral("Login Not Supported by Host, Continuing..."));
        }
    }
    return true;
}

// EHLO, so that the server names its extensions; HELO only when the server refuses EHLO.
bool clsSendMail::Greet()
{
    const int at = int(m_from.indexOf(QLatin1Char('@')));
    const QString domain = at >= 0 ? m_from.mid(at + 1) : m_from;
    m_loginOffered = false;
    m_startTlsOffered = false;
    m_8bitMimeOffered = false;
    m_ehloRefused = false;
    m_replyReceived = false;
    m_ehloPending = true;
    const bool answered = SendCommand(QStringLiteral("EHLO ") + domain)
                          && WaitForReply(m_replyReceived, m_ConnectTimeout, true);
    m_ehloPending = false;
    if (!answered)
        return false;
    if (!m_ehloRefused)
        return true;
    m_replyReceived = false;
    return SendCommand(QStringLiteral("HELO ") + domain) && WaitForReply(m_replyReceived, m_ConnectTimeout, true);
}

bool clsSendMail::StartTls()
{
    m_replyReceived = false;
    if (!SendCommand(QStringLiteral("STARTTLS")) || !WaitForReply(m_replyReceived, m_ConnectTimeout, true))
        return false;
    return SecureChannel(m_SMTPHost);
}

// Runs the TLS handshake on the open connection, the certificate checked against `peerName`.
bool clsSendMail::SecureChannel(const QString &peerName)
{
    bool encrypted = false;
    QString problem;
    const QMetaObject::Connection onEncrypted = connect(m_sckMail, &Winsock::Encrypted, this, [&] { encrypted = true; });
    const QMetaObject::Connection onError =
        connect(m_sckMail, &Winsock::Error, this, [&](int, const QString &description) { problem = description; });
    m_replyBuffer.clear();
    if (!m_sckMail->StartTls(peerName))
        problem = m_sckMail->LastErrorDescription();
    else
        WaitUntil([&] { return encrypted || !problem.isEmpty() || m_aborted; }, QDeadlineTimer(ms(m_ConnectTimeout)));
    disconnect(onEncrypted);
    disconnect(onError);
    if (encrypted)
        return true;
    if (m_aborted)
        return false;
    if (problem.isEmpty()) {
        TimeoutFailure();
        return false;
    }
    AddError(kErrSecure + problem);
    RaiseSendFailed();
    return false;
}

// A user name and password go over a connection that is not encrypted only where the setting
// allows it; otherwise the send fails and says why.
bool clsSendMail::PlainAuthenticationPermitted(const QString &server)
{
    if (m_sckMail->IsEncrypted() || m_AllowPlainAuthentication)
        return true;
    AddError(kErrPlainAuthentication.arg(server));
    RaiseSendFailed();
    return false;
}

bool clsSendMail::Pop3Login()
{
    emit Status(QStringLiteral("Connecting to POP3 Server (") + m_POP3Host + QStringLiteral(")..."));
    m_aborted = false;
    m_connected = false;
    m_replyBuffer.clear();
    if (m_POP3Host.isEmpty()) {
        AddError(kErrPop3Host);
        RaiseSendFailed();
        return false;
    }
    if (hasLineBreakOrNul(m_Username) || hasLineBreakOrNul(m_Password)) {
        AddError(kErrPop3Account);
        RaiseSendFailed();
        return false;
    }
    m_sckMail->setRemoteHost(m_POP3Host);
    m_sckMail->setRemotePort(quint16(m_POP3Port));
    m_pop3ReplyReceived = false; // the greeting may come while the connection is being made
    m_pop3Reply.clear();
    m_pop3Phase = true;
    const bool done = RunPop3Dialogue();
    m_pop3Phase = false;
    m_pop3MultiLine = false;
    m_sckMail->Close();
    m_connected = false;
    PumpEvents();
    if (!done)
        return false;
    emit Status(QStringLiteral("POP3 Authentication Successful..."));
    return true;
}

// Greeting, the upgrade to TLS where the server offers it, USER, PASS and QUIT.
bool clsSendMail::RunPop3Dialogue()
{
    const Attempt attempt = RunConnectionAttempts();
    if (attempt == Attempt::Aborted)
        return false;
    if (attempt == Attempt::NotConnected) {
        AddError(kErrPop3Timeout);
        RaiseSendFailed();
        return false;
    }
    if (m_POP3Port == g_pop3TlsPort && !SecureChannel(m_POP3Host))
        return false;
    if (!Pop3Exchange(QString(), true))
        return false;
    if (!m_sckMail->IsEncrypted()) {
        m_pop3MultiLine = true;
        const bool answered = Pop3Exchange(QStringLiteral("CAPA"), false);
        m_pop3MultiLine = false;
        if (!answered)
            return false;
        bool stls = false;
        if (m_pop3Reply.startsWith(QLatin1String("+OK"), Qt::CaseInsensitive)) {
            for (const QString &line : m_pop3Reply.split(QLatin1Char('\n')).mid(1))
                if (line.trimmed().section(QLatin1Char(' '), 0, 0).compare(QLatin1String("STLS"), Qt::CaseInsensitive) == 0)
                    stls = true;
        }
        if (stls && (!Pop3Exchange(QStringLiteral("STLS"), true) || !SecureChannel(m_POP3Host)))
            return false;
    }
    if (!PlainAuthenticationPermitted(QStringLiteral("POP3")))
        return false;
    return Pop3Exchange(QStringLiteral("USER ") + m_Username, true)
           && Pop3Exchange(QStringLiteral("PASS ") + m_Password, true) && Pop3Exchange(QStringLiteral("QUIT"), true);
}

// Sends a POP3 command (none: waits for the greeting) and waits for its answer. With
// `mustSucceed`, an answer other than "+OK" fails the send with the answer as its text.
bool clsSendMail::Pop3Exchange(const QString &command, bool mustSucceed)
{
    if (!command.isEmpty()) {
        m_pop3ReplyReceived = false;
        m_pop3Reply.clear();
        if (!SendCommand(command))
            return false;
    }
    if (!WaitForReply(m_pop3ReplyReceived, m_ConnectTimeout, false)) {
        if (!m_aborted) {
            AddError(kErrPop3Timeout);
            RaiseSendFailed();
        }
        return false;
    }
    if (mustSucceed && !m_pop3Reply.startsWith(QLatin1String("+OK"), Qt::CaseInsensitive)) {
        m_aborted = true;
        AddError(m_pop3Reply);
        RaiseSendFailed();
        return false;
    }
    return true;
}

void clsSendMail::CloseConnection()
{
    if (m_closing)
        return;
    m_closing = true;
    if (m_sckMail->state() != Winsock::sckClosed) {
        emit Status(QStringLiteral("Closing Connection..."));
        if (m_sckMail->state() == Winsock::sckConnected) {
            m_replyReceived = false;
            SendCommand(QStringLiteral("QUIT"));
            WaitUntil([this] { return m_replyReceived || m_sckMail->state() != Winsock::sckConnected; },
                      QDeadlineTimer(ms(2)));
        }
        m_sckMail->Close();
        m_connected = false;
        PumpEvents();
    }
    m_replyBuffer.clear();
    m_closing = false;
}

void clsSendMail::sckMail_DataArrival()
{
    const QByteArray data = m_sckMail->GetData();
    if (m_sckMail->state() != Winsock::sckConnected)
        return;
    m_replyBuffer.append(data);
    // A reply is complete with its last line: one that ends in a line break and is not a
    // "ddd-" continuation line. Replies split over several packets are put together first.
    for (;;) {
        qsizetype start = 0;
        qsizetype replyEnd = -1;
        if (m_pop3Phase && m_pop3MultiLine && m_replyBuffer.startsWith("+OK")) {
            // A POP3 list ends with a line holding a single ".".
            const qsizetype end = m_replyBuffer.indexOf("\r\n.\r\n");
            if (end < 0)
                return;
            replyEnd = end + 5;
        }
        while (replyEnd < 0 && start < m_replyBuffer.size()) {
            const qsizetype lf = m_replyBuffer.indexOf('\n', start);
            if (lf < 0)
                break;
            const QByteArray line = m_replyBuffer.mid(start, lf - start);
            const bool continued = line.size() >= 4 && std::isdigit(quint8(line[0])) && std::isdigit(quint8(line[1]))
                                   && std::isdigit(quint8(line[2])) && line[3] == '-';
            start = lf + 1;
            if (!continued) {
                replyEnd = start;
                break;
            }
        }
        if (replyEnd < 0)
            return;
        const QString reply = FromWindows1252(m_replyBuffer.left(replyEnd));
        m_replyBuffer.remove(0, replyEnd);
        HandleReply(reply);
        if (m_sckMail->state() != Winsock::sckConnected)
            return;
    }
}

void clsSendMail::HandleReply(const QString &reply)
{
    const QString code = reply.left(3).toUpper();
    if (m_closing) {
        if (code == QLatin1String("221") || code == QLatin1String("+OK"))
            m_replyReceived = true;
        return; // nothing else matters while the connection is being closed
    }
    if (m_pop3Phase) {
        m_pop3Reply = reply; // the POP3 dialogue reads it
        m_pop3ReplyReceived = true;
        return;
    }
    if (m_ehloPending && code.startsWith(QLatin1Char('5'))) {
        m_ehloRefused = true; // greeted again with HELO
        m_replyReceived = true;
        return;
    }
    if (code == QLatin1String("220") || code == QLatin1String("221") || code == QLatin1String("251")) {
        m_replyReceived = true;
    } else if (code == QLatin1String("250")) {
        m_replyReceived = true;
        if (reply.contains(QLatin1String("auth"), Qt::CaseInsensitive)
            && reply.contains(QLatin1String("login"), Qt::CaseInsensitive))
            m_loginOffered = true;
        for (const QString &line : reply.split(QLatin1Char('\n'))) {
            const QString keyword = line.mid(4).trimmed();
            if (keyword.compare(QLatin1String("STARTTLS"), Qt::CaseInsensitive) == 0)
                m_startTlsOffered = true;
            if (m_ehloPending && keyword.compare(QLatin1String("8BITMIME"), Qt::CaseInsensitive) == 0)
                m_8bitMimeOffered = true;
        }
    } else if (code == QLatin1String("235")) {
        m_loginAccepted = true;
        m_loginAnswersDue = 0;
    } else if (code == QLatin1String("334")) {
        AnswerLoginChallenge();
    } else if (code == QLatin1String("354")) {
        m_dataGoAhead = true;
    } else if (code == QLatin1String("211") || code == QLatin1String("214")) {
    } else {
        AddError(reply);
        RaiseSendFailed();
    }
}

// The two prompts that follow our own AUTH LOGIN get the user name and then the password, in the
// order the LOGIN mechanism gives them, whatever their wording. A prompt at any other point (in
// place of the EHLO or STARTTLS answer, or a third one) is not answered: the dialogue ends.
void clsSendMail::AnswerLoginChallenge()
{
    if (m_loginAnswersDue <= 0 || !(m_sckMail->IsEncrypted() || m_AllowPlainAuthentication)) {
        m_loginAnswersDue = 0;
        AddError(kErrLoginOutOfTurn);
        RaiseSendFailed();
        return;
    }
    // An empty name or password is answered by an empty line, so the server is not left waiting.
    const QString &text = m_loginAnswersDue == 2 ? m_Username : m_Password;
    --m_loginAnswersDue;
    m_sckMail->SendData(text.isEmpty() ? QByteArray("\r\n") : Base64EncodeText(text));
}

void clsSendMail::sckMail_SendProgress(qint64 bytesSent, qint64 bytesRemaining)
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
        if (m_sckMail->state() == Winsock::sckConnected)
            emit Progress(percent);
    }
    m_bytesRemaining = bytesRemaining;
}

void clsSendMail::Send()
{
    if (m_from.isEmpty())
        AddError(kErrSender);
    if (m_AsHTML && m_EncodeType == 1)
        AddError(kErrHtmlMime);
    const qsizetype addresses = m_Recipient.size() + m_CcRecipient.size() + m_BccRecipient.size();
    if (addresses == 0)
        AddError(kErrNoRecipient);
    if (addresses > m_MaxRecipients)
        AddError(kErrTooMany);
    // Addresses become command arguments: none may hold a second command.
    for (const QStringList *list : {&m_Recipient, &m_CcRecipient, &m_BccRecipient})
        for (const QString &address : *list)
            if (hasLineBreakOrNul(address))
                AddError(kErrAddressText);
    if (hasLineBreakOrNul(m_from))
        AddError(kErrAddressText);
    m_RecipientDisplayName.resize(m_Recipient.size());
    m_CcDisplayName.resize(m_CcRecipient.size());
    if (!m_pendingErrors.isEmpty()) {
        RaiseSendFailed();
        return;
    }

    bool embedded = false;
    if (!m_attachments.isEmpty())
        embedded = EmbedInlineFiles();
    m_sizeEstimate = EstimateMessageSize();
    m_aborted = false;

    if (m_sckMail->state() != Winsock::sckConnected && !ConnectToServer())
        return;

    m_bytesSent = 0;
    emit Status(QStringLiteral("Sending Sender Information..."));
    m_replyReceived = false;
    if (!SendCommand(QStringLiteral("MAIL FROM: <") + m_from + QLatin1Char('>')
                     + (Declares8BitBody() ? QStringLiteral(" BODY=8BITMIME") : QString())))
        return;
    if (!WaitForReply(m_replyReceived, m_MessageTimeout, true) || m_aborted)
        return;

    emit Status(QStringLiteral("Sending Recipient Information..."));
    for (const QStringList *list : {&m_Recipient, &m_CcRecipient, &m_BccRecipient}) {
        for (const QString &address : *list) {
            m_replyReceived = false;
            if (!SendCommand(QStringLiteral("RCPT TO: <") + address.trimmed() + QStringLiteral(">")))
                return;
            if (!WaitForReply(m_replyReceived, m_MessageTimeout, true) || m_aborted)
                return;
        }
    }

    emit Status(QStringLiteral("Sending Message..."));
    m_dataGoAhead = false;
    SendCommand(QStringLiteral("DATA"));
    if (!WaitForReply(m_dataGoAhead, m_MessageTimeout, true) || m_aborted)
        return;

    m_replyReceived = false;
    if (!SendMessageBody(embedded) || m_aborted)
        return;

    m_replyReceived = false;
    SendCommand(QStringLiteral("."));
    if (!WaitForReply(m_replyReceived, m_MessageTimeout, true) || m_aborted)
        return;

    emit Progress(100);
    emit Status(QStringLiteral("Transmission Complete..."));
    if (!m_keepOpen)
        CloseConnection();
    emit SendSuccesful();
}

// --- the message ----------------------------------------------------------------------------------

bool clsSendMail::EmbedInlineFiles()
{
    if (!m_AsHTML)
        return false;
    bool any = false;
    for (AttachedFile &file : m_attachments) {
        const QString &name = file.name;
        if (name.isEmpty())
            continue;
        qsizetype from = 0;
        for (;;) {
            const qsizetype at = m_Message.indexOf(name, from, Qt::CaseInsensitive);
            if (at < 0)
                break;
            const qsizetype end = at + name.size();
            const qsizetype open = m_Message.lastIndexOf(QLatin1Char('<'), at);
            const qsizetype close = open < 0 ? -1 : m_Message.indexOf(QLatin1Char('>'), open);
            qsizetype cut = m_Message.lastIndexOf(QLatin1Char('='), at);
            // Only a reference inside a tag, after an "=" of that tag, is rewritten.
            if (open < 0 || close < 0 || at < open || end - 1 > close || cut < open) {
                from = end;
                continue;
            }
            const qsizetype quote = m_Message.indexOf(QLatin1Char('"'), cut);
            if (quote >= 0 && quote < at)
                cut = quote;
            const QString reference = QStringLiteral("cid:") + name;
            m_Message.replace(cut + 1, end - (cut + 1), reference);
            file.embedded = true;
            any = true;
            from = cut + 1 + reference.size();
        }
    }
    return any;
}

int clsSendMail::EstimateMessageSize() const
{
    qint64 size = m_from.size() + 93;
    if (m_UseAuthentication) {
        size += 25 + m_from.size();
        if (!m_Username.isEmpty())
            size += m_Username.size() * 4 / 3;
        if (!m_Password.isEmpty())
            size += m_Password.size() * 4 / 3;
    }
    auto addresses = [&](const QStringList &list, int factor) {
        for (qsizetype i = 0; i < list.size(); ++i)
            size += factor * list[i].size() + 15 + (i > 0 ? 6 : 0);
    };
    auto names = [&](const QStringList &list) {
        for (const QString &n : list)
            size += n.size() + 11;
    };
    addresses(m_Recipient, 2);
    names(m_RecipientDisplayName);
    addresses(m_CcRecipient, 2);
    names(m_CcDisplayName);
    addresses(m_BccRecipient, 1);
    if (!m_FromDisplayName.isEmpty())
        size += m_FromDisplayName.size() + 3;
    size += m_from.size() + m_ReplyToAddress.size() + (m_ReplyToAddress.isEmpty() ? 0 : 14) + m_Subject.size()
            + m_Message.size();
    if (m_EncodeType == 0) {
        size += (!m_ContentBase.isEmpty() && m_AsHTML) ? 82 + m_ContentBase.size() : 64;
        if (m_Receipt)
            size += 36 + m_FromDisplayName.size() + m_from.size();
    }
    const qint64 n = m_attachments.size();
    if (n >= 1) {
        const qint64 b = m_attachmentBytes;
        const qint64 l = m_attachmentNameLength;
        size += b * 4 / 3;
        if (m_EncodeType != 0)
            size += l + (b / 45) * 3 + 20 * n;
        else
            size += 2 * l + (b / 57) * 2 + 182 * n + 332;
    }
    return int(qMin<qint64>(size, INT_MAX));
}

QString clsSendMail::NewMessageId() const
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QString id = now.toString(QStringLiteral("yyyyMMddHHmmsszzz")) + QLatin1Char('.');
    for (int i = 0; i < 20; ++i)
        id += QLatin1Char(kBase64Alphabet[QRandomGenerator::global()->bounded(61)]);
    QString host = modMXQuery::HostNameOfAddress(m_sckMail->RemoteHostIP());
    if (host.isEmpty())
        host = m_sckMail->RemoteHost();
    return id + QLatin1Char('@') + host;
}

QString clsSendMail::DateHeaderText() const
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const int weekday = d.dayOfWeek() % 7 + 1; // Sunday is 1
    return QString::fromLatin1(kWeekdays[weekday]) + QStringLiteral(", ") + QString::number(d.day())
           + QLatin1Char(' ') + QString::fromLatin1(kMonths[d.month()]) + QLatin1Char(' ')
           + QString::number(d.year()).rightJustified(4, QLatin1Char('0')) + QLatin1Char(' ')
           + now.time().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ') + m_zoneText;
}

QString clsSendMail::NewBoundary() const
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 day = QDate(1899, 12, 30).daysTo(now.date());
    const qint64 fraction = qRound64(double(now.time().msecsSinceStartOfDay()) / 86400000.0 * 100000000.0);
    auto hex8 = [](qint64 v) { return (QStringLiteral("00000000") + QString::number(v, 16).toUpper()).right(8); };
    return QStringLiteral("----_=_NextPart_000_") + hex8(day) + QLatin1Char('.') + hex8(fraction);
}

QString clsSendMail::Mailbox(const QString &displayName, const QString &address) const
{
    const QString name = withoutLineBreaks(displayName);
    const QString front = !name.isEmpty() ? EncodeHeaderText(name, true) : QuotedString(address.trimmed());
    return front + QStringLiteral(" <") + address + QLatin1Char('>');
}

QString clsSendMail::MailboxList(const QStringList &addresses, const QStringList &names) const
{
    QStringList boxes;
    for (qsizetype i = 0; i < addresses.size(); ++i)
        boxes.append(Mailbox(i < names.size() ? names[i] : QString(), addresses[i]));
    return boxes.join(QStringLiteral(", \r\n\t"));
}

// A text with 8-bit characters goes out as it stands only to a server that takes 8-bit data;
// any other server gets it in quoted-printable.
bool clsSendMail::Declares8BitBody() const
{
    return m_eightBit && m_8bitMimeOffered;
}

bool clsSendMail::SendMessageBody(bool embedded)
{
    const bool mime = m_EncodeType == 0;
    const bool multipart = !m_attachments.isEmpty();
    const QString boundary = mime ? NewBoundary() : QString();
    const QString sender = Mailbox(m_FromDisplayName, m_from);

    QString head;
    head += QStringLiteral("Message-ID: <") + NewMessageId() + QStringLiteral(">\r\n");
    head += QStringLiteral("From: ") + sender + kCrLf;
    head += QStringLiteral("To: ") + MailboxList(m_Recipient, m_RecipientDisplayName) + kCrLf;
    const QString cc = MailboxList(m_CcRecipient, m_CcDisplayName);
    if (!cc.isEmpty())
        head += QStringLiteral("Cc: ") + cc + kCrLf;
    head += QStringLiteral("Subject: ") + EncodeHeaderText(withoutLineBreaks(m_Subject), false) + kCrLf;
    if (!m_ReplyToAddress.isEmpty())
        head += QStringLiteral("Reply-to: <") + m_ReplyToAddress + QStringLiteral(">\r\n");
    head += QStringLiteral("Date: ") + DateHeaderText() + kCrLf;
    if (mime) {
        head += QStringLiteral("MIME-Version: 1.0\r\n");
        if (m_Priority != 3) {
            head += QStringLiteral("X-Priority: ") + QString::number(m_Priority) + kCrLf;
            head += QStringLiteral("X-MSMail-Priority: ") + m_priorityWord + kCrLf;
        }
        if (m_Receipt)
            head += QStringLiteral("Disposition-Notification-To: ") + sender + kCrLf;
        if (multipart) {
            head += embedded ? QStringLiteral("Content-Type: multipart/related;\r\n")
                             : QStringLiteral("Content-Type: multipart/mixed;\r\n");
            head += QStringLiteral("\tboundary=\"") + boundary + QStringLiteral("\"\r\n\r\n");
            head += QStringLiteral("This is a multi-part message in MIME format.\r\n\r\n");
            head += QStringLiteral("--") + boundary + kCrLf;
        }
        head += QStringLiteral("Content-Type: ") + (m_AsHTML ? QStringLiteral("text/html;") : QStringLiteral("text/plain;"))
                + kCrLf;
        head += QStringLiteral("\tcharset=\"utf-8\"\r\n");
        head += QStringLiteral("Content-Transfer-Encoding: ")
                + (!m_eightBit          ? QStringLiteral("7bit")
                   : Declares8BitBody() ? QStringLiteral("8bit")
                                        : QStringLiteral("quoted-printable"))
                + kCrLf;
        if (m_AsHTML && !m_ContentBase.isEmpty())
            head += QStringLiteral("Content-Base: \"") + m_ContentBase + QStringLiteral("\"\r\n");
    }
    const bool quoted = mime && m_eightBit && !Declares8BitBody();
    head += kCrLf + (quoted ? QString::fromLatin1(QuotedPrintable(m_Message)) : m_Message) + kCrLf;
    if (multipart)
        head += kCrLf;
    if (!SendText(head)) {
        AddError(kErrSocketNotOpen);
        RaiseSendFailed();
        return false;
    }

    for (const AttachedFile &file : std::as_const(m_attachments)) {
        emit Status((file.embedded ? QStringLiteral("Sending Embedded File, ") : QStringLiteral("Sending Attachment, "))
                    + file.name + QStringLiteral("..."));
        if (mime) {
            QString part = QStringLiteral("--") + boundary + kCrLf;
            part += QStringLiteral("Content-Type: ")
                    + GetContentType(file.name, QStringLiteral("application/octet-stream")) + QStringLiteral(";\r\n");
            // A name that is not plain ASCII: Content-Type carries an ASCII form of it, and
            // Content-Disposition, which readers take the name from, the whole name in the
            // extended form alone.
            part += QStringLiteral("\tname=") + QuotedString(PlainAsciiText(file.name)) + kCrLf;
            part += QStringLiteral("Content-Transfer-Encoding: base64\r\n");
            part += QStringLiteral("Content-Disposition: attachment;\r\n");
            const bool plain = IsPlainHeaderText(file.name);
            part += (plain ? QStringLiteral("\tfilename=") + QuotedString(file.name)
                           : QStringLiteral("\tfilename*=") + ExtendedParameterValue(file.name))
                    + kCrLf;
            if (file.embedded)
                part += QStringLiteral("Content-ID: <") + file.name + QStringLiteral(">\r\n");
            part += kCrLf;
            SendText(part);
            if (!SendFile(file, 0))
                return false;
            SendText(kCrLf);
        } else {
            SendText(QStringLiteral("begin 600 ") + file.name + kCrLf);
            if (!SendFile(file, 1))
                return false;
            SendText(QStringLiteral("end") + kCrLf);
        }
        if (m_aborted)
            return false;
        if (!DrainSocket())
            return false;
    }
    if (mime && multipart)
        SendText(QStringLiteral("--") + boundary + QStringLiteral("--\r\n"));
    return true;
}

bool clsSendMail::SendFile(const AttachedFile &file, int mode)
{
    QFile input(file.resolved.isEmpty() ? file.path : file.resolved);
    auto fail = [&](const QString &description) {
        input.close();
        AddError(description);
        RaiseSendFailed();
        m_aborted = true;
        return false;
    };
    if (!input.exists())
        return fail(QStringLiteral("File not found"));
    if (!input.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Permission denied"));
    qint64 remaining = input.size();
    int lines = 0;
    while (remaining > 0) {
        const qint64 take = qMin<qint64>(mode == 0 ? 11400 : 45, remaining);
        const QByteArray chunk = input.read(take);
        if (chunk.size() != take)
            return fail(QStringLiteral("Input past end of file"));
        remaining -= take;
        if (m_sckMail->state() != Winsock::sckConnected)
            return fail(kErrSocketNotOpen);
        if (mode == 0) {
            m_chunkSent = false;
            m_sckMail->SendData(Base64EncodeBytes(chunk));
            WaitForReply(m_chunkSent, 2, false);
            if (m_aborted)
                return false;
        } else {
            m_sckMail->SendData(UUEncodeLine(chunk) + "\r\n");
            if (++lines % 50 == 0)
                PumpEvents();
        }
    }
    input.close();
    return true;
}

bool clsSendMail::DrainSocket()
{
    while (m_sckMail->BytesToSend() > 4096) {
        const qint64 before = m_sckMail->BytesToSend();
        const bool moved = WaitUntil(
            [&] {
                const qint64 now = m_sckMail->BytesToSend();
                return now != before || now < 4096 || m_aborted;
            },
            QDeadlineTimer(ms(m_MessageTimeout)));
        if (m_aborted)
            return false;
        if (!moved) {
            TimeoutFailure();
            return false;
        }
    }
    return true;
}
