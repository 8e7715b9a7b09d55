#include "quillmark/core/Reminders.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"

std::optional<QList<Reminders::Due>> Reminders::DueAt(Connection &cn, const QDate &day, const QTime &minute)
{
    auto rs = cn.OpenRecordset(QStringLiteral("SELECT SharedAppID, ReminderVoice, ReminderSound FROM tblAppTimes "
                                              "WHERE RealDate = ? AND strftime('%H:%M', ReminderTime) = ?"),
                               {day, minute.toString(QStringLiteral("HH:mm"))});
    if (!rs)
        return std::nullopt;
    QList<Due> out;
    for (; !rs->Eof(); rs->MoveNext())
        out << Due{rs->value(0).toLongLong(), rs->value(1).toLongLong() != 0, rs->value(2).toLongLong()};
    return out;
}

std::optional<QStringList> Reminders::SoundsOf(Connection &cn, qint64 soundID)
{
    auto rs = cn.OpenRecordset(QStringLiteral("SELECT Sound FROM tblSounds WHERE ID = ?"), {soundID});
    if (!rs)
        return std::nullopt;
    QStringList out;
    for (; !rs->Eof(); rs->MoveNext())
        out << rs->text(0);
    return out;
}

std::optional<QList<Reminders::ListRow>> Reminders::ListOn(Connection &cn, const QDate &day)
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

bool Reminders::ClearReminderTime(Connection &cn, qint64 sharedAppID)
{
    return cn.Execute(QStringLiteral("UPDATE tblAppTimes SET ReminderTime = NULL WHERE SharedAppID = ?"),
                      {sharedAppID});
}

bool Reminders::SetReminderTime(Connection &cn, qint64 sharedAppID, const QTime &time)
{
    return cn.Execute(QStringLiteral("UPDATE tblAppTimes SET ReminderTime = ? WHERE SharedAppID = ?"),
                      {QTime(time.hour(), time.minute()), sharedAppID});
}
