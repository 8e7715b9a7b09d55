#pragma once

#include <QDate>
#include <QString>

#include <optional>

class Connection;

// The replies and delivery reports the SMS gateway returned (tblSMSReplies, one row per message
// id), the messages they answer (tblSMSDeliveries) and the cancellations an answer records
// (tblCancellations). Every call takes an open connection and binds its values.
class SmsReplies
{
public:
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
