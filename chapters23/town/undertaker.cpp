// The undertaker's of chapters two and three: the way back to the third street and, in chapter
// two only, the book on the counter, seen close.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBackStrip{100, 280, 320, 70};
constexpr Area kBook{140, 180, 84, 60};

class Undertaker final : public Room {
public:
    explicit Undertaker(Twin t)
        : Room({.visited = t.visited("R33_undertaker"), .fog = 0, .ghosts = t.pick(0, 1)}), twin(t) {}

private:
    Twin twin;

    void build(Group& view) override {
        background(view, twin.pick<std::string>("images2/rooms/C2R33_undertaker.jpg", "images3/rooms/C3R33_undertaker.jpg"));

        touchExit(view, "back strip", kBackStrip, arrow::down, {twin.pick(scene::C2R26_town3, scene::C3R26_town3), Indoors});
        if (twin.three()) return;
        tapExit(view, "book", kBook, {scene::C2R33b_book, Indoors});
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R33_undertaker, scene::C3R33_undertaker, Undertaker);
}  // namespace qv
