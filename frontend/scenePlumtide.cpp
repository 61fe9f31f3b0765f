// The maker's animated logo: sixteen frames, the eighth held, then the title card.

#include <string>

#include "engine/core/engine.h"
#include "shell/names.h"
#include "shell/screen.h"

namespace qv {
namespace {

// Plays numbered pictures by a timer that step() sets anew for each frame, then changes the scene.
// The counter starts below 1, so the first picture stands for six extra waits, 6 x 25 = 150 ms.
// Frame 8 thus appears after 13 x 25 = 325 ms, and the change comes at 325 + 500 + 8 x 50 = 1225
// ms.
constexpr int kFirstStep = -5, kLastFrame = 16, kHeldFrame = 8, kQuickFrames = 7;
constexpr double kQuickMs = 25, kHeldMs = 500, kSlowMs = 50, kToTitleMs = 1000;

std::string frameFile(int n) { return "images/plumtide/plumtideSplash" + std::to_string(n) + ".jpg"; }

class Plumtide final : public Screen {
public:
    Plumtide() : Screen({.restoresShell = true}) {}

private:
    Ref<Picture> logo;
    int counter = kFirstStep;
    TimerRef logoAnimation;

    void build(Group& view) override {
        logo = fullPicture(view, frameFile(1));
        step();
    }

    // Without this a pending step could still run after the screen is left.
    void onExit() override { logoAnimation.cancel(); }

    void step() {
        if (counter >= 1 && counter <= kLastFrame) logo->setPath(frameFile(counter));
        if (counter > kLastFrame) {
            engine().scenes().change(scene::TapAnywherToBegin, Effect::ZoomOutInFade, kToTitleMs);
            return;
        }
        const double wait = counter <= kQuickFrames ? kQuickMs : counter == kHeldFrame ? kHeldMs : kSlowMs;
        ++counter;
        logoAnimation = after(wait, [this] { step(); });
    }
};

}  // namespace
QUORVANE_SCENE(scene::Plumtide, Plumtide);
}  // namespace qv
