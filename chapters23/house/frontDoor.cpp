// The front door close-up, in chapters two and three: the door into the living room, locked
// in chapter two until the long silver key, opened by a first tap in chapter three; the steps
// up to the side door on the left; the porch below. Left like a room, by its arrows.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class FrontDoor final : public Room {
public:
    explicit FrontDoor(Twin t)
        : Room({.visited = t.visited("R1_frontPorch"), .fog = t.pick(9, 8), .ghosts = 0}), twin(t) {}

private:
    Twin twin;
    Sound openSound = sound("audio/sounds/OPENDOOR.WAV");
    Sound lockedSound = sound("audio/sounds/lockedDoor.wav");
    SavedKey doorOpen{twin.key("R1b_frontDoorOpen"), 0};
    Ref<Picture> openDoor;

    void build(Group& view) override {
        background(view,
                   twin.pick<std::string>("images2/closeUps/C2R1b_frontDoor.jpg", "images3/closeUps/C3R1b_frontDoor.jpg"));
        openDoor = picture(
            view, twin.pick<std::string>("images2/closeUps/C2R1b_frontDoorb.jpg", "images3/closeUps/C3R1b_frontDoorb.jpg"),
            110, 256, centre(240, 138), doorOpen.is(1));

        touchExit(view, "bottom edge", {120, 266, 240, 54}, arrow::down,
                  {twin.pick(scene::C2R1_frontPorch, scene::C3R1_frontPorch), Outdoors});
        tapExit(view, "left part", {0, 0, 170, 266}, {twin.pick(scene::C2R1c_sideDoor, scene::C3R1c_sideDoor), UpStairs});
        // Chapter two's door takes the key; chapter three's opens at the first tap, whatever the
        // hand holds.
        if (twin.three()) opener(view, "door", kDoor, door());
        else itemLock(view, "door", kDoor, door());
    }

    static constexpr Area kDoor{185, 10, 110, 256};

    Lock door() {
        return {.key = &doorOpen,
                .item = item::longSilverKey,
                .sounds = {&openSound},
                .showOpen = [this] { openDoor->visible = true; },
                .emptyHand = {"The door is locked.", 1},
                .refusal = &lockedSound,
                .walkWhenOpen = {twin.pick(scene::C2R7_livingRoom, scene::C3R7_livingRoom), Indoors}};
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R1b_frontDoor, scene::C3R1b_frontDoor, FrontDoor);
}  // namespace qv
