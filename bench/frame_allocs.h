// The allocations of a run of frames as benchmark counters.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bench {

// The mean frame's allocations (allocs) and the median frame's (steady_allocs); returns the
// largest frame's.
inline std::uint64_t countFrameAllocs(benchmark::State& state, std::vector<std::uint64_t> perFrame) {
    if (perFrame.empty()) return 0;
    double total = 0;
    for (const std::uint64_t a : perFrame) total += static_cast<double>(a);
    state.counters["allocs"] = total / static_cast<double>(perFrame.size());
    std::sort(perFrame.begin(), perFrame.end());
    state.counters["steady_allocs"] = static_cast<double>(perFrame[perFrame.size() / 2]);
    return perFrame.back();
}

}  // namespace bench
