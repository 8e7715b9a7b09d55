#include "quillmark/core/DailyNotes.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

QString DailyNotes::DayKey(const QDate &day)
{
    // Built from the numbers, not through a date format: the key must not follow the locale.
    return QStringLiteral("%1/%2/%3").arg(day.month()).arg(day.day()).arg(day.year());
}

std::optional<QString> DailyNotes::NoteOf(Connection &cn, const QDate &day)
{
    auto rs = cn.OpenRecordset(QStringLiteral("SELECT Note FROM tblDailyNotes WHERE TextDate = ?"), {DayKey(day)});
    if (!rs || rs->Eof())
        return std::nullopt;
    return rs->text(QStringLiteral("Note"));
}

bool DailyNotes::Save(Connection &cn, const QDate &day, const QString &note)
{
    const QString key = DayKey(day);
    auto rs = cn.OpenRecordset(QStringLiteral("SELECT TextDate FROM tblDailyNotes WHERE TextDate = ?"), {key});
    if (!rs)
        return false;
    const bool exists = !rs->Eof();
    rs.reset();
    if (exists)
        return cn.Execute(QStringLiteral("UPDATE tblDailyNotes SET Note = ? WHERE TextDate = ?"), {note, key});
    return cn.Execute(QStringLiteral("INSERT INTO tblDailyNotes (Note, TextDate) VALUES (?, ?)"), {note, key});
}
