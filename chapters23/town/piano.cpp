// The saloon's player piano, close (chapter two): the music scroll and the crank handle show once
// they are in place, and so does the secret drawer once the piano has played, with the red tube
// in it or empty. The scroll leads to the scroll and its button, or to the drawer for good once
// the drawer has opened; the crank leads to the crank.
#include "chapters23/town/rules/piano.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBack{0, 210, 110, 110};
constexpr Area kScrollArea{160, 20, 120, 100};
constexpr Area kCrankArea{400, 140, 70, 80};

class Piano final : public Room {
public:
    Piano() : Room({.visited = "mapC2R36_saloon", .fog = 0, .ghosts = 0}) {}

private:
    SavedKey scrollOn{key::C2R36b_scrollOn, 0};
    SavedKey crankOn{key::C2R36b_crankOn, 0};
    SavedKey drawerOpen{key::C2R36d_DrawerOpen, 0};
    SavedKey tubeInDrawer{key::C2R36d_TubeInDrawer, 1};

    void build(Group& view) override {
        background(view, "images2/closeUps/C2R36b_piano.jpg");
        picture(view, "images2/closeUps/C2R36b_pianoCrank.jpg", 60, 50, centre(430, 180),
                opened(crankOn, item::crankHandle));
        picture(view, "images2/closeUps/C2R36b_pianoScroll.jpg", 100, 60, centre(220, 60),
                opened(scrollOn, item::musicScroll));
        const bool open = drawerOpen.is(1), tube = lies(tubeInDrawer, item::redTube);
        picture(view, "images2/extraStuff/C2R36_pianoTube.jpg", 110, 44, centre(207, 114), open && tube);
        picture(view, "images2/extraStuff/C2R36_pianoDrawer.jpg", 110, 44, centre(207, 114), open && !tube);

        backSpot(view, scene::C2R36_saloon, kBack, arrow::back, Indoors);
        tapExit(view, "scroll area", kScrollArea, [this]() -> Exit {
            if (piano::scrollArea(drawerOpen.is(1)) == piano::ScrollArea::ToDrawer) return {scene::C2R36e_pianoDrawer};
            return {scene::C2R36c_pianoScroll};
        });
        tapExit(view, "crank area", kCrankArea, {scene::C2R36d_pianoCrank});
    }
};

}  // namespace
QUORVANE_SCENE(scene::C2R36b_piano, Piano);
}  // namespace qv
