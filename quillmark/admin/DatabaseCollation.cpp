#include "quillmark/admin/DatabaseCollation.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/db/Transaction.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

namespace DatabaseCollation {

namespace {

QStringList TablesOf(Connection &cn)
{
    QStringList tables;
    auto r = cn.OpenReader(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'tbl%' "
                                          "ORDER BY name"));
    while (r && r->Next())
        tables << r->value(0).toString();
    return tables;
}

QStringList ColumnsOf(Connection &cn, const QString &table)
{
    QStringList columns;
    auto r = cn.OpenReader(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (r && r->Next())
        columns << r->value(0).toString();
    return columns;
}

// The new IDs of one file's copied records, by kind.
struct Remap
{
    QHash<qint64, qint64> customers, resources, goods, shared;
    qint64 *nextShared = nullptr;

    QVariant Map(const QString &column, const QVariant &value)
    {
        if (value.isNull())
            return value;
        const qint64 old = value.toLongLong();
        const QString c = column.toLower();
        QHash<qint64, qint64> *ids = nullptr;
        if (c == QLatin1String("customerid") || c == QLatin1String("custid"))
            ids = &customers;
        else if (c == QLatin1String("resourceid") || c == QLatin1String("employeeid"))
            ids = &resources;
        else if (c == QLatin1String("serviceid"))
            ids = &goods;
        else if (c == QLatin1String("sharedappid")) {
            if (old <= 0)
                return value; // -1 is the row every sales query needs
            if (!shared.contains(old))
                shared.insert(old, (*nextShared)++);
            return shared.value(old);
        } else
            return value;
        if (old <= 1)
            return value;          // the built-in records are the template's
        return ids->value(old, 1); // a reference to a record not copied: the built-in one
    }
};

} // namespace

QStringList TablesNeverCopied()
{
    return {QStringLiteral("tblMailMerge"), QStringLiteral("tblPermissions"), QStringLiteral("tblSalutions"),
            QStringLiteral("tblSettings"),  QStringLiteral("tblTasks"),       QStringLiteral("tblTypes")};
}

bool Collate(const QString &templatePath, const QStringList &sources, const QString &newPath,
             const std::function<void(int)> &progress, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        QFile::remove(newPath);
        return false;
    };
    QFile::remove(newPath);
    if (!QFile::copy(templatePath, newPath))
        return fail(QStringLiteral("The template could not be copied."));
    QFile(newPath).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QTemporaryDir work;
    if (!work.isValid())
        return fail(QStringLiteral("No folder for the copies."));
    {
        Connection target;
        if (!target.OpenFile(newPath))
            return fail(target.LastError());
        QStringList tables = TablesOf(target);
        for (const QString &never : TablesNeverCopied())
            tables.removeAll(never);
        // The records that others refer to come first, so their new IDs are known.
        const QStringList first = {QStringLiteral("tblCustomers"), QStringLiteral("tblEmployees"),
                                   QStringLiteral("tblGS")};
        for (auto it = first.crbegin(); it != first.crend(); ++it)
            if (tables.removeAll(*it))
                tables.prepend(*it);
        qint64 nextShared = 1;
        for (const QString &table : tables) {
            if (ColumnsOf(target, table).contains(QStringLiteral("SharedAppID"), Qt::CaseInsensitive))
                nextShared = std::max(
                    nextShared,
                    target.ScalarValue(QStringLiteral("SELECT MAX(SharedAppID) FROM [%1]").arg(table)).toLongLong()
                        + 1);
        }
        Transaction transaction(target);
        for (int i = 0; i < sources.size(); ++i) {
            if (progress)
                progress(i + 1);
            const QString copy = work.filePath(QString::number(i) + QStringLiteral(".resources"));
            if (!QFile::copy(sources[i], copy))
                return fail(QStringLiteral("The database ") + sources[i] + QStringLiteral(" could not be read."));
            Connection source;
            if (!source.OpenFile(copy))
                return fail(source.LastError());
            const QStringList sourceTables = TablesOf(source);
            Remap remap;
            remap.nextShared = &nextShared;
            for (const QString &table : tables) {
                if (!sourceTables.contains(table))
                    continue;
                const QStringList targetColumns = ColumnsOf(target, table);
                QStringList columns;
                for (const QString &c : ColumnsOf(source, table))
                    if (c.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0
                        && targetColumns.contains(c, Qt::CaseInsensitive))
                        columns << c;
                const bool hasID = targetColumns.contains(QStringLiteral("ID"), Qt::CaseInsensitive);
                QStringList quoted;
                for (const QString &c : columns)
                    quoted << QLatin1Char('[') + c + QLatin1Char(']');
                auto rows =
                    source.OpenReader(QStringLiteral("SELECT %1 FROM [%2]%3")
                                          .arg(hasID ? QStringLiteral("ID, ") + quoted.join(QStringLiteral(", "))
                                                     : quoted.join(QStringLiteral(", ")),
                                               table, hasID ? QStringLiteral(" WHERE ID > 1") : QString()));
                const QString insert =
                    QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                        .arg(table, quoted.join(QStringLiteral(", ")),
                             QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
                QHash<qint64, qint64> *ids = table == QLatin1String("tblCustomers")   ? &remap.customers
                                             : table == QLatin1String("tblEmployees") ? &remap.resources
                                             : table == QLatin1String("tblGS")        ? &remap.goods
                                                                                      : nullptr;
                while (rows && rows->Next()) {
                    QVariantList values;
                    const int offset = hasID ? 1 : 0;
                    for (int c = 0; c < columns.size(); ++c)
                        values << remap.Map(columns[c], rows->value(c + offset));
                    if (!target.Execute(insert, values))
                        return fail(table + QStringLiteral(": ") + target.LastError());
                    if (ids && hasID)
                        ids->insert(rows->value(0).toLongLong(), target.LastInsertId());
                }
                if (rows && rows->Failed())
                    return fail(table + QStringLiteral(": ") + source.LastError());
            }
        }
        if (!transaction.Commit())
            return fail(target.LastError());
    }
    return true;
}

} // namespace DatabaseCollation
