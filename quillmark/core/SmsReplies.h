#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Connection;

// The replies and delivery reports the SMS gateway returned (tblSMSReplies, one row per message
// id), the messages they answer (tblSMSDeliveries) and the cancellations an answer records
// (tblCancellations). Every call takes an open connection and binds its values.
class SmsReplies
{
public:
    // One line of reply.txt, which the SMS library appends to: the message id, the report status
    // and the delay (decimal numbers), the sender's number and the reply text, separated by TAB.
    struct ReplyLine
    {
        QString Text; // the line as it stands in the file
        qint32 MsgID = 0;
        qint32 ReportStatus = 0; // 0 when the field is no whole number
        qint32 Delay = 0;        // likewise
        QString Sender;
        QString Reply; // up to the next TAB: fields after the fifth are not read
    };
    // The lines of a reply.txt text, split at CR LF, in file order. A line that is blank after
    // trimming, or whose first field is no 32-bit whole number, is no reply and is left out.
    static QList<ReplyLine> ReadReplyFile(const QString &text);
    // Whether a reply's sender is the number the confirmation went to: their digits compare
    // without the trunk prefix's zeros, and one may carry the country code in front of the other
    // ("0400 111 222", "+61 400 111 222" and "61400111222" are one number).
    static bool SameMobile(const QString &sender, const QString &mobile);

    // Stores one reply line: a new row for a message id not seen before (its text trimmed), else
    // the latest status and delay with the first non-empty text kept. False when it could not be
    // read or written.
    static bool Store(Connection &cn, qint32 msgID, qint32 reportStatus, qint32 delay, const QString &text);

    // The message a reply answers, with the mobile number of the customer it went to.
    struct Delivery
    {
        qint64 CustomerID = 0;
        bool IsAppConfirmation = false;
        qint64 SharedAppID = 0;
        QString Mobile;
    };
    // nullopt when there is no row or it cannot be read.
    static std::optional<Delivery> DeliveryOf(Connection &cn, qint32 msgID);

    // The ResourceID of the appointment's first resource row, a null one counting as 0; nullopt
    // when it has none (or it cannot be read).
    static std::optional<qint64> FirstResourceOf(Connection &cn, qint64 sharedAppID);
    // Records a cancellation (cancelled true) or a no-show of a customer on the given day.
    static bool AddCancellation(Connection &cn, qint64 sharedAppID, bool cancelled, qint64 custID, qint64 resourceID,
                                const QDate &day);
};
