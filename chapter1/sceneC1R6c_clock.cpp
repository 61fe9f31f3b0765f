// The grandfather clock: the fancy key opens the glass, and pendulums at 2, 5 and 3 slide out
// the drawer with the book.
#include <array>
#include <string>

#include "chapter1/rules/clock.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/timers.h"

namespace qv {
namespace {

// Runs the clock puzzle from saved keys: build() restores glass, pendulums, drawer and book from
// them, and taps then change keys and pictures together. Unlocking the glass takes its hotspot out
// of the way, so that taps reach move(), which steps one pendulum, saves it and tests all three.
// When they stand right, the drawer is marked open and drawerStep() slides it out through the
// shared drawerAnimate routine and cluetimer slot. The last frame makes the book tappable;
// onExit() empties the routine.
std::string clockPicture(const std::string& file) { return "images/closeUps/clockPuzzle/" + file; }

class Clock final : public Room {
public:
    Clock() : Room({}) {}

private:
    Sound glassOpens = sound("audio/sounds/trunkClose.wav");
    Sound glassLocked = sound("audio/sounds/trunkOpen.wav");
    Sound pendulumMoves = sound("audio/sounds/putBookOnShelf.wav");
    Sound drawerSlides = sound("audio/sounds/puzzleOpen.wav");
    Sound drawerOut = sound("audio/sounds/grandClock.wav");
    SavedKey glassOpen{"C1R116c_GlassOpen", 0};
    SavedKey drawerOpen{"C1R116c_drawerOpen", 0};
    SavedKey bookInDrawer{"C1R116c_bookInDrawer", 1};
    std::array<SavedKey, 3> spots{{{"C1R116c_pendulumSpot1", 1},
                                   {"C1R116c_pendulumSpot2", 1},
                                   {"C1R116c_pendulumSpot3", 1}}};
    // Saved beside the spots because the next step is worked out from spot and direction together.
    std::array<SavedKey, 3> swings{{{"C1R116c_pendulumDir1", "up"},
                                    {"C1R116c_pendulumDir2", "up"},
                                    {"C1R116c_pendulumDir3", "up"}}};
    std::array<Ref<Picture>, 3> pendulums;
    // The third frame doubles as the standing picture of an open drawer with the book in it.
    std::array<Ref<Picture>, 3> drawerFrames;
    Ref<Picture> glassShut, glassOpened, emptyDrawer;
    Ref<Rect> bookSpot, glassSpot;
    // Needs no reset: once drawerOpen is 1, move() returns early, so the slide starts at most
    // once.
    int drawerFrame = 1;  // the drawer animation's next frame

