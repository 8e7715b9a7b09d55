#include "quillmark/admin/DatabaseCollation.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Transaction.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileWrite.h"
#include "platform/files/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace DatabaseCollation {

namespace {

const QString kEnding = QStringLiteral(".resources");

QString Quoted(const QString &name)
{
    return SchemaEditor::QuoteIdentifier(name);
}

// The program's tables of a database of the connection ("main" or "src"), in name order.
QStringList TablesOf(Connection &cn, const QString &schema)
{
    QStringList tables;
    auto r = cn.OpenReader(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name LIKE 'tbl%' "
                                          "ORDER BY name")
                               .arg(schema));
    while (r && r->Next())
        tables << r->value(0).toString();
    return tables;
}

QStringList ColumnsOf(Connection &cn, const QString &schema, const QString &table)
{
    QStringList columns;
    auto r = cn.OpenReader(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {table, schema});
    while (r && r->Next())
        columns << r->value(0).toString();
    return columns;
}

// The records whose copies get new IDs, with the table that maps a file's IDs to the new ones.
enum class Kind { None, Customer, Resource, Goods, Appointment };

Kind KindOfColumn(const QString &column)
{
    const QString c = column.toLower();
    if (c == QLatin1String("customerid") || c == QLatin1String("custid"))
        return Kind::Customer;
    if (c == QLatin1String("resourceid") || c == QLatin1String("employeeid"))
        return Kind::Resource;
    if (c == QLatin1String("serviceid"))
        return Kind::Goods;
    if (c == QLatin1String("sharedappid"))
        return Kind::Appointment;
    return Kind::None;
}

QString MapOf(Kind kind)
{
    switch (kind) {
    case Kind::Customer: return QStringLiteral("temp.qm_customers");
    case Kind::Resource: return QStringLiteral("temp.qm_resources");
    case Kind::Goods: return QStringLiteral("temp.qm_goods");
    case Kind::Appointment: return QStringLiteral("temp.qm_first_met");
    case Kind::None: break;
    }
    return QString();
}

Kind KindOfTable(const QString &table)
{
    if (table == QLatin1String("tblCustomers"))
        return Kind::Customer;
    if (table == QLatin1String("tblEmployees"))
        return Kind::Resource;
    if (table == QLatin1String("tblGS"))
        return Kind::Goods;
    return Kind::None;
}

// The value a copied row gets for a column of the file's row `s`. A customer, resource or goods
// number above 1 becomes its copy's new number, or 1 (the built-in record) when that record was not
// copied; an appointment number above 0 becomes the new one given in the order the numbers were
// first met (0 and -1 are the rows every sales query needs); the rest is copied as it stands.
// Numbers are read as whole numbers, as the values are stored. An appointment's new number is its
// place in that order counted on from the number bound for the "?".
QString ValueOf(const QString &column)
{
    const QString value = QStringLiteral("s.") + Quoted(column);
    const QString number = QStringLiteral("CAST(%1 AS INTEGER)").arg(value);
    const Kind kind = KindOfColumn(column);
    switch (kind) {
    case Kind::None: return value;
    case Kind::Appointment:
        return QStringLiteral("CASE WHEN %1 IS NULL OR %2 <= 0 THEN %1 ELSE "
                              "(SELECT m.place + ? FROM %3 m WHERE m.old = %2) END")
            .arg(value, number, MapOf(kind));
    default:
        return QStringLiteral("CASE WHEN %1 IS NULL OR %2 <= 1 THEN %1 ELSE "
                              "COALESCE((SELECT m.new FROM %3 m WHERE m.old = %2), 1) END")
            .arg(value, number, MapOf(kind));
    }
}

// A database file as the engine opens it to read only: it is never changed, never created, and a
// copy of it is never needed.
QString ReadOnlyUri(const QString &path)
{
    return QStringLiteral("file:")
           + QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/"))
           + QStringLiteral("?mode=ro");
}

// The copying of one collation, on the connection open on its new file.
class Collation
{
public:
    Collation(Connection &target, QString *error) : m_target(target), m_error(error) {}

