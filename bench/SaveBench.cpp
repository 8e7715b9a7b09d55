// The appointment editor's save of an appointment with two resources and two customers on a
// database of 200,000 appointments: the conflict checks it makes (overlap and time off for each
// resource, the customer check for each customer), and the whole save (the checks, the id
// reserved as opening a new entry does, and every row written in one transaction). The booked
// hour overlaps appointments of both resources and of both customers, so every check finds
// something (the user answers Yes).

#include "BenchDatabase.h"

#include "platform/db/Connection.h"
#include "quillmark/core/AppointmentKeys.h"
#include "quillmark/core/AppointmentSave.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/rules/ClsBusLogic.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString kDay = QStringLiteral("6/12/2024");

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
        {QStringLiteral(
             "INSERT INTO tblCustomers (ID, FirstName, LastName) VALUES (2, 'Cara', 'Lee'), (3, 'Dan', 'Wu')"),
         QStringLiteral("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) SELECT SharedAppID, 2 + SharedAppID % 2 "
                        "FROM tblAppTimes WHERE RealDate = '2024-06-12'"),
         QStringLiteral("INSERT INTO tblTimeTable (ResourceID, Wednesday, WednesdayStart, WednesdayEnd) "
                        "VALUES (1, 1, '11:00:00', '17:00:00'), (2, 1, '11:00:00', '17:00:00')")});
    gstrConnString = Connection::ConnectionStringFor(gstrDBPath);
    ready = true;
}

void checks(ClsBusLogic &rules, qint64 id)
{
    for (int resource : {1, 2}) {
        benchmark::DoNotOptimize(rules.AppointmentConflict(QStringLiteral("10:00 AM"), QStringLiteral("11:00 AM"), kDay,
                                                           QString(), resource, int(id)));
        benchmark::DoNotOptimize(rules.AppointmentConflictTimeOff(
            QStringLiteral("10:00 AM"), QStringLiteral("11:00 AM"), kDay, QString(), resource));
    }
    for (int customer : {2, 3})
        benchmark::DoNotOptimize(
            rules.AppointmentConflictPerson(QStringLiteral("10:00 AM"), QStringLiteral("11:00 AM"), kDay, customer));
}

void BM_SaveConflictChecks(benchmark::State &state)
{
    prepare();
    ClsBusLogic rules;
    for (auto _ : state)
        checks(rules, 0);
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
        entry.Time.Day = QDate(2024, 6, 12);
        entry.ResourceIDs = {1, 2};
        entry.CustomerIDs = {2, 3};
        entry.Tasks = QStringLiteral("Bench");
        if (!ReplaceAppointmentRows(cn, id, {entry}))
            state.SkipWithError("save failed");
    }
}

BENCHMARK(BM_SaveConflictChecks)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveWhole)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
