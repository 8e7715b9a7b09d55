// Paxtel: the SMS gateway client library.
//
// This is the library's whole public interface. The main program creates an SMS2 object, sets its
// options, connects it with SMSConnect, queues messages, sends them and fetches replies. Every
// method reports its outcome as a numeric result: 0 for success, otherwise one of the ErrorCodes
// (or the number of the run-time failure that stopped it). No exception ever leaves the library.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

#if defined(PAXTEL_LIBRARY)
#define PAXTEL_EXPORT Q_DECL_EXPORT
#else
#define PAXTEL_EXPORT Q_DECL_IMPORT
#endif

namespace Paxtel {

// The identifiers the library was registered under as a COM server. Nothing registers here; they
// are kept for reference, as the main program's binding names them.
namespace TypeLibrary {
inline constexpr const char *LibraryName = "Paxtel";
inline constexpr const char *HelpString = "Kestrix SMS ActiveX Library";
inline constexpr const char *LibraryId = "{5C6E18BE-6195-4E41-8808-75559B6AA6D6}";
inline constexpr const char *LibraryVersion = "1.0";
inline constexpr int LibraryLocale = 1033;
inline constexpr const char *FileVersion = "2.07";
inline constexpr const char *MessageClassId = "{8F455DD2-5987-47E2-9636-8928D9D15E5E}";
inline constexpr const char *MessageInterfaceId = "{F5DEEBFD-105B-4A19-BD69-239B96D49286}";
inline constexpr const char *MessagesClassId = "{868B76AB-BB86-415F-B4E9-4E5768CAC234}";
inline constexpr const char *MessagesInterfaceId = "{E5EF61E6-0C9B-4C1D-9C5D-75ED565616B5}";
inline constexpr const char *ReplyClassId = "{3C74432A-2790-4E5D-B6BF-3CD60ED7591B}";
inline constexpr const char *ReplyInterfaceId = "{DDFCCF4F-F423-4679-AC9C-955F4ACAC1F4}";
inline constexpr const char *RepliesClassId = "{0502B349-09E5-4BB7-BAF5-D63B8EFC2895}";
inline constexpr const char *RepliesInterfaceId = "{48144E03-51DA-43D4-9D3F-72880354D0D3}";
inline constexpr const char *clsGeneralClassId = "{E3CC0FC8-D918-484F-98E8-5FC22AB2D108}";
inline constexpr const char *clsGeneralInterfaceId = "{464FEDFB-9830-4139-83F1-4EEE6C4780B5}";
inline constexpr const char *SMS2ClassId = "{A6360660-29CE-40B5-94EF-C8FE47BBFC0D}";
inline constexpr const char *SMS2InterfaceId = "{3359932D-B972-4CE1-95AE-1D5829E11633}";
} // namespace TypeLibrary

// The relative validity-period byte of GSM 03.40, passed to the gateway unchanged.
enum ValidPeriod : qint32 {
    vpDefault = 168,   // 2 days
    vpMinimum = 0,     // 5 minutes
    vpOneHour = 11,
    vpSixHours = 71,
    vpOneDay = 167,
    vpThreeDays = 169,
    vpOneWeek = 173,
    vpMaximum = 255,   // 63 weeks
};

// The state a delivery report carries; rptNone marks an ordinary reply.
enum MessageStatus : qint32 {
    rptNone = 0,
    rptPending = 1,
    rptDelivered = 2,
    rptFailed = 3,
};

// Who makes the message ids: the library (from the weekday, time and queue position) or the caller.
enum enIDMode : qint32 {
    idDefault = 1,
    idUserDefined = 2,
};

// The result codes of the methods; 0 is success.
enum ErrorCodes : qint32 {
    cSMSServerNotFound = 1000,
    cLoginError = 1001,
    cPhoneNumError = 1002,
    cEmptyMessage = 1003,
    cMessageTooLong = 1004,
    cNoNewPassword = 1006,
    cNoSenderName = 1007,
    cInvalidMessageId = 1008,
    cNoReplyFile = 1009,
    cBatchFull = 1010,
    cCheckReplyDenied = 1011,
    cLibraryNotFound = 2000,
    cInetError = 2001,
    cInvalidResponse = 2002,
    cSendTimeOut = 2003,
    cServerDown = 2004,
    cNoInternet = 2005,
    cWrongUserPass = 3000,
    cInsufficientDailyCredit = 3001,
    cInsufficientCredit = 3002,
    cUnrecognizedError = 9999,
};

// The run-time error numbers the collections and array helpers answer for a position outside the
// list, and for a variant that holds no list where one is needed.
inline constexpr qint32 cSubscriptOutOfRange = 9;
inline constexpr qint32 cTypeMismatch = 13;

// One queued SMS message (or one part of a split text). Plain values, all empty or zero at first.
class PAXTEL_EXPORT Message
{
public:
    qint32 MessageId = 0;
    QString PhoneNumber;
    qint32 Delay = 0;          // seconds before the gateway delivers it
    QString MessageText;       // at most 160 characters
    quint8 ValidityPeriod = 0; // a ValidPeriod value
    bool DeliveryReport = false;
};

// One reply or delivery report fetched from the gateway.
class PAXTEL_EXPORT Reply
{
public:
    qint32 MessageId = 0;
    qint32 Delay = 0;
    QString PhoneNumber;    // a single blank for a delivery report
    QString MessageText;    // a single blank for a delivery report
    MessageStatus ReportStatus = rptNone;
};

// The ordered list of Message records; positions count from 1 in the order of adding.
class PAXTEL_EXPORT Messages
{
public:
    Messages() noexcept;
    ~Messages();
    Messages(const Messages &) = delete;
    Messages &operator=(const Messages &) = delete;

