#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The error texts that the host checks share with the SMTP dialogue.
namespace MailErrors {
inline const QString SmtpHost = QStringLiteral("Invalid or Missing SMTP Host Name");
inline const QString Pop3Host = QStringLiteral("Invalid or Missing POP3 Host Name");
} // namespace MailErrors

// One attached file: the path as assigned, the file found for it, its bare name (the text after
// the last "\" or "/") and whether an HTML message refers to it, so that it goes out as an
// embedded part.
struct MailAttachment
{
    QString path;
    QString resolved;
    QString name;
    bool embedded = false;
};

// The properties of a mail object with their defaults, checks and stored settings, as a value: a
// send works on a copy. Properties are read with `Name()` and assigned with `Name(value)`, as the
// mail class shows them.
//
// Assignments never fail: a value that does not pass its check leaves its error text in the
// pending errors (each text held once, compared without regard to case), which the next send
// reports together; the text goes again when the same property takes a value that passes. While
// PersistentSettings is on, each assignment of a stored property writes its value to the per-user
// settings (application "Postwright", section "Settings"); the password is never written.
class MailSettings
{
public:
    // The defaults, nothing read.
    MailSettings() = default;
    // The settings a new mail object starts with: the stored values when "PersistentSettings" is
    // on (taken as they stand, without the checks and ranges of the assignments), else the
    // defaults; the administrator's "AllowPlainAuthentication" in both cases. A MaxRecipients of
    // 0 or less becomes 100.
    static MailSettings Load();

    bool AllowPlainAuthentication() const { return m_AllowPlainAuthentication; }
    void AllowPlainAuthentication(bool value);
    bool AsHTML() const { return m_AsHTML; }
    void AsHTML(bool value) { m_AsHTML = value; }
    QString Attachment() const;
    void Attachment(const QString &value);
    QString BccRecipient() const { return m_BccRecipient.join(m_Delimiter); }
    void BccRecipient(const QString &value);
    QString CcDisplayName() const { return m_CcDisplayName.join(m_Delimiter); }
    void CcDisplayName(const QString &value);
    QString CcRecipient() const { return m_CcRecipient.join(m_Delimiter); }
    void CcRecipient(const QString &value);
    int ConnectRetry() const { return m_ConnectRetry; }
    void ConnectRetry(int value);
    int ConnectTimeout() const { return m_ConnectTimeout; }
    void ConnectTimeout(int value);
    QString ContentBase() const { return m_ContentBase; }
    void ContentBase(const QString &value);
    QString Delimiter() const { return m_Delimiter; }
    void Delimiter(const QString &value) { m_Delimiter = value.left(1); }
    int EmailAddressValidation() const { return m_EmailAddressValidation; }
    void EmailAddressValidation(int value);
    int EncodeType() const { return m_EncodeType; }
    void EncodeType(int value);
    QString from() const { return m_from; }
    void from(const QString &value);
    QString FromDisplayName() const { return m_FromDisplayName; }
    void FromDisplayName(const QString &value);
    int MaxRecipients() const { return m_MaxRecipients; }
    void MaxRecipients(int value);
    QString Message() const { return m_Message; }
    void Message(const QString &value);
    int MessageTimeout() const { return m_MessageTimeout; }
    void MessageTimeout(int value);
    QString Password() const { return m_Password; }
    void Password(const QString &value) { m_Password = value; }
    bool PersistentSettings() const { return m_PersistentSettings; }
    void PersistentSettings(bool value);
    int Priority() const { return m_Priority; }
    void Priority(int value);
    bool Receipt() const { return m_Receipt; }
    void Receipt(bool value) { m_Receipt = value; }
    QString Recipient() const { return m_Recipient.join(m_Delimiter); }
    void Recipient(const QString &value);
    QString RecipientDisplayName() const { return m_RecipientDisplayName.join(m_Delimiter); }
    void RecipientDisplayName(const QString &value);
    QString ReplyToAddress() const { return m_ReplyToAddress; }
    void ReplyToAddress(const QString &value);
    QString POP3Host() const { return m_POP3Host; }
    void POP3Host(const QString &value);
    int POP3Port() const { return m_POP3Port; }
    void POP3Port(int value);
    QString SMTPHost() const { return m_SMTPHost; }
    void SMTPHost(const QString &value);
    int SMTPHostValidation() const { return m_SMTPHostValidation; }
    void SMTPHostValidation(int value);
    int SMTPPort() const { return m_SMTPPort; }
    void SMTPPort(int value);
    QString Subject() const { return m_Subject; }
    void Subject(const QString &value) { m_Subject = value; }
    bool UseAuthentication() const { return m_UseAuthentication; }
    void UseAuthentication(bool value);
    bool UsePopAuthentication() const { return m_UsePopAuthentication; }
    void UsePopAuthentication(bool value);
    QString Username() const { return m_Username; }
    void Username(const QString &value);

