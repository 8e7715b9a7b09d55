#include "quillmark/core/AppointmentLists.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "quillmark/core/LikePattern.h"

#include <QStringList>

AppointmentLists::Query AppointmentLists::FutureApps(const QString &displayName, const QString &surname,
                                                     const QString &firstName, const QDate &from)
{
    // The rows are read from the day on, by day: the "+" keeps the names' indexes (which would
    // read every appointment of every matching customer or of the resource) out of the plan.
    QStringList where;
    Query q;
    if (!displayName.isEmpty()) {
        where << QStringLiteral("+DisplayName = ?");
        q.params << displayName;
    }
    if (!surname.isEmpty()) {
        where << QStringLiteral("+Lastname LIKE ? ESCAPE '\\'");
        q.params << LikePrefix(surname);
    }
    if (!firstName.isEmpty()) {
        where << QStringLiteral("+Firstname LIKE ? ESCAPE '\\'");
        q.params << LikePrefix(firstName);
    }
    where << QStringLiteral("\"Date\" >= ?");
    q.params << from;
    q.sql = QStringLiteral("SELECT * FROM qryFutureApps WHERE ") + where.join(QStringLiteral(" AND "));
    return q;
}

std::optional<QList<AppointmentLists::Walkin>> AppointmentLists::WalkinsFrom(Connection &cn, const QDate &from,
                                                                             const QString &displayName)
{
    QString sql = QStringLiteral("SELECT SharedAppID, DisplayName, Type, Duration, RealDate FROM qryWalkins "
                                 "WHERE RealDate >= ?");
    QVariantList params{from};
    if (!displayName.isEmpty()) {
        sql += QStringLiteral(" AND DisplayName = ?");
        params << displayName;
    }
    sql += QStringLiteral(" ORDER BY RealDate, Duration DESC");
    auto r = cn.OpenReader(sql, params);
    if (!r)
        return std::nullopt;
    QList<Walkin> rows;
    while (r->Next())
        rows << Walkin{r->value(0), r->value(1), r->value(2), r->value(3), r->value(4)};
    if (r->Failed())
        return std::nullopt;
    return rows;
}

std::optional<QList<QVariant>> AppointmentLists::SaleLineResources(Connection &cn, qint64 sharedAppID)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT ResourceID FROM tblAppSales WHERE SharedAppID = ?"), {sharedAppID});
    if (!r)
        return std::nullopt;
    QList<QVariant> ids;
    while (r->Next())
        ids << r->value(0);
    if (r->Failed())
        return std::nullopt;
    return ids;
}

AppointmentLists::Query AppointmentLists::WaitingList(const QDate &day, const QTime &from, const QTime &to)
{
    return {QStringLiteral("SELECT SharedAppID, DisplayName, mRealDate AS \"Date\", mTimeStamp AS Start, "
                           "mDuration AS Finish, TheTitle AS Title, FirstName, LastName FROM qryWaitingList "
                           "WHERE mRealDate = ? AND mTimeStamp > ? AND mDuration < ?"),
            {day, from, to}};
}