    // Appends a copy of the record; later changes to Item do not reach the queued copy.
    void Add(const Message &Item) noexcept;
    qint32 Count() const noexcept;
    // Removes the entry at that position: 0, or cSubscriptOutOfRange outside 1 to Count.
    qint32 Remove(qint32 Index) noexcept;
    void Clear() noexcept;
    // The entry at that position (it stays owned by the list); nullptr outside 1 to Count.
    Message *Item(qint32 Index) const noexcept;
    // The entries in order, for range-for loops; the pointers live as long as their entries.
    QList<Message *> NewEnum() const noexcept;

private:
    std::vector<std::unique_ptr<Message>> m_items;
};

// The ordered list of Reply records, the same six members as Messages.
class PAXTEL_EXPORT Replies
{
public:
    Replies() noexcept;
    ~Replies();
    Replies(const Replies &) = delete;
    Replies &operator=(const Replies &) = delete;

    void Add(const Reply &Item) noexcept;
    qint32 Count() const noexcept;
    qint32 Remove(qint32 Index) noexcept;
    void Clear() noexcept;
    Reply *Item(qint32 Index) const noexcept;
    QList<Reply *> NewEnum() const noexcept;

private:
    std::vector<std::unique_ptr<Reply>> m_items;
};

// General routines: the phone-number check, path texts, and a 1-based array kept with a count.
// An array is a QVariant holding a QVariantList (element n at list index n - 1); a QVariant that
// holds no list is not an array. The array routines answer 0, or the run-time error number of a
// bad position or of a variant that is no array.
class PAXTEL_EXPORT clsGeneral
{
public:
    // Removes trailing blanks, then appends "/" unless the text ends with "\" or "/".
    void AddDirSep(QString &strPathName) const noexcept;
    // Cleans the number, puts the international prefix in front where it is missing, writes the
    // result back to PhoneNumber (unless rejected at once) and tells whether it is acceptable.
    bool IsValidPhoneNum(QString &PhoneNumber, const QString &IntlPrefix) const noexcept;
    // The text before the last "\" or "/" (empty without one), and the text after it.
    QString PathDir(const QString &sPath) const noexcept;
    QString PathFile(const QString &sPath) const noexcept;
    // Inserts Content at Index (1 to the new Count) or, with -1, appends it; Count grows by one.
    qint32 AddToArray(QVariant &ArrayName, const QVariant &Content, qint32 &Count,
                      qint32 Index = -1) const noexcept;
    // Removes the element at Index; outside the array nothing changes.
    qint32 RemoveFromArray(QVariant &ArrayName, qint32 &Count, qint32 Index) const noexcept;
    qint32 ClearArray(QVariant &ArrayName, qint32 &Count) const noexcept;
};

class SMS2TestAccess;

// The SMS gateway client. Members are in the order of its COM interface.
class PAXTEL_EXPORT SMS2
{
public:
    SMS2() noexcept;
    ~SMS2();
    SMS2(const SMS2 &) = delete;
    SMS2 &operator=(const SMS2 &) = delete;

