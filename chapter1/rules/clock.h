#pragma once

// The grandfather clock's pendulums: each tap moves one a spot up or down, bouncing between
// the lowest and the highest, and spots 2, 5 and 3 open the drawer. Pure: the scene saves and
// draws around it.

#include <array>
#include <cstdint>
#include <string_view>

namespace qv::clockpuzzle {

inline constexpr int kLowest = 1, kHighest = 5;
inline constexpr int kPendulums = 3;
// The spots of pendulums 1, 2 and 3 that open the drawer (directions do not count).
inline constexpr std::array<int, kPendulums> kAnswer{2, 5, 3};

enum class Swing : std::uint8_t { Up, Down };

struct Pendulum {
    int spot = kLowest;
    Swing swing = Swing::Up;  // where the next tap takes it
    bool operator==(const Pendulum&) const = default;
};

// One tap: a spot further, turning at either end.
Pendulum swung(Pendulum p);
// Whether the three stand at the answer.
bool solved(const std::array<Pendulum, kPendulums>& pendulums);

// The pendulum picture's centre y at a spot: 130 at the lowest, -30 at the highest.
constexpr double centreY(int spot) { return 170 - 40.0 * spot; }

// The saved word of a direction, and back; any other word reads as "up".
const char* word(Swing s);
Swing swingOf(std::string_view word);

}  // namespace qv::clockpuzzle
