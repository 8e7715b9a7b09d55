#include "quillmark/mail/MailSettings.h"

#include "platform/files/FileNames.h"
#include "platform/registry/Settings.h"
#include "quillmark/mail/MailEncoding.h"
#include "quillmark/mail/MailHosts.h"
#include "quillmark/mail/MimeMessage.h"

#include <QFileInfo>

namespace {

const QString kApp = QStringLiteral("Postwright");
const QString kSection = QStringLiteral("Settings");

const QString kErrSender = QStringLiteral("Missing or Invalid Sender E-mail Address");
const QString kErrRecipient = QStringLiteral("Missing or Invalid Recipient E-mail Address");
const QString kErrCc = QStringLiteral("Invalid Cc: Recipient E-mail Address");
const QString kErrBcc = QStringLiteral("Invalid Bcc: Recipient E-mail Address");
const QString kErrPort = QStringLiteral("Invalid Remote Port");
const QString kErrAttachment = QStringLiteral("The file you tried to attach does not exist");
const QString kErrHtmlMime = QStringLiteral("Sending HTML requires MIME encoding");
const QString kErrNoRecipient = QStringLiteral("No Recipient E-mail Address Specified");
const QString kErrTooMany = QStringLiteral("Too many recipients");
const QString kErrAddressText = QStringLiteral("Invalid character (line break or NUL) in an e-mail address");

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
        element = WithoutLineBreaks(element).trimmed();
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

QString bareName(const QString &path)
{
    const int slash = int(qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/'))));
    return path.mid(slash + 1);
}

} // namespace

MailSettings MailSettings::Load()
{
    MailSettings s;
    s.m_PersistentSettings = readSwitch(QStringLiteral("PersistentSettings"), false);
    if (s.m_PersistentSettings) {
        s.m_from = GetSetting(kApp, kSection, QStringLiteral("From"));
        s.m_FromDisplayName = GetSetting(kApp, kSection, QStringLiteral("FromDisplayName"));
        s.m_POP3Host = GetSetting(kApp, kSection, QStringLiteral("Pop3Host"));
        s.m_POP3Port = readNumber(QStringLiteral("Pop3Port"), 110);
        s.m_SMTPHost = GetSetting(kApp, kSection, QStringLiteral("RemoteHost"));
        s.m_SMTPPort = readNumber(QStringLiteral("RemotePort"), 25);
        s.m_SMTPHostValidation = readNumber(QStringLiteral("SMTPHostValidation"), 3);
        s.m_EmailAddressValidation = readNumber(QStringLiteral("EmailValidation"), 1);
        s.m_ConnectTimeout = readNumber(QStringLiteral("ConnectTimeout"), 40);
        s.m_MessageTimeout = readNumber(QStringLiteral("MessageTimeout"), 60);
        s.m_ConnectRetry = readNumber(QStringLiteral("ConnectRetry"), 4);
        s.m_EncodeType = readNumber(QStringLiteral("EncodeType"), 0);
        s.m_Username = GetSetting(kApp, kSection, QStringLiteral("Username"));
        s.m_UseAuthentication = readSwitch(QStringLiteral("UseAuthentication"), false);
        s.m_UsePopAuthentication = readSwitch(QStringLiteral("UsePopAuthentication"), false);
        s.m_MaxRecipients = readNumber(QStringLiteral("MaxRecipients"), 100);
    }
    // The administrator's switch is read whether or not the other settings persist.
    s.m_AllowPlainAuthentication = readSwitch(QStringLiteral("AllowPlainAuthentication"), false);
    if (s.m_MaxRecipients <= 0)
        s.m_MaxRecipients = 100;
    return s;
}

void MailSettings::save(const QString &key, const QString &value) const
{
    if (m_PersistentSettings)
        SaveSetting(kApp, kSection, key, value);
}

void MailSettings::saveNumber(const QString &key, int value) const
{
    save(key, QString::number(value));
}

void MailSettings::saveSwitch(const QString &key, bool value) const
{
    save(key, value ? QStringLiteral("-1") : QStringLiteral("0"));
}

// --- pending errors -------------------------------------------------------------------------------

void MailSettings::addError(const QString &text)
{
    for (const QString &held : std::as_const(m_pendingErrors))
        if (held.compare(text, Qt::CaseInsensitive) == 0)
            return;
    m_pendingErrors.append(text);
}

void MailSettings::removeError(const QString &text)
{
    m_pendingErrors.removeIf([&](const QString &held) { return held.compare(text, Qt::CaseInsensitive) == 0; });
}

QString MailSettings::takeErrors()
{
    QString explanation;
    for (const QString &text : std::as_const(m_pendingErrors))
        explanation += text + QStringLiteral("\r\n");
    m_pendingErrors.clear();
    return explanation;
}

// --- properties -----------------------------------------------------------------------------------

QString MailSettings::Attachment() const
{
    QStringList paths;
    for (const MailAttachment &f : m_attachments)
        paths.append(f.path);
    return paths.join(m_Delimiter);
}

void MailSettings::Attachment(const QString &value)
{
    m_attachments.clear();
    m_attachmentBytes = 0;
    m_attachmentNameLength = 0;
    removeError(kErrAttachment);
    const QStringList paths = splitList(value, m_Delimiter);
    for (const QString &path : paths)
        m_attachments.append({path, QString(), QString(), false});
    for (MailAttachment &file : m_attachments) {
        const QString resolved = ResolvePath(ToNativeSeparators(file.path));
        if (file.path.isEmpty() || !FileExists(resolved)) {
            addError(kErrAttachment);
            break;
        }
        file.resolved = resolved;
        file.name = bareName(file.path);
        m_attachmentBytes += QFileInfo(resolved).size();
        m_attachmentNameLength += int(file.name.size());
    }
}

void MailSettings::checkAddressList(const QString &value, const QString &errorText)
{
    removeError(errorText);
    if (m_EmailAddressValidation != 1 || value.isEmpty())
        return;
    for (const QString &element : splitList(value, m_Delimiter)) {
        if (!IsValidEmailAddress(element)) {
            addError(errorText);
            return;
        }
    }
}

void MailSettings::BccRecipient(const QString &value)
{
    m_BccRecipient = cleanList(value, m_Delimiter);
    checkAddressList(value, kErrBcc);
}

void MailSettings::CcDisplayName(const QString &value)
{
    m_CcDisplayName = cleanList(value, m_Delimiter);
}

void MailSettings::CcRecipient(const QString &value)
{
    m_CcRecipient = cleanList(value, m_Delimiter);
    checkAddressList(value, kErrCc);
}

void MailSettings::Recipient(const QString &value)
{
    m_Recipient = cleanList(value, m_Delimiter);
    checkAddressList(value, kErrRecipient);
}

void MailSettings::RecipientDisplayName(const QString &value)
{
    m_RecipientDisplayName = cleanList(value, m_Delimiter);
}

void MailSettings::ConnectRetry(int value)
{
    if (value >= 1 && value <= 20) {
        m_ConnectRetry = value;
        saveNumber(QStringLiteral("ConnectRetry"), value);
    }
}

void MailSettings::ConnectTimeout(int value)
{
    if (value >= 1 && value <= 120) {
        m_ConnectTimeout = value;
        saveNumber(QStringLiteral("ConnectTimeout"), value);
    }
}

void MailSettings::ContentBase(const QString &value)
{
    if (value.isEmpty()) {
        m_ContentBase = value;
        return;
    }
    QString base = value;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = WithoutLineBreaks(base);
    if (!base.contains(QLatin1String("http://"), Qt::CaseInsensitive))
        base.prepend(QStringLiteral("http://"));
    if (!base.endsWith(QLatin1Char('/')))
        base.append(QLatin1Char('/'));
    m_ContentBase = base;
}

void MailSettings::EmailAddressValidation(int value)
{
    m_EmailAddressValidation = value;
    saveNumber(QStringLiteral("EmailValidation"), value);
}

void MailSettings::EncodeType(int value)
{
    m_EncodeType = value;
    saveNumber(QStringLiteral("EncodeType"), value);
}

void MailSettings::from(const QString &value)
{
    m_from = WithoutLineBreaks(value).trimmed();
    checkAddressList(value, kErrSender);
    save(QStringLiteral("From"), m_from);
}

void MailSettings::FromDisplayName(const QString &value)
{
    m_FromDisplayName = WithoutLineBreaks(value).trimmed();
    save(QStringLiteral("FromDisplayName"), m_FromDisplayName);
}

void MailSettings::MaxRecipients(int value)
{
    m_MaxRecipients = qAbs(value);
    saveNumber(QStringLiteral("MaxRecipients"), m_MaxRecipients);
}

void MailSettings::Message(const QString &value)
{
    m_Message = PrepareMessageText(value, &m_eightBit);
}

void MailSettings::MessageTimeout(int value)
{
    m_MessageTimeout = qAbs(value);
    saveNumber(QStringLiteral("MessageTimeout"), m_MessageTimeout);
}

void MailSettings::PersistentSettings(bool value)
{
    m_PersistentSettings = value;
    // The switch itself is always kept, so that switching persistence off lasts.
    SaveSetting(kApp, kSection, QStringLiteral("PersistentSettings"), value ? QStringLiteral("-1") : QStringLiteral("0"));
}

void MailSettings::Priority(int value)
{
    m_Priority = value;
    if (value == 1)
        m_priorityWord = QStringLiteral("High");
    else if (value == 3)
        m_priorityWord = QStringLiteral("Normal");
    else if (value == 5)
        m_priorityWord = QStringLiteral("Low");
}

void MailSettings::ReplyToAddress(const QString &value)
{
    m_ReplyToAddress = WithoutLineBreaks(value).trimmed();
}

bool MailSettings::checkHost(QString &value, const QString &errorText)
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
        passed = MailHosts::Ping(host, rtt, size, match);
        if (passed)
            value = host;
        break;
    }
    case 3: {
        QString host = value;
        passed = !MailHosts::GetIPAddress(host).isEmpty();
        if (passed)
            value = host;
        break;
    }
    default:
        break;
    }
    if (!passed)
        addError(errorText);
    return passed;
}

