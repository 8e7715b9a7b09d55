// A database of the real schema at the size of a busy business: 20 resources, 50,000 customers
// and 200,000 appointments over two years. Times opening a connection, the double-booking query
// of one resource's day and a customer search by the beginning of the last name.

#include "BenchDatabase.h"

#include "platform/db/Connection.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTime>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

QString databasePath()
{
    static QTemporaryDir dir;
    static const QString path = MakeBenchDatabase(dir.filePath(QStringLiteral("db.resources")), BenchCustomersFill());
    return path;
}

void BM_OpenConnection(benchmark::State &state)
{
    const QString conn = Connection::ConnectionStringFor(databasePath());
    for (auto _ : state) {
        Connection c;
        if (!c.Open(conn))
            state.SkipWithError("open failed");
        c.Close();
    }
}
BENCHMARK(BM_OpenConnection)->Unit(benchmark::kMicrosecond);

void BM_ConflictViewOneDay(benchmark::State &state)
{
    Connection c;
    c.Open(Connection::ConnectionStringFor(databasePath()));
    const QString sql =
        QStringLiteral("SELECT * FROM qryAppConflicts WHERE RealDate = ? AND EmployeeID = ? AND SharedAppID <> ? AND "
                       "((mTimeStamp >= ? AND mTimeStamp < ?) OR (mDuration > ? AND mDuration <= ?) OR "
                       "(mTimeStamp <= ? AND mDuration >= ?))");
    const QTime start(10, 0), finish(11, 0);
    int day = 0;
    qint64 found = 0;
    for (auto _ : state) {
        // Resource 1 + d % 20 has bookings on day d.
        const int d = day++ % 730;
        auto rs = c.OpenRecordset(
            sql, {QDate(2024, 1, 1).addDays(d), 1 + d % 20, 0, start, finish, start, finish, start, finish});
        if (!rs)
            state.SkipWithError("query failed");
        else
            found += rs->RecordCount();
    }
    state.counters["rows/query"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ConflictViewOneDay)->Unit(benchmark::kMicrosecond);

void BM_CustomerNameSearch(benchmark::State &state)
{
    Connection c;
    c.Open(Connection::ConnectionStringFor(databasePath()));
    const QString sql = QStringLiteral("SELECT * FROM qryCustomers AS tblCustomers WHERE tblCustomers.Lastname LIKE ? "
                                       "AND tblCustomers.Active <> 0 ORDER BY tblCustomers.Firstname");
    const char *prefixes[] = {"smith12", "Jones4", "BROWN99", "tayl", "Evans5"};
    int i = 0;
    qint64 found = 0;
    for (auto _ : state) {
        auto rs = c.OpenRecordset(sql, {QString::fromLatin1(prefixes[i++ % 5]) + QLatin1Char('%')});
        if (!rs)
            state.SkipWithError("query failed");
        else
            found += rs->RecordCount();
    }
    state.counters["rows/query"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CustomerNameSearch)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
