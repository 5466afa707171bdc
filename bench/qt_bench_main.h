/*
 * Supplies a macro that expands to a complete main, for a benchmark source that builds widgets to
 * use once at its end.
 */
#pragma once
// The main of a benchmark that needs widgets: an offscreen QApplication first.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

// The platform variable has to be set before QApplication is constructed, and a value already in
// the environment wins. Arguments that neither Qt nor the benchmark library takes end the run with
// 1.
#define KP_QT_BENCHMARK_MAIN()                                                        \
  int main(int argc, char** argv) {                                                   \
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);   \
    QApplication app(argc, argv);                                                     \
    benchmark::Initialize(&argc, argv);                                               \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;                 \
    benchmark::RunSpecifiedBenchmarks();                                              \
    benchmark::Shutdown();                                                            \
    return 0;                                                                         \
  }
