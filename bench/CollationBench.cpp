// Collation of two shops' files of 100,000 appointments each (or --size=N) into a new one made
// from the template, against the raw baseline of the same run: the same tables copied by plain
// INSERT ... SELECT from the attached files, without new IDs or renumbered appointments.

#include "BenchDatabase.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Transaction.h"
#include "platform/files/FileWrite.h"
#include "platform/files/TextFile.h"
#include "quillmark/admin/DatabaseCollation.h"
#include "quillmark/core/Schema.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

struct Files
{
    QTemporaryDir dir;
    QString templ, a, b, target;
    qint64 appointments = 0;
};

Files &files()
{
    static Files f = [] {
        Files made;
        made.appointments = BenchSize();
        made.templ = made.dir.filePath(QStringLiteral("Orig db.resources"));
        SetPasswordHashCost(PasswordHashCost::FastForTests);
        Schema::CreateOptions options;
        options.adminUserName = QStringLiteral("admin");
        options.adminPasswordHash = HashPassword(QStringLiteral("admin"));
        QString error;
        if (!Schema::createDatabase(made.templ, options, &error)) {
            std::fprintf(stderr, "no template: %s\n", qPrintable(error));
            std::exit(1);
        }
        made.a = MakeBenchDatabase(made.dir.filePath(QStringLiteral("first.resources")), {}, made.appointments);
        made.b = MakeBenchDatabase(made.dir.filePath(QStringLiteral("second.resources")), {}, made.appointments);
        made.target = made.dir.filePath(QStringLiteral("collated.resources"));
        return made;
    }();
    return f;
}

void BM_Collation(benchmark::State &state)
{
    Files &f = files();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(f.target);
        state.ResumeTiming();
        QString error;
        if (!DatabaseCollation::Collate(f.templ, {f.a, f.b}, f.target, {}, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    state.counters["appointments"] = double(2 * f.appointments);
}

// The same copy without the collation's rules: each table the collation copies, its common
// columns, INSERT ... SELECT from the attached file in one transaction per file, on a copy of the
// template put in place at the end.
void BM_RawInsertSelect(benchmark::State &state)
{
    Files &f = files();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(f.target);
        state.ResumeTiming();
        const QString part = PartFileName(f.target);
        if (!WriteNewFile(part, *ReadBinaryFile(f.templ))) {
            state.SkipWithError("no copy of the template");
            return;
        }
        {
            Connection cn;
            if (!cn.OpenFile(part)) {
                state.SkipWithError(qPrintable(cn.LastError()));
                return;
            }
            QStringList tables;
            auto r = cn.OpenReader(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE "
                                                  "'tbl%' ORDER BY name"));
            while (r && r->Next())
                tables << r->value(0).toString();
            r.reset();
            for (const QString &never : DatabaseCollation::TablesNeverCopied())
                tables.removeAll(never);
            for (const QString &source : {f.a, f.b}) {
                cn.Execute(QStringLiteral("ATTACH ? AS src"),
                           {QStringLiteral("file:") + source + QStringLiteral("?mode=ro")});
                {
                    Transaction transaction(cn);
                    for (const QString &table : tables) {
                        QStringList columns;
                        bool hasID = false;
                        auto c = cn.OpenReader(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
                        while (c && c->Next()) {
                            const QString name = c->value(0).toString();
                            if (name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
                                hasID = true;
                            else
                                columns << SchemaEditor::QuoteIdentifier(name);
                        }
                        c.reset();
                        cn.Execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM src.%1%3")
                                       .arg(SchemaEditor::QuoteIdentifier(table), columns.join(QStringLiteral(", ")),
                                            hasID ? QStringLiteral(" WHERE ID > 1") : QString()));
                    }
                    transaction.Commit();
                }
                cn.Execute(QStringLiteral("DETACH src"));
            }
        }
        PutFileInPlace(part, f.target, false);
    }
    state.counters["appointments"] = double(2 * f.appointments);
}

BENCHMARK(BM_Collation)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawInsertSelect)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Two files of 100,000 appointments unless a size is asked for.
    bool sized = qEnvironmentVariableIsSet("QM_BENCH_SIZE");
    for (int i = 1; i < argc; ++i)
        sized = sized || QByteArray(argv[i]).startsWith("--size=");
    if (!sized)
        qputenv("QM_BENCH_SIZE", "100k");
    TakeBenchSizeArgument(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