void MailSettings::POP3Host(const QString &value)
{
    QString host = WithoutLineBreaks(value);
    if (!checkHost(host, MailErrors::Pop3Host))
        return;
    save(QStringLiteral("Pop3Host"), host);
    removeError(MailErrors::Pop3Host);
    m_POP3Host = host;
}

void MailSettings::SMTPHost(const QString &value)
{
    QString host = WithoutLineBreaks(value);
    if (!checkHost(host, MailErrors::SmtpHost))
        return;
    save(QStringLiteral("RemoteHost"), host);
    removeError(MailErrors::SmtpHost);
    m_SMTPHost = host;
}

void MailSettings::POP3Port(int value)
{
    if (value >= 1 && value <= 65535) {
        m_POP3Port = value;
        saveNumber(QStringLiteral("Pop3Port"), value);
    }
}

void MailSettings::SMTPHostValidation(int value)
{
    m_SMTPHostValidation = value;
    saveNumber(QStringLiteral("SMTPHostValidation"), value);
    if (!m_SMTPHost.isEmpty())
        SMTPHost(m_SMTPHost);
}

void MailSettings::SMTPPort(int value)
{
    if (value < 1 || value > 65535) {
        addError(kErrPort);
        return;
    }
    m_SMTPPort = value;
    saveNumber(QStringLiteral("RemotePort"), value);
    removeError(kErrPort);
}

