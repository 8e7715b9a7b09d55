#include "quillmark/core/AppointmentSave.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "quillmark/core/AppointmentKeys.h"

namespace {

bool writeEntry(Connection &cn, const AppointmentEntry &entry)
{
    const qint64 id = entry.Time.SharedAppID;
    // The time row carries its DateStamp, which the saved queries read the day from.
    if (!Appointments::AddTimeRow(cn, entry.Time))
        return false;
    for (int resourceID : entry.ResourceIDs)
        if (!cn.Execute(QStringLiteral("INSERT INTO tblAppResources (SharedAppID, ResourceID) VALUES (?, ?)"),
                        {id, resourceID}))
            return false;
    for (int customerID : entry.CustomerIDs)
        if (!cn.Execute(QStringLiteral("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (?, ?)"),
                        {id, customerID}))
            return false;
    if (!cn.Execute(QStringLiteral("INSERT INTO tblAppType (SharedAppID, [Type]) VALUES (?, ?)"), {id, entry.Type}))
        return false;
    if (!cn.Execute(QStringLiteral("INSERT INTO tblAppTasks (SharedAppID, TaskID, Tasks) VALUES (?, ?, ?)"),
                    {id, entry.TaskID, entry.Tasks}))
        return false;
    if (!entry.Attachments.isEmpty()
        && !cn.Execute(QStringLiteral("INSERT INTO tblAttachments (SharedAppID, Attachments) VALUES (?, ?)"),
                       {id, entry.Attachments}))
        return false;
    return true;
}

} // namespace

bool ReplaceAppointmentRows(Connection &connection, qint64 replacedID, const QList<AppointmentEntry> &entries)
{
    Transaction transaction(connection);
    if (!transaction.Active())
        return false;
    if (!DeleteAppointmentRows(connection, replacedID))
        return false;
    for (const AppointmentEntry &entry : entries) {
        // An id of a series reserved by its own empty row.
        if (entry.Time.SharedAppID != replacedID && !DeleteAppointmentRows(connection, entry.Time.SharedAppID))
            return false;
        if (!writeEntry(connection, entry))
            return false;
    }
    return transaction.Commit();
}
