#pragma once

#include <QDateTime>

#include <optional>

class Connection;

// The rows an SMS dispatch writes: one tblSMSBatchs row per dispatch and one tblSMSDeliveries row
// per message handed to the gateway library. Every call takes an open connection and binds its
// values.
namespace SmsDispatchLog {

struct Ids
{
    qint32 msgID = 1;   // one more than the largest MsgID of tblSMSDeliveries
    qint32 batchID = 1; // one more than the largest BatchID of tblSMSBatchs
};
// nullopt when the tables cannot be read.
std::optional<Ids> NextIds(Connection &cn);

// The batch row; the send time is kept to the second.
bool AddBatch(Connection &cn, qint32 batchID, const QDateTime &sent, int letterID, bool deliveryReports);
// Removes the batch rows with this id (a dispatch abandoned before anything was queued).
bool DeleteBatch(Connection &cn, qint32 batchID);

struct Delivery
{
    qint32 msgID = 0;
    qint32 batchID = 0;
    int customerID = 0;
    int resourceID = 0;
    int isAppConfirmation = 0;
    int sharedAppID = 0;
    qint32 errorCode = 0; // what the library answered when the message was queued
};
bool AddDelivery(Connection &cn, const Delivery &delivery);

} // namespace SmsDispatchLog
