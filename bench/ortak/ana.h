#pragma once
// The start of a benchmark of widgets or painting: a QApplication, offscreen unless the
// environment names a platform (painting needs fonts, not a screen), then Google Benchmark.

#include <benchmark/benchmark.h>

#include <QApplication>

namespace ana {

inline int calistir(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace ana
