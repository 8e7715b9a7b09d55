// The shop of BenchDatabase.h (QM_BENCH_SIZE or --size=, 1,000,000 appointments unless told).
// Times opening a connection (afresh and leased through
// OpenProgramDb), the double-booking query of one resource's day and a customer search by the
// beginning of the last name, each conflict check through the business rules, and saving one
// appointment's time rows; a raw prepared statement on the same file is the baseline of the run.

#include "BenchDatabase.h"
#include "BenchMain.h"

#include "platform/db/Connection.h"
#include "quillmark/core/Appointments.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/schedule/ScheduleTables.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <QTime>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

QString databasePath()
{
    static QTemporaryDir dir;
    static const QString path = MakeBenchDatabase(dir.filePath(QStringLiteral("db.resources")));
    return path;
}

// The program's globals as after a login on the bench database.
void loggedIn()
{
    static bool done = false;
    if (done)
        return;
    gstrDBPath = databasePath();
    gstrConnString = Connection::ConnectionStringFor(gstrDBPath);
    DayStartHour = 8;
    DayFinishHour = 18;
    ScheduleTables::SetTimeRefs();
    done = true;
}

// The baseline: the double-booking check's statement prepared once on a connection kept open,
// bound, stepped to its end and reset.
void BM_RawPreparedStatement(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(databasePath()).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT * FROM qryAppConflicts WHERE RealDate = ?1 AND EmployeeID = ?2 AND SharedAppID <> 0 "
                       "AND mTimeStamp < '11:00:00' "
                       "AND (CASE WHEN mDuration = '00:00:00' THEN '24:00:00' ELSE mDuration END) > '10:00:00'",
                       -1, &statement, nullptr);
    int day = 0;
    for (auto _ : state) {
        const int d = day++;
        const QByteArray text = BenchDay(d).toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(statement, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, 2, 1 + d % 20);
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 0));
        if (rc != SQLITE_DONE)
            state.SkipWithError("query failed");
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}
BENCHMARK(BM_RawPreparedStatement)->Unit(benchmark::kMicrosecond);

void BM_OpenConnection(benchmark::State &state)
{
    const QString conn = Connection::ConnectionStringFor(databasePath());
    for (auto _ : state) {
        Connection::ReleaseKeptConnections();
        Connection c;
        if (!c.Open(conn))
            state.SkipWithError("open failed");
        c.Close();
    }
    Connection::ReleaseKeptConnections();
}
BENCHMARK(BM_OpenConnection)->Unit(benchmark::kMicrosecond);

void BM_LeasedConnectDBAndClose(benchmark::State &state)
{
    loggedIn();
    for (auto _ : state) {
        if (!OpenProgramDb())
            state.SkipWithError("open failed");
    }
}
BENCHMARK(BM_LeasedConnectDBAndClose)->Unit(benchmark::kMicrosecond);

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
        const int d = day++;
        auto rs = c.OpenRecordset(
            sql, {BenchDay(d), 1 + d % 20, 0, start, finish, start, finish, start, finish});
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

// The day of the check and a resource booked on it, walking through the shop's days.
struct CheckDay
{
    QString date;
    int resource;
};
CheckDay nextDay(int &day)
{
    const int d = day++;
    return {BenchDay(d).toString(Qt::ISODate), 1 + d % 20};
}

void BM_AppointmentConflict(benchmark::State &state)
{
    loggedIn();
    ClsBusLogic bl;
    int day = 0;
    for (auto _ : state) {
        const CheckDay c = nextDay(day);
        benchmark::DoNotOptimize(
            bl.AppointmentConflict(QStringLiteral("10:00"), QStringLiteral("11:00"), c.date, QString(), c.resource, 0));
    }
}
BENCHMARK(BM_AppointmentConflict)->Unit(benchmark::kMicrosecond);

void BM_AppointmentConflictTimeOff(benchmark::State &state)
{
    loggedIn();
    ClsBusLogic bl;
    int day = 0;
    for (auto _ : state) {
        const CheckDay c = nextDay(day);
        benchmark::DoNotOptimize(bl.AppointmentConflictTimeOff(QStringLiteral("07:00"), QStringLiteral("11:00"), c.date,
                                                               QString(), c.resource));
    }
}
BENCHMARK(BM_AppointmentConflictTimeOff)->Unit(benchmark::kMicrosecond);

void BM_AppointmentConflictPerson(benchmark::State &state)
{
    loggedIn();
    ClsBusLogic bl;
    int day = 0;
    for (auto _ : state) {
        const CheckDay c = nextDay(day);
        benchmark::DoNotOptimize(
            bl.AppointmentConflictPerson(QStringLiteral("10:00"), QStringLiteral("11:00"), c.date, 2 + day % 49999));
    }
}
BENCHMARK(BM_AppointmentConflictPerson)->Unit(benchmark::kMicrosecond);

// Saving one appointment's time rows as the main window does: the new row (its day copied into
// DateStamp), then the refresh of the copies; the row is taken out again outside the timing.
void BM_SaveAppointmentTimeRows(benchmark::State &state)
{
    loggedIn();
    qint64 id = BenchShop::FreeID;
    for (auto _ : state) {
        ProgramDb cn = OpenProgramDb();
        if (!cn) {
            state.SkipWithError("open failed");
            break;
        }
        Appointments::NewTimeRow row;
        row.SharedAppID = ++id;
        row.Start = QTime(9, 0);
        row.Finish = QTime(9, 30);
        row.Day = BenchToday();
        row.ReminderTime = QTime(8, 45);
        row.ReminderColor = 255;
        if (!Appointments::AddTimeRow(*cn, row) || !Appointments::RefreshDateStamps(*cn))
            state.SkipWithError("save failed");
    }
    Connection cn;
    cn.Open(gstrConnString);
    cn.Execute(QStringLiteral("DELETE FROM tblAppTimes WHERE SharedAppID > ?"), {BenchShop::FreeID});
}
BENCHMARK(BM_SaveAppointmentTimeRows)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
