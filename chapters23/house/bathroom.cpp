// The bathroom upstairs, behind the hallway's middle door. Chapter two: the sink, whose drain
// holds the long skeleton key, and the pipes beneath it, each seen close while the key is still
// down there; the water closet along the right edge, and a hidden achievement in its corner.
// Chapter three: the way back and the water closet only, with ghosts.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBottom{0, 261, 480, 59};
constexpr Area kSink{110, 105, 120, 65};        // the basin, left of the middle
constexpr Area kPipes{125, 170, 90, 90};        // under the basin
constexpr Area kWaterCloset{400, 0, 80, 260};   // a strip along the right edge
constexpr Area kCorner{430, 0, 50, 50};         // over the water closet: taps only

constexpr Message kRetrieved{"You already retrieved the key from there.", 1};
constexpr Message kWaterClosetLine{"Indoor plumbing. Looks like one of those new Water Closets that are all the rave.", 0};

class Bathroom final : public Room {
public:
    explicit Bathroom(Twin t)
        : Room({.visited = t.visited("R9_bathroom"), .fog = 0, .ghosts = t.pick(0, 1)}), twin(t) {}

private:
    Twin twin;
    // 1 while the key lies in the drain (chapter two; chapter three writes no default).
    SavedKey keyInSink = twin.three() ? SavedKey(key::C2R9_keyInSink) : SavedKey(key::C2R9_keyInSink, 1);

    void build(Group& view) override {
        background(view, twin.pick<std::string>("images2/rooms/C2R9_bathroom.jpg", "images3/rooms/C3R9_bathroom.jpg"));

        touchExit(view, "bottom edge", kBottom, arrow::down, {twin.scene("R6_hallway"), Indoors});
        if (!twin.three()) {
            onTapOrPass(view, "sink basin", kSink, [this](const Tap& t) { return closeUp(scene::C2R9b_bathroomSink, t); });
            onTapOrPass(view, "pipes", kPipes, [this](const Tap& t) { return closeUp(scene::C2R9c_bathroomPipes, t); });
        }
        // The line comes at touch-down and afresh while the finger moves and lifts.
        onTouch(view, "water closet", kWaterCloset, [](const Touch&) { say(kWaterClosetLine); });
        // Taps only: the touch of a tap in the corner still reaches the water closet.
        if (!twin.three()) achievementSpot("top-right corner", kCorner, "zorvek_waterCloset");
    }

    // Both close-ups while the key is down the drain (a value the game never writes counts as
    // there unless the backpack holds the key, so it is never lost); afterwards the line.
    bool closeUp(const char* to, const Tap& t) {
        if (lies(keyInSink, item::longSkeletonKey)) walk({to, Silent}, t.x, t.y);
        else say(kRetrieved);
        return true;
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R9_bathroom, scene::C3R9_bathroom, Bathroom);
}  // namespace qv
