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

template <class Ours, class Plain, class AfterOurs = Nothing>
void timePaired(benchmark::State& state, Ours&& ours, Plain&& plain, AfterOurs&& afterOurs = {}) {
    for (std::size_t i = 0; i < kWarmRuns; ++i) {
        ours();
        afterOurs();
        plain();
    }
    using Clock = std::chrono::steady_clock;
    const auto timed = [](auto& run) {
        const auto t0 = Clock::now();
        run();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    double oursMs = 0, plainMs = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        if (oursFirst) {
            oursMs += timed(ours);
            afterOurs();
            plainMs += timed(plain);
        } else {
            plainMs += timed(plain);
            oursMs += timed(ours);
            afterOurs();
        }
        oursFirst = !oursFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursMs / n;
    state.counters["plain_ms"] = plainMs / n;
    state.counters["ratio"] = plainMs > 0 ? oursMs / plainMs : 0;
}

}  // namespace bench
