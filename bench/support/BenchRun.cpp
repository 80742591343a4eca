/*
 * Shared start-up for the benchmark programs: main builds the application, switches off
 * diagnostics, hooks checkpoint timing, and lets the caller register figures. figure fixes how
 * each is timed, and the kept fixture lives between repetitions until the run ends.
 */
#include "support/BenchRun.h"

#include "platform/Diagnostics.h"
#include "support/CheckpointTime.h"

#include <QApplication>

namespace BenchRun {

bool smoke()
{
    return qEnvironmentVariableIntValue("TESSEL_BENCH_SMOKE") == 1;
}

int size(int full, int small)
{
    return smoke() ? small : full;
}

benchmark::internal::Benchmark* figure(const std::string& name,
                                       std::function<void(benchmark::State&)> body, int repetitions)
{
    // Iterations(1) makes each repetition exactly one call of the body; in smoke mode there is one
    // repetition, and it is reported itself rather than as aggregates.
    return benchmark::RegisterBenchmark(name.c_str(),
                                        [body](benchmark::State& state) { body(state); })
        ->Iterations(1)
        ->Repetitions(smoke() ? 1 : repetitions)
        ->ReportAggregatesOnly(!smoke())
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

KeptFixture& keptFixture()
{
    static KeptFixture slot;
    return slot;
}

int main(int argc, char** argv, const std::function<void()>& registerFigures)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The lines go to standard output in the application; here they would only mix with the
    // figures. Writing one costs a few microseconds.
    Diagnostics::setSink([](const QString&) {});
    // Installed before any figure runs, so every connection opened afterwards, the store's own
    // included, is traced.
    CheckpointTime::watchNewConnections();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerFigures();
    benchmark::RunSpecifiedBenchmarks();
    // Releases the kept fixture here, while the QApplication on this stack frame still exists.
    keptFixture() = {};
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchRun
