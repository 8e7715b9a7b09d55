#include "quillmark/core/ReassignDay.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Vb.h"

#include <QStringList>

namespace {

// A stored date as a date-and-time serial; nullopt for an empty value or one that is no date.
std::optional<double> serialOf(const QVariant &value)
{
    if (value.isNull() || !IsDate(value))
        return std::nullopt;
    return CDate(value).serial();
}

QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

std::optional<QList<ReassignDay::Booking>> readBookings(Connection &cn, const QString &sql, const QVariantList &params)
{
    auto r = cn.OpenReader(sql, params);
    if (!r)
        return std::nullopt;
    QList<ReassignDay::Booking> out;
    while (r->Next())
        out << ReassignDay::Booking{r->value(QStringLiteral("SharedAppID")).toLongLong(),
                                    r->value(QStringLiteral("TimeStamp")), r->value(QStringLiteral("Duration"))};
    if (r->Failed())
        return std::nullopt;
    return out;
}

} // namespace

std::optional<QList<ReassignDay::Resource>> ReassignDay::Resources(Connection &cn)
{
    auto r = cn.OpenReader(
        QStringLiteral("SELECT ID, DisplayName, Away, Leave, Return FROM qryResourcesUnavilable ORDER BY OrderID"));
    if (!r)
        return std::nullopt;
    QList<Resource> out;
    while (r->Next())
        out << Resource{r->value(0).toInt(), r->text(QStringLiteral("DisplayName")), r->value(2), r->value(3),
                        r->value(4)};
    if (r->Failed())
        return std::nullopt;
    return out;
}

bool ReassignDay::IsOffered(const Resource &resource, const QDate &day)
{
    if (resource.Away.isNull() || !CBool(resource.Away))
        return true;
    const double d = VbDate::fromDate(day).serial();
    const auto leave = serialOf(resource.Leave);
    const auto back = serialOf(resource.Return);
    if (!leave || !back)
        return false;
    return (d < *leave && d < *back) || (d > *leave && d > *back) || (d > *back && d < *leave);
}

std::optional<QList<ReassignDay::Listed>> ReassignDay::AppointmentsOf(Connection &cn, int resourceID, const QDate &day)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT DISTINCT SharedAppID, TimeStamp, Duration, FirstName, LastName "
                                          "FROM qrySickDay WHERE ID = ? AND RealDate = ? ORDER BY TimeStamp"),
                           {resourceID, day});
    if (!r)
        return std::nullopt;
    QList<Listed> out;
    QList<qint64> listed;
    while (r->Next()) {
        const qint64 id = r->value(0).toLongLong();
        // An appointment with several customers shows the customer of its first record; a sale
        // has no start time.
        if (listed.contains(id) || r->value(1).isNull())
            continue;
        listed << id;
        out << Listed{id, r->value(1), r->value(2), r->text(QStringLiteral("FirstName")),
                      r->text(QStringLiteral("LastName"))};
    }
    if (r->Failed())
        return std::nullopt;
    return out;
}

std::optional<QList<ReassignDay::Booking>> ReassignDay::TimesOf(Connection &cn, const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return QList<Booking>();
    QVariantList params;
    for (qint64 id : ids)
        params << id;
    auto rows =
        readBookings(cn,
                     QStringLiteral("SELECT DISTINCT SharedAppID, TimeStamp, Duration FROM qryAppConflictSickDay "
                                    "WHERE SharedAppID IN (%1)")
                         .arg(placeholders(ids.size())),
                     params);
    if (!rows)
        return std::nullopt;
    QList<Booking> out;
    QList<qint64> seen;
    for (const Booking &b : *rows) {
        if (seen.contains(b.SharedAppID))
            continue;
        seen << b.SharedAppID;
        out << b;
    }
    return out;
}

std::optional<QList<ReassignDay::Booking>> ReassignDay::BookingsOf(Connection &cn, int resourceID, const QDate &day)
{
    return readBookings(cn,
                        QStringLiteral("SELECT SharedAppID, TimeStamp, Duration FROM qryAppConflictSickDay "
                                       "WHERE RealDate = ? AND ResourceID = ? AND TimeStamp IS NOT NULL"),
                        {day, resourceID});
}

bool ReassignDay::Move(Connection &cn, qint64 sharedAppID, int from, int to)
{
    Transaction transaction(cn);
    if (!transaction.Active())
        return false;
    const QVariant shared =
        cn.ScalarValue(QStringLiteral("SELECT Count(*) FROM tblAppResources WHERE SharedAppID = ? AND ResourceID = ?"),
                       {sharedAppID, to});
    if (shared.isNull())
        return false;
    const bool moved =
        shared.toInt() > 0
            ? cn.Execute(QStringLiteral("DELETE FROM tblAppResources WHERE SharedAppID = ? AND ResourceID = ?"),
                         {sharedAppID, from})
            : cn.Execute(
                QStringLiteral("UPDATE tblAppResources SET ResourceID = ? WHERE SharedAppID = ? AND ResourceID = ?"),
                {to, sharedAppID, from});
    if (!moved
        || !cn.Execute(QStringLiteral("UPDATE tblAppSales SET ResourceID = ? WHERE SharedAppID = ? AND ResourceID = ?"),
                       {to, sharedAppID, from}))
        return false;
    return transaction.Commit();
}