std::optional<QList<AppointmentLists::SlotItem>>
AppointmentLists::SlotItems(Connection &cn, const QDate &day, const QTime &lower, const QTime &upper, int resourceID)
{
    // The salutation is joined outer: a customer whose title has no row is listed all the same.
    auto r = cn.OpenReader(
        QStringLiteral(
            "SELECT tblAppTimes.SharedAppID, tblAppTimes.Type, tblCustomers.FirstName, tblCustomers.LastName, "
            "tblAppTimes.TimeStamp, tblAppTimes.Duration, tblAppTimes.RealDate, "
            "EXISTS (SELECT 1 FROM tblSales WHERE tblSales.SharedAppID = tblAppTimes.SharedAppID), "
            "(SELECT CustPaid FROM tblSales WHERE tblSales.SharedAppID = tblAppTimes.SharedAppID ORDER BY rowid "
            "LIMIT 1) "
            "FROM tblEmployees INNER JOIN tblAppResources ON tblEmployees.ID = tblAppResources.ResourceID "
            "INNER JOIN tblAppTimes ON tblAppResources.SharedAppID = tblAppTimes.SharedAppID "
            "INNER JOIN tblAppCustomers ON tblAppTimes.SharedAppID = tblAppCustomers.SharedAppID "
            "INNER JOIN tblCustomers ON tblAppCustomers.CustomerID = tblCustomers.ID "
            "LEFT JOIN tblSalutions ON tblCustomers.Title = tblSalutions.ID "
            "WHERE tblAppTimes.RealDate = ? AND tblAppTimes.Duration BETWEEN ? AND ? "
            "AND tblAppResources.ResourceID = ? ORDER BY tblAppTimes.Duration"),
        {day, lower, upper, resourceID});
    if (!r)
        return std::nullopt;
    QList<SlotItem> items;
    while (r->Next())
        items << SlotItem{
            r->value(0).toLongLong(), r->value(1), r->value(2), r->value(3), r->value(4), r->value(5), r->value(6),
            r->value(7).toInt() != 0, r->value(8)};
    if (r->Failed())
        return std::nullopt;
    return items;
}

std::optional<QList<int>> AppointmentLists::SaleLineCustomers(Connection &cn, qint64 sharedAppID)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT CustomerID FROM tblAppSales WHERE SharedAppID = ?"), {sharedAppID});
    if (!r)
        return std::nullopt;
    QList<int> ids;
    while (r->Next())
        ids << r->value(0).toInt();
    if (r->Failed())
        return std::nullopt;
    return ids;
}

std::optional<QList<AppointmentLists::Overlap>> AppointmentLists::IdenticalBookings(Connection &cn)
{
    // One pass that pairs the rows: every timed row of an appointment and resource with the
    // distinct rows of a later appointment on the same resource, day, start and finish. The keys
    // compare days as days and times to the minute, whatever form the values were stored in.
    auto r = cn.OpenReader(QStringLiteral(
        "WITH booked AS MATERIALIZED ("
        " SELECT tblAppTimes.SharedAppID AS SharedAppID, tblAppTimes.RealDate AS RealDate,"
        " tblAppTimes.TimeStamp AS TimeStamp, tblAppTimes.Duration AS Duration,"
        " tblAppResources.ResourceID AS ResourceID, tblEmployees.DisplayName AS DisplayName,"
        " date(tblAppTimes.RealDate) AS DayKey, strftime('%H:%M', tblAppTimes.TimeStamp) AS StartKey,"
        " strftime('%H:%M', tblAppTimes.Duration) AS FinishKey"
        " FROM tblAppTimes INNER JOIN tblAppResources ON tblAppResources.SharedAppID = tblAppTimes.SharedAppID"
        " INNER JOIN tblEmployees ON tblEmployees.ID = tblAppResources.ResourceID"
        " WHERE tblAppTimes.TimeStamp IS NOT NULL),"
        " partner AS MATERIALIZED (SELECT DISTINCT * FROM booked)"
        " SELECT a.SharedAppID, a.DisplayName, a.RealDate, a.TimeStamp, a.Duration,"
        " b.SharedAppID, b.DisplayName, b.RealDate, b.TimeStamp, b.Duration"
        " FROM booked AS a INNER JOIN partner AS b ON b.ResourceID = a.ResourceID AND b.DayKey = a.DayKey"
        " AND b.StartKey = a.StartKey AND b.FinishKey = a.FinishKey AND b.SharedAppID > a.SharedAppID"
        " ORDER BY a.SharedAppID, a.ResourceID, b.SharedAppID"));
    if (!r)
        return std::nullopt;
    QList<Overlap> pairs;
    while (r->Next()) {
        auto booking = [&](int first) {
            return Booking{r->value(first).toLongLong(), r->value(first + 1).toString(), r->value(first + 2),
                           r->value(first + 3), r->value(first + 4)};
        };
        pairs << Overlap{booking(0), booking(5)};
    }
    if (r->Failed())
        return std::nullopt;
    return pairs;
}
