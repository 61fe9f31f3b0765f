// The yard behind the chapter-three saloon, with the moonshine still: chopped wood and then a
// match light the fire under it, the pot (its close-up) takes the corn, and the jug under the
// barrel tap fills once both are there. The recipe on the wall opens over the whole yard. The
// keys carry chapter two's prefix and the pictures lie in chapter two's folder, although only
// chapter three has the yard.
#include <string>

#include "chapters23/town/rules/still.h"
#include "engine/core/log.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/textWindow.h"
#include "shell/timers.h"

namespace qv {
namespace {

using still::Barrel;
using still::Fire;
using still::Hand;

constexpr Area kWayBack{350, 0, 130, 140};
constexpr Area kFirePit{20, 220, 150, 100};
constexpr Area kPot{40, 0, 120, 110};
constexpr Area kBarrelTap{280, 140, 80, 150};
constexpr Area kRecipe{170, 120, 70, 60};

class BehindSaloon final : public Room {
public:
    BehindSaloon()
        : Room({.visited = key::mapC3R37_behindSaloon, .resume = Resume::Self, .fog = 8, .ghosts = 1}) {}

private:
    Sound dropWood = sound("audio/sounds/dropWood.wav");
    Sound fire = sound("audio/sounds/fire.wav");
    Sound matches = sound("audio/sounds/matches.wav");
    Sound whiskeyPour = sound("audio/sounds/whiskeyPour.wav");
    SavedKey woodInPit{"C2R37_woodInPit", 0};
    SavedKey fireLit{"C2R37_FireLit", 0};
    SavedKey cornInPot{key::C2R37_CornInPot, 0};
    SavedKey bottleOnGround{"C2R37_BottleOnGround", 0};
    SavedKey bottleFull{"C2R37_BottleFull", 0};

    // This visit's loops: the fire frame number, the recipe open, the pour step, and the frame
    // each loop shows now (one picture a loop at a time).
    int fireFrame = still::kFireFirst;
    bool recipeOpen = false;
    int pourStep = 0;
    Ref<Picture> fireShown, pourShown;
    Ref<Picture> lit, jug, wood, recipe;
    Group* view_ = nullptr;
    // The loops' routines; exit drops them with the timers that would call them.
    std::function<void()> fireAnimation, fillJugAnimation;

    // A damaged key reads as the state that needs no item again, so nothing is lost for good;
    // a filled jug reads as filled only on a 1, so at worst the moonshine comes twice.
    still::Yard yard() const {
        return {woodInPit.flag(true), fireLit.flag(true), cornInPot.flag(true), bottleOnGround.flag(true),
                bottleFull.flag(false)};
    }

    static Hand hand() {
        if (emptyHand()) return Hand::Empty;
        if (holding(item::choppedWood)) return Hand::Wood;
        if (holding(item::matches)) return Hand::Matches;
        if (holding(item::corn)) return Hand::Corn;
        if (holding(item::moonshineJug)) return Hand::Jug;
        return Hand::Other;
    }

    void build(Group& view) override {
        view_ = &view;
        const still::Yard y = yard();
        background(view, "images2/rooms/C2R37_behindSaloon.jpg");
        lit = picture(view, "images2/rooms/C2R37_behindSaloonB.jpg", 480, 320, centre(240, 160), y.fireLit);
        jug = picture(view, "images2/extraStuff/C2R37_behindSaloonJug.jpg", 80, 100, centre(323, 259), y.jugUnderTap);
        wood = picture(view, "images2/extraStuff/C2R37_behindSaloonWood.jpg", 132, 70, centre(100, 267), y.woodInPit);

        // The recipe's spot touches none of the others, so its place in the stack changes no
        // tap; lying lowest, the yard's ways out come before it to whoever tries the spots from
        // the top down.
        onTap(view, "recipe", kRecipe, [this] { openRecipe(true); });
        tapExit(view, "way back", kWayBack, {scene::C3R36_saloon, Outdoors});
        onTap(view, "fire pit", kFirePit, [this] { tapFirePit(); });
        tapExit(view, "pot", kPot, {scene::C3R37b_potLid, Silent});
        onTap(view, "barrel tap", kBarrelTap, [this] { tapBarrel(); });
        // Above every hotspot: while it shows, a tap anywhere on the yard only closes it.
        recipe = picture(view, "images2/closeUps/C2R37_moonshineRecipe.jpg", 480, 320, centre(240, 160), false);
        recipe->hitTestable = false;
        onTap(*recipe, "recipe picture", [this] { openRecipe(false); });

        fireAnimation = [this] { fireTick(); };
        fillJugAnimation = [this] { pourTick(); };
        if (y.fireLit) fireAnimation();  // on every entry the fire starts again from frame 2
    }

