#pragma once

// The front-end screen kit: what the menus and cards share. A screen hides the backpack and
// (unless it says otherwise) the home button while it shows and gives them back when it is
// left; its painted buttons show their pushed picture on touch-down, keep the touch to the end
// and act with the shared click on its release.

#include <functional>
#include <string>

#include "engine/core/display.h"
#include "engine/core/platform.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "shell/room.h"

namespace qv {

struct ScreenSetup {
    bool homeButton = false;  // shown while the screen shows
    // Leaving gives the whole shell back: the backpack closed, shown and touchable, the arrows
    // and the info line cleared, the ghost gone. Otherwise only the home button comes back,
    // and the backpack with it when `showsBackpack` says so.
    bool restoresShell = false;
    bool showsBackpack = false;
    // The fog and the ghosts stay as the screen before left them, instead of going off.
    bool keepsAtmosphere = false;
};

class Screen : public Scene {
public:
    explicit Screen(ScreenSetup setup) : setup_(setup) {}

    void create(Group& view) final;
    void enter(Group& view) final;
    void exit(Group& view) final;

protected:
    // The screen's pictures and hotspots, bottom to top.
    virtual void build(Group& view) = 0;
    // After the kit's enter steps.
    virtual void onEnter() {}
    // After the kit's exit steps.
    virtual void onExit() {}

    // A picture of a size centred at (x, y), shown or hidden.
    static Ref<Picture> picture(Group& view, const std::string& path, double w, double h, double x, double y,
                                bool shown = true);
    // A 480 x 320 picture at the centre.
    static Ref<Picture> fullPicture(Group& view, const std::string& path, bool shown = true);
    // A picture with words in it: stem + language + extension.
    static std::string perLanguage(const char* stem, const char* extension);

    // A press-and-release button: `pressed` on touch-down (the touch is then the button's
    // wherever the finger goes), and on the touch's end or cancel, wherever it is, the click and
    // `released`. Every phase is consumed.
    static void pushButton(DisplayObject& target, std::function<void()> pressed, std::function<void()> released);
    // The same on an invisible rectangle whose press shows `pushed`.
    static Ref<Rect> pushSpot(Group& view, const char* name, Area area, const Ref<Picture>& pushed,
                              std::function<void()> released);
    // A push spot whose release changes to `to` with `effect`: its pushed picture stays up while
    // the change runs and goes again when the change is refused.
    static Ref<Rect> pushExit(Group& view, const char* name, Area area, const Ref<Picture>& pushed, const char* to,
                              Effect effect);
    // Show a pushed picture, if it is still there.
    static void show(const Ref<Picture>& p, bool shown = true);

    // The shared click.
    static void click();
    // Change to a scene in Globals.transitionSpeed; false (and a console line) when refused.
    static bool go(const char* to, Effect effect);

    // The frame of a story card, put on top of what the view holds: the tap-to-continue picture
    // and its pushed twin, 10 points below the centre, and a hit area over the whole screen
    // that consumes every phase and takes no touch focus. A touch going down shows the pushed
    // picture; its end or cancel, wherever the finger is, plays the click and calls `released`
    // with the frame, once for the card: another finger lifted while the change runs does
    // nothing. `released` returns whether its change was accepted; when it was refused, the
    // card shows its plain picture again and takes touches again.
    struct CardFrame {
        Ref<Picture> tapToContinue, pushed;
        Ref<Rect> hitArea;
    };
    // Live at once, or dead (no picture shown, the hit area taking nothing) until wakeCard.
    static CardFrame cardFrame(Group& view, bool liveAtOnce, std::function<bool(const CardFrame&)> released);
    // A dead frame comes alive: its hit area takes touches and its tap-to-continue picture shows.
    static void wakeCard(const CardFrame& frame);

private:
    ScreenSetup setup_;
};

// The store page of the game the front end promotes; its ids are settings.
StorePage promotedGamePage();
// The store page of this game, for the rate popup: its App Store id and Nook EAN, and the
// build's store as the one supported Android store.
StorePage ownGamePage();

}  // namespace qv
