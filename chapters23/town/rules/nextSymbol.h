#pragma once

// The Meat Market door's lock: four rollers spin one after another, the first three stop on a
// pattern, and of the four symbol buttons offered one finishes it. Four right picks in a row,
// one per stage, open the door; a wrong pick lights the four red lights and waits for the reset
// button. Pure: the scene draws, plays and times around it; nothing of it is saved.

#include <array>
#include <cstdint>
#include <string>

namespace qv::next_symbol {

// The ten symbol buttons in the order of their pictures: white symbols above, black below.
enum class Symbol : std::uint8_t {
    WhiteTriangle,
    WhiteSquare,
    WhiteCircle,
    WhiteDiamond,
    WhiteUpsideDownTriangle,
    BlackTriangle,
    BlackSquare,
    BlackCircle,
    BlackDiamond,
    BlackUpsideDownTriangle,
};
inline constexpr int kSymbols = 10;
inline constexpr int kStages = 4;
inline constexpr int kRollers = 4;
// A spin: three pictures on each roller in turn, one step every 100 ms, the first at once.
inline constexpr int kSpinSteps = 12;
inline constexpr double kStepMs = 100;

struct Point {
    double x = 0, y = 0;
};

// A symbol button's picture (54 x 54) and its centre.
std::string buttonPicture(Symbol s);
Point buttonCentre(Symbol s);

// A stage: the four buttons it offers and the one that finishes its pattern.
struct Stage {
    std::array<Symbol, 4> offered;
    Symbol right;
};
const Stage& stage(int s);  // 1 to 4

// A roller face's picture (62 x 84): "2" and "3" are the spin frames, "4" the empty place,
// "<stage>x<roller>" a stage's stop face ("1x1" to "4x3").
std::string rollerPicture(const std::string& face);

// The sounds an action starts, all at once.
struct Sounds {
    bool startSpin = false;  // the first step of the start spin
    bool stageSpin = false;  // the first step of a stage spin after a right pick
    bool right = false;      // the positive beep
    bool wrong = false;      // the negative beep
    bool operator==(const Sounds&) const = default;
};

enum class Phase : std::uint8_t { Idle, Spinning, Choosing, Failed, Solved };

class Panel {
public:
    // A touch begins on the reset button (while it takes touches): its pressed picture shows.
    void resetBegan();
    // A touch ends (or is cancelled) on the reset button while it takes touches: the pressed
    // picture goes, all lights go out, stage 1, and the start spin runs its first step.
    Sounds resetEnded();
    // A touch ends on a shown symbol button.
    Sounds pick(Symbol s);
    // The spin's next step, due 100 ms after the last (see stepPending).
    Sounds step();

    Phase phase() const { return phase_; }
    int stage() const { return stage_; }
    // A spin waits for its next step.
    bool stepPending() const { return phase_ == Phase::Spinning; }
    // The face roller 1 to 4 shows, "" before any spin.
    const std::string& face(int roller) const { return faces_[roller - 1]; }
    bool green(int light) const { return greens_[light - 1]; }
    bool red() const { return red_; }
    // Whether a symbol button shows (and so takes touches).
    bool shown(Symbol s) const;
    bool resetTakesTouches() const { return resetLive_; }
    bool resetPressed() const { return pressed_; }

private:
    enum class Spin : std::uint8_t { Start, Stage };
    Sounds runStep();
    void startSpin(Spin kind);

    Phase phase_ = Phase::Idle;
    int stage_ = 1;
    // The spin cursor: the kind of spin and its next step (1 to 12), step 1 whenever none runs.
    Spin spin_ = Spin::Start;
    int nextStep_ = 1;
    bool nextStageSound_ = false;
    std::array<std::string, kRollers> faces_{};
    std::array<bool, kStages> greens_{};
    bool red_ = false;
    bool buttonsShown_ = false;
    bool resetLive_ = true;
    bool pressed_ = false;
};

}  // namespace qv::next_symbol
