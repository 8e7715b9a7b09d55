#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class Winsock;

// The program's own SMTP mail sender. A window creates it, fills its properties (server, sender,
// recipients, subject, text, attachments, options) and calls Send; the object reports through its
// four events and never raises to the caller. Property assignments collect their complaints in a
// list of pending errors, which the next Send reports at once through SendFailed.
//
// Properties are read with `Name()` and assigned with `Name(value)`. Every wait for the server
// lets the event loop run, so the events arrive in the middle of Connect and Send.
//
// Both servers are asked to encrypt the connection whenever they offer it (SMTP STARTTLS, POP3
// STLS; POP3 on port 995 speaks TLS from the first byte), with the certificate checked against
// the system's trusted certificates and the host name. A user name and password cross a
// connection that is not encrypted only while `AllowPlainAuthentication` is on, and only as the
// answers to the two prompts of our own AUTH LOGIN. Text with 8-bit characters goes out as
// 8BITMIME where the server offers it, in quoted-printable elsewhere.
class clsSendMail : public QObject
{
    Q_OBJECT

public:
    explicit clsSendMail(QObject *parent = nullptr);
    ~clsSendMail() override;

    // Properties, in the order of the interface.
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
    void Password(const QString &value) { m_Password = value; } // held in memory only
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

    // The socket the dialogue runs on (for its remote host and address).
    const Winsock *sckMail() const { return m_sckMail; }

    // How long one of the dialogue's seconds lasts, in milliseconds (1000; tests shorten it), and
    // the POP3 port that speaks TLS from the first byte (995). For every instance.
    static void SetSecondLengthMs(int milliseconds);
    static void SetPop3TlsPort(quint16 port);

signals:
    void SendSuccesful();
    void SendFailed(const QString &Explanation);
    void Status(const QString &Status);
    void Progress(int lPercentCompete);

private:
    struct AttachedFile
    {
        QString path;     // as assigned
        QString resolved; // found on disk
        QString name;     // bare name
        bool embedded = false;
    };
    enum class Attempt { Connected, NotConnected, Aborted };

    // Pending errors.
    void AddError(const QString &text);
    void RemoveError(const QString &text);
    void RaiseSendFailed();
    void TimeoutFailure();

    // Checks and settings.
    void CheckAddressList(const QString &value, const QString &errorText);
    bool CheckHost(QString &value, const QString &errorText);
    void Save(const QString &key, const QString &value);
    void SaveNumber(const QString &key, int value);
    void SaveSwitch(const QString &key, bool value);
    void LoadSettings();

    // Dialogue.
    bool ConnectToServer();
    Attempt RunConnectionAttempts();
    void CloseConnection();
    bool WaitForReply(const bool &flag, int seconds, bool failOnTimeout);
    bool SendText(const QString &text);
    bool SendCommand(const QString &line);
    bool Greet();
    bool StartTls();
    bool SecureChannel(const QString &peerName);
    bool PlainAuthenticationPermitted(const QString &server);
    bool Pop3Login();
    bool RunPop3Dialogue();
    bool Pop3Exchange(const QString &command, bool mustSucceed);
    void sckMail_DataArrival();
    void sckMail_SendProgress(qint64 bytesSent, qint64 bytesRemaining);
    void HandleReply(const QString &reply);
    void AnswerLoginChallenge();

    // Message.
    bool EmbedInlineFiles();
    int EstimateMessageSize() const;
    QString NewMessageId() const;
    QString DateHeaderText() const;
    QString NewBoundary() const;
    QString Mailbox(const QString &displayName, const QString &address) const;
    QString MailboxList(const QStringList &addresses, const QStringList &names) const;
    bool Declares8BitBody() const;
    bool SendMessageBody(bool embedded);
    bool SendFile(const AttachedFile &file, int mode);
    bool DrainSocket();

    int ms(int seconds) const;

    Winsock *m_sckMail = nullptr;

    bool m_AllowPlainAuthentication = false;
    bool m_AsHTML = false;
    QList<AttachedFile> m_attachments;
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
    QString m_zoneText;

    QStringList m_pendingErrors;

    bool m_connected = false;
    bool m_keepOpen = false;
    bool m_aborted = false;
    bool m_replyReceived = false;
    bool m_dataGoAhead = false;
    bool m_loginOffered = false;
    bool m_loginAccepted = false;
    int m_loginAnswersDue = 0;     // prompts of our AUTH LOGIN still to answer: 2 name, 1 password
    bool m_startTlsOffered = false;
    bool m_8bitMimeOffered = false; // the server takes 8-bit message text (8BITMIME)
    bool m_ehloPending = false;   // a 5xx answer now means "greet with HELO"
    bool m_ehloRefused = false;
    bool m_chunkSent = false;
    bool m_pop3Phase = false;     // POP3 answers go to m_pop3Reply
    bool m_pop3MultiLine = false; // the answer awaited is a list ending in "."
    bool m_pop3ReplyReceived = false;
    QString m_pop3Reply;
    bool m_closing = false;
    qint64 m_bytesSent = 0;
    qint64 m_bytesRemaining = 0;
    int m_sizeEstimate = 0;
    int m_lastPercent = 0;
    QByteArray m_replyBuffer;
};
