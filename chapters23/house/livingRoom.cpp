// The living room of chapters two and three, the hub behind the front door: doorways to the
// kitchen, the dining room and the hallway, and in chapter two the coat of arms, whose sketch is
// the first half of a clue. In chapter three it is a plain passage, with ghosts.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

// Doorways answer the end of a touch and show no arrow; the way back shows the usual one.
constexpr Area kBottom{0, 261, 480, 59};
constexpr Area kToKitchen{0, 30, 90, 230};
constexpr Area kToDiningRoom{270, 50, 80, 200};
constexpr Area kToHallway{400, 0, 80, 255};
constexpr Area kCoatOfArms{125, 36, 115, 86};  // high up, left of the middle

class LivingRoom final : public Room {
public:
    explicit LivingRoom(Twin t)
        : Room({.visited = t.visited("R7_livingRoom"), .fog = 0, .ghosts = t.pick(0, 1)}), twin(t) {}

private:
    Twin twin;
    // The first coat-of-arms page taken (chapter two; the undertaker's book in town reads it too).
    SavedKey gotClue = twin.three() ? SavedKey(key::C2R7_gotClue) : SavedKey(key::C2R7_gotClue, 0);
    Ref<Rect> arms;

    void build(Group& view) override {
        background(view, twin.pick<std::string>("images2/rooms/C2R7_livingRoom.jpg", "images3/rooms/C3R7_livingRoom.jpg"));

        touchExit(view, "bottom edge", kBottom, arrow::down, {twin.scene("R1b_frontDoor"), Indoors});
        touchExit(view, "way to the kitchen", kToKitchen, {twin.scene("R3_kitchen"), Indoors});
        touchExit(view, "way to the dining room", kToDiningRoom, {twin.scene("R2_diningRoom"), Indoors});
        touchExit(view, "way to the hallway", kToHallway, {twin.scene("R6_hallway"), Indoors});
        if (twin.three()) return;

        // Taken on the touch's first contact, without a line (the notepad's pencil follows), and
        // only while the key is 0; once given, the spot takes nothing more this visit, and with
        // the key at anything else it takes the touch and does nothing.
        arms = onTouch(view, "coat of arms", kCoatOfArms, [this](const Touch& t) {
            if (t.phase != TouchPhase::Began) return;
            clueOnce(gotClue, clue::coatOfArms);
            if (gotClue.is(1)) arms->hitTestable = false;
        });
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R7_livingRoom, scene::C3R7_livingRoom, LivingRoom);
}  // namespace qv