    // Reads the new file's tables and makes the tables of numbers the copies need.
    bool Prepare()
    {
        m_tables = TablesOf(m_target, QStringLiteral("main"));
        for (const QString &never : TablesNeverCopied())
            m_tables.removeAll(never);
        // The records that others refer to come first, so their new IDs are known.
        const QStringList first = {QStringLiteral("tblCustomers"), QStringLiteral("tblEmployees"),
                                   QStringLiteral("tblGS")};
        for (auto it = first.crbegin(); it != first.crend(); ++it)
            if (m_tables.removeAll(*it))
                m_tables.prepend(*it);
        for (const QString &table : m_tables) {
            if (ColumnsOf(m_target, QStringLiteral("main"), table)
                    .contains(QStringLiteral("SharedAppID"), Qt::CaseInsensitive))
                m_nextAppointment =
                    std::max(m_nextAppointment,
                             m_target.ScalarValue(QStringLiteral("SELECT MAX(SharedAppID) FROM %1").arg(Quoted(table)))
                                     .toLongLong()
                                 + 1);
        }
        // A file's old numbers and their new ones, and its appointment numbers in the order first met.
        return m_target.Execute(QStringLiteral(
                   "CREATE TEMP TABLE qm_customers (old INTEGER PRIMARY KEY, new INTEGER NOT NULL);"
                   "CREATE TEMP TABLE qm_resources (old INTEGER PRIMARY KEY, new INTEGER NOT NULL);"
                   "CREATE TEMP TABLE qm_goods (old INTEGER PRIMARY KEY, new INTEGER NOT NULL);"
                   "CREATE TEMP TABLE qm_first_met (place INTEGER PRIMARY KEY, old INTEGER NOT NULL UNIQUE);"))
               || Fail(m_target.LastError());
    }

    // Adds the rows of a listed file, attached read-only while it is read.
    bool Add(const QString &listed)
    {
        const QString source = ResolvePath(listed);
        const QString unreadable = QStringLiteral("The database ") + listed + QStringLiteral(" could not be read.");
        if (!QFileInfo(source).isFile() || !m_target.Execute(QStringLiteral("ATTACH ? AS src"), {ReadOnlyUri(source)}))
            return Fail(unreadable);
        bool copied = false;
        {
            Transaction transaction(m_target);
            if (!transaction.Active()
                || !m_target.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM src.sqlite_master")).isValid())
                Fail(unreadable + QStringLiteral(" ") + m_target.LastError());
            else
                copied = CopyTables() && (transaction.Commit() || Fail(m_target.LastError()));
        }
        m_target.Execute(QStringLiteral("DETACH src"));
        return copied;
    }

private:
    bool Fail(const QString &why)
    {
        if (m_error)
            *m_error = why;
        return false;
    }

    bool CopyTables()
    {
        if (!m_target.Execute(QStringLiteral("DELETE FROM temp.qm_customers; DELETE FROM temp.qm_resources; "
                                             "DELETE FROM temp.qm_goods; DELETE FROM temp.qm_first_met;")))
            return Fail(m_target.LastError());
        const QStringList sourceTables = TablesOf(m_target, QStringLiteral("src"));
        for (const QString &table : m_tables) {
            if (sourceTables.contains(table) && !CopyTable(table))
                return false;
        }
        m_nextAppointment +=
            m_target.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM temp.qm_first_met")).toLongLong();
        return true;
    }

    bool Run(const QString &table, const QString &sql, const QVariantList &values = {})
    {
        if (m_target.Execute(sql, values))
            return true;
        return Fail(table + QStringLiteral(": ") + m_target.LastError());
    }

    // One table's rows above ID 1 (all rows of a table without IDs), in the file's order. A table
    // whose columns do not match (no column in common, no ID where the new one has IDs) is left out.
    bool CopyTable(const QString &table)
    {
        const QStringList targetColumns = ColumnsOf(m_target, QStringLiteral("main"), table);
        const QStringList sourceColumns = ColumnsOf(m_target, QStringLiteral("src"), table);
        QStringList columns;
        for (const QString &c : sourceColumns)
            if (c.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0
                && targetColumns.contains(c, Qt::CaseInsensitive))
                columns << c;
        const bool hasID = targetColumns.contains(QStringLiteral("ID"), Qt::CaseInsensitive);
        if (columns.isEmpty() || (hasID && !sourceColumns.contains(QStringLiteral("ID"), Qt::CaseInsensitive)))
            return true;
        const QString from =
            QStringLiteral("FROM src.%1 s%2").arg(Quoted(table), hasID ? QStringLiteral(" WHERE s.ID > 1") : QString());

        for (const QString &c : columns) {
            if (KindOfColumn(c) == Kind::Appointment
                && !Run(table,
                        QStringLiteral("INSERT OR IGNORE INTO temp.qm_first_met (old) SELECT CAST(s.%1 AS INTEGER) "
                                       "%2 %3 s.%1 IS NOT NULL AND CAST(s.%1 AS INTEGER) > 0 ORDER BY s.rowid")
                            .arg(Quoted(c), from, hasID ? QStringLiteral("AND") : QStringLiteral("WHERE"))))
                return false;
        }

        const Kind kind = hasID ? KindOfTable(table) : Kind::None;
        const qint64 lastID =
            kind == Kind::None
                ? 0
                : m_target.ScalarValue(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM main.%1").arg(Quoted(table)))
                      .toLongLong();
        QStringList names, values;
        QVariantList numbering;
        for (const QString &c : columns) {
            names << Quoted(c);
            values << ValueOf(c);
            if (KindOfColumn(c) == Kind::Appointment)
                numbering << m_nextAppointment - 1;
        }
        if (!Run(table,
                 QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 %4 ORDER BY s.rowid")
                     .arg(Quoted(table), names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), from),
                 numbering))
            return false;
        if (kind == Kind::None)
            return true;
        // The copies took new IDs above the last one, in the file's order.
        return Run(table,
                   QStringLiteral("INSERT INTO %1 (old, new) SELECT o.ID, n.ID FROM "
                                  "(SELECT ID, row_number() OVER (ORDER BY rowid) AS k %2) o JOIN "
                                  "(SELECT ID, row_number() OVER (ORDER BY ID) AS k FROM main.%3 WHERE ID > ?) n "
                                  "ON n.k = o.k")
                       .arg(MapOf(kind), from, Quoted(table)),
                   {lastID});
    }

    Connection &m_target;
    QString *m_error;
    QStringList m_tables;
    qint64 m_nextAppointment = 1;
};

// Fills the new file from the listed ones, on a connection of its own: what the collation
// attaches and makes stays with it, and it is closed before the file is put in place.
bool Fill(const QString &part, const QStringList &sources, const std::function<void(int)> &progress, QString *why)
{
    Connection target;
    if (!target.OpenFile(part)) {
        *why = target.LastError();
        return false;
    }
    Collation collation(target, why);
    if (!collation.Prepare())
        return false;
    for (int i = 0; i < sources.size(); ++i) {
        if (progress)
            progress(i + 1);
        if (!collation.Add(sources[i]))
            return false;
    }
    return true;
}

} // namespace

