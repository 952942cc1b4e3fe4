// Timing shared by the benchmarks that report a ratio to a baseline measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

// Nanoseconds per call of `work`, measured over a quarter of a second after one warm-up call.
template <class Work>
double NanosPerCall(Work&& work)
{
    work();
    int n = 0;
    const auto start = Clock::now();
    auto now = start;
    do {
        work();
        ++n;
        now = Clock::now();
    } while (now - start < std::chrono::milliseconds(250));
    return std::chrono::duration<double, std::nano>(now - start).count() / n;
}

// Runs `work` for every benchmark iteration and reports its time divided by `baselineNs` as `counter`.
template <class Work>
void RunAgainstBaseline(benchmark::State& state, const char* counter, double baselineNs, Work&& work)
{
    const auto start = Clock::now();
    for (auto _ : state)
        work();
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.counters[counter] = ns / baselineNs;
}

} // namespace bench
