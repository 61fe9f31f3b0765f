// The town's saloon in chapters two and three. Chapter two: the back door stays locked, the
// player piano is the way to its close-up, and two small insets on the piano show how far the
// player has got with it (the music scroll in place; the drawer open, with the red tube or
// empty). Chapter three: the moonshine jug on the counter, the back door that opens onto the
// yard with the still, a piano there is no time for, and a second hidden achievement.
#include <optional>

#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBackStrip{100, 280, 320, 70};
constexpr Area kBackDoor{200, 60, 95, 220};
constexpr Area kPiano{295, 100, 185, 150};
constexpr Area kJug{125, 110, 52, 70};
constexpr Area kStar{316, 60, 32, 40};
constexpr Area kChalkBoard{348, 40, 50, 55};

class Saloon final : public Room {
public:
    explicit Saloon(Twin t)
        : Room({.visited = t.visited("R36_saloon"), .fog = 0, .ghosts = t.pick(0, 1)}), twin(t) {}

private:
    Twin twin;
    // Chapter two reads the piano's keys for its insets (and writes their defaults); chapter
    // three keeps the jug and its own back door. Each loads only its own sounds.
    Sound locked = twin.three() ? Sound() : sound("audio/sounds/lockedDoor.wav");
    Sound creak = twin.three() ? sound("audio/sounds/CREAKY_1.wav") : Sound();
    Sound door = twin.three() ? sound("audio/sounds/DOOR_2.WAV") : Sound();
    std::optional<SavedKey> scrollOn = chapterTwo(key::C2R36b_scrollOn, 0);
    std::optional<SavedKey> drawerOpen = chapterTwo(key::C2R36d_DrawerOpen, 0);
    std::optional<SavedKey> tubeInDrawer = chapterTwo(key::C2R36d_TubeInDrawer, 1);
    std::optional<SavedKey> jugOnCounter = chapterThree("C3R36_jugOnCounter", 1);
    std::optional<SavedKey> backDoorOpen = chapterThree("C3R36_backDoorOpen", 0);

    std::optional<SavedKey> chapterTwo(const char* name, int fallback) const {
        if (twin.three()) return std::nullopt;
        return std::optional<SavedKey>(std::in_place, name, fallback);
    }
    std::optional<SavedKey> chapterThree(const char* name, int fallback) const {
        if (!twin.three()) return std::nullopt;
        return std::optional<SavedKey>(std::in_place, name, fallback);
    }

    void build(Group& view) override {
        if (twin.three()) buildThree(view);
        else buildTwo(view);
        achievementSpot("star", kStar, "zorvek_star");
        if (twin.three()) achievementSpot("little chalk board", kChalkBoard, "zorvek_littleChalkBoard");
    }

    void buildTwo(Group& view) {
        background(view, "images2/rooms/C2R36_saloon.jpg");
        // The insets follow the piano's keys as they stand now; the saloon never changes them.
        const bool drawer = drawerOpen->is(1), tube = tubeInDrawer->is(1);
        picture(view, "images2/extraStuff/C2R36_saloonScroll.jpg", 50, 30, centre(389, 131), scrollOn->is(1));
        picture(view, "images2/extraStuff/C2R36_saloonDrawer.jpg", 60, 28, centre(384, 166), drawer && !tube);
        picture(view, "images2/extraStuff/C2R36_saloonTube.jpg", 60, 28, centre(384, 166), drawer && tube);

        touchExit(view, "back strip", kBackStrip, arrow::down, {scene::C2R24_town1, Indoors});
        onTap(view, "back door", kBackDoor, [this] {
            play({&locked});
            say({"That door is locked.", 1});
        });
        tapExit(view, "piano", kPiano, {scene::C2R36b_piano, Indoors});
    }

    void buildThree(Group& view) {
        background(view, "images3/rooms/C3R36_saloon.jpg");
        const Pickup jug{.key = &*jugOnCounter, .item = item::moonshineJug, .line = {"You find an old moonshine jug.", 0}};
        Ref<Picture> jugShown = picture(view, "images3/rooms/C3R36_saloonC.jpg", 480, 320, centre(240, 160), lies(jug));
        Ref<Picture> doorShown =
            picture(view, "images3/rooms/C3R36_saloonB.jpg", 90, 220, centre(245, 171), backDoorOpen->is(1));

        touchExit(view, "back strip", kBackStrip, arrow::down, {scene::C3R24_town1, Indoors});
        // Shut (0), the first tap opens it and the player stays; after that every tap walks out
        // to the yard.
        onTapOrPass(view, "back door", kBackDoor, [this, shown = doorShown.get()](const Tap& t) {
            if (backDoorOpen->is(0)) {
                play({&creak, &door});
                *backDoorOpen = 1;
                shown->visible = true;
            } else {
                walk({scene::C3R37_behindSaloon, Indoors}, t.x, t.y);
            }
            return true;
        });
        // Taken, the spot stops: later taps fall through to the saloon's picture.
        Ref<Rect> jugSpot = spot(view, "moonshine jug", kJug);
        jugSpot->hitTestable = lies(jug);
        Pickup jugTaken = jug;
        jugTaken.showTaken = [p = jugShown.get(), s = jugSpot.get()] {
            p->visible = false;
            s->hitTestable = false;
        };
        onTap(*jugSpot, "moonshine jug", [this, jugTaken] { take(jugTaken); });
        onTap(view, "piano", kPiano, [] { say({"There's no time to play with the piano.", 1}); });
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R36_saloon, scene::C3R36_saloon, Saloon);
}  // namespace qv