    void build(Group& view) override {
        background(view, clockPicture("clockBackground.jpg"));
        backSpot(view, scene::C1R6_foyer);
        // The centres fall at x = 208, 238 and 268, each inside its own tap area below (180 to
        // 220, 220 to 256, 256 to 296), so picture and area have to move together.
        for (int k = 0; k < 3; ++k)
            pendulums[k] = picture(view, clockPicture("Pendulum.png"), 22, 204,
                                   centre(208 + 30 * k, clockpuzzle::centreY(pendulum(k).spot)));
        picture(view, clockPicture("clockFace.jpg"), 294, 32, topLeft(0, 0));
        glassShut = picture(view, clockPicture("clockGlassClosed.png"), 130, 250, centre(247, 145), !opened(glassOpen, item::fancyKey));
        glassOpened = picture(view, clockPicture("clockGlassOpen.png"), 130, 250, centre(247, 145), opened(glassOpen, item::fancyKey));
        // An open drawer shows the third frame while the book lies there and the empty picture
        // otherwise; a shut drawer shows neither.
        const bool bookShows = drawerOpen.is(1) && bookLies();
        emptyDrawer = picture(view, clockPicture("clockEmpty.jpg"), 306, 64, bottomRight(480, 320),
                              drawerOpen.is(1) && !bookLies());
        for (int f = 0; f < 3; ++f)
            drawerFrames[f] = picture(view, clockPicture("clockAnimate" + std::to_string(f + 1) + ".jpg"),
                                      306, 64, bottomRight(480, 320), f == 2 && bookShows);

        bookSpot = onTap(view, "book", {160, 250, 150, 80}, [this] {
            if (bookLies())
                take({.key = &bookInDrawer,
                      .item = item::book,
                      .showTaken =
                          [this] {
                              bookSpot->hitTestable = false;
                              emptyDrawer->visible = true;
                              drawerFrames[2]->visible = false;
                          },
                      .line = {"You take the book out of the drawer. It appears to be a regular old book.", 0}});
        });
        bookSpot->hitTestable = bookShows;
        onTap(view, "pendulum 1", {180, 20, 40, 224}, [this] { move(0); });
        onTap(view, "pendulum 2", {220, 20, 36, 224}, [this] { move(1); });
        onTap(view, "pendulum 3", {256, 20, 40, 224}, [this] { move(2); });
        // Added after the pendulum spots and covering all three (170 to 305 across, 0 to 245
        // down), so while shut it takes the taps meant for them.
        glassSpot = itemLock(view, "glass", {170, 0, 135, 245},
                             {.key = &glassOpen,
                              .item = item::fancyKey,
                              .sounds = {&glassOpens},
                              .showOpen =
                                  [this] {
                                      glassShut->visible = false;
                                      glassOpened->visible = true;
                                      glassSpot->hitTestable = false;
                                  },
                              .emptyHand = {"The front panel of the clock is locked.", 1},
                              .refusal = &glassLocked});
        // Open, the glass lets taps through to the pendulums.
        glassSpot->hitTestable = !opened(glassOpen, item::fancyKey);

        // Only this view's frames: the slot is emptied again when the clock is left.
        drawerAnimate = [this] { drawerStep(); };
    }

    // The kit empties `cluetimer`; the routine goes with it.
    void onExit() override { drawerAnimate = nullptr; }

    // A damaged key leaves the book to be taken unless it is held, as the bookshelf cannot be
    // opened without it.
    bool bookLies() const { return lies(bookInDrawer, item::book); }

    // A damaged spot reads as the lowest, a damaged direction as "up".
    clockpuzzle::Pendulum pendulum(int k) const {
        const Value& swing = swings[k].value();
        // A saved spot outside kLowest to kHighest is replaced by kLowest, which keeps the
        // picture's height and the next step within the puzzle's range.
        return {spots[k].state(clockpuzzle::kLowest, clockpuzzle::kHighest, clockpuzzle::kLowest),
                clockpuzzle::swingOf(swing.isText() ? swing.text() : "")};
    }

    void move(int k) {
        if (!opened(glassOpen, item::fancyKey) || drawerOpen.is(1)) return;
        play({&pendulumMoves});
        const clockpuzzle::Pendulum p = clockpuzzle::swung(pendulum(k));
        spots[k] = p.spot;
        swings[k] = clockpuzzle::word(p.swing);
        pendulums[k]->y = clockpuzzle::centreY(p.spot);
        // pendulum() reads the saved keys, so both must be written before this test, or it would
        // judge the tapped pendulum by its old place.
        if (clockpuzzle::solved({pendulum(0), pendulum(1), pendulum(2)})) {
            // Set before the slide starts: further pendulum taps are refused at once, and leaving
            // halfway still finds the drawer open at the next build.
            drawerOpen = 1;
            drawerAnimate();
        }
    }

    // One frame of the drawer's slide; each schedules the next 100 ms on.
    void drawerStep() {
        switch (drawerFrame) {
        case 1:
            play({&drawerSlides});
            drawerFrames[0]->visible = true;
            break;
        case 2:
            drawerFrames[0]->visible = false;
            drawerFrames[1]->visible = true;
            break;
        // Reached 200 ms after the first frame. The book becomes tappable only now that it shows,
        // and the return ends the chain by scheduling nothing more.
        default:
            drawerFrames[1]->visible = false;
            drawerFrames[2]->visible = true;
            drawerOpen = 1;
            bookSpot->hitTestable = true;
            play({&drawerOut});
            return;
        }
        ++drawerFrame;
        // The callback goes through the shared routine instead of holding this room, so once
        // onExit() has emptied it a late tick does nothing.
        after(cluetimer, 100, [] {
            if (drawerAnimate) drawerAnimate();
        });
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R6c_clock, Clock);
}  // namespace qv
