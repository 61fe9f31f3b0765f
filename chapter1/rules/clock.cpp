/*
 * Steps one pendulum at a time and compares all three with the answer, ignoring their directions.
 */
#include "chapter1/rules/clock.h"

namespace qv::clockpuzzle {

Pendulum swung(Pendulum p) {
    if (p.swing == Swing::Up) {
        // The end spot is not repeated: 4 going up, 5 going up, then 4 going down.
        if (p.spot >= kHighest) return {kHighest - 1, Swing::Down};
        return {p.spot + 1, Swing::Up};
    }
    if (p.spot <= kLowest) return {kLowest + 1, Swing::Up};
    return {p.spot - 1, Swing::Down};
}

bool solved(const std::array<Pendulum, kPendulums>& pendulums) {
    for (int k = 0; k < kPendulums; ++k)
        if (pendulums[k].spot != kAnswer[k]) return false;
    return true;
}

const char* word(Swing s) { return s == Swing::Down ? "down" : "up"; }

Swing swingOf(std::string_view w) { return w == "down" ? Swing::Down : Swing::Up; }

}  // namespace qv::clockpuzzle
