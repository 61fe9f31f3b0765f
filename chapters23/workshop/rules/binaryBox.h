#pragma once

// The binary lock's box as workshop room 2 shows it (chapter two): the small picture over the box
// and whether a tap on the box leads to the lock. Pure: the room reads the lock's keys.

#include <cstdint>

namespace qv::binary_box {

// The picture over the box, first matching: the emptied drawer, the open drawer with the tube,
// or none (the shut box of the room's picture).
enum class Inset : std::uint8_t { None, Tube, Empty };
// `codeSolved`: the lock's "tube taken" key holds 1; `tubeVisible`: its "drawer open with the
// tube" key holds 1.
Inset inset(bool codeSolved, bool tubeVisible);

// The box leads to the lock while its flag holds 0, which it always does, since nothing in the
// game writes it. A flag set otherwise (by hand, on the diagnostic screen) still lets the player
// in while the tube has not been taken, so that the tube is never out of reach for good.
bool leadsToLock(bool flagIsZero, bool codeSolved);

}  // namespace qv::binary_box
