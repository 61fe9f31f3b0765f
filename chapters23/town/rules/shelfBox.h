#pragma once

// The general store's shelf box: what a tap on it does, from its two saved states. The first tap
// opens it with the blue tube in view, the second takes the tube, and later taps shut and open
// the empty box in turn.

namespace qv::shelfbox {

enum class Tap { Open, TakeTube, Shut };

// `shut`: the box's key holds 0; `tubeIn`: the tube still lies in it.
constexpr Tap onTap(bool shut, bool tubeIn) {
    if (shut) return Tap::Open;
    if (tubeIn) return Tap::TakeTube;
    return Tap::Shut;
}

}  // namespace qv::shelfbox
