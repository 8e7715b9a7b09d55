#include "quillmark/core/SmsReplies.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "quillmark/core/DailyNotes.h"

bool SmsReplies::Store(Connection &cn, qint32 msgID, qint32 reportStatus, qint32 delay, const QString &text)
{
    auto rs = cn.OpenRecordset(QStringLiteral("SELECT Reply FROM tblSMSReplies WHERE MsgID = ?"), {msgID});
    if (!rs)
        return false;
    if (rs->Eof())
        return cn.Execute(QStringLiteral("INSERT INTO tblSMSReplies (MsgID, ReportStatus, Delay, Reply) "
                                         "VALUES (?, ?, ?, ?)"),
                          {msgID, reportStatus, delay, text.trimmed()});
    QString keep = rs->text(0);
    if (keep.trimmed().isEmpty() && !text.isEmpty())
        keep = text;
    rs.reset();
    return cn.Execute(QStringLiteral("UPDATE tblSMSReplies SET ReportStatus = ?, Delay = ?, Reply = ? WHERE MsgID = ?"),
                      {reportStatus, delay, keep, msgID});
}

std::optional<SmsReplies::Delivery> SmsReplies::DeliveryOf(Connection &cn, qint32 msgID)
{
    auto rs = cn.OpenRecordset(QStringLiteral("SELECT d.CustomerID, d.IsAppConfirmation, d.SharedAppID, c.Mobile "
                                              "FROM tblSMSDeliveries AS d LEFT JOIN tblCustomers AS c "
                                              "ON c.ID = d.CustomerID WHERE d.MsgID = ?"),
                               {msgID});
    if (!rs || rs->Eof())
        return std::nullopt;
    return Delivery{rs->value(0).toLongLong(), rs->value(1).toLongLong() != 0, rs->value(2).toLongLong(), rs->text(3)};
}

std::optional<qint64> SmsReplies::FirstResourceOf(Connection &cn, qint64 sharedAppID)
{
    auto rs = cn.OpenRecordset(
        QStringLiteral("SELECT ResourceID FROM tblAppResources WHERE SharedAppID = ? ORDER BY rowid LIMIT 1"),
        {sharedAppID});
    if (!rs || rs->Eof())
        return std::nullopt;
    return rs->value(0).toLongLong();
}

bool SmsReplies::AddCancellation(Connection &cn, qint64 sharedAppID, bool cancelled, qint64 custID, qint64 resourceID,
                                 const QDate &day)
{
    return cn.Execute(QStringLiteral("INSERT INTO tblCancellations (SharedAppID, Cancelled, CustID, ResourceID, "
                                     "TextDate) VALUES (?, ?, ?, ?, ?)"),
                      {sharedAppID, cancelled ? 1 : 0, custID, resourceID, DailyNotes::DayKey(day)});
}
