// The dining room of chapters two and three, off the living room. Chapter two: the candle
// projector, seen close; once its candle burns the room shows the projected picture, and the
// first entry after that gives its notepad page. Chapter three: only the way back, with ghosts.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBottom{0, 261, 480, 59};
constexpr Area kProjector{130, 120, 80, 90};  // left of the middle

class DiningRoom final : public Room {
public:
    explicit DiningRoom(Twin t)
        : Room({.visited = t.visited("R2_diningRoom"), .fog = 0, .ghosts = t.pick(0, 1)}), twin(t) {}

private:
    Twin twin;
    // Chapter two only; chapter three writes no defaults.
    SavedKey candleLit = twin.three() ? SavedKey(key::C2R2_candleLit) : SavedKey(key::C2R2_candleLit, 0);
    SavedKey gotClue = twin.three() ? SavedKey(key::C2R2_gotClue) : SavedKey(key::C2R2_gotClue, 0);

    void build(Group& view) override {
        if (twin.three()) {
            background(view, "images3/rooms/C3R2_diningRoom.jpg");
            touchExit(view, "bottom edge", kBottom, arrow::down, {scene::C3R7_livingRoom, Indoors});
            return;
        }
        // The candle alone decides; the projector's door plays no part.
        background(view, candleLit.is(1) ? "images2/rooms/C2R2_diningRoomClue.jpg" : "images2/rooms/C2R2_diningRoom.jpg");
        touchExit(view, "bottom edge", kBottom, arrow::down, {scene::C2R7_livingRoom, Indoors});
        tapExit(view, "candle projector", kProjector, {scene::C2R2b_candleProjector, Silent});
    }

    // The page, on the first entry after the candle was lit. A once-only key holding a value the
    // game never writes gives it unless the notepad holds it already: never lost, never two.
    void onView() override {
        if (twin.three() || !candleLit.is(1)) return;
        if (!gotClue.is(0) && !gotClue.is(1) && !inNotepad(clue::candleProjector)) gotClue = 0;
        clueOnce(gotClue, clue::candleProjector);
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R2_diningRoom, scene::C3R2_diningRoom, DiningRoom);
}  // namespace qv
