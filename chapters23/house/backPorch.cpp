// The back porch behind the kitchen. Chapter two: the storm-cellar door, seen close after a tap,
// with a pad lock that the long skeleton key opens; the door swings shut whenever the porch is
// left. Chapter three: the cellar stays locked for good, and the right edge leads to the orange
// pedestal unit. No arrows in either chapter; every spot takes taps.
#include <optional>

#include "chapters23/house/rules/cellarDoor.h"
#include "shell/bag.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/textWindow.h"

namespace qv {
namespace {

using cellar_door::Answer;
using cellar_door::Hand;

constexpr const char* kWide = "images2/rooms/C2R4_backPorch.jpg";
constexpr const char* kDoorShut = "images2/rooms/C2R4_backPorchb.jpg";
constexpr const char* kDoorOpen = "images2/rooms/C2R4_backPorchc.jpg";

constexpr Message kPadLock{"There's a pad lock on the cellar door.", 1};

class BackPorch final : public Room {
public:
    explicit BackPorch(Twin t)
        : Room({.visited = t.visited("R4_backPorch"), .fog = t.pick(9, 8), .ghosts = 0}), twin(t) {
        if (twin.three()) {
            orangeOn.emplace(key::Orange_turnedOn, 0);
        } else {
            doorOpen.emplace(twin.key("R4_doorOpen"), 0);
            doorUnlocked.emplace(twin.key("R4_doorUnlocked"), 0);
        }
    }

private:
    Twin twin;
    Sound creak = sound("audio/sounds/CREAKY_1.wav");
    Sound doorSwings = sound("audio/sounds/DOOR_2.WAV");
    Sound locked = sound("audio/sounds/trunkClose.wav");
    // Chapter two: the cellar door ("C2R4_doorOpen" holds for one visit only).
    std::optional<SavedKey> doorOpen, doorUnlocked;
    // Chapter three: the orange unit, which lights the porch once it is on.
    std::optional<SavedKey> orangeOn;

    Ref<Picture> porch;
    Ref<Rect> wideDoor, zoomDoor;

    void build(Group& view) override {
        if (twin.three()) buildChapterThree(view);
        else buildChapterTwo(view);
    }

    void buildChapterTwo(Group& view) {
        // One picture: the wide view, or the close view of the door once it is tapped.
        porch = background(view, kWide);
        tapExit(view, "kitchen", {360, 0, 120, 110}, {twin.scene("R3_kitchen"), Outdoors});
        wideDoor = onTap(view, "cellar door", {0, 180, 200, 140}, [this] { zoomIn(); });
        zoomDoor = onTapOrPass(view, "cellar door", {0, 40, 330, 280}, [this](const Tap& t) {
            tapDoor(t);
            return true;
        });
        zoomDoor->hitTestable = false;
    }

    void buildChapterThree(Group& view) {
        litBackground(view, "images3/rooms/C3R4_backPorch.jpg", "images3/rooms/C3R4_backPorchOrange.jpg", "Orange");
        tapExit(view, "kitchen", {250, 0, 150, 130}, {twin.scene("R3_kitchen"), Outdoors});
        // Locked for good: the line whatever the hand holds, and the hand keeps it.
        onTap(view, "cellar door", {0, 180, 200, 140}, [this] {
            play({&locked});
            say(kPadLock);
        });
        pedestalLink(view, "pedestal link", {390, 110, 90, 180}, "Orange", Outdoors);
    }

    // The close view of the door: there is no way back to the wide view but the kitchen corner.
    void zoomIn() {
        porch->setPath(opened() ? kDoorOpen : kDoorShut);
        wideDoor->hitTestable = false;
        zoomDoor->hitTestable = true;
    }

    // As the door's steps test them: only a 1 stands open, only a 0 keeps the pad lock on.
    bool opened() const { return doorOpen->flag(false); }
    bool unlocked() const { return doorUnlocked->flag(true); }

    static Hand hand() {
        if (emptyHand()) return Hand::Empty;
        if (holding(item::longSkeletonKey)) return Hand::SkeletonKey;
        if (holding(item::pryBar)) return Hand::PryBar;
        return Hand::Other;
    }

    void tapDoor(const Tap& t) {
        switch (cellar_door::answer({opened(), unlocked()}, hand())) {
        case Answer::GoDown: walk({scene::C2R5_cellar, Outdoors}, t.x, t.y); break;
        case Answer::Unlock:
            unlock({.key = &*doorUnlocked,
                    .item = item::longSkeletonKey,
                    .sounds = {&doorSwings, &creak},
                    .showOpen = [this] { swingOpen(); }});
            break;
        case Answer::PryBar:
            say({"The cellar door looks too fragile, the pry bar might break it. Find another way to open it.", 0});
            break;
        case Answer::Refuse: setInfoText("wrong"); break;
        case Answer::PadLocked:
            play({&locked});
            say(kPadLock);
            break;
        case Answer::Open:
            play({&creak});
            swingOpen();
            break;
        }
    }

    void swingOpen() {
        porch->setPath(kDoorOpen);
        *doorOpen = 1;
    }

    // Leaving the porch shuts the cellar door again.
    void onExit() override {
        if (doorOpen) *doorOpen = 0;
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R4_backPorch, scene::C3R4_backPorch, BackPorch);
}  // namespace qv
