#include "quillmark/core/AppointmentLists.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "quillmark/core/LikePattern.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

AppointmentLists::Query AppointmentLists::FutureApps(const QString &displayName, const QString &surname,
                                                     const QString &firstName, const QDate &from)
{
    // The customer's names: the column of tblCustomers, the field of the query, the text typed.
    struct NameFilter
    {
        QLatin1String customerColumn, field;
        QString typed;
    };
    QList<NameFilter> names;
    if (!surname.isEmpty())
        names << NameFilter{QLatin1String("LastName"), QLatin1String("Lastname"), LikePrefix(surname)};
    if (!firstName.isEmpty())
        names << NameFilter{QLatin1String("FirstName"), QLatin1String("Firstname"), LikePrefix(firstName)};
    const bool byName = !names.isEmpty();
    // Without a name the rows are read from the day on, by day: the "+" keeps the resource's
    // index (which would read every appointment of the resource) out of the plan.
    QStringList where;
    Query q;
    if (byName) {
        // With a name the customers are found first, through their names' indexes, and of their
        // appointments only those from the first one that has a time row from the day on (the
        // future rows read in the day index alone); their rows are then read one by one.
        QStringList matching;
        for (const NameFilter &name : names) {
            matching << QStringLiteral("tblCustomers.%1 LIKE ? ESCAPE '\\'").arg(name.customerColumn);
            q.params << name.typed;
        }
        where << QStringLiteral("SharedAppID IN (SELECT tblAppCustomers.SharedAppID FROM tblCustomers CROSS JOIN "
                                "tblAppCustomers ON tblAppCustomers.CustomerID = tblCustomers.ID WHERE %1 AND "
                                "tblAppCustomers.SharedAppID >= (SELECT min(+SharedAppID) FROM tblAppTimes "
                                "WHERE RealDate >= ?))")
                     .arg(matching.join(QStringLiteral(" AND ")));
        q.params << from;
    }
    if (!displayName.isEmpty()) {
        where << QStringLiteral("+DisplayName = ?");
        q.params << displayName;
    }
    for (const NameFilter &name : names) {
        where << QStringLiteral("+%1 LIKE ? ESCAPE '\\'").arg(name.field);
        q.params << name.typed;
    }
    where << (byName ? QStringLiteral("+\"Date\" >= ?") : QStringLiteral("\"Date\" >= ?"));
    q.params << from;
    q.sql = QStringLiteral("SELECT * FROM qryFutureApps WHERE ") + where.join(QStringLiteral(" AND "));
    // Read by day, the rows come in the query's order, and those of one day and finish as the day
    // index holds their time rows, then by customer and resource: read by customer, they are
    // put in that order.
    if (byName)
        q.sql +=
            QStringLiteral(" ORDER BY RealDate, Duration DESC, (SELECT min(t.rowid) FROM tblAppTimes AS t "
                           "WHERE t.SharedAppID = qryFutureApps.SharedAppID AND t.RealDate = qryFutureApps.RealDate "
                           "AND t.TimeStamp IS qryFutureApps.Start AND t.Duration IS qryFutureApps.Duration "
                           "AND t.Type = 1), CustomerID, ResourceID");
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

namespace {

// A timed row of an appointment with one of its resources, as stored. The rows of one group are
// kept in storage reused from group to group, so reading the whole history allocates little.
struct BookedRow
{
    qint64 id = 0;
    qint64 resource = 0;
    std::string start, finish;
    std::string_view finishMinute() const { return std::string_view(finish).substr(0, 5); }
};

// A pair found, with what orders the list.
struct FoundPair
{
    qint64 first = 0, resource = 0, partner = 0;
    AppointmentLists::Overlap overlap;
};

// The pairs of one day and start minute (its first `count` rows): among its rows of one finish
// minute and resource, each row with every distinct row of a later appointment.
void pairRows(const std::vector<BookedRow> &rows, size_t count, const QString &day, const QHash<qint64, QString> &names,
              std::vector<FoundPair> &pairs, std::vector<size_t> &order)
{
    order.resize(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        const BookedRow &a = rows[x], &b = rows[y];
        if (a.finishMinute() != b.finishMinute())
            return a.finishMinute() < b.finishMinute();
        return a.resource < b.resource;
    });
    const auto booking = [&](const BookedRow &row) {
        return AppointmentLists::Booking{row.id, names.value(row.resource), day, QString::fromStdString(row.start),
                                         QString::fromStdString(row.finish)};
    };
    for (size_t from = 0; from < count;) {
        const BookedRow &head = rows[order[from]];
        size_t to = from + 1;
        while (to < count && rows[order[to]].resource == head.resource
               && rows[order[to]].finishMinute() == head.finishMinute())
            ++to;
        for (size_t i = from; to - from > 1 && i < to; ++i) {
            const BookedRow &a = rows[order[i]];
            for (size_t j = from; j < to; ++j) {
                const BookedRow &b = rows[order[j]];
                if (b.id <= a.id)
                    continue;
                // The partners are distinct rows: an identical row met earlier is the same partner.
                bool seen = false;
                for (size_t k = from; k < j && !seen; ++k) {
                    const BookedRow &c = rows[order[k]];
                    seen = c.id == b.id && c.start == b.start && c.finish == b.finish;
                }
                if (!seen)
                    pairs.push_back(FoundPair{a.id, a.resource, b.id, {booking(a), booking(b)}});
            }
        }
        from = to;
    }
}

} // namespace

