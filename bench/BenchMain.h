#pragma once

#include "BenchDatabase.h"

#include <benchmark/benchmark.h>

#include <QtGlobal>

// The main of a benchmark program: headless windows unless told otherwise, the shop's size taken
// from the command line, then every benchmark Google Benchmark selects. `App` is QCoreApplication,
// or QApplication where windows are measured.
template <class App>
int RunBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TakeBenchSizeArgument(argc, argv);
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
