#pragma once

#include <cmath>
#include <cstdint>

namespace qv {

// Game time in ticks: 60 ticks a millisecond, so one 1/60 s frame is exactly 1000 ticks
// and whole milliseconds never drift.
using Ticks = std::int64_t;

inline constexpr Ticks kTicksPerMs = 60;
inline constexpr Ticks kTicksPerFrame = 1000;
inline constexpr double kFrameMs = 1000.0 / 60.0;

// Milliseconds to ticks, rounded to the nearest tick.
inline Ticks msToTicks(double ms) { return static_cast<Ticks>(std::llround(ms * kTicksPerMs)); }

// Ticks to milliseconds.
inline double ticksToMs(Ticks t) { return static_cast<double>(t) / kTicksPerMs; }

}  // namespace qv
