/*
 * Gives front-end screens a shared life and shared touch controls. Creating one hides the
 * backpack, sets the home button and calls the subclass's build; entering clears the previous
 * scene, and exiting gives the shell back as the setup asks. The controls chain together: an exit
 * spot is a push spot, which is a push button on an invisible rectangle, and its release asks the
 * scene manager for a change whose refusal puts the picture back. The two store page functions at
 * the end stand apart and fill their pages from globals or settings.
 */
#include "shell/screen.h"

#include "engine/core/engine.h"
#include "shell/bag.h"
#include "shell/config.h"
#include "shell/fog.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/language.h"
#include "shell/main.h"

namespace qv {

void Screen::create(Group& view) {
    invisibleBackpack(true);
    makeHomeButton(setup_.homeButton ? "yes" : "no");
    build(view);
    // Only the fog and ghost flags may follow this return: a step added below it would be skipped
    // on screens that keep the atmosphere.
    if (setup_.keepsAtmosphere) return;
    Globals.fogOn = 0;
    Globals.GhostsOn = 0;
}

void Screen::enter(Group& view) {
    (void)view;
    removePreviousScene();
    fingerPush("clear");
    onEnter();
}

void Screen::exit(Group& view) {
    (void)view;
    // The home button comes back on both paths. `showsBackpack` is read only on the second, since
    // the first shows the backpack anyway.
    if (setup_.restoresShell) {
        bagMoveScene();
        makeHomeButton("yes");
        foregroundarrow("clear");
        invisibleBackpack(false);
        ghostClear();
    } else {
        if (setup_.showsBackpack) invisibleBackpack(false);
        makeHomeButton("yes");
    }
    onExit();
}

Ref<Picture> Screen::picture(Group& view, const std::string& path, double w, double h, double x, double y,
                             bool shown) {
    Ref<Picture> p = view.picture(path, w, h, x, y);
    p->visible = shown;
    return p;
}

Ref<Picture> Screen::fullPicture(Group& view, const std::string& path, bool shown) {
    return picture(view, path, 480, 320, 240, 160, shown);
}

std::string Screen::perLanguage(const char* stem, const char* extension) { return languagePicture(stem, extension); }

void Screen::pushButton(DisplayObject& target, std::function<void()> pressed, std::function<void()> released) {
    const DisplayObject* self = &target;
    target.onTouch = [self, pressed = std::move(pressed), released = std::move(released)](const Touch& t) {
        Input& input = Game::current().engine.input();
        if (t.phase == TouchPhase::Began) {
            if (pressed) pressed();
            input.setFocus(self, t.finger);
        } else if (t.ending()) {
            // The finger is let go before `released` runs, because that callback may change the
            // scene.
            input.setFocus(nullptr, t.finger);
            click();
            if (released) released();
        }
        return true;
    };
}

Ref<Rect> Screen::pushSpot(Group& view, const char* name, Area area, const Ref<Picture>& pushed,
                           std::function<void()> released) {
    Ref<Rect> spot = view.hotspot(area.left, area.top, area.width, area.height, name);
    pushButton(*spot, [pushed] { show(pushed); }, std::move(released));
    return spot;
}

Ref<Rect> Screen::pushExit(Group& view, const char* name, Area area, const Ref<Picture>& pushed, const char* to,
                           Effect effect) {
    // `to` is kept as a bare pointer until the release, so it must outlive the spot, as a string
    // literal does.
    return pushSpot(view, name, area, pushed, [pushed, to, effect] {
        if (!go(to, effect)) show(pushed, false);
    });
}

void Screen::show(const Ref<Picture>& p, bool shown) {
    if (p) p->visible = shown;
}

void Screen::click() { Game::current().audio.play(soundItemSelect); }

bool Screen::go(const char* to, Effect effect) {
    return Game::current().engine.scenes().change(to, effect, Globals.transitionSpeed);
}

Screen::CardFrame Screen::cardFrame(Group& view, bool liveAtOnce, std::function<bool(const CardFrame&)> released) {
    CardFrame frame;
    frame.tapToContinue =
        picture(view, perLanguage("images/story/storyElementTapToContinue_", ".png"), 480, 320, 240, 170, liveAtOnce);
    frame.pushed =
        picture(view, perLanguage("images/story/storyElementTapToContinue2_", ".png"), 480, 320, 240, 170, false);
    // The live form reaches 10 points past the right edge.
    frame.hitArea = view.hotspot(0, 0, liveAtOnce ? 490 : 480, 320, "continue");
    frame.hitArea->hitTestable = liveAtOnce;
    // The handler copies `frame`, so it has to be set after all three handles are filled, or
    // `released` would get empty ones. `continuing` lives inside the closure and keeps its value
    // between touches.
    frame.hitArea->onTouch = [frame, released = std::move(released), continuing = false](const Touch& t) mutable {
        if (continuing) return true;
        if (t.phase == TouchPhase::Began) show(frame.pushed);
        if (t.ending()) {
            click();
            // An accepted change leaves this true for good, and every later touch is swallowed at
            // the top. A refusal leaves it false, so the next release tries again.
            continuing = released(frame);
            if (!continuing) {
                show(frame.tapToContinue);
                show(frame.pushed, false);
            }
        }
        return true;
    };
    // Taps have a handler of their own; consuming them here keeps them from the objects beneath
    // the card.
    frame.hitArea->onTap = [](const Tap&) { return true; };
    return frame;
}

// Does nothing to an empty frame. Waking leaves the hit area at the width it was made with, and
// waking a live frame changes nothing unless its plain picture was hidden.
void Screen::wakeCard(const CardFrame& frame) {
    if (frame.hitArea) frame.hitArea->hitTestable = true;
    show(frame.tapToContinue);
}

StorePage ownGamePage() {
    StorePage page;
    page.ids["apple"] = Globals.iOSAppId;
    page.ids["nook"] = Globals.nookAppEAN;
    page.stores = {Globals.androidAppStore};
    return page;
}

StorePage promotedGamePage() {
    const auto& dir = Game::current().platform.dataDir();
    StorePage page;
    page.ids["apple"] = setting(dir, "promoted_app_store_id");
    page.ids["nook"] = setting(dir, "promoted_nook_ean");
    // The Android package name is the game's id in whichever Android store the build targets.
    if (!Globals.androidAppStore.empty() && Globals.androidAppStore != "apple" && Globals.androidAppStore != "nook")
        page.ids[Globals.androidAppStore] = setting(dir, "promoted_android_package");
    page.stores = {Globals.androidAppStore};
    return page;
}

}  // namespace qv
