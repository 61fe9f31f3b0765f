// The front porch: the locked front door with a note on it, the side path to the right.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class FrontPorch final : public Room {
public:
    FrontPorch() : Room({.visited = "mapC1R2_frontPorch", .fog = 1}) {}

private:
    Sound lockedSound = sound("audio/sounds/lockedDoor.wav");
    Sound openSound = sound("audio/sounds/OPENDOOR.WAV");
    SavedKey doorOpen{"C1R2_frontDoorOpen", 0};
    Ref<Picture> openDoor;

    const Exit intoFoyer{scene::C1R6_foyer, Indoors};

    void build(Group& view) override {
        background(view, "images/rooms/C1R2.jpg");
        openDoor = picture(view, "images/rooms/C1R2b.jpg", 130, 210, topLeft(170, 40), opened(doorOpen, item::frontDoorKey));

        itemLock(view, "front door", {170, 60, 140, 200}, door());
        // The key in hand opens the door through the note too, and walks straight in.
        tapExit(view, "note on the door", {205, 65, 60, 50}, [this] {
            if (holding(item::frontDoorKey)) unlock(door());
            return opened(doorOpen, item::frontDoorKey) ? intoFoyer : Exit{scene::C1R2b_note, Silent};
        });
        touchExit(view, "right edge", {362, 0, 120, 320}, arrow::right, {scene::C1R3_sidePath, Outdoors});
        touchExit(view, "bottom", {120, 262, 240, 70}, arrow::down, {scene::C1R1_driveway, Outdoors});
    }

    Lock door() {
        return {.key = &doorOpen,
                .item = item::frontDoorKey,
                .sounds = {&openSound},
                .showOpen = [this] { openDoor->visible = true; },
                .emptyHand = {"The door is locked.", 1},
                .refusal = &lockedSound,
                .walkWhenOpen = intoFoyer};
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R2_frontPorch, FrontPorch);
}  // namespace qv
