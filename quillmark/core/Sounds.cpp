#include "quillmark/core/Sounds.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/vb/Vb.h"

std::optional<QList<Sounds::Row>> Sounds::Listed(Connection &cn)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT ID, Sound FROM tblSounds WHERE IsDeleted = 0"));
    if (!r)
        return std::nullopt;
    QList<Row> rows;
    while (r->Next())
        rows << Row{CLng(r->value(0)), r->value(1)};
    return rows;
}

std::optional<int> Sounds::Add(Connection &cn, const QString &sound)
{
    if (!cn.Execute(QStringLiteral("INSERT INTO tblSounds (Sound) VALUES (?)"), {sound}))
        return std::nullopt;
    return int(cn.LastInsertId());
}

bool Sounds::Remove(Connection &cn, int id)
{
    return cn.Execute(QStringLiteral("UPDATE tblSounds SET IsDeleted = 1 WHERE ID = ?"), {id});
}
