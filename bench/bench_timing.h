// Timing shared by the benchmarks that report a ratio to a baseline measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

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

// Processor time of the whole process so far. Unlike the wall clock it hardly grows when other programs
// load the machine, so ratios of it stay comparable between runs on a shared machine.
inline double ProcessorNanos()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

struct PerCall {
    double wallNs = 0;
    double processorNs = 0;
};

// Wall and processor nanoseconds per call of `work`, measured over a quarter of a second after one warm-up call.
template <class Work>
PerCall TimePerCall(Work&& work)
{
    work();
    int n = 0;
    const double processorStart = ProcessorNanos();
    const auto start = Clock::now();
    auto now = start;
    do {
        work();
        ++n;
        now = Clock::now();
    } while (now - start < std::chrono::milliseconds(250));
    return {std::chrono::duration<double, std::nano>(now - start).count() / n, (ProcessorNanos() - processorStart) / n};
}

// Nanoseconds per call of `work` (wall clock).
template <class Work>
double NanosPerCall(Work&& work)
{
    return TimePerCall(work).wallNs;
}

// As above, and reports the ratio of processor times as well, as `counter`_cpu.
template <class Work>
void RunAgainstBaseline(benchmark::State& state, const char* counter, PerCall baseline, Work&& work)
{
    const double processorStart = ProcessorNanos();
    RunAgainstBaseline(state, counter, baseline.wallNs, work);
    const double processorNs = (ProcessorNanos() - processorStart) / static_cast<double>(state.iterations());
    state.counters[std::string(counter) + "_cpu"] = processorNs / baseline.processorNs;
}

} // namespace bench
