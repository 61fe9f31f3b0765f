// The maker's logo standing still: its last frame, then the title card.

#include "engine/core/engine.h"
#include "shell/names.h"
#include "shell/screen.h"

namespace qv {
namespace {

constexpr double kShownMs = 500, kToTitleMs = 1000;

class PlumtideNoAnimation final : public Screen {
public:
    PlumtideNoAnimation() : Screen({.restoresShell = true}) {}

private:
    TimerRef logoAnimation;

    void build(Group& view) override {
        fullPicture(view, "images/plumtide/plumtideSplash16.jpg");
        logoAnimation = after(kShownMs, [this] {
            engine().scenes().change(scene::TapAnywherToBegin, Effect::ZoomOutInFade, kToTitleMs);
        });
    }

    void onExit() override { logoAnimation.cancel(); }
};

}  // namespace
QUORVANE_SCENE(scene::PlumtideNoAnimation, PlumtideNoAnimation);
}  // namespace qv
