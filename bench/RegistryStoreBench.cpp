// The settings store at the size a long-used installation reaches: 3,000 values in 100 keys.
// Times one SaveSetting (lock, read back what other programs wrote, write the store) and one
// GetSetting, with a store file on the disk of the temporary folder.

#include "platform/registry/RegistryStore.h"
#include "platform/registry/Settings.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kKeys = 100;
constexpr int kValuesPerKey = 30;

// A store file filled once per run; QUILLMARK_REGISTRY points at it.
void fillStore()
{
    static QTemporaryDir dir(QStringLiteral("/var/tmp/qm-registry-bench-XXXXXX"));
    static bool filled = false;
    if (filled)
        return;
    qputenv("QUILLMARK_REGISTRY", QFile::encodeName(dir.filePath(QStringLiteral("registry.json"))));
    for (int k = 0; k < kKeys; ++k)
        for (int v = 0; v < kValuesPerKey; ++v)
            SaveSetting(QStringLiteral("Bench"), QStringLiteral("Section%1").arg(k), QStringLiteral("Value%1").arg(v),
                        QStringLiteral("a setting of a usual length, number %1").arg(k * kValuesPerKey + v));
    filled = true;
}

void BM_SaveSetting(benchmark::State &state)
{
    fillStore();
    int n = 0;
    for (auto _ : state) {
        if (!SaveSetting(QStringLiteral("Bench"), QStringLiteral("Section7"), QStringLiteral("Value3"),
                         QString::number(++n)))
            state.SkipWithError("write refused");
    }
}
BENCHMARK(BM_SaveSetting)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A write after another program changed the store: the file is read afresh under the lock.
void BM_SaveSettingAfterAnotherWriter(benchmark::State &state)
{
    fillStore();
    RegistryStore other;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        other.setValue(SettingsKey(QStringLiteral("Bench"), QStringLiteral("Section9")), QStringLiteral("Other"),
                       RegValue::fromString(QString::number(++n)));
        state.ResumeTiming();
        if (!SaveSetting(QStringLiteral("Bench"), QStringLiteral("Section7"), QStringLiteral("Value3"),
                         QString::number(n)))
            state.SkipWithError("write refused");
    }
}
BENCHMARK(BM_SaveSettingAfterAnotherWriter)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GetSetting(benchmark::State &state)
{
    fillStore();
    qint64 length = 0;
    for (auto _ : state)
        length += GetSetting(QStringLiteral("Bench"), QStringLiteral("Section42"), QStringLiteral("Value17")).size();
    benchmark::DoNotOptimize(length);
}
BENCHMARK(BM_GetSetting)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
