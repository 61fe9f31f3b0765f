// The upstairs hallway: two bedroom doors that open at a tap, the locked library door, the stairs.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

// Makes all three doors from one recipe: door() fills a Lock with the key, sounds, picture and
// destination. The bedroom locks go straight to opener, while the library's gains an item, a line
// and a refusal sound before itemLock gets it. The same saved keys decide in build which open-door
// pictures start visible.
class Hallway final : public Room {
public:
    Hallway() : Room({.visited = "mapC1R8_hallway"}) {}

private:
    Sound creakySound = sound("audio/sounds/CREAKY_1.wav");
    Sound doorSound = sound("audio/sounds/DOOR_2.WAV");
    Sound lockedSound = sound("audio/sounds/lockedDoor.wav");
    SavedKey bedroom1Door{"C1R8_bedroom1Door", 0};
    SavedKey bedroom2Door{"C1R8_bedroom2Door", 0};
    SavedKey libraryDoor{"C1R8_libraryDoor", 0};

    void build(Group& view) override {
        background(view, "images/rooms/C1R8.jpg");
        Ref<Picture> door1 = picture(view, "images/rooms/C1R8d1.jpg", 80, 150, topLeft(104, 84), bedroom1Door.is(1));
        Ref<Picture> library = picture(view, "images/rooms/C1R8d2.jpg", 80, 160, topLeft(214, 69), opened(libraryDoor, item::brassKey));
        Ref<Picture> door2 = picture(view, "images/rooms/C1R8d3.jpg", 134, 280, bottomRight(480, 320), bedroom2Door.is(1));

        opener(view, "bedroom-1 door", {110, 80, 70, 125}, door(bedroom1Door, door1, scene::C1R12_bedroom1));
        Lock libraryLock = door(libraryDoor, library, scene::C1R13_library);
        // These three fields must be set before the std::move below hands the lock over.
        libraryLock.item = item::brassKey;
        libraryLock.emptyHand = {"The door is locked.", 1};
        libraryLock.refusal = &lockedSound;
        itemLock(view, "library door", {230, 80, 70, 145}, std::move(libraryLock));
        // Three adjoining strips follow the slope: x runs 0 to 110, 110 to 230 and 230 to 330, and
        // each ends at y 320.
        tapExit(view, "stairs 1", {0, 160, 110, 160}, {scene::C1R6_foyer, DownStairs});
        tapExit(view, "stairs 2", {110, 205, 120, 115}, {scene::C1R6_foyer, DownStairs});
        tapExit(view, "stairs 3", {230, 225, 100, 95}, {scene::C1R6_foyer, DownStairs});
        opener(view, "bedroom-2 door", {345, 50, 110, 250}, door(bedroom2Door, door2, scene::C1R14_bedroom2));
    }

    // A door of the hallway: both door sounds as it opens, then the way through.
    Lock door(SavedKey& open, Ref<Picture> shown, const char* to) {
        // The lock keeps this address after door() returns, so pass a member, not a local
        // SavedKey.
        return {.key = &open,
                .sounds = {&doorSound, &creakySound},
                .showOpen = [shown] { shown->visible = true; },
                .walkWhenOpen = {to, Indoors}};
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R8_hallway, Hallway);
}  // namespace qv
