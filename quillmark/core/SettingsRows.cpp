#include "quillmark/core/SettingsRows.h"

#include "platform/db/Connection.h"

std::optional<SettingsRows::Rows> SettingsRows::All(Connection &cn)
{
    auto rs = cn.OpenRecordset(QStringLiteral("SELECT * FROM tblSettings order by id"));
    if (!rs)
        return std::nullopt;
    Rows rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows.append({rs->value(QStringLiteral("ID")).toLongLong(), rs->value(QStringLiteral("Settings"))});
    return rows;
}

QVariant SettingsRows::ValueAt(const Rows &rows, int position)
{
    if (position < 1 || position > rows.size())
        return {};
    return rows.at(position - 1).Settings;
}

std::optional<QVariant> SettingsRows::ValueOf(Connection &cn, qint64 id)
{
    auto rs = cn.OpenRecordset(QStringLiteral("SELECT Settings FROM tblSettings WHERE ID = ?"), {id});
    if (!rs || rs->Eof())
        return std::nullopt;
    return rs->value(0);
}

bool SettingsRows::Store(Connection &cn, qint64 id, const QVariant &value)
{
    qint64 changed = 0;
    return cn.Execute(QStringLiteral("UPDATE tblSettings SET Settings = ? WHERE ID = ?"), {value, id}, &changed)
           && changed == 1;
}
