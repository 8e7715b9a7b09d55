#include "quillmark/marketing/SmsDispatchLog.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"

namespace SmsDispatchLog {

std::optional<Ids> NextIds(Connection &cn)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT (SELECT Max(MsgID) FROM tblSMSDeliveries), "
                                          "(SELECT Max(BatchID) FROM tblSMSBatchs)"));
    if (!r || !r->Next())
        return std::nullopt;
    Ids ids;
    if (!r->value(0).isNull())
        ids.msgID = r->value(0).toInt() + 1;
    if (!r->value(1).isNull())
        ids.batchID = r->value(1).toInt() + 1;
    return ids;
}

bool AddBatch(Connection &cn, qint32 batchID, const QDateTime &sent, int letterID, bool deliveryReports)
{
    return cn.Execute(
        QStringLiteral("INSERT INTO tblSMSBatchs (BatchID, RealDateTime, LetterID, DeliveryReports) "
                       "VALUES (?, ?, ?, ?)"),
        {batchID, sent.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), letterID, deliveryReports ? 1 : 0});
}

bool DeleteBatch(Connection &cn, qint32 batchID)
{
    return cn.Execute(QStringLiteral("DELETE FROM tblSMSBatchs WHERE BatchID = ?"), {batchID});
}

bool AddDelivery(Connection &cn, const Delivery &d)
{
    return cn.Execute(
        QStringLiteral("INSERT INTO tblSMSDeliveries (MsgID, BatchID, CustomerID, ResourceID, "
                       "IsAppConfirmation, SharedAppID, ErrorCode) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {d.msgID, d.batchID, d.customerID, d.resourceID, d.isAppConfirmation, d.sharedAppID, d.errorCode});
}

} // namespace SmsDispatchLog
