// The General Store's lock, in chapters two and three: five lamp buttons in a pentagon and a
// reset button below. The reset starts the pattern: each turn shows one more step (a green lamp
// asks for itself, a red group for the one lamp left dark) and then waits for the presses so
// far. A wrong press blinks red five times and the puzzle waits for the reset again; the fifth
// turn done blinks green five times and the door opens (the frame's solve).
//
// Chapter two's buttons and reset hold the touch from its beginning, so a press that slides off
// still counts for the button pressed; chapter three's take none, so a touch's end is judged by
// the control under the finger then, and one that ends off every control judges nothing and
// leaves the lamp (or the reset's pressed look) lit until that control's next release.
#include <array>
#include <vector>

#include "chapters23/town/rules/lightSequence.h"
#include "chapters23/town/shopLock.h"
#include "shell/names.h"

namespace qv {
namespace {

struct ButtonRow {
    const char* name;
    Area spot;
    double x, y;  // the lights' centre
};

// By button number, 1 to 5.
constexpr ButtonRow kButtonRows[lightseq::kButtons] = {
    {"button 1", {205, 96, 53, 55}, 232, 127},  // upper left
    {"button 2", {225, 153, 53, 55}, 252, 188}, // lower left
    {"button 3", {293, 153, 53, 55}, 320, 187}, // lower right
    {"button 4", {313, 96, 53, 55}, 339, 124},  // upper right
    {"button 5", {259, 65, 53, 55}, 286, 91},   // top
};
constexpr Area kResetSpot{259, 209, 53, 55};

constexpr const char* kFolder = "images2/closeUps/generalStorePuzzle/";

class GeneralStorePuzzle final : public ShopLock {
public:
    explicit GeneralStorePuzzle(Twin t) : ShopLock(t, kLightSequenceLock) {}

private:
    Sound positive = sound("audio/sounds/positivebeep.wav");
    Sound negative = sound("audio/sounds/negativebeep.wav");
    Sound greenStep = sound("audio/sounds/phone1.wav");
    Sound redStep = sound("audio/sounds/phone2.wav");
    Sound pressSound = sound("audio/sounds/phone4.wav");

    using Lights = std::array<Ref<Picture>, lightseq::kButtons + 1>;  // by button number
    Lights yellow, red, green;
    Ref<Picture> resetPressed;
    std::array<Ref<Rect>, lightseq::kButtons + 1> buttons;
    Ref<Rect> resetButton;

    lightseq::Puzzle puzzle;
    enum class Chain : std::uint8_t { Display, Error, Success };
    std::vector<lightseq::Cue> cues;
    Chain chain = Chain::Display;

    void buildPuzzle(Group& view) override {
        const auto lights = [&](Lights& set, const char* file) {
            for (int b = 1; b <= lightseq::kButtons; ++b) {
                const ButtonRow& r = kButtonRows[b - 1];
                set[b] = picture(view, std::string(kFolder) + file, 80, 80, centre(r.x, r.y), false);
            }
        };
        lights(yellow, "yellowLight.png");
        lights(red, "redLight.png");
        lights(green, "greenLight.png");
        resetPressed = picture(view, std::string(kFolder) + "resetPressed.png", 38, 38, centre(286, 233), false);

        resetButton = onTouch(view, "reset button", kResetSpot, [this](const Touch& t) { onReset(t); });
        for (int b = 1; b <= lightseq::kButtons; ++b) {
            buttons[b] = onTouch(view, kButtonRows[b - 1].name, kButtonRows[b - 1].spot,
                                 [this, b](const Touch& t) { onButton(b, t); });
            buttons[b]->hitTestable = false;  // until the reset starts the pattern
        }
    }

    void onButton(int b, const Touch& t) {
        if (t.phase == TouchPhase::Began) {
            play({&pressSound});
            yellow[b]->visible = true;
            holdFocus(t, *buttons[b]);
            return;
        }
        if (!t.ending()) return;
        yellow[b]->visible = false;
        dropFocus(t);
        switch (puzzle.press(b)) {
            case lightseq::Press::Counted:
                break;
            case lightseq::Press::TurnDone:
                respond(false);
                step(lightseq::kPauseMs, [this] { run(lightseq::display(puzzle.turn), Chain::Display); });
                break;
            case lightseq::Press::Solved:
                respond(false);
                step(lightseq::kPauseMs, [this] {
                    solveBegins();
                    run(lightseq::blink(), Chain::Success);
                });
                break;
            case lightseq::Press::Wrong:
                run(lightseq::blink(), Chain::Error);
                break;
        }
    }

    void onReset(const Touch& t) {
        if (t.phase == TouchPhase::Began) {
            resetPressed->visible = true;
            for (int b = 1; b <= lightseq::kButtons; ++b) buttons[b]->hitTestable = false;
            holdFocus(t, *resetButton);
            return;
        }
        if (!t.ending()) return;
        resetPressed->visible = false;
        puzzle.reset();
        run(lightseq::display(1), Chain::Display);
        dropFocus(t);
    }

    // The five buttons and the reset respond, or not.
    void respond(bool on) {
        for (int b = 1; b <= lightseq::kButtons; ++b) buttons[b]->hitTestable = on;
        resetButton->hitTestable = on;
    }

    // A timed chain: the controls stop responding until its end; each wait lies in StepTimer.
    void run(std::vector<lightseq::Cue> chainCues, Chain kind) {
        respond(false);
        cues = std::move(chainCues);
        chain = kind;
        cue(0);
    }

    void cue(std::size_t i) {
        const lightseq::Cue c = cues[i];
        switch (c.beat) {
            case lightseq::Beat::Light: {
                const lightseq::Step& s = lightseq::kSteps[c.step - 1];
                if (s.green) {
                    green[s.asks]->visible = true;
                } else {
                    for (int b = 1; b <= lightseq::kButtons; ++b) red[b]->visible = s.lit[b];
                }
                play({s.green ? &greenStep : &redStep});
                break;
            }
            case lightseq::Beat::Dark:
                for (int b = 1; b <= lightseq::kButtons; ++b) red[b]->visible = green[b]->visible = false;
                break;
            case lightseq::Beat::FlashOn: {
                Lights& colour = chain == Chain::Success ? green : red;
                for (int b = 1; b <= lightseq::kButtons; ++b) colour[b]->visible = true;
                play({chain == Chain::Success ? &positive : &negative});
                break;
            }
            case lightseq::Beat::Ready:
                ended();
                return;
        }
        if (c.next == 0) cue(i + 1);
        else step(c.next, [this, i] { cue(i + 1); });
    }

    void ended() {
        if (chain == Chain::Display) puzzle.displayEnded();
        else puzzle.afterBlink();
        respond(true);
        if (chain == Chain::Success) solveWaitStarts();
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R25b_GeneralStorePuzzle, scene::C3R25b_GeneralStorePuzzle, GeneralStorePuzzle);
}  // namespace qv
