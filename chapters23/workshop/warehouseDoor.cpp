// The workshop door at the end of the path, shut with a padlock that only a pair of bolt cutters
// takes off; each chapter has its own padlock. Chapter three: the green pedestal unit stands to
// the left of the door, and once that unit is on both door pictures are the green-lit ones.
#include <optional>
#include <string>

#include "chapters23/workshop/rules/workshopDoors.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/textWindow.h"

namespace qv {
namespace {

using workshop_door::Answer;
using workshop_door::Hand;

constexpr Area kBottom{0, 261, 480, 59};
constexpr Area kDoor{180, 70, 120, 190};     // the tall door in the middle
constexpr Area kPedestal{20, 90, 120, 170};  // the green unit on the left (chapter three)

constexpr Message kPadLock{"There's a pad lock on the door.", 1};
constexpr Message kPryBar{"The pry bar might break the door. Try using something else to get the lock off.", 0};

class WarehouseDoor final : public Room {
public:
    explicit WarehouseDoor(Twin t)
        : Room({.visited = t.visited("R14_warehouseDoor"), .fog = t.pick(9, 8), .ghosts = 0}), twin(t) {
        if (twin.three()) greenOn.emplace(key::Green_turnedOn, 0);
    }

private:
    Twin twin;
    // Chapter three only: the green unit, whose light shows on the door once it is on.
    std::optional<SavedKey> greenOn;
    // 1 once the padlock is off: the door stands open and leads in.
    SavedKey doorOpen{twin.key("R14_doorOpen"), 0};
    // The padlock: no scene takes it off but the cutters; a 0 leaves the door to open freely.
    SavedKey doorLocked{twin.key("R14_doorLocked"), 1};
    Sound cutChain = sound("audio/sounds/cutChainOpenDoor.wav");
    Sound rattle = sound("audio/sounds/trunkClose.wav");

    Ref<Picture> door;

    // The pair of pictures, chosen as the view is built.
    std::string picture(bool open) const {
        const bool green = greenOn && greenOn->is(1);
        return std::string(twin.pick("images2/rooms/C2R14_warehouseDoor", "images3/rooms/C3R14_warehouseDoor")) +
               (green ? "Green" : "") + (open ? "b" : "") + ".jpg";
    }
    // Open at 1 and shut at 0; a key holding anything else reads open once the cutters are
    // gone from the backpack, so a door whose padlock they took off never locks the player out.
    bool open() const { return opened(doorOpen, item::boltCutters); }

    void build(Group& view) override {
        door = background(view, picture(open()));
        onTapOrPass(view, "the door", kDoor, [this](const Tap& t) {
            tapDoor(t);
            return true;
        });
        if (twin.three()) pedestalLink(view, "green pedestal unit", kPedestal, "Green", Outdoors);
        touchExit(view, "bottom edge", kBottom, arrow::down, {twin.scene("R12_pathToWarehouse1"), Outdoors});
    }

    static Hand hand() {
        if (emptyHand()) return Hand::Empty;
        if (holding(item::boltCutters)) return Hand::BoltCutters;
        if (holding(item::pryBar)) return Hand::PryBar;
        return Hand::Other;
    }

    void showOpen() { door->setPath(picture(true)); }

    void tapDoor(const Tap& t) {
        switch (workshop_door::answer(open(), doorLocked.is(0), hand())) {
        case Answer::WalkIn: walk({twin.scene("R15_warehouseJustIn"), Outdoors}, t.x, t.y); break;
        case Answer::OpenFree:
            doorOpen = 1;
            play({&cutChain});
            showOpen();
            break;
        case Answer::Cut:
            unlock({.key = &doorOpen, .item = item::boltCutters, .sounds = {&cutChain}, .showOpen = [this] { showOpen(); }});
            break;
        case Answer::PryBar: say(kPryBar); break;
        case Answer::Refuse: setInfoText("wrong"); break;
        case Answer::Rattle:
            play({&rattle});
            say(kPadLock);
            break;
        }
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R14_warehouseDoor, scene::C3R14_warehouseDoor, WarehouseDoor);
}  // namespace qv
