// Ours beside a plain reference, timed in one loop: each iteration runs both, so both see the
// same machine state, and the order flips every iteration so neither always runs on caches the
// other has just warmed. Both sides run a few times untimed first: a cold first run (textures
// loaded, files created) is not what either side costs. `afterOurs` runs untimed after each
// run of ours (the plain side's copy of what ours just drew).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

namespace bench {

constexpr std::size_t kWarmRuns = 3;

struct Nothing {
    void operator()() const {}
};

// The interleaved loop itself, where each side measures itself and returns its milliseconds (a
// side timed inside another process, say); the totals over the iterations.
struct PairedMs {
    double ours = 0, plain = 0;
};
template <class Ours, class Plain, class AfterOurs = Nothing>
PairedMs runPaired(benchmark::State& state, Ours&& ours, Plain&& plain, AfterOurs&& afterOurs = {}) {
    for (std::size_t i = 0; i < kWarmRuns; ++i) {
        ours();
        afterOurs();
        plain();
    }
    PairedMs total;
    bool oursFirst = true;
    for (auto _ : state) {
        if (oursFirst) {
            total.ours += ours();
            afterOurs();
            total.plain += plain();
        } else {
            total.plain += plain();
            total.ours += ours();
            afterOurs();
        }
        oursFirst = !oursFirst;
    }
    return total;
}

// The mean of each side (ours_ms, plain_ms) and ours over the plain one (ratio).
inline void countPaired(benchmark::State& state, const PairedMs& total) {
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = total.ours / n;
    state.counters["plain_ms"] = total.plain / n;
    state.counters["ratio"] = total.plain > 0 ? total.ours / total.plain : 0;
}

template <class Ours, class Plain, class AfterOurs = Nothing>
void timePaired(benchmark::State& state, Ours&& ours, Plain&& plain, AfterOurs&& afterOurs = {}) {
    using Clock = std::chrono::steady_clock;
    const auto timed = [](auto& run) {
        const auto t0 = Clock::now();
        run();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    countPaired(state, runPaired(
                           state, [&] { return timed(ours); }, [&] { return timed(plain); }, afterOurs));
}

}  // namespace bench
