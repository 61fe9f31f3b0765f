// Bedroom two upstairs, in chapters two and three. In chapter two the dresser's top drawer holds
// the music scroll and the book on the night stand a page for the notepad; in chapter three the
// room is a plain passage with ghosts. Both hide the caged bird, and chapter three the coat rack.
#include "chapters23/house/rules/dresser.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBottom{0, 261, 480, 59};
constexpr Area kDresser{325, 95, 155, 165};    // on the right
constexpr Area kNightStand{10, 170, 110, 90};  // at the bottom left
constexpr Area kCagedBird[] = {{15, 15, 45, 45}, {65, 30, 40, 40}};  // the cage in the upper left
constexpr Area kCoatRack{210, 50, 55, 170};    // in the middle (chapter three)
constexpr const char* kDrawerOpen = "C2R10_drawerOpen";
constexpr const char* kScrollInDrawer = "C2R10_scrollInDrawer";  // the drawer close-up's too

class BedroomTwo final : public Room {
public:
    // Chapter two leaves the ghosts as the hallway set them (none in that chapter).
    explicit BedroomTwo(Twin t)
        : Room({.visited = t.visited("R10_bedroom2"), .fog = 0, .ghosts = t.pick(kGhostsUnwritten, 1)}), twin(t) {}

private:
    Twin twin;
    // Chapter two only; chapter three has no state keys.
    SavedKey drawerOpen = twin.three() ? SavedKey(kDrawerOpen) : SavedKey(kDrawerOpen, 0);
    SavedKey scrollInDrawer = twin.three() ? SavedKey(kScrollInDrawer) : SavedKey(kScrollInDrawer, 1);
    Sound drawerSound = sound("audio/sounds/puzzleOpen.wav");
    Ref<Picture> openDrawer;

    void build(Group& view) override {
        background(view, twin.pick<std::string>("images2/rooms/C2R10_bedroom2.jpg", "images3/rooms/C3R10_bedroom2.jpg"));
        if (!twin.three())
            openDrawer = picture(view, "images2/rooms/C2R10_bedroom2b.jpg", 140, 56, centre(402, 155),
                                 dresser::showsOpen(dresserState()));

        touchExit(view, "bottom edge", kBottom, arrow::down, {twin.scene("R6_hallway"), Indoors});
        if (!twin.three()) {
            onTapOrPass(view, "dresser", kDresser, [this](const Tap& t) {
                tapDresser(t);
                return true;
            });
            tapExit(view, "night stand", kNightStand, {scene::C2R10c_book, Silent});
        }
        achievementSpot("caged bird 1", kCagedBird[0], "zorvek_cagedBird");
        achievementSpot("caged bird 2", kCagedBird[1], "zorvek_cagedBird");
        if (twin.three()) achievementSpot("coat rack", kCoatRack, "zorvek_coatRack");
    }

    // Only a 1 says the drawer was opened (anything else opens it at the next tap); the scroll
    // counts as there unless its key says taken or the backpack holds it, so it is never lost.
    dresser::State dresserState() const {
        return {.drawerOpen = drawerOpen.is(1), .scrollInDrawer = lies(scrollInDrawer, item::musicScroll)};
    }

    // The hand keeps whatever it holds: nothing here takes an item.
    void tapDresser(const Tap& t) {
        switch (dresser::answer(dresserState())) {
        case dresser::Answer::OpenDrawer:
            drawerOpen = 1;
            openDrawer->visible = dresser::showsOpen(dresserState());
            play({&drawerSound});
            say({"You open the drawer, and there's something in it.", 1});
            break;
        case dresser::Answer::LookInside: walk({scene::C2R10b_scrollDrawer, Silent}, t.x, t.y); break;
        case dresser::Answer::Searched: say({"You've already searched those drawers.", 1}); break;
        }
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R10_bedroom2, scene::C3R10_bedroom2, BedroomTwo);
}  // namespace qv