    // Options and the message being queued, read and written freely.
    enIDMode IDMode = idDefault;
    bool AutoCheck = true;        // after every endpoint failed, test the internet connection
    bool AutoSplit = false;       // split texts over 160 characters into numbered parts
    bool SecureTransfer = false;  // https instead of http
    bool ServerMode = true;
    bool NTLMChallenged = false;
    QString ServerFile;           // kept only
    QString MessageFile;          // name of the notice file on the maker's web host
    QString IntlPrefix;           // put in front of numbers without "+"
    QString ProxyName;
    QString ProxyPort;
    QString ProxyUsername;
    QString ProxyPassword;
    QString RecipientNumber;      // rewritten by AddMessage into its international form
    QString MessageText;          // rewritten by AddMessage without surrounding blanks
    qint32 MessageDelay = 0;      // seconds
    bool ReplyFound = false;      // the last reply check read at least one item
    QString ReplyFile;            // file that CheckReplyEx appends the replies to

    // Write-only settings of the message being queued and of the transport.
    void MessageId(qint32 value) noexcept;        // used in idUserDefined mode
    void ValidityPeriod(quint8 value) noexcept;   // a value other than 168 selects the extended send format
    void DeliveryReport(bool value) noexcept;     // True selects the extended send format
    void MaxSend(quint8 value) noexcept;          // messages per send request: 1 to 100, else 100
    void TimeOut(qint32 value) noexcept;          // seconds; 0 or less gives 60
    void EmailAddress(const QString &value) noexcept; // a blank text keeps the stored address
    void AppVersion(const QString &value) noexcept;   // a blank text keeps the stored version

    // Read-only state.
    Paxtel::Messages &Messages() noexcept;        // the queue
    Paxtel::Replies &Replies() noexcept;          // the replies of the last check
    // Endpoint number Index (1-based); nullopt (the index-out-of-range failure) outside the list.
    std::optional<QString> Servers(qint32 Index) const noexcept;
    QString Username() const noexcept;
    QString Password() const noexcept;
    QString SMSServer() const noexcept;           // the endpoint used last
    qint32 CreditsLeft() noexcept;                // logs on and answers the credits, -1 unknown, -2 failed
    QString LastStatus() const noexcept;
    float LastResponseTime() const noexcept;      // seconds of the last timed operation

    // Operations.
    bool IsLibraryPresent() noexcept;
    bool IsInternetConnected() noexcept;
    qint32 SMSConnect(const QString &User, const QString &Pass) noexcept;
    qint32 AddMessage() noexcept;
    // An empty Number or MsgText and a Delay or Id of -1 keep the values already set.
    qint32 AddMessageEx(const QString &Number = QString(), const QString &MsgText = QString(),
                        qint32 Delay = -1, qint32 Id = -1, quint8 Valid = vpDefault,
                        bool Report = false) noexcept;
    qint32 SendMessages() noexcept;
    qint32 CheckReply() noexcept;
    qint32 CheckReplyEx() noexcept;
    qint32 ChangePassword(const QString &NewPassword) noexcept;
    qint32 DownloadMessage() noexcept;
    void ClearMessages() noexcept;

    struct Private;

private:
    friend class SMS2TestAccess;

    // Gateway exchange. `answered`, when given, receives the payload of every endpoint that
    // answered, in order.
    QString HttpRequest(const QString &server, const QString &path, const QString &method,
                        const QString &body);
    QString SendCommand(const QString &command, bool allEndpoints, bool recordEndpointList,
                        QStringList *answered = nullptr);
    void LogFailure(const QString &server, qint32 size, const QDateTime &when);
    void SendFailureReport();
    qint32 Logon(const QString &User, const QString &Pass) noexcept;
    qint32 RunReplyCheck(const QString *replyFile);
    void StartTiming();
    void StopTiming();

    // Stored state between uses.
    bool IsRegistryWritable() noexcept;
    QString GetTempFolder() const;
    bool IsReplyCheckAllowed();
    bool IsServerListStale() const;
    void SaveLastCheckTime(const QDateTime &when);
    void SaveServerList();

    // Queue.
    static qint32 FindSplitPoint(const QString &text, qint32 limit);
    static qint32 SplitMessage(const QString &text, QStringList &parts);
    qint32 NextMessageId(qint32 count);
    void RemoveSentMessages();

    clsGeneral &General();

    std::unique_ptr<Private> d;
};

} // namespace Paxtel
