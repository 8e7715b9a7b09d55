// The appointment editor's save of an appointment with two resources and two customers on the
// shop of BenchDatabase.h: the conflict checks it makes (overlap and time off for each
// resource, the customer check for each customer), and the whole save (the checks, the id
// reserved as opening a new entry does, and every row written in one transaction). The booked
// hour overlaps appointments of both resources and of both customers, so every check finds
// something (the user answers Yes). The statements of the checks run raw on one open connection
// are the baseline of the run.

#include "BenchDatabase.h"
#include "BenchMain.h"

#include "platform/db/Connection.h"
#include "quillmark/core/AppointmentKeys.h"
#include "quillmark/core/AppointmentSave.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/rules/CheckConnection.h"
#include "quillmark/rules/ClsBusLogic.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

// BenchToday(), a Monday, as the editor's date box gives it.
const QString kDay = QStringLiteral("6/1/2026");

void prepare()
{
    static QTemporaryDir dir;
    static bool ready = false;
    if (ready)
        return;
    qputenv("QUILLMARK_PROGRAM_FOLDER", dir.path().toUtf8());
    qputenv("QUILLMARK_REGISTRY", (dir.path() + QStringLiteral("/registry.json")).toUtf8());
    gstrDBPath = MakeBenchDatabase(
        dir.path() + QStringLiteral("/db.resources"),
        {// Customers 2 and 3 booked beside everyone of the day, resources 1 and 2 off before eleven.
         QStringLiteral("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) SELECT SharedAppID, 2 + SharedAppID % 2 "
                        "FROM tblAppTimes WHERE RealDate = '2026-06-01'"),
         QStringLiteral("INSERT INTO tblTimeTable (ResourceID, Monday, MondayStart, MondayEnd) "
                        "VALUES (1, 1, '11:00:00', '17:00:00'), (2, 1, '11:00:00', '17:00:00')")});
    gstrConnString = Connection::ConnectionStringFor(gstrDBPath);
    ready = true;
}

// The checks of one save, on the one connection the editor opens for them.
void checks(ClsBusLogic &rules, qint64 id)
{
    CheckConnection connection;
    for (int resource : {1, 2}) {
        benchmark::DoNotOptimize(rules.AppointmentConflict(
            connection, QStringLiteral("10:00 AM"), QStringLiteral("11:00 AM"), kDay, QString(), resource, int(id)));
        benchmark::DoNotOptimize(rules.AppointmentConflictTimeOff(
            connection, QStringLiteral("10:00 AM"), QStringLiteral("11:00 AM"), kDay, QString(), resource));
    }
    for (int customer : {2, 3})
        benchmark::DoNotOptimize(rules.AppointmentConflictPerson(connection, QStringLiteral("10:00 AM"),
                                                                 QStringLiteral("11:00 AM"), kDay, customer));
}

void BM_SaveConflictChecks(benchmark::State &state)
{
    prepare();
    ClsBusLogic rules;
    for (auto _ : state)
        checks(rules, 0);
}

// The baseline of the run: the statements of the same checks prepared once on a connection kept
// open, bound, stepped to their end and reset.
void BM_SaveConflictChecksRawBaseline(benchmark::State &state)
{
    prepare();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(gstrDBPath).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    auto statement = [db](const char *sql) {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    };
    sqlite3_stmt *overlap = statement(
        "SELECT * FROM qryAppConflicts WHERE RealDate = '2026-06-01' AND EmployeeID = ?1 AND SharedAppID <> 0 "
        "AND mTimeStamp < '11:00:00' "
        "AND (CASE WHEN mDuration = '00:00:00' THEN '24:00:00' ELSE mDuration END) > '10:00:00'");
    sqlite3_stmt *week =
        statement("SELECT DISTINCT * FROM qryAppConflictTimeOff WHERE \"tblTimeTable.ResourceID\" = ?1");
    sqlite3_stmt *refresh = statement("UPDATE tblAppTimes SET [DateStamp] = [RealDate] WHERE [RealDate] = '2026-06-01' "
                                      "AND [DateStamp] IS NOT [RealDate]");
    sqlite3_stmt *booked =
        statement("SELECT DISTINCT * FROM qryAppConflictCust WHERE RealDate = '2026-06-01' AND CustomerID = ?1 "
                  "AND TimeStamp IS NOT NULL AND TimeStamp <> '' LIMIT 1");
    if (!overlap || !week || !refresh || !booked) {
        state.SkipWithError("prepare failed");
        return;
    }
    auto run = [&state](sqlite3_stmt *s, int id) {
        if (sqlite3_bind_parameter_count(s) > 0)
            sqlite3_bind_int(s, 1, id);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(s, 0));
        if (rc != SQLITE_DONE)
            state.SkipWithError("query failed");
        sqlite3_reset(s);
    };
    for (auto _ : state) {
        for (int resource : {1, 2}) {
            run(overlap, resource);
            run(week, resource);
        }
        for (int customer : {2, 3}) {
            run(refresh, 0);
            run(booked, customer);
        }
    }
    for (sqlite3_stmt *s : {overlap, week, refresh, booked})
        sqlite3_finalize(s);
    sqlite3_close(db);
}

void BM_SaveWhole(benchmark::State &state)
{
    prepare();
    ClsBusLogic rules;
    Connection cn;
    if (!cn.Open(gstrConnString)) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) {
        const qint64 id = ReserveSharedAppID(cn);
        checks(rules, id);
        AppointmentEntry entry;
        entry.Time.SharedAppID = id;
        entry.Time.Start = QTime(10, 0);
        entry.Time.Finish = QTime(11, 0);
        entry.Time.Day = BenchToday();
        entry.ResourceIDs = {1, 2};
        entry.CustomerIDs = {2, 3};
        entry.Tasks = QStringLiteral("Bench");
        if (!ReplaceAppointmentRows(cn, id, {entry}))
            state.SkipWithError("save failed");
    }
}

BENCHMARK(BM_SaveConflictChecks)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveConflictChecksRawBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveWhole)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
