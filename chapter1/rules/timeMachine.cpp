/*
 * Tidies stored wheel values for showing and turning, compares the raw ones with a target date,
 * and maps a light run's counters to what is lit. Showing is more forgiving than comparing: a
 * stored 12 on wheel 2 shows 9 but enters the date text as 12.
 */
#include "chapter1/rules/timeMachine.h"

#include <cmath>
#include <cstddef>

namespace qv::timemachine {

namespace {

// An unknown wheel gets 0, so it shows 0 and turns to 0.
int maxOf(int wheel) {
    return wheel >= 1 && wheel <= kWheels ? kWheelMax[static_cast<std::size_t>(wheel - 1)] : 0;
}

bool whole(double v) { return std::isfinite(v) && std::floor(v) == v; }

}  // namespace

int shownDigit(int wheel, Stored stored) {
    const int max = maxOf(wheel);
    // Infinity is caught here, or it would show the highest digit.
    if (!stored || !std::isfinite(*stored)) return 0;
    if (*stored >= max) return max;
    return *stored >= 0 && whole(*stored) ? static_cast<int>(*stored) : 0;
}

int turned(int wheel, Stored stored) {
    const int shown = shownDigit(wheel, stored);
    return shown >= maxOf(wheel) ? 0 : shown + 1;
}

std::string dateText(const std::array<Stored, kWheels>& stored) {
    std::string text = "#";
    for (const Stored& v : stored) {
        // Whole numbers far beyond any digit still print exactly; the rest can never match.
        if (v && whole(*v) && std::abs(*v) < 1e15) text += std::to_string(static_cast<long long>(*v));
        else text += '?';
    }
    return text;
}

bool reaches(const std::array<Stored, kWheels>& stored, const char* target) {
    // The null test comes first because a string cannot be compared with a null pointer.
    return target && *target && dateText(stored) == target;
}

void RunCounters::advance() {
    if (++frame > 6) {
        frame = 1;
        ++pass;
    }
}

int wrongDateWhiteFrame(const RunCounters& c) { return c.pass <= 2 && c.frame <= 3 ? c.frame : 0; }

bool wrongDateRedLamp(const RunCounters& c) { return c.pass == 2; }

int rightDateWhiteFrame(const RunCounters& c) { return c.pass <= 2 && c.frame <= 4 ? c.frame : 0; }

int rightDateLamp(const RunCounters& c) {
    // Odd passes 3 to 13 give lamps 0 to 5: pass 7 gives (7 - 3) / 2 = 2.
    return c.pass >= 3 && c.pass <= 13 && c.pass % 2 == 1 ? (c.pass - 3) / 2 : -1;
}

}  // namespace qv::timemachine
