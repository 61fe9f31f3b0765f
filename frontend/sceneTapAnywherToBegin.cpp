// The title card: the background runs four frames after two seconds, then the title pulses and
// a tap anywhere leads to the main menu.

#include <string>

#include "shell/foreground.h"
#include "shell/language.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/screen.h"

namespace qv {
namespace {

// These count steps, not milliseconds. The title's frames belong to counters 5 to 11 (files 1 to
// 7); the counter itself swings between 6 and 16.
constexpr int kFirstStep = -10, kLastBackground = 4, kTapFrom = 5, kTop = 16, kBottom = 6, kLastTitle = 11;
constexpr double kWaitMs = 200, kStepMs = 100;

std::string backgroundFile(int n) { return "images/menu/tapAnywhereToBegin" + std::to_string(n) + ".jpg"; }
std::string titleFile(int n) {
    return languagePicture("images/menu/03Zorvek_Tap anywhere0" + std::to_string(n) + "_", ".png");
}

class TapAnywherToBegin final : public Screen {
public:
    TapAnywherToBegin() : Screen({.restoresShell = true}) {}

private:
    Ref<Picture> background, title;
    Ref<Rect> hit;
    int counter = kFirstStep;
    bool goingUp = true;
    TimerRef logoAnimation;

    void build(Group& view) override {
        background = fullPicture(view, backgroundFile(1));
        title = fullPicture(view, titleFile(1), false);
        hit = view.hotspot(0, 0, 480, 320, "tap anywhere");
        hit->hitTestable = false;  // until the title shows
        hit->onTap = [](const Tap& t) {
            fingerPush(t.x, t.y);
            click();
            go(kSceneMainMenu, Effect::CrossFade);
            return true;
        };
        step();
    }

    // The pending timer calls step() on this screen, so it must not outlive it. Each step arms one
    // successor, so one cancel is enough.
    void onExit() override { logoAnimation.cancel(); }

    void step() {
        ++counter;
        // The first call makes the counter -9, and -9 to 0 are ten waits of 200 ms, which gives
        // the two seconds before background 1.
        if (counter < 1) {
            logoAnimation = after(kWaitMs, [this] { step(); });
            return;
        }
        if (counter <= kLastBackground) {
            background->setPath(backgroundFile(counter));
        } else {
            hit->hitTestable = true;
            if (goingUp) {
                if (counter == kTop) goingUp = false;
            } else {
                // The increment above has already run, so taking two off moves one down: after 16
                // comes 17 - 2 = 15.
                counter -= 2;
                if (counter == kBottom) goingUp = true;
            }
            // Above 11 the title keeps file 7, so it rests there from 11 up to 16 and back to 11.
            // File 1 shows only once, as the swing turns at 6, which is file 2.
            if (counter >= kTapFrom && counter <= kLastTitle) {
                title->setPath(titleFile(counter - kTapFrom + 1));
                title->visible = true;
            }
        }
        logoAnimation = after(kStepMs, [this] { step(); });
    }
};

}  // namespace
QUORVANE_SCENE(scene::TapAnywherToBegin, TapAnywherToBegin);
}  // namespace qv