    // The lists and the state that go with the properties.
    const QStringList &recipients() const { return m_Recipient; }
    const QStringList &recipientNames() const { return m_RecipientDisplayName; }
    const QStringList &ccRecipients() const { return m_CcRecipient; }
    const QStringList &ccNames() const { return m_CcDisplayName; }
    const QStringList &bccRecipients() const { return m_BccRecipient; }
    const QList<MailAttachment> &attachments() const { return m_attachments; }
    qint64 attachmentBytes() const { return m_attachmentBytes; }
    int attachmentNameLength() const { return m_attachmentNameLength; }
    // Whether the prepared message text holds a character above code 126.
    bool eightBit() const { return m_eightBit; }
    // "High", "Normal" or "Low"; empty until Priority is first set to 1, 3 or 5.
    QString priorityWord() const { return m_priorityWord; }

    // The pending errors.
    void addError(const QString &text);
    void removeError(const QString &text);
    bool hasErrors() const { return !m_pendingErrors.isEmpty(); }
    // Every text in the order added, each followed by CR LF; the list is empty afterwards.
    QString takeErrors();

    // What a send checks before it contacts a server: a sender, HTML only with MIME, at least one
    // and at most MaxRecipients addresses, and no line break or NUL in an address (each failure
    // adds its text). The display-name lists are then fitted to their address lists.
    void checkForSend();
    // Rewrites the references of an HTML message to its attached files as "cid:" references and
    // marks those files embedded; true when any was. False at once for a message that is not HTML.
    bool embedInlineFiles();
    // The SMTP host the mail-exchanger lookup found: taken without a check and not saved.
    void setMailExchanger(const QString &host) { m_SMTPHost = host; }

private:
    void checkAddressList(const QString &value, const QString &errorText);
    bool checkHost(QString &value, const QString &errorText);
    void save(const QString &key, const QString &value) const;
    void saveNumber(const QString &key, int value) const;
    void saveSwitch(const QString &key, bool value) const;

    bool m_AllowPlainAuthentication = false;
    bool m_AsHTML = false;
    QList<MailAttachment> m_attachments;
    qint64 m_attachmentBytes = 0;
    int m_attachmentNameLength = 0;
    QStringList m_BccRecipient;
    QStringList m_CcDisplayName;
    QStringList m_CcRecipient;
    int m_ConnectRetry = 4;
    int m_ConnectTimeout = 40;
    QString m_ContentBase;
    QString m_Delimiter = QStringLiteral(";");
    int m_EmailAddressValidation = 1;
    int m_EncodeType = 0;
    QString m_from;
    QString m_FromDisplayName;
    int m_MaxRecipients = 100;
    QString m_Message;
    bool m_eightBit = false;
    int m_MessageTimeout = 60;
    QString m_Password;
    bool m_PersistentSettings = false;
    int m_Priority = 3;
    QString m_priorityWord;
    bool m_Receipt = false;
    QStringList m_Recipient;
    QStringList m_RecipientDisplayName;
    QString m_ReplyToAddress;
    QString m_POP3Host;
    int m_POP3Port = 110;
    QString m_SMTPHost;
    int m_SMTPHostValidation = 3;
    int m_SMTPPort = 25;
    QString m_Subject;
    bool m_UseAuthentication = false;
    bool m_UsePopAuthentication = false;
    QString m_Username;

    QStringList m_pendingErrors;
};
