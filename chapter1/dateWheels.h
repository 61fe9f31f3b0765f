#pragma once

// The eight date wheels of the time machines, shared by every working machine and by chapter
// two's broken one: the same keys, pictures, places, tilted hotspots and digit ranges, and the
// redraw `functionSetDigits`. What is set on one machine's wheels is what the next one shows.

#include <array>
#include <string>

#include "chapter1/rules/timeMachine.h"
#include "engine/core/audio.h"
#include "engine/core/display.h"
#include "engine/core/ref.h"
#include "shell/room.h"

namespace qv {

class DateWheels {
public:
    static constexpr int kCount = timemachine::kWheels;
    using Date = std::array<int, kCount>;

    // The load step: the wheel sound, and the date keys' defaults (written only when absent).
    explicit DateWheels(const Date& defaults);

    // The eight hotspots, each turned about its centre; a tap turns its wheel. The pictures come
    // with the first functionSetDigits.
    void addSpots(Group& view);
    // The redraw: the slide sound once, then a picture for every wheel that has none, on top.
    void functionSetDigits();
    // A scene entered after a preload: the wheels whose key changed since show it now.
    void showKeysAsTheyStand();
    // The date as the rules read it, from the keys as they stand now.
    std::array<timemachine::Stored, kCount> storedDate() const;

private:
    void turn(std::size_t i);
    void draw(std::size_t i, timemachine::Stored stored);

    Sound slide_;
    std::array<SavedKey, kCount> digits_;
    Group* view_ = nullptr;
    std::array<Ref<Picture>, kCount> pictures_;
    std::array<int, kCount> shows_{};
};

}  // namespace qv
