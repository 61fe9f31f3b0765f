// The chicken coop's door, padlocked until the old brass key opens it; a chicken on the roof.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

// The coop door's way back stands right of the usual place.
constexpr Arrow kWayBack{"smooth", "down", 340, 300, 75};

class CoopDoor final : public Room {
public:
    CoopDoor() : Room({.visited = "mapC1R4_coopDoor", .fog = 1}) {}

private:
    Sound lockedSound = sound("audio/sounds/lockedDoor.wav");
    Sound creakSound = sound("audio/sounds/CREAKY_1.wav");
    Sound doorSound = sound("audio/sounds/DOOR_2.WAV");
    SavedKey doorOpen{"C1R4_coopDoorOpen", 0};

    void build(Group& view) override {
        background(view, "images/rooms/C1R4.jpg");
        auto openDoor = picture(view, "images/rooms/C1R4b.jpg", 110, 236, bottomLeft(166, 320), opened(doorOpen, item::oldBrassKey));

        itemLock(view, "coop door", {170, 90, 115, 170},
                 {.key = &doorOpen,
                  .item = item::oldBrassKey,
                  .sounds = {&doorSound, &creakSound},
                  .showOpen = [openDoor] { openDoor->visible = true; },
                  .emptyHand = {"There is a really old looking padlock on the coop door.", 1},
                  .refusal = &lockedSound,
                  .walkWhenOpen = {scene::C1R4b_insideCoop, Outdoors}});
        touchExit(view, "bottom", {0, 261, 480, 70}, kWayBack, {scene::C1R3_sidePath, Outdoors});
        achievementSpot("chicken", {200, 50, 55, 42}, "zorvek_chicken");
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R4_coopDoor, CoopDoor);
}  // namespace qv
