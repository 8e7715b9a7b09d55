// The customer search dialog's query on a database of 50,000 customers: a surname prefix, then a
// surname prefix with a first-name filter, sorted by first name. Prints the query plan first.

#include "BenchDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "quillmark/people/SearchQueries.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QString databasePath()
{
    static QTemporaryDir dir;
    // The customers are the same at every size of the shop: the smallest one is enough.
    static const QString path = MakeBenchDatabase(dir.filePath(QStringLiteral("db.resources")), {}, 10000);
    return path;
}

void printPlan(Connection &c, const SearchQuery &q)
{
    auto rs = c.OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + q.where, q.params);
    std::printf("%s\n", qPrintable(q.where));
    for (; rs && !rs->Eof(); rs->MoveNext())
        std::printf("  %s\n", qPrintable(rs->text(QStringLiteral("detail"))));
}

void runSearch(benchmark::State &state, bool withFirstName)
{
    Connection c;
    c.Open(Connection::ConnectionStringFor(databasePath()));
    const char *prefixes[] = {"smith12", "Jones4", "BROWN99", "tayl", "Evans5"};
    static bool printed[2] = {false, false};
    int i = 0;
    qint64 found = 0;
    for (auto _ : state) {
        CustomerFilter filter;
        filter.surname = QString::fromLatin1(prefixes[i++ % 5]);
        if (withFirstName)
            filter.firstName = QStringLiteral("first1");
        const SearchQuery q = CustomerSearch(filter, false);
        if (!printed[withFirstName]) {
            printed[withFirstName] = true;
            printPlan(c, q);
        }
        auto rs = c.OpenRecordset(q.where, q.params);
        if (!rs)
            state.SkipWithError("query failed");
        else
            found += rs->RecordCount();
    }
    state.counters["rows/query"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}

void BM_CustomerSearchSurname(benchmark::State &state)
{
    runSearch(state, false);
}
BENCHMARK(BM_CustomerSearchSurname)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CustomerSearchSurnameAndFirstName(benchmark::State &state)
{
    runSearch(state, true);
}
BENCHMARK(BM_CustomerSearchSurnameAndFirstName)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