std::optional<QList<AppointmentLists::Overlap>> AppointmentLists::IdenticalBookings(Connection &cn)
{
    // The resources with their names; a row whose resource is missing from tblEmployees takes no
    // part.
    QHash<qint64, QString> names;
    {
        auto r = cn.OpenReader(QStringLiteral("SELECT ID, DisplayName FROM tblEmployees"));
        if (!r)
            return std::nullopt;
        while (r->Next())
            names.insert(r->integer(0), r->value(1).toString());
        if (r->Failed())
            return std::nullopt;
    }
    // Every timed row with each of its resources along the day index, so the rows of one day and
    // start minute come one after another: they are grouped there by finish minute and resource,
    // with no pairing of the whole history against itself. Days and times compare as stored (a
    // day's text, a time's hours and minutes).
    auto r = cn.OpenReader(QStringLiteral(
        "SELECT tblAppTimes.RealDate, tblAppTimes.TimeStamp, tblAppTimes.Duration, tblAppTimes.SharedAppID, "
        "tblAppResources.ResourceID FROM tblAppTimes CROSS JOIN tblAppResources "
        "ON tblAppResources.SharedAppID = tblAppTimes.SharedAppID WHERE tblAppTimes.TimeStamp IS NOT NULL "
        "ORDER BY tblAppTimes.RealDate, tblAppTimes.TimeStamp, tblAppTimes.Duration, tblAppTimes.SharedAppID"));
    if (!r)
        return std::nullopt;
    std::vector<FoundPair> pairs;
    std::vector<BookedRow> rows;
    std::vector<size_t> order;
    size_t count = 0;
    std::string day, startMinute;
    const auto flush = [&] {
        if (count > 1)
            pairRows(rows, count, QString::fromStdString(day), names, pairs, order);
        count = 0;
    };
    while (r->Next()) {
        if (r->isNull(0) || r->isNull(2) || !names.contains(r->integer(4)))
            continue; // without a day or a finish no row matches; nor without a resource
        const QByteArrayView d = r->bytes(0), start = r->bytes(1);
        const std::string_view dayText(d.data(), size_t(d.size()));
        const std::string_view minute(start.data(), size_t(qMin<qsizetype>(5, start.size())));
        if (count == 0 || dayText != day || minute != startMinute) {
            flush();
            day.assign(dayText);
            startMinute.assign(minute);
        }
        if (rows.size() <= count)
            rows.resize(count + 1);
        BookedRow &row = rows[count++];
        const QByteArrayView finish = r->bytes(2);
        row.id = r->integer(3);
        row.resource = r->integer(4);
        row.start.assign(start.data(), size_t(start.size()));
        row.finish.assign(finish.data(), size_t(finish.size()));
    }
    if (r->Failed())
        return std::nullopt;
    flush();

    // By appointment, resource and partner, as the report lists them.
    std::stable_sort(pairs.begin(), pairs.end(), [](const FoundPair &x, const FoundPair &y) {
        if (x.first != y.first)
            return x.first < y.first;
        if (x.resource != y.resource)
            return x.resource < y.resource;
        return x.partner < y.partner;
    });
    QList<Overlap> list;
    list.reserve(qsizetype(pairs.size()));
    for (FoundPair &pair : pairs)
        list << std::move(pair.overlap);
    return list;
}
