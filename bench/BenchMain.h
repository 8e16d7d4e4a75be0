#pragma once
// The main of every benchmark program: an offscreen application with the program's font,
// then the benchmarks; beforeExit releases what must go before the application does.
#include <QApplication>
#include <QFont>
#include <benchmark/benchmark.h>
#include <functional>

inline int RunBenchmarks(int argc, char **argv, const std::function<void()> &beforeExit = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 10));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (beforeExit)
        beforeExit();
    benchmark::Shutdown();
    return 0;
}
