#include "quillmark/core/Reminders.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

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
