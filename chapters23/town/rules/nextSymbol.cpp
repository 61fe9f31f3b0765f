/*
 * Runs the lock as a state machine that moves only when called. A reset, or a right pick before
 * the last stage, starts a spin and takes its first step at once; step() then advances it, and the
 * twelfth step either chains into the stage spin or opens the choice. Actions return the sounds to
 * start, while faces, lights and buttons are read back from the panel.
 */
#include "chapters23/town/rules/nextSymbol.h"

#include <algorithm>

namespace qv::next_symbol {

namespace {

constexpr const char* kFolder = "images2/closeUps/meatMarketPuzzle/";

struct Button {
    const char* stem;
    Point centre;
};
// Indexed by the Symbol value, so the rows must keep the enum's order.
constexpr Button kButtons[kSymbols] = {
    {"whiteTriangle", {64, 167}},   {"whiteSquare", {126, 167}},  {"whiteCircle", {187, 167}},
    {"whiteDiamond", {246, 167}},   {"whiteUpsideDownTriangle", {307, 167}},
    {"blackTriangle", {65, 220}},   {"blackSquare", {126, 220}},  {"blackCircle", {187, 220}},
    {"blackDiamond", {246, 220}},   {"blackUpsideDownTriangle", {307, 220}},
};

using S = Symbol;
// Each right symbol must be among its four offered ones, since pick ignores a symbol that is not
// shown.
const Stage kStageTable[kStages] = {
    {{S::WhiteTriangle, S::WhiteSquare, S::BlackTriangle, S::BlackSquare}, S::WhiteTriangle},
    {{S::WhiteCircle, S::BlackTriangle, S::BlackCircle, S::BlackDiamond}, S::BlackDiamond},
    {{S::WhiteTriangle, S::WhiteSquare, S::WhiteUpsideDownTriangle, S::BlackCircle}, S::WhiteUpsideDownTriangle},
    {{S::WhiteTriangle, S::WhiteCircle, S::BlackTriangle, S::BlackDiamond}, S::BlackTriangle},
};

Sounds operator|(Sounds a, const Sounds& b) {
    a.startSpin |= b.startSpin;
    a.stageSpin |= b.stageSpin;
    a.right |= b.right;
    a.wrong |= b.wrong;
    return a;
}

}  // namespace

std::string buttonPicture(Symbol s) {
    return std::string(kFolder) + "button_" + kButtons[static_cast<int>(s)].stem + ".png";
}
Point buttonCentre(Symbol s) { return kButtons[static_cast<int>(s)].centre; }

const Stage& stage(int s) { return kStageTable[std::clamp(s, 1, kStages) - 1]; }

std::string rollerPicture(const std::string& face) { return std::string(kFolder) + "roller_" + face + ".png"; }

bool Panel::shown(Symbol s) const {
    if (!buttonsShown_) return false;
    // Qualified because the member stage() hides the free function here.
    const auto& offered = next_symbol::stage(stage_).offered;
    return std::find(offered.begin(), offered.end(), s) != offered.end();
}

void Panel::resetBegan() {
    if (resetLive_) pressed_ = true;
}

Sounds Panel::resetEnded() {
    // The reset is dead while a spin runs, so a spin cannot be restarted halfway.
    if (!resetLive_) return {};
    pressed_ = false;
    greens_ = {};
    red_ = false;
    stage_ = 1;
    startSpin(Spin::Start);
    return runStep();
}

Sounds Panel::pick(Symbol s) {
    if (phase_ != Phase::Choosing || !shown(s)) return {};
    buttonsShown_ = false;
    if (s != next_symbol::stage(stage_).right) {
        greens_ = {};
        // resetLive_ stays true from the end of the spin, which leaves the reset button as the way
        // out of Failed.
        red_ = true;
        phase_ = Phase::Failed;
        return {.wrong = true};
    }
    greens_[stage_ - 1] = true;
    if (stage_ == kStages) {
        // Solved: nothing in the panel takes touches any more.
        resetLive_ = false;
        phase_ = Phase::Solved;
        return {.right = true};
    }
    ++stage_;
    startSpin(Spin::Stage);
    return Sounds{.right = true} | runStep();
}

Sounds Panel::step() {
    if (!stepPending()) return {};
    return runStep();
}

void Panel::startSpin(Spin kind) {
    spin_ = kind;
    nextStep_ = 1;
    phase_ = Phase::Spinning;
}

Sounds Panel::runStep() {
    Sounds sounds;
    const int n = nextStep_;
    buttonsShown_ = false;
    resetLive_ = false;
    if (n == 1) {
        if (spin_ == Spin::Start) sounds.startSpin = true;
        else if (nextStageSound_) sounds.stageSpin = true;
        // Cleared in the start spin too, so stage 1's spin is silent even after a reset from an
        // open choice; only a spin that follows a right pick sounds.
        nextStageSound_ = false;
    }
    // Three steps to a roller: step 8 gives roller 3, frame 1, so face "3"; step 9 in stage 2
    // stops that roller on "2x3".
    const int roller = (n - 1) / 3 + 1;
    const int frame = (n - 1) % 3;
    if (frame < 2) faces_[roller - 1] = frame == 0 ? "2" : "3";
    else if (spin_ == Spin::Start || roller == kRollers) faces_[roller - 1] = "4";
    else faces_[roller - 1] = std::to_string(stage_) + "x" + std::to_string(roller);

    if (n < kSpinSteps) {
        nextStep_ = n + 1;
        return sounds;
    }
    nextStep_ = 1;
    if (spin_ == Spin::Start) {
        // Straight on, without a wait, into the first stage's spin.
        startSpin(Spin::Stage);
        // One call sets roller 4 to "4" and roller 1 to "2". It nests only once, as the spin is
        // now of the Stage kind.
        return sounds | runStep();
    }
    buttonsShown_ = true;
    nextStageSound_ = true;
    resetLive_ = true;
    phase_ = Phase::Choosing;
    return sounds;
}

}  // namespace qv::next_symbol
