#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class Connection;

// What the SMS tracking window lists: the messages of the dispatches (tblSMSDeliveries joined to
// their batch), the reply or delivery report of each, the person it went to and the template it
// was made from. Every call takes an open connection and binds its values.
namespace SmsTracking {

struct Delivery
{
    qint32 BatchID = 0;
    qint32 MsgID = 0;
    bool IsAppConfirmation = false;
    int CustomerID = 0;
    int ResourceID = 0;
    qint32 ErrorCode = 0;
    QVariant RealDateTime; // the batch's send time (a QDateTime), null when it has none
    int LetterID = 0;
};
// The messages of the batches sent from the start of `from` to the start of `to` (sends made on
// `to` itself fall outside), newest batch first.
std::optional<QList<Delivery>> SentBetween(Connection &cn, const QDate &from, const QDate &to);
// The messages of one batch, in the order the database gives.
std::optional<QList<Delivery>> OfBatch(Connection &cn, qint32 batchID);

// The largest batch number among the messages; null when there are none.
QVariant LargestBatch(Connection &cn);

struct Reply
{
    QVariant ReportStatus;
    QVariant Delay;
    QString Text;
};
// The reply to a message; nullopt when there is none or its text is null.
std::optional<Reply> ReplyTo(Connection &cn, qint32 msgID);

struct Person
{
    QString FirstName;
    QString LastName;
    QString Mobile;
};
// The customer (customerID above 0) or else the resource a message went to, when its names begin
// with the given texts (an empty text matches every name; letter case does not count). nullopt
// when there is no such person.
std::optional<Person> PersonOf(Connection &cn, const Delivery &delivery, const QString &firstName,
                               const QString &lastName);

// The stored content of a template; null when the template is gone or has none.
QVariant LetterContent(Connection &cn, int letterID);

} // namespace SmsTracking
