// The card the player finds after the game was sent to the background: a tap anywhere leads
// to the main menu, from where Continue goes back to the resume scene.

#include "engine/core/engine.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/screen.h"

namespace qv {
namespace {

class ResumeFromSuspend final : public Screen {
public:
    ResumeFromSuspend() : Screen({.homeButton = true, .restoresShell = true}) {}

private:
    void build(Group& view) override {
        fullPicture(view, "images/menu/menuMusicCredits.jpg");
        picture(view, "images/menu/menuMusicCreditsTopCover.jpg", 190, 40, 240, 47);
        picture(view, "images/menu/menuMusicCreditsBottomCover.jpg", 112, 44, 241, 278);
        picture(view, perLanguage("images/story/storyElementTapToContinue_", ".png"), 480, 320, 360, 0);
        const Ref<Picture> pushed =
            picture(view, perLanguage("images/story/storyElementTapToContinue2_", ".png"), 480, 320, 360, 0, false);
        // The whole screen, with no click and no change of music.
        Ref<Rect> spot = view.hotspot(0, 0, 490, 320, "continue");
        spot->onTouch = [this, pushed](const Touch& t) {
            if (t.phase == TouchPhase::Began) show(pushed);
            if (t.ending()) {
                SceneManager& scenes = engine().scenes();
                scenes.removeAllButCurrent();
                Globals.parallaxOn = 0;
                scenes.change(kSceneMainMenu, Effect::CrossFade, Globals.transitionSpeed);
            }
            return true;
        };
    }
};

}  // namespace
QUORVANE_SCENE(kSceneResume, ResumeFromSuspend);
}  // namespace qv
