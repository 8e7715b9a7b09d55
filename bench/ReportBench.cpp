// The All Sales report of a month with 3,000 sale lines (100 walk-in sales a day over a month after
// the shop's bookings, each credited to one of the 20 resources, for one of 2,000 of its customers
// and one of four goods items), on the shop of BenchDatabase.h: the command alone (the baseline),
// the rows laid out into pages, and the whole report, command, totals, pages and PDF file, as Print
// and Export give it.

#include "BenchDatabase.h"
#include "BenchMain.h"

#include "platform/db/Connection.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/sales/DataEnvironment1.h"
#include "quillmark/sales/windows/DataReport3.h"
#include "quillmark/sales/windows/frmReport.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QDate kFrom = BenchLastDay().addMonths(2);
const QDate kTo = kFrom.addDays(29);

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    static bool ready = false;
    if (!ready) {
        ready = true;
        qputenv("QUILLMARK_PROGRAM_FOLDER", dir.path().toUtf8());
        qputenv("QUILLMARK_REGISTRY", (dir.path() + QStringLiteral("/registry.json")).toUtf8());
        gstrDBPath = MakeBenchDatabase(
            dir.path() + QStringLiteral("/db.resources"),
            {QStringLiteral("INSERT INTO tblGS (ID, GSTitle, GSPrice, Active) VALUES (100, 'Cut and style', 45, 1), "
                            "(101, 'Colour', 60.5, 1), (102, 'Shampoo', 12.25, 1), (103, 'Treatment', 33.1, 1)"),
             QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
                            "INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, Duration, Type) "
                            "SELECT %1 + i, date('%2', '+' || (i / 100) || ' days'), "
                            "date('%2', '+' || (i / 100) || ' days'), '12:00:00', 3 FROM n")
                 .arg(BenchShop::FreeID)
                 .arg(kFrom.toString(Qt::ISODate)),
             QStringLiteral("INSERT INTO tblAppSales (SharedAppID, ResourceID, CustomerID, ServiceID, Price) "
                            "SELECT SharedAppID, 1 + SharedAppID % 20, 2 + SharedAppID % 1999, 100 + SharedAppID % 4, "
                            "CASE SharedAppID % 4 WHEN 0 THEN 45 WHEN 1 THEN 60.5 WHEN 2 THEN 12.25 ELSE 33.1 END "
                            "FROM tblAppTimes WHERE SharedAppID >= %1")
                 .arg(BenchShop::FreeID)});
        gstrConnString = Connection::ConnectionStringFor(gstrDBPath);
        frmReport &w = frmReport::instance();
        w.DT->setDate(kFrom);
        w.DT1->setDate(kTo);
    }
    return dir;
}

Recordset *runSales()
{
    DataEnvironment1 &de = DataEnvironment1::instance();
    de.Unload();
    return de.Run(QStringLiteral("Sales"), {kFrom, kTo});
}

void BM_SalesCommandOfAMonth(benchmark::State &state)
{
    folder();
    int rows = 0;
    for (auto _ : state)
        rows = runSales()->RecordCount();
    state.counters["rows"] = rows;
}

void BM_SalesReportLayoutOfAMonth(benchmark::State &state)
{
    folder();
    int pages = 0;
    for (auto _ : state) {
        runSales();
        DataReport3 report;
        report.Create();
        pages = report.Layout().pageCount();
    }
    state.counters["pages"] = pages;
}

void BM_SalesReportToPdfOfAMonth(benchmark::State &state)
{
    const QString pdf = folder().path() + QStringLiteral("/sales.pdf");
    for (auto _ : state) {
        runSales();
        DataReport3 report;
        report.Create();
        if (!report.ExportPdf(pdf))
            state.SkipWithError("the PDF could not be written");
    }
    state.counters["bytes"] = double(QFile(pdf).size());
}

BENCHMARK(BM_SalesCommandOfAMonth)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SalesReportLayoutOfAMonth)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SalesReportToPdfOfAMonth)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