void MailSettings::AllowPlainAuthentication(bool value)
{
    m_AllowPlainAuthentication = value;
    saveSwitch(QStringLiteral("AllowPlainAuthentication"), value);
}

void MailSettings::UseAuthentication(bool value)
{
    m_UseAuthentication = value;
    saveSwitch(QStringLiteral("UseAuthentication"), value);
}

void MailSettings::UsePopAuthentication(bool value)
{
    m_UsePopAuthentication = value;
    saveSwitch(QStringLiteral("UsePopAuthentication"), value);
}

void MailSettings::Username(const QString &value)
{
    m_Username = value;
    save(QStringLiteral("Username"), value);
}

// --- a send's preparation -------------------------------------------------------------------------

void MailSettings::checkForSend()
{
    if (m_from.isEmpty())
        addError(kErrSender);
    if (m_AsHTML && m_EncodeType == 1)
        addError(kErrHtmlMime);
    const qsizetype addresses = m_Recipient.size() + m_CcRecipient.size() + m_BccRecipient.size();
    if (addresses == 0)
        addError(kErrNoRecipient);
    if (addresses > m_MaxRecipients)
        addError(kErrTooMany);
    // Addresses become command arguments: none may hold a second command.
    for (const QStringList *list : {&m_Recipient, &m_CcRecipient, &m_BccRecipient})
        for (const QString &address : *list)
            if (HasLineBreakOrNul(address))
                addError(kErrAddressText);
    if (HasLineBreakOrNul(m_from))
        addError(kErrAddressText);
    m_RecipientDisplayName.resize(m_Recipient.size());
    m_CcDisplayName.resize(m_CcRecipient.size());
}

bool MailSettings::embedInlineFiles()
{
    if (!m_AsHTML)
        return false;
    return MimeMessage::EmbedInlineFiles(m_Message, m_attachments);
}
