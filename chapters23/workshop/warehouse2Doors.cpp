// The workshop's two-door hall: the left door to room 1, the right door to room 2, each shut
// behind a lock close-up until that lock opens it (the lock writes the door's key). Chapter
// three's left door stands open from the start and has no lock.
#include <string>

#include "chapters23/workshop/rules/workshopDoors.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

using hall_door::Answer;

constexpr Area kBottom{185, 262, 150, 58};
constexpr Area kLeftDoor{40, 50, 130, 210};
constexpr Area kRightDoor{310, 50, 130, 210};

class Warehouse2Doors final : public Room {
public:
    explicit Warehouse2Doors(Twin t)
        : Room({.visited = t.visited("R16_warehouse2Doors"), .fog = 0, .ghosts = t.pick(0, 1)}), twin(t) {}

private:
    Twin twin;
    SavedKey leftOpen{twin.key("R16_doorLeftOpen"), twin.pick(0, 1)};
    SavedKey rightOpen{twin.key("R16_doorRightOpen"), 0};
    Sound lockedDoor = sound("audio/sounds/lockedDoor.wav");

    struct Door {
        SavedKey* key;
        const char* lock;  // its lock close-up; none for chapter three's left door
        const char* room;
        Ref<Picture> shownOpen;
    };
    Door left{&leftOpen, twin.pick<const char*>(scene::C2R16b_transistor, nullptr), twin.scene("R17_warehouseRm1"), {}};
    Door right{&rightOpen, twin.pick(scene::C2R16c_orbDoor, scene::C3R16c_orbDoor), twin.scene("R18_warehouseRm2"), {}};

    void build(Group& view) override {
        background(view, twin.roomPicture("R16_warehouse2Doors"));
        const std::string stem = twin.pick<std::string>("images2/rooms/C2R16_warehouse2Doors", "images3/rooms/C3R16_warehouse2Doors");
        // The open doors, from the keys as they stand now: a door its lock opened shows open.
        left.shownOpen = picture(view, stem + "B.jpg", kLeftDoor.width, kLeftDoor.height,
                                 centre(kLeftDoor.centreX(), kLeftDoor.centreY()), left.key->is(1));
        right.shownOpen = picture(view, stem + "C.jpg", kRightDoor.width, kRightDoor.height,
                                  centre(kRightDoor.centreX(), kRightDoor.centreY()), right.key->is(1));
        doorSpot(view, "left door", kLeftDoor, left);
        doorSpot(view, "right door", kRightDoor, right);
        touchExit(view, "bottom edge", kBottom, arrow::down, {twin.scene("R15_warehouseJustIn"), Indoors});
    }

    void doorSpot(Group& view, const char* name, Area a, Door& door) {
        onTapOrPass(view, name, a, [this, &door](const Tap& t) {
            tapDoor(door, t);
            return true;
        });
    }

    // The key as it reads at the tap decides: only a 1 walks through.
    void tapDoor(Door& door, const Tap& t) {
        switch (hall_door::answer(door.key->is(1), door.lock != nullptr)) {
        case Answer::WalkThrough: walk({door.room, Indoors}, t.x, t.y); break;
        case Answer::ToLock:
            play({&lockedDoor});
            leaveTo(door.lock);
            break;
        case Answer::Open:
            // No lock to send the player to: the door the game keeps open swings open again.
            *door.key = 1;
            door.shownOpen->visible = true;
            break;
        }
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R16_warehouse2Doors, scene::C3R16_warehouse2Doors, Warehouse2Doors);
}  // namespace qv
