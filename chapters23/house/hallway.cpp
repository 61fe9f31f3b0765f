// The upstairs hallway of chapters two and three: the way down to the living room and three
// doors, bedroom one on the left, the bathroom in the middle and bedroom two on the right. In
// chapter two bedroom two's door is held by a broken electric lock, the statue gives its sketch
// and three cobwebs hide an achievement; in chapter three bedroom two stands open and the rest
// is gone.
#include <optional>
#include <string>

#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBottom{0, 261, 480, 59};
constexpr Area kLeftDoor{20, 40, 100, 220};
constexpr Area kMiddleDoor{190, 60, 80, 190};
constexpr Area kStatue{285, 110, 50, 140};
constexpr Area kRightDoor{345, 40, 100, 220};
// The cobwebs: the top-left corner, the top edge above the right door, and one near the top of
// the left door, lying over that door until it is tapped.
constexpr Area kWebCorner{0, 0, 40, 40};
constexpr Area kWebAboveRightDoor{370, 0, 50, 35};
constexpr Area kWebOnLeftDoor{45, 45, 40, 30};
constexpr const char* kCobwebs = "zorvek_cobwebs";

class Hallway final : public Room {
public:
    explicit Hallway(Twin t)
        : Room({.visited = t.visited("R6_hallway"), .fog = 0, .ghosts = t.pick(0, 1)}), twin(t) {
        if (!twin.three()) gotClue.emplace("C2R6_gotClue", 0);
    }

private:
    Twin twin;
    SavedKey bedroom1Open{twin.key("R6_doorBedroom1Open"), 0};
    SavedKey bathroomOpen{twin.key("R6_doorBathroomOpen"), 0};
    // Chapter two: the prod shorts the lock; chapter three: open from the start, for good.
    SavedKey bedroom2Open{twin.key("R6_doorBedroom2Open"), twin.pick(0, 1)};
    std::optional<SavedKey> gotClue;  // chapter two: the statue's sketch taken
    Sound creak = sound("audio/sounds/CREAKY_1.wav");
    Sound doorSwings = sound("audio/sounds/DOOR_2.WAV");
    Sound locked = sound("audio/sounds/lockedDoor.wav");

    // The hallway's picture and its open-door insets ("DoorLeft", "DoorCenter", "DoorRight").
    std::string pictures(const char* rest) const {
        return std::string(twin.pick("images2/rooms/C2", "images3/rooms/C3")) + "R6_hallway" + rest + ".jpg";
    }

    Ref<Picture> inset(Group& view, const char* rest, Area door, bool shown) {
        return picture(view, pictures(rest), door.width, door.height, topLeft(door.left, door.top), shown);
    }

    // The chapter-two right door counts as open once shorted; a value the game never writes
    // reads as shut while the prod is still in the backpack, so the lock can always be opened.
    bool bedroom2Opened() const { return twin.three() || opened(bedroom2Open, item::cattleProd); }

    void build(Group& view) override {
        background(view, pictures(""));
        Ref<Picture> left = inset(view, "DoorLeft", kLeftDoor, bedroom1Open.is(1));
        Ref<Picture> middle = inset(view, "DoorCenter", kMiddleDoor, bathroomOpen.is(1));
        inset(view, "DoorRight", kRightDoor, bedroom2Opened());

        touchExit(view, "bottom edge", kBottom, arrow::down, {twin.scene("R7_livingRoom"), Indoors});
        // The first tap only opens a door; walking through takes the next.
        opener(view, "left door", kLeftDoor,
               {.key = &bedroom1Open,
                .sounds = {&doorSwings},
                .showOpen = [left] { left->visible = true; },
                .walkWhenOpen = {twin.scene("R8_bedroom1"), Indoors}});
        opener(view, "middle door", kMiddleDoor,
               {.key = &bathroomOpen,
                .sounds = {&creak},
                .showOpen = [middle] { middle->visible = true; },
                .walkWhenOpen = {twin.scene("R9_bathroom"), Indoors}});
        onTapOrPass(view, "right door", kRightDoor, [this](const Tap& t) {
            if (bedroom2Opened()) {
                walk({twin.scene("R10_bedroom2"), Indoors}, t.x, t.y);
            } else {
                play({&locked});
                leaveTo(scene::C2R6b_brokenLock);
            }
            return true;
        });
        if (twin.three()) return;

        onTap(view, "statue", kStatue, [this] {
            if (gotClue->is(0)) {
                clueOnce(*gotClue, clue::statue);
                if (gotClue->is(1)) say({"Something seems odd and familiar about that statue.", 1});
            } else {
                say({"You already sketched that statue in your notepad.", 1});
            }
        });
        achievementSpot("cobweb in the top-left corner", kWebCorner, kCobwebs);
        achievementSpot("cobweb above the right door", kWebAboveRightDoor, kCobwebs);
        achievementSpot("cobweb near the top of the left door", kWebOnLeftDoor, kCobwebs);
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R6_hallway, scene::C3R6_hallway, Hallway);
}  // namespace qv
