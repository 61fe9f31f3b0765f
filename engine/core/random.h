#pragma once

#include <cstdint>

namespace qv {

// The game's one random generator (PCG32): the same seed gives the same draws everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { reseed(seed); }
    void reseed(std::uint64_t seed);
    // A whole number from lo to hi, both included.
    int range(int lo, int hi);
    // A fraction in [0, 1).
    double fraction();
    std::uint32_t next();

private:
    std::uint64_t state_ = 0;
};

}  // namespace qv
