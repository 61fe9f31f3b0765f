// The credits: a tall picture that scrolls up once, with link spots to the music and the
// sound-effect credits and Menu back to the options. Two corner squares hide the way to the
// diagnostic screen: a finger lifted from the right one while another holds the left one.

#include "engine/core/engine.h"
#include "shell/names.h"
#include "shell/screen.h"

namespace qv {
namespace {

constexpr const char* kPushed = "images/menu/menuCreditsMenuPushed.jpg";
constexpr double kScrollBy = 280, kScrollMs = 15000;

class Credits final : public Screen {
public:
    Credits() : Screen({}) {}

private:
    int leftHeld = 0, rightHeld = 0;

    void build(Group& view) override {
        engine().input().setMultitouch(true);
        const Ref<Picture> credits = picture(view, "images/menu/menuCreditsMain.jpg", 480, 550, 240, 275);
        const Ref<Picture> musicPushed = picture(view, kPushed, 50, 50, 148, 377, false);
        const Ref<Picture> effectsPushed = picture(view, kPushed, 50, 50, 129, 442, false);
        const Ref<Rect> music =
            pushExit(view, "music credits", {125, 355, 230, 45}, musicPushed, scene::CreditsMusic, Effect::FromBottom);
        const Ref<Rect> effects =
            pushExit(view, "effect credits", {105, 418, 270, 45}, effectsPushed, scene::CreditsFX, Effect::FromBottom);
        picture(view, perLanguage("images/menu/menuCreditsBottom_", ".jpg"), 480, 50, 240, 295);
        const Ref<Picture> menuPushed = picture(view, kPushed, 50, 50, 206, 295, false);
        pushExit(view, "menu", {130, 275, 200, 45}, menuPushed, scene::Options, Effect::FromTop);
        menuPushed->toFront();  // over its spot
        corner(view, "left corner", 0, [this](bool down) { leftHeld = down ? 1 : 0; });
        corner(view, "right corner", 430, [this](bool down) {
            if (down) {
                rightHeld = 1;
                return;
            }
            if (leftHeld + rightHeld >= 2) go(scene::CodeChange, Effect::CrossFade);
            rightHeld = 0;
        });

        DisplayObject* const scrolling[] = {credits.get(), musicPushed.get(), effectsPushed.get(), music.get(),
                                            effects.get()};
        for (DisplayObject* o : scrolling) engine().tween(*o, {.time = kScrollMs, .delta = true, .y = -kScrollBy});
    }

    void onExit() override { engine().input().setMultitouch(false); }

    // A square of the gesture: told of a touch beginning on it (true) and of one ending or
    // cancelled on it (false). It takes no focus, shows nothing and consumes every phase.
    static void corner(Group& view, const char* name, double left, std::function<void(bool down)> held) {
        Ref<Rect> square = view.hotspot(left, 0, 50, 50, name);
        square->onTouch = [held = std::move(held)](const Touch& t) {
            if (t.phase == TouchPhase::Began) held(true);
            else if (t.ending()) held(false);
            return true;
        };
    }
};

}  // namespace
QUORVANE_SCENE(scene::Credits, Credits);
}  // namespace qv
