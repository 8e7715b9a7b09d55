#include "quillmark/core/Resources.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/RowWrites.h"

#include <QStringList>
#include <QTime>

namespace {

const QStringList &weekColumns()
{
    static const QStringList columns = [] {
        QStringList c;
        for (const char *name : {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}) {
            const QString day = QString::fromLatin1(name);
            c << day << day + QStringLiteral("Start") << day + QStringLiteral("End");
        }
        return c;
    }();
    return columns;
}

} // namespace

std::optional<QList<Resources::Record>> Resources::Active(Connection &cn)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT * FROM tblEmployees WHERE Active=True ORDER BY OrderID"));
    if (!r)
        return std::nullopt;
    QList<Record> records;
    while (r->Next())
        records << Record{r->value(QStringLiteral("ID")).toInt(), r->text(QStringLiteral("FirstName")),
                          r->text(QStringLiteral("LastName")),    r->text(QStringLiteral("DisplayName")),
                          r->text(QStringLiteral("Email")),       r->text(QStringLiteral("Mobile"))};
    return records;
}

bool Resources::Activate(Connection &cn, int id)
{
    return cn.Execute(QStringLiteral("Update tblEmployees SET Active=True WHERE ID=?"), {id});
}

std::optional<Contact> Resources::ContactOf(Connection &cn, const QVariant &id)
{
    return Contact::Read(cn, "tblEmployees", id);
}

std::optional<QList<Resources::Week>> Resources::WeeksOf(Connection &cn, int id)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT * FROM qryTimeTable WHERE \"tblEmployees.ID\" = ?"), {id});
    if (!r)
        return std::nullopt;
    QList<Week> weeks;
    while (r->Next()) {
        Week w;
        for (const QString &name : weekColumns())
            w.Days.insert(name, r->value(name));
        weeks << w;
    }
    return weeks;
}

std::optional<QList<Resources::Week>> Resources::NamedWeeksOf(Connection &cn, int id)
{
    const auto rs = cn.OpenRecordset(
        QStringLiteral("SELECT DISTINCT * FROM qryAppConflictTimeOff WHERE \"tblTimeTable.ResourceID\" = ?"), {id});
    if (!rs)
        return std::nullopt;
    QList<Week> weeks;
    for (; !rs->Eof(); rs->MoveNext()) {
        Week w{rs->text(QStringLiteral("EmployF")), rs->text(QStringLiteral("EmployL")), {}};
        for (const QString &name : weekColumns())
            w.Days.insert(name, rs->value(name));
        weeks << w;
    }
    return weeks;
}

std::optional<Resources::Leave> Resources::LeaveOf(Connection &cn, int id)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT Leave, [Return], Away FROM tblEmployees WHERE ID = ?"), {id});
    if (!r)
        return std::nullopt;
    if (!r->Next())
        return LeaveFrom(nullptr);
    const QVariantList row{r->value(0), r->value(1), r->value(2)};
    return LeaveFrom(&row);
}

Resources::Leave Resources::LeaveFrom(const QVariantList *row)
{
    Leave l;
    if (row && row->size() == 3) {
        l.From = row->at(0);
        l.To = row->at(1);
        l.Away = !row->at(2).isNull() && CBool(row->at(2));
    }
    return l;
}

Resources::Schedules Resources::SchedulesOf(Connection &cn, const QList<int> &ids)
{
    Schedules s;
    QStringList marks;
    QVariantList params;
    for (int id : ids) {
        marks << QStringLiteral("?");
        params << id;
    }
    const QString in = QStringLiteral(" IN (%1)").arg(marks.isEmpty() ? QStringLiteral("NULL") : marks.join(','));
    if (auto r = cn.OpenReader(QStringLiteral("SELECT * FROM qryTimeTable WHERE \"tblEmployees.ID\"") + in, params)) {
        QHash<int, QList<Week>> weeks;
        const int idColumn = r->FieldIndex(QStringLiteral("tblEmployees.ID"));
        while (r->Next()) {
            Week w;
            for (const QString &name : weekColumns())
                w.Days.insert(name, r->value(name));
            weeks[r->value(idColumn).toInt()] << w;
        }
        if (!r->Failed())
            s.Weeks = weeks;
    }
    if (!s.Weeks)
        s.WeeksError = cn.LastError();
    if (auto r = cn.OpenReader(QStringLiteral("SELECT ID, Leave, [Return], Away FROM tblEmployees WHERE ID") + in, params)) {
        QHash<int, QVariantList> rows;
        while (r->Next())
            rows.insert(r->value(0).toInt(), QVariantList{r->value(1), r->value(2), r->value(3)});
        if (!r->Failed())
            s.LeaveRows = rows;
    }
    if (!s.LeaveRows)
        s.LeaveError = cn.LastError();
    return s;
}

namespace {

// The columns of a row, read from the current record.
QVariantMap rowOf(const Recordset &rs)
{
    QVariantMap row;
    for (int i = 0; i < rs.FieldCount(); ++i)
        row.insert(rs.FieldName(i), rs.value(i));
    return row;
}

std::optional<QVariantMap> firstRow(Connection &cn, const QString &sql, int id)
{
    const auto rs = cn.OpenRecordset(sql, {id});
    if (!rs || rs->Eof())
        return std::nullopt;
    return rowOf(*rs);
}

bool writeWeek(Connection &cn, int id, const Resources::WeekColumns &week)
{
    QVariantList values;
    const QString set = RowAssignments(week, values);
    values << id;
    qint64 changed = 0;
    if (!cn.Execute(QStringLiteral("UPDATE tblTimeTable SET %1 WHERE ResourceID = ?").arg(set), values, &changed))
        return false;
    if (changed > 0)
        return true;
    Resources::WeekColumns row = week;
    row.insert(QStringLiteral("ResourceID"), id);
    return InsertRow(cn, QStringLiteral("tblTimeTable"), row);
}

} // namespace

QVariant Resources::ColumnOf(const QVariantMap &row, const QString &name)
{
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

std::optional<QVariantMap> Resources::RowOf(Connection &cn, int id)
{
    return firstRow(cn, QStringLiteral("SELECT * FROM tblEmployees WHERE ID = ?"), id);
}

std::optional<QVariantMap> Resources::WeekRowOf(Connection &cn, int id)
{
    return firstRow(cn, QStringLiteral("SELECT * FROM tblTimeTable WHERE ResourceID = ? ORDER BY ID"), id);
}

std::optional<int> Resources::Insert(Connection &cn, const Columns &columns, const WeekColumns &week)
{
    Transaction transaction(cn);
    if (!transaction.Active())
        return std::nullopt;
    const QVariant largest = cn.ScalarValue(QStringLiteral("SELECT Max(OrderID) FROM tblEmployees"));
    if (!cn.LastError().isEmpty())
        return std::nullopt;
    Columns row = columns;
    row.insert(QStringLiteral("Active"), 1);
    row.insert(QStringLiteral("OrderID"), largest.isNull() ? 1 : largest.toInt() + 1);
    if (!InsertRow(cn, QStringLiteral("tblEmployees"), row))
        return std::nullopt;
    const int id = int(cn.LastInsertId());
    if (!writeWeek(cn, id, week) || !transaction.Commit())
        return std::nullopt;
    return id;
}

bool Resources::Update(Connection &cn, int id, const Columns &columns, const WeekColumns &week)
{
    Transaction transaction(cn);
    if (!transaction.Active())
        return false;
    QVariantList values;
    const QString set = RowAssignments(columns, values);
    values << id;
    qint64 changed = 0;
    if (!cn.Execute(QStringLiteral("UPDATE tblEmployees SET %1 WHERE ID = ?").arg(set), values, &changed)
        || changed != 1)
        return false;
    return writeWeek(cn, id, week) && transaction.Commit();
}

std::optional<bool> Resources::IsActive(Connection &cn, int id)
{
    const QVariant active = cn.ScalarValue(QStringLiteral("SELECT Active FROM tblEmployees WHERE ID = ?"), {id});
    if (!cn.LastError().isEmpty() || !active.isValid())
        return std::nullopt;
    return !active.isNull() && active.toLongLong() != 0;
}

bool Resources::SetActive(Connection &cn, int id, bool active)
{
    return cn.Execute(QStringLiteral("UPDATE tblEmployees SET Active = ? WHERE ID = ?"), {active ? 1 : 0, id});
}

std::optional<int> Resources::BookingsFrom(Connection &cn, int id, const QDate &from)
{
    const QVariant n = cn.ScalarValue(
        QStringLiteral("SELECT Count(*) FROM qryAppConflictSickDay WHERE ResourceID = ? AND RealDate >= ?"),
        {id, from});
    if (!cn.LastError().isEmpty() || n.isNull())
        return std::nullopt;
    return n.toInt();
}

std::optional<QList<Resources::Named>> Resources::InDisplayOrder(Connection &cn)
{
    const auto rs = cn.OpenRecordset(QStringLiteral("SELECT ID,DisplayName FROM tblEmployees ORDER BY OrderID"));
    if (!rs)
        return std::nullopt;
    QList<Named> list;
    for (; !rs->Eof(); rs->MoveNext())
        list << Named{rs->value(0).toInt(), rs->text(1)};
    return list;
}

bool Resources::SetDisplayOrder(Connection &cn, const QList<int> &ids)
{
    Transaction transaction(cn);
    if (!transaction.Active())
        return false;
    for (int i = 0; i < ids.size(); ++i)
        if (!cn.Execute(QStringLiteral("UPDATE tblEmployees SET OrderID = ? WHERE ID = ?"), {i + 1, ids.at(i)}))
            return false;
    return transaction.Commit();
}

bool Resources::SetUpImported(Connection &cn, qint64 id)
{
    Transaction tx(cn);
    if (!tx.Active())
        return false;
    qint64 changed = 0;
    if (!cn.Execute(QStringLiteral("UPDATE tblEmployees SET DisplayName = COALESCE(FirstName, '') || ' ' || "
                                   "substr(COALESCE(LastName, ''), 1, 1), "
                                   "OrderID = (SELECT COALESCE(MAX(OrderID), 0) + 1 FROM tblEmployees) WHERE ID = ?"),
                    {id}, &changed)
        || changed != 1)
        return false;
    WeekColumns week;
    const QStringList days{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    for (int d = 0; d < days.size(); ++d) {
        week.insert(days[d], d < 5 ? 1 : 0);
        week.insert(days[d] + QStringLiteral("Start"), QTime(8, 0));
        week.insert(days[d] + QStringLiteral("End"), QTime(17, 0));
    }
    if (!writeWeek(cn, int(id), week))
        return false;
    return tx.Commit();
}