QStringList TablesNeverCopied()
{
    return {QStringLiteral("tblMailMerge"), QStringLiteral("tblPermissions"), QStringLiteral("tblSalutions"),
            QStringLiteral("tblSettings"),  QStringLiteral("tblTasks"),       QStringLiteral("tblTypes")};
}

bool Collate(const QString &templatePath, const QStringList &sources, const QString &newPath,
             const std::function<void(int)> &progress, QString *error)
{
    const QFileInfo info(newPath);
    RemoveUnfinishedParts(info.absolutePath(),
                          [](const QString &name) { return name.endsWith(kEnding, Qt::CaseInsensitive); });
    auto refuse = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (FileExists(newPath))
        return refuse(QStringLiteral("The file ") + newPath + QStringLiteral(" already exists."));

    const QString part = PartFileName(info.absoluteFilePath());
    FileError failure;
    const std::optional<QByteArray> templ = ReadBinaryFile(templatePath);
    if (!templ)
        return refuse(QStringLiteral("The template could not be copied."));
    if (!WriteNewFile(part, *templ, &failure))
        return refuse(failure.reason);
    QString why;
    if (!Fill(part, sources, progress, &why)) {
        QFile::remove(part);
        QFile::remove(part + QStringLiteral("-journal"));
        return refuse(why);
    }
    if (FileExists(newPath)) {
        QFile::remove(part);
        return refuse(QStringLiteral("The file ") + newPath + QStringLiteral(" already exists."));
    }
    if (!PutFileInPlace(part, info.absoluteFilePath(), false, &failure))
        return refuse(failure.reason);
    return true;
}

} // namespace DatabaseCollation
