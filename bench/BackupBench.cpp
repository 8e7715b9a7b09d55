// The backup window's copy of the shop's file (the copy made through the engine, checked and put
// in place) and its restore, on the shop of BenchDatabase.h (QM_BENCH_SIZE or --size=, 1,000,000
// appointments unless told), beside the raw baseline of the same run: a plain copy of the same
// file, block by block, with fsync, as a file manager would make it.

#include "BenchDatabase.h"
#include "BenchMain.h"

#include "platform/db/Connection.h"
#include "quillmark/admin/DatabaseBackUp.h"
#include "quillmark/core/ModVariables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    static bool ready = false;
    if (!ready) {
        ready = true;
        UseBenchProgramFolder(dir.path());
        QDir().mkpath(dir.path() + QStringLiteral("/BackUp"));
        gstrDBPath = MakeBenchDatabase(dir.path() + QStringLiteral("/shop.resources"));
        gstrConnString = Connection::ConnectionStringFor(gstrDBPath);
    }
    return dir;
}

void countSize(benchmark::State &state, const QString &path)
{
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
}

void BM_BackUpOfTheFile(benchmark::State &state)
{
    folder();
    const QString target = DatabaseBackUp::EntryFile(QStringLiteral("bench"));
    for (auto _ : state) {
        QString error;
        if (!DatabaseBackUp::Copy(gstrDBPath, QStringLiteral("bench"), &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
    }
    countSize(state, gstrDBPath);
}

void BM_RestoreOfTheFile(benchmark::State &state)
{
    folder();
    // The backup restored, made once: a restore copies it over the program folder's Db.resources.
    const QString backUp = DatabaseBackUp::EntryFile(QStringLiteral("to restore"));
    if (!QFileInfo::exists(backUp) && !QFile::copy(gstrDBPath, backUp)) {
        state.SkipWithError("no backup to restore");
        return;
    }
    for (auto _ : state) {
        QString error;
        if (!DatabaseBackUp::Restore(backUp, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    countSize(state, backUp);
}

// The same file copied in blocks of 1 MB into a new file of the same folder, then fsync.
void BM_PlainCopyWithFsyncRawBaseline(benchmark::State &state)
{
    folder();
    const QByteArray source = QFile::encodeName(gstrDBPath);
    const QByteArray target = QFile::encodeName(DatabaseBackUp::Folder() + QStringLiteral("/plain copy"));
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
        const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (in < 0 || out < 0) {
            state.SkipWithError("cannot open the files");
            return;
        }
        ssize_t n;
        while ((n = ::read(in, block.data(), block.size())) > 0) {
            if (::write(out, block.data(), size_t(n)) != n) {
                state.SkipWithError("cannot write the copy");
                break;
            }
        }
        ::fsync(out);
        ::close(out);
        ::close(in);
        state.PauseTiming();
        ::unlink(target.constData());
        state.ResumeTiming();
    }
    countSize(state, gstrDBPath);
}

#define QM_BENCH(name)                                                                                                 \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
QM_BENCH(BM_PlainCopyWithFsyncRawBaseline);
QM_BENCH(BM_BackUpOfTheFile);
QM_BENCH(BM_RestoreOfTheFile);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
