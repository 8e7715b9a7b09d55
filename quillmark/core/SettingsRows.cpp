#include "quillmark/core/SettingsRows.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace {

std::optional<SettingsRows::Rows> readRows(Connection &cn, const QString &sql)
{
    auto rs = cn.OpenRecordset(sql);
    if (!rs)
        return std::nullopt;
    SettingsRows::Rows rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows.append({rs->value(QStringLiteral("ID")).toLongLong(), rs->value(QStringLiteral("Settings"))});
    return rows;
}

} // namespace

std::optional<SettingsRows::Rows> SettingsRows::All(Connection &cn)
{
    return readRows(cn, QStringLiteral("SELECT * FROM tblSettings order by id"));
}

std::optional<SettingsRows::Rows> SettingsRows::General(Connection &cn)
{
    return readRows(cn, QStringLiteral("SELECT ID, Settings FROM tblSettings WHERE ID < 5 OR ID > 7 ORDER BY ID"));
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

bool SettingsRows::StoreAll(Connection &cn, const Rows &rows)
{
    Transaction transaction(cn);
    if (!transaction.Active())
        return false;
    for (const Row &row : rows) {
        if (!Store(cn, row.ID, row.Settings)) {
            if (cn.LastError().isEmpty())
                cn.setError(0, QStringLiteral("No settings row has the ID %1").arg(row.ID));
            return false;
        }
    }
    return transaction.Commit();
}
