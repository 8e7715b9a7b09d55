#include "quillmark/marketing/SmsSummary.h"

#include "platform/db/Connection.h"

namespace {

QVariantList range(const QDate &from, const QDate &to)
{
    return {QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0))};
}

QDateTime dateTimeOf(const QVariant &value)
{
    const QString text = value.toString();
    const QDateTime full = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return full.isValid() ? full : QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
}

} // namespace

std::optional<QList<SmsSummary::Sent>> SmsSummary::SentPerSendTime(Connection &cn, const QDate &from, const QDate &to)
{
    const auto rs = cn.OpenRecordset(
        QStringLiteral(
            " SELECT tblSMSBatchs.RealDateTime AS DateSent, Count(tblSMSDeliveries.MsgID) AS SMSTotal,"
            " Count(tblSMSReplies.MsgID) AS SMSReplies"
            " FROM (tblSMSBatchs LEFT JOIN tblSMSDeliveries ON tblSMSBatchs.BatchID = tblSMSDeliveries.BatchID)"
            " LEFT JOIN tblSMSReplies ON tblSMSDeliveries.MsgID = tblSMSReplies.MsgID"
            " GROUP BY tblSMSBatchs.RealDateTime HAVING tblSMSBatchs.RealDateTime BETWEEN ? AND ?"
            " ORDER BY tblSMSBatchs.RealDateTime"),
        range(from, to));
    if (!rs)
        return std::nullopt;
    QList<Sent> rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows << Sent{dateTimeOf(rs->value(0)), rs->value(1).toInt(), rs->value(2).toInt()};
    return rows;
}

std::optional<QList<SmsSummary::Reports>> SmsSummary::DeliveryReportsPerSendTime(Connection &cn, const QDate &from,
                                                                                 const QDate &to)
{
    // Each batch counts every delivery row of its BatchID; batches sent at the very same time add up.
    const auto rs = cn.OpenRecordset(
        QStringLiteral(
            "SELECT b.RealDateTime AS DateSent,"
            " Sum((SELECT Count(d.MsgID) FROM tblSMSDeliveries d WHERE d.BatchID = b.BatchID))"
            " AS DeliveryReportCount"
            " FROM tblSMSBatchs b WHERE b.DeliveryReports <> 0 AND b.RealDateTime >= ? AND b.RealDateTime <= ?"
            " GROUP BY b.RealDateTime ORDER BY b.RealDateTime"),
        range(from, to));
    if (!rs)
        return std::nullopt;
    QList<Reports> rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows << Reports{dateTimeOf(rs->value(0)), rs->value(1).toInt()};
    return rows;
}
