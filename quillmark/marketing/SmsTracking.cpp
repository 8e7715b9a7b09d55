#include "quillmark/marketing/SmsTracking.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"

#include <QDateTime>

namespace SmsTracking {
namespace {

const QString kDeliveries =
    QStringLiteral("SELECT tblSMSDeliveries.BatchID, tblSMSDeliveries.MsgID, tblSMSDeliveries.IsAppConfirmation, "
                   "tblSMSDeliveries.CustomerID, tblSMSDeliveries.ResourceID, tblSMSDeliveries.ErrorCode, "
                   "tblSMSBatchs.RealDateTime, tblSMSBatchs.LetterID "
                   "FROM tblSMSDeliveries INNER JOIN tblSMSBatchs ON tblSMSDeliveries.BatchID = tblSMSBatchs.BatchID ");

std::optional<QList<Delivery>> Read(Connection &cn, const QString &sql, const QVariantList &params)
{
    auto r = cn.OpenReader(sql, params);
    if (!r)
        return std::nullopt;
    QList<Delivery> rows;
    while (r->Next()) {
        Delivery d;
        d.BatchID = r->value(0).toInt();
        d.MsgID = r->value(1).toInt();
        d.IsAppConfirmation = r->value(2).toInt() != 0;
        d.CustomerID = r->value(3).toInt();
        d.ResourceID = r->value(4).toInt();
        d.ErrorCode = r->value(5).toInt();
        const QString sent = r->value(6).toString();
        if (!sent.isEmpty()) {
            QDateTime when = QDateTime::fromString(sent, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!when.isValid())
                when = QDateTime(QDate::fromString(sent.left(10), Qt::ISODate), QTime(0, 0));
            d.RealDateTime = when;
        }
        d.LetterID = r->value(7).toInt();
        rows << d;
    }
    if (r->Failed())
        return std::nullopt;
    return rows;
}

// A LIKE pattern for names beginning with the text, the text's own wildcards taken literally.
QString Prefix(const QString &text)
{
    QString escaped = text;
    escaped.replace('\\', QStringLiteral("\\\\"))
        .replace('%', QStringLiteral("\\%"))
        .replace('_', QStringLiteral("\\_"));
    return escaped + '%';
}

} // namespace

std::optional<QList<Delivery>> SentBetween(Connection &cn, const QDate &from, const QDate &to)
{
    return Read(cn,
                kDeliveries
                    + QStringLiteral("WHERE tblSMSBatchs.RealDateTime >= ? AND tblSMSBatchs.RealDateTime <= ? "
                                     "ORDER BY tblSMSDeliveries.BatchID DESC"),
                {from.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"),
                 to.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")});
}

std::optional<QList<Delivery>> OfBatch(Connection &cn, qint32 batchID)
{
    return Read(cn, kDeliveries + QStringLiteral("WHERE tblSMSDeliveries.BatchID = ?"), {batchID});
}

QVariant LargestBatch(Connection &cn)
{
    return cn.ScalarValue(QStringLiteral("SELECT Max(BatchID) AS MaxBatchID FROM tblSMSDeliveries"));
}

std::optional<Reply> ReplyTo(Connection &cn, qint32 msgID)
{
    auto r =
        cn.OpenReader(QStringLiteral("SELECT ReportStatus, Reply, Delay FROM tblSMSReplies WHERE MsgID = ?"), {msgID});
    if (!r || !r->Next() || r->value(1).isNull())
        return std::nullopt;
    return Reply{r->value(0), r->value(2), r->value(1).toString()};
}

std::optional<Person> PersonOf(Connection &cn, const Delivery &delivery, const QString &firstName,
                               const QString &lastName)
{
    const bool customer = delivery.CustomerID > 0;
    QString sql = customer ? QStringLiteral("SELECT FirstName, LastName, Mobile FROM tblCustomers WHERE ID = ?")
                           : QStringLiteral("SELECT FirstName, LastName, Mobile FROM tblEmployees WHERE ID = ?");
    QVariantList params{customer ? delivery.CustomerID : delivery.ResourceID};
    if (!lastName.isEmpty()) {
        sql += QStringLiteral(" AND LastName LIKE ? ESCAPE '\\'");
        params << Prefix(lastName);
    }
    if (!firstName.isEmpty()) {
        sql += QStringLiteral(" AND FirstName LIKE ? ESCAPE '\\'");
        params << Prefix(firstName);
    }
    auto r = cn.OpenReader(sql, params);
    if (!r || !r->Next())
        return std::nullopt;
    return Person{r->text(QStringLiteral("FirstName")), r->text(QStringLiteral("LastName")),
                  r->text(QStringLiteral("Mobile"))};
}

QVariant LetterContent(Connection &cn, int letterID)
{
    return cn.ScalarValue(QStringLiteral("SELECT Content FROM tblLetters WHERE ID = ?"), {letterID});
}

} // namespace SmsTracking
