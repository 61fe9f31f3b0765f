// The Meat Market's lock, in chapters two and three: four rollers under four lights, ten symbol
// buttons in two rows and a reset button. The reset spins the rollers one after another; the
// first three stop on a pattern and four symbol buttons show, one of which finishes it. A right
// pick lights the stage's green light and spins the next stage; a wrong one lights the four red
// lights and leaves only the reset. The fourth right pick opens the door. Nothing of the panel
// is saved: every visit starts idle at stage 1. The frame (shopLock.h) does the rest.
#include <array>

#include "chapters23/town/rules/nextSymbol.h"
#include "chapters23/town/shopLock.h"
#include "shell/names.h"

namespace qv {
namespace {

namespace ns = next_symbol;

constexpr const char* kGreenLight = "images2/closeUps/meatMarketPuzzle/greenLight.png";
constexpr const char* kRedLight = "images2/closeUps/meatMarketPuzzle/redLight.png";
constexpr const char* kResetPressed = "images2/closeUps/meatMarketPuzzle/resetPressed.png";
constexpr double kLightX[ns::kStages] = {129, 173, 215, 252};
constexpr double kLightY = 39;
constexpr double kRollerX[ns::kRollers] = {72, 143, 213, 282};
constexpr double kRollerY = 106;
constexpr Area kReset{160, 245, 53, 55};

// The symbol buttons' names, in the order of the rules' symbols.
constexpr const char* kButtonNames[ns::kSymbols] = {
    "white triangle", "white square", "white circle", "white diamond", "white upside-down triangle",
    "black triangle", "black square", "black circle", "black diamond", "black upside-down triangle",
};

class MeatMarketPuzzle final : public ShopLock {
public:
    explicit MeatMarketPuzzle(Twin t) : ShopLock(t, kNextSymbolLock) {}

private:
    Sound startSpin = sound("audio/sounds/meatPuzzle1.wav");
    Sound stageSpin = sound("audio/sounds/meatPuzzle2.wav");
    Sound rightBeep = sound("audio/sounds/positivebeep.wav");
    Sound wrongBeep = sound("audio/sounds/negativebeep.wav");

    ns::Panel panel;
    Group* view_ = nullptr;
    std::array<Ref<Picture>, ns::kStages> greens;
    std::array<Ref<Picture>, ns::kStages> reds;
    std::array<Ref<Picture>, ns::kRollers> rollers;  // none until a roller first turns
    Ref<Picture> pressed;
    Ref<Rect> reset;
    std::array<Ref<Picture>, ns::kSymbols> buttons;

    void buildPuzzle(Group& view) override {
        view_ = &view;
        for (int i = 0; i < ns::kStages; ++i)
            greens[i] = picture(view, kGreenLight, 68, 32, centre(kLightX[i], kLightY), false);
        for (int i = 0; i < ns::kStages; ++i)
            reds[i] = picture(view, kRedLight, 68, 32, centre(kLightX[i], kLightY), false);
        pressed = picture(view, kResetPressed, 62, 62, centre(182, 277), false);

        // No control takes the touch's focus: each phase goes to what lies under the finger.
        reset = onTouch(view, "reset button", kReset, [this](const Touch& t) {
            if (t.phase == TouchPhase::Began) panel.resetBegan();
            show(t.ending() ? panel.resetEnded() : ns::Sounds{});
        });
        for (int i = 0; i < ns::kSymbols; ++i) {
            const auto symbol = static_cast<ns::Symbol>(i);
            const ns::Point at = ns::buttonCentre(symbol);
            buttons[i] = picture(view, ns::buttonPicture(symbol), 54, 54, centre(at.x, at.y), false);
            onTouch(*buttons[i], kButtonNames[i], [this, symbol](const Touch& t) {
                if (t.ending()) show(panel.pick(symbol));
            });
        }
    }

    // The panel as the rules now have it, the sounds of what just happened, and the spin's next
    // step or the solve.
    void show(const ns::Sounds& s) {
        for (int r = 1; r <= ns::kRollers; ++r) turnRoller(r);
        for (int i = 0; i < ns::kStages; ++i) {
            greens[i]->visible = panel.green(i + 1);
            reds[i]->visible = panel.red();
        }
        for (int i = 0; i < ns::kSymbols; ++i) buttons[i]->visible = panel.shown(static_cast<ns::Symbol>(i));
        reset->hitTestable = panel.resetTakesTouches();
        pressed->visible = panel.resetPressed();

        if (s.startSpin) play({&startSpin});
        if (s.right) play({&rightBeep});
        if (s.stageSpin) play({&stageSpin});  // with the beep of the right pick that started it
        if (s.wrong) play({&wrongBeep});

        if (panel.stepPending()) step(ns::kStepMs, [this] { show(panel.step()); });
        if (panel.phase() == ns::Phase::Solved && !solving()) {
            // The fourth green light is the success display; the wait follows at once.
            solveBegins();
            solveWaitStarts();
        }
    }

    // A roller's new face takes the place of its last one, above the panel's other pictures.
    void turnRoller(int r) {
        const std::string& face = panel.face(r);
        if (face.empty()) return;
        const std::string path = ns::rollerPicture(face);
        Ref<Picture>& p = rollers[r - 1];
        if (p && p->path == path) return;
        if (p) {
            p->setPath(path);
            p->toFront();
        } else {
            p = picture(*view_, path, 62, 84, centre(kRollerX[r - 1], kRollerY));
        }
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R25c_MeatMarketPuzzle, scene::C3R25c_MeatMarketPuzzle, MeatMarketPuzzle);
}  // namespace qv
