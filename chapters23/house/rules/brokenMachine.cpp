/*
 * Matches the item in hand against a table of six tubes and judges from stored key values which
 * tubes are replaced. Nothing is saved here: the caller passes in what it has read and acts on the
 * answer.
 */
#include "chapters23/house/rules/brokenMachine.h"

namespace qv::brokenmachine {

// SlotAnswer::tube is an index into this table, so reordering the rows changes which tube a number
// means.
const std::array<Tube, kTubes> kTube{{
    {"Blue", "blue vacuum tube", "C2R13b_burntBlue", "images2/extraStuff/burntTubeBlue.png",
     "You replace the blue vacuum tube."},
    {"Red", "red vacuum tube", "C2R13b_burntRed", "images2/extraStuff/burntTubeRed.png",
     "You replace the red vacuum tube."},
    {"Yellow", "yellow vacuum tube", "C2R13b_burntYellow", "images2/extraStuff/burntTubeYellow.png",
     "You replace the yellow vacuum tube."},
    {"Green", "green vacuum tube", "C2R13b_burntGreen", "images2/extraStuff/burntTubeGreen.png",
     "You replace the green vacuum tube."},
    {"Purple", "purple vacuum tube", "C2R13b_burntPurple", "images2/extraStuff/burntTubePurple.png",
     "You replace the purple vacuum tube."},
    {"Orange", "orange vacuum tube", "C2R13b_burntOrange", "images2/extraStuff/burntTubeOrange.png",
     "You replace the orange vacuum tube."},
}};

// The optional is tested before it is read; 1, 0.5 and no value all count as not replaced.
bool replaced(Stored key) { return key && *key == 0; }

bool allReplaced(const std::array<Stored, kTubes>& keys) {
    for (const Stored& k : keys)
        if (!replaced(k)) return false;
    return true;
}

SlotAnswer tubeSlot(std::string_view inHand, std::string_view blank) {
    // Names are compared by their whole text: "green vacuum tube" gives Fit with tube 3.
    for (int i = 0; i < kTubes; ++i)
        if (inHand == kTube[static_cast<std::size_t>(i)].item) return {SlotAnswer::Kind::Fit, i};
    // The caller's blank name and an empty string both mean an empty hand; tube stays -1.
    if (inHand == blank || inHand.empty()) return {SlotAnswer::Kind::EmptyHand};
    return {SlotAnswer::Kind::Wrong};
}

}  // namespace qv::brokenmachine