    // The kit cancels the pending fire and pour steps and empties both slots; the routines go
    // with them.
    void onExit() override {
        fireAnimation = nullptr;
        fillJugAnimation = nullptr;
    }

    // The recipe covers the whole yard; the loops' frames hide beneath it and show again after.
    void openRecipe(bool open) {
        recipeOpen = open;
        recipe->visible = open;
        recipe->hitTestable = open;
        if (fireShown) fireShown->visible = !open && fireLit.flag(true);
        if (pourShown) pourShown->visible = !open;
    }

    void tapFirePit() {
        switch (still::firePit(yard(), hand())) {
        case Fire::PutWood:
            unlock({.key = &woodInPit,
                    .item = item::choppedWood,
                    .sounds = {&dropWood},
                    .showOpen = [this] { wood->visible = true; },
                    .opened = {"You put the wood under the pot.", 1}});
            break;
        case Fire::Refuse: setInfoText("wrong"); break;
        case Fire::WhereWoodGoes: say({"This looks like where the firewood goes.", 2}); break;
        case Fire::Light:
            // The fire shows and its loop starts only once the match is spent for good: a
            // refused action leaves the pit cold, and the next match starts the one loop.
            unlock({.key = &fireLit,
                    .item = item::matches,
                    .sounds = {&matches},
                    .opened = {"You throw the match on the pile of wood.", 1},
                    .afterOpen =
                        [this] {
                            lit->visible = true;
                            if (fireAnimation) fireAnimation();
                        }});
            break;
        case Fire::NeedSomething: say({"You need to find something to start the fire.", 2}); break;
        case Fire::NotInFire: say({"You probably don't want to put that in the fire.", 1}); break;
        case Fire::Hot: say({"The fire is hot, don't burn yourself.", 1}); break;
        }
    }

    void tapBarrel() {
        switch (still::barrelTap(yard(), hand())) {
        case Barrel::PlaceJug:
            unlock({.key = &bottleOnGround, .item = item::moonshineJug, .showOpen = [this] { jug->visible = true; }});
            break;
        case Barrel::PlaceAndFill: fill(true); break;
        case Barrel::Fill: fill(false); break;
        case Barrel::Refuse: setInfoText("wrong"); break;
        case Barrel::NeedJug: say({"You need a jug to put the moonshine in.", 1}); break;
        case Barrel::NoMoonshine: say({"There's no moonshine in the barrel.", 1}); break;
        case Barrel::AlreadyFilled: say({"You've already filled up your jug with moonshine.", 1}); break;
        case Barrel::NotYet: say({"There's no moonshine in the barrel yet.", 1}); break;
        }
    }

    // The jug (placed by this very tap, or waiting) fills: the jug's removal, the moonshine and
    // the keys are one action, so a crash leaves either the jug or the moonshine, never both
    // or neither.
    void fill(bool placing) {
        const bool done = commitAction([&] {
            if (placing && !removeItem(item::moonshineJug)) return false;
            if (!storeItem(item::moonshine)) return false;
            bottleFull = 1;
            bottleOnGround = 0;
            return true;
        });
        if (!done) {
            console("still: the jug was not filled, the database refused it");
            return;
        }
        if (placing) {
            showDrop();  // closes the open backpack: the pickup below finds it sliding
            jug->visible = true;
        }
        play({&whiskeyPour});
        showPickup();
        if (fillJugAnimation) fillJugAnimation();
        say({"You fill up the moonshine jug.", 2});
    }

    void fireTick() {
        const still::FireStep s = still::fireStep(fireFrame);
        if (s.crackle) play({&fire});
        fireShown.removeAndForget();  // none before the first step
        fireShown = picture(*view_, "images2/extraStuff/C2R37_fire" + std::to_string(s.frame) + ".jpg", 200, 120,
                            centre(100, 260), !recipeOpen);
        after(animationTimer, still::kFireMs, [this] {
            if (fireAnimation) fireAnimation();
        });
    }

    void pourTick() {
        const still::PourStep s = still::pourStep(pourStep);
        pourShown.removeAndForget();
        if (!s.last) {
            pourShown = picture(*view_, "images2/extraStuff/C2R37_Whiskey" + std::to_string(s.frame) + ".jpg", 20, 34,
                                centre(325, 200), !recipeOpen);
            after(animationTimer2, still::kPourMs, [this] {
                if (fillJugAnimation) fillJugAnimation();
            });
            return;
        }
        jug->visible = false;
        slideOutBackpack();
    }
};

}  // namespace
QUORVANE_SCENE(scene::C3R37_behindSaloon, BehindSaloon);
}  // namespace qv
