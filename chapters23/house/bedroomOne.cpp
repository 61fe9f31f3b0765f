// Bedroom one, behind the hallway's left door, in chapters two and three. Chapter two: the music
// box, seen close after a tap, shows its open drawer once it has played. Chapter three: books,
// ghosts and a hidden achievement.
#include <optional>

#include "chapters23/house/rules/musicBox.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBottom{0, 261, 480, 59};
constexpr Area kMusicBox{190, 175, 100, 70};
constexpr Area kShelf{0, 20, 130, 230};
constexpr Area kPainting{340, 150, 120, 100};
constexpr Area kLeftSide{0, 0, 160, 260};  // chapter three
constexpr Area kShip{30, 15, 45, 35};      // chapter three, over the left side until tapped

class BedroomOne final : public Room {
public:
    explicit BedroomOne(Twin t)
        : Room({.visited = t.visited("R8_bedroom1"), .fog = 0, .ghosts = t.pick(0, 1)}), twin(t) {
        if (!twin.three()) {
            boxOpen.emplace("C2R8_musicBoxOpen", 0);
            tubeInDrawer.emplace("C2R8_tubeInDrawer", 1);
        }
    }

private:
    Twin twin;
    // Chapter two: only the music box changes them; the bedroom reads them for its inset.
    std::optional<SavedKey> boxOpen, tubeInDrawer;

    void build(Group& view) override {
        background(view, twin.pick<std::string>("images2/rooms/C2R8_bedroom2.jpg", "images3/rooms/C3R8_bedroom2.jpg"));
        touchExit(view, "bottom edge", kBottom, arrow::down, {twin.scene("R6_hallway"), Indoors});
        if (twin.three()) {
            onTap(view, "left side", kLeftSide, [] { say({"Some old books. Nothing useful.", 1}); });
            achievementSpot("small spot in the upper left", kShip, "zorvek_ship");
            return;
        }

        // The same reading as the close-up's, so both show one box.
        const music_box::Box box = music_box::box({opened(*boxOpen, item::oddLittleKey), lies(*tubeInDrawer, item::yellowTube)});
        if (const char* inset = music_box::bedroomInset(box))
            picture(view, inset, 90, 50, centre(kMusicBox.centreX(), kMusicBox.centreY()));
        // In every state of the box, silently.
        tapExit(view, "music box", kMusicBox, {scene::C2R8b_musicBox});
        onTap(view, "shelf", kShelf, [] { say({"Some old books, a painting, and nick-nacks. Nothing useful.", 1}); });
        onTap(view, "painting", kPainting, [] { say({"Just a useless old painting.", 1}); });
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R8_bedroom1, scene::C3R8_bedroom1, BedroomOne);
}  // namespace qv
