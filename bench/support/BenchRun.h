#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

// What every benchmark program shares: the run itself, and the smoke mode in which CI runs each
// figure once on small data, without judging times, so that the benchmarks keep working.
namespace BenchRun {

// TESSEL_BENCH_SMOKE=1 in the environment.
bool smoke();
// `full`, or `small` in smoke mode.
int size(int full, int small);

// One figure: each repetition is one timed run (the body sets the time with SetIterationTime),
// and the median of the repetitions is what counts.
benchmark::internal::Benchmark*
figure(const std::string& name, std::function<void(benchmark::State&)> body, int repetitions);

// Seconds between two readings of the steady clock.
inline double seconds(std::chrono::steady_clock::time_point from,
                      std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Makes the application object (on the offscreen platform unless told otherwise), drops the
// application's diagnostic lines, lets `registerFigures` register the figures and runs them.
int main(int argc, char** argv, const std::function<void()>& registerFigures);

} // namespace BenchRun

namespace BenchRun {

// A fixture kept from one repetition of a figure to the next, so that each repetition times one
// run without building the fixture again. Asking for another name's fixture replaces it.
// The fixtures are released before the application object goes.
struct KeptFixture {
    std::string name;
    std::shared_ptr<void> fixture;
};
KeptFixture& keptFixture();

template <class T, class Make>
T& kept(const std::string& name, Make make)
{
    KeptFixture& slot = keptFixture();
    if (slot.name != name || !slot.fixture) {
        slot.fixture.reset();
        slot.fixture = std::shared_ptr<T>(make());
        slot.name = name;
    }
    return *static_cast<T*>(slot.fixture.get());
}

} // namespace BenchRun
