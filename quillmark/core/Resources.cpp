#include "quillmark/core/Resources.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/vb/Vb.h"

#include <QStringList>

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
    Leave l;
    if (r->Next()) {
        l.From = r->value(0);
        l.To = r->value(1);
        l.Away = !r->value(2).isNull() && CBool(r->value(2));
    }
    return l;
}
