#pragma once

#include "quillmark/mail/MailSettings.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

class SmtpSession;
class Winsock;

// The program's own SMTP mail sender. A window creates it, fills its properties (server, sender,
// recipients, subject, text, attachments, options) and calls Send; the object reports through its
// four events and never raises to the caller. Property assignments collect their complaints in a
// list of pending errors, which the next Send reports at once through SendFailed.
//
// Properties are read with `Name()` and assigned with `Name(value)`; they live in a MailSettings
// value. The conversation with the servers is an SmtpSession on a thread of its own; the message
// text is a MimeMessage.
//
// Connect, Send, Disconnect and MXQuery block the caller until the session has finished, without
// running the caller's event loop: no input, timer or other event of the window is handled while
// they wait, so nothing can re-enter the window or this object. What the session reports while
// it works reaches the caller during the call, in its order and on the caller's thread: the call
// waits for the session's next report, raises it as Status, Progress, SendSuccesful or SendFailed
// and, after Status and Progress, has the windows paint what changed, so the window shows the
// progress of a send that blocks it.
class clsSendMail : public QObject
{
    Q_OBJECT

public:
    explicit clsSendMail(QObject *parent = nullptr);
    ~clsSendMail() override;

    // Properties, in the order of the interface.
    bool AllowPlainAuthentication() const { return m_settings.AllowPlainAuthentication(); }
    void AllowPlainAuthentication(bool value) { m_settings.AllowPlainAuthentication(value); }
    bool AsHTML() const { return m_settings.AsHTML(); }
    void AsHTML(bool value) { m_settings.AsHTML(value); }
    QString Attachment() const { return m_settings.Attachment(); }
    void Attachment(const QString &value) { m_settings.Attachment(value); }
    QString BccRecipient() const { return m_settings.BccRecipient(); }
    void BccRecipient(const QString &value) { m_settings.BccRecipient(value); }
    QString CcDisplayName() const { return m_settings.CcDisplayName(); }
    void CcDisplayName(const QString &value) { m_settings.CcDisplayName(value); }
    QString CcRecipient() const { return m_settings.CcRecipient(); }
    void CcRecipient(const QString &value) { m_settings.CcRecipient(value); }
    int ConnectRetry() const { return m_settings.ConnectRetry(); }
    void ConnectRetry(int value) { m_settings.ConnectRetry(value); }
    int ConnectTimeout() const { return m_settings.ConnectTimeout(); }
    void ConnectTimeout(int value) { m_settings.ConnectTimeout(value); }
    QString ContentBase() const { return m_settings.ContentBase(); }
    void ContentBase(const QString &value) { m_settings.ContentBase(value); }
    QString Delimiter() const { return m_settings.Delimiter(); }
    void Delimiter(const QString &value) { m_settings.Delimiter(value); }
    int EmailAddressValidation() const { return m_settings.EmailAddressValidation(); }
    void EmailAddressValidation(int value) { m_settings.EmailAddressValidation(value); }
    int EncodeType() const { return m_settings.EncodeType(); }
    void EncodeType(int value) { m_settings.EncodeType(value); }
    QString from() const { return m_settings.from(); }
    void from(const QString &value) { m_settings.from(value); }
    QString FromDisplayName() const { return m_settings.FromDisplayName(); }
    void FromDisplayName(const QString &value) { m_settings.FromDisplayName(value); }
    int MaxRecipients() const { return m_settings.MaxRecipients(); }
    void MaxRecipients(int value) { m_settings.MaxRecipients(value); }
    QString Message() const { return m_settings.Message(); }
    void Message(const QString &value) { m_settings.Message(value); }
    int MessageTimeout() const { return m_settings.MessageTimeout(); }
    void MessageTimeout(int value) { m_settings.MessageTimeout(value); }
    QString Password() const { return m_settings.Password(); }
    void Password(const QString &value) { m_settings.Password(value); } // held in memory only
    bool PersistentSettings() const { return m_settings.PersistentSettings(); }
    void PersistentSettings(bool value) { m_settings.PersistentSettings(value); }
    int Priority() const { return m_settings.Priority(); }
    void Priority(int value) { m_settings.Priority(value); }
    bool Receipt() const { return m_settings.Receipt(); }
    void Receipt(bool value) { m_settings.Receipt(value); }
    QString Recipient() const { return m_settings.Recipient(); }
    void Recipient(const QString &value) { m_settings.Recipient(value); }
    QString RecipientDisplayName() const { return m_settings.RecipientDisplayName(); }
    void RecipientDisplayName(const QString &value) { m_settings.RecipientDisplayName(value); }
    QString ReplyToAddress() const { return m_settings.ReplyToAddress(); }
    void ReplyToAddress(const QString &value) { m_settings.ReplyToAddress(value); }
    QString POP3Host() const { return m_settings.POP3Host(); }
    void POP3Host(const QString &value) { m_settings.POP3Host(value); }
    int POP3Port() const { return m_settings.POP3Port(); }
    void POP3Port(int value) { m_settings.POP3Port(value); }
    QString SMTPHost() const { return m_settings.SMTPHost(); }
    void SMTPHost(const QString &value) { m_settings.SMTPHost(value); }
    int SMTPHostValidation() const { return m_settings.SMTPHostValidation(); }
    void SMTPHostValidation(int value) { m_settings.SMTPHostValidation(value); }
    int SMTPPort() const { return m_settings.SMTPPort(); }
    void SMTPPort(int value) { m_settings.SMTPPort(value); }
    QString Subject() const { return m_settings.Subject(); }
    void Subject(const QString &value) { m_settings.Subject(value); }
    bool UseAuthentication() const { return m_settings.UseAuthentication(); }
    void UseAuthentication(bool value) { m_settings.UseAuthentication(value); }
    bool UsePopAuthentication() const { return m_settings.UsePopAuthentication(); }
    void UsePopAuthentication(bool value) { m_settings.UsePopAuthentication(value); }
    QString Username() const { return m_settings.Username(); }
    void Username(const QString &value) { m_settings.Username(value); }

    // Methods, in the order of the interface.
    bool Connect();
    void Disconnect();
    QString GetContentType(const QString &strFile, const QString &strDefault);
    QString GetIPAddress(QString &sHostName);
    QString GetIPHost();
    bool IsValidEmailAddress(const QString &AddressString);
    QString MXQuery(const QString &IPDomain);
    bool Ping(QString &host, QString &RoundTripTime, QString &DataSize, bool &DataMatch);
    void Send();
    void Shutdown() {}
    QString DecodeBase64String(const QString &str2Decode);

    // The socket the dialogue runs on (for its state, remote host and address); read it only
    // between calls.
    const Winsock *sckMail() const;

signals:
    void SendSuccesful();
    void SendFailed(const QString &Explanation);
    void Status(const QString &Status);
    void Progress(int lPercentCompete);

private:
    class Reports;
    struct Outcome
    {
        bool result = false;
        QString text;
    };

    // Runs one operation of the session on its thread and raises what it reports until it ends.
    Outcome Run(const std::function<void(SmtpSession &)> &operation);
    void RaiseSendFailed();

    MailSettings m_settings;
    QString m_zoneText;
    QThread m_thread;
    SmtpSession *m_session = nullptr;
    std::unique_ptr<Reports> m_reports;
    bool m_running = false;
};
