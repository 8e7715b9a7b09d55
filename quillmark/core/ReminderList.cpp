#include "quillmark/core/ReminderList.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"

std::optional<QList<ReminderList::ListRow>> ReminderList::ListOn(Connection &cn, const QDate &day)
{
    auto r = cn.OpenReader(
        QStringLiteral("SELECT tblAppTimes.ReminderTime, tblAppTimes.SharedAppID AS AppID, tblEmployees.DisplayName, "
                       "tblSalutions.Title, tblCustomers.FirstName, tblCustomers.LastName, tblAppTimes.[TimeStamp], "
                       "tblAppTimes.Duration, tblAppTimes.RealDate FROM tblAppTimes "
                       "INNER JOIN tblAppResources ON tblAppTimes.SharedAppID = tblAppResources.SharedAppID "
                       "INNER JOIN tblEmployees ON tblEmployees.ID = tblAppResources.ResourceID "
                       "INNER JOIN tblAppCustomers ON tblAppTimes.SharedAppID = tblAppCustomers.SharedAppID "
                       "INNER JOIN tblCustomers ON tblCustomers.ID = tblAppCustomers.CustomerID "
                       "INNER JOIN tblSalutions ON tblSalutions.ID = tblCustomers.Title "
                       "WHERE tblAppTimes.RealDate = ? AND tblAppTimes.ReminderTime IS NOT NULL "
                       "ORDER BY tblAppTimes.[TimeStamp]"),
        {day});
    if (!r)
        return std::nullopt;
    QList<ListRow> rows;
    while (r->Next())
        rows << ListRow{r->value(0), r->value(1).toLongLong(),
                        r->value(2), r->value(3),
                        r->value(4), r->value(5),
                        r->value(6), r->value(7),
                        r->value(8)};
    return rows;
}

bool ReminderList::ClearReminderTime(Connection &cn, qint64 sharedAppID)
{
    return cn.Execute(QStringLiteral("UPDATE tblAppTimes SET ReminderTime = NULL WHERE SharedAppID = ?"),
                      {sharedAppID});
}

bool ReminderList::SetReminderTime(Connection &cn, qint64 sharedAppID, const QTime &time)
{
    return cn.Execute(QStringLiteral("UPDATE tblAppTimes SET ReminderTime = ? WHERE SharedAppID = ?"),
                      {QTime(time.hour(), time.minute()), sharedAppID});
}
