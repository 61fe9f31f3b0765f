// The player piano's secret drawer, close (chapter two): the first time in, it slides open with
// the red vacuum tube inside, which a tap takes; after that it stands open, full or empty.
#include "chapters23/town/rules/piano.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/timers.h"

namespace qv {
namespace {

constexpr Area kBack{0, 210, 110, 110};
constexpr Area kTube{160, 200, 120, 50};
constexpr const char* kFull = "images2/closeUps/pianoDrawer/PianoDrawerFull.jpg";
constexpr const char* kEmpty = "images2/closeUps/pianoDrawer/PianoDrawerEmpty.jpg";

class PianoDrawer final : public Room {
public:
    PianoDrawer() : Room({.visited = "mapC2R36_saloon", .fog = 0, .ghosts = 0}) {}

private:
    Sound opening = sound("audio/sounds/puzzleOpen.wav");
    SavedKey drawerOpen{key::C2R36d_DrawerOpen, 0};
    SavedKey tubeInDrawer{key::C2R36d_TubeInDrawer, 1};

    Ref<Picture> drawer;

    bool tubeThere() const { return lies(tubeInDrawer, item::redTube); }

    void build(Group& view) override {
        background(view, "images2/closeUps/pianoDrawer/PianoDrawerClosed.jpg");
        drawer = picture(view, tubeThere() ? kFull : kEmpty, 350, 130, centre(217, 255), drawerOpen.is(1));

        backSpot(view, scene::C2R36b_piano, kBack);
        onTap(view, "tube spot", kTube, [this] {
            if (!drawerOpen.is(1) || !tubeThere()) return;
            take({.key = &tubeInDrawer,
                  .item = item::redTube,
                  .showTaken = [this] { drawer->setPath(kEmpty); },
                  .line = {"You found the red vacuum tube.", 0}});
        });
    }

    // The opening runs while the scene fades in, every time until it has once run to its end (a
    // key holding a value the game never writes opens it too, so the tube is never shut away).
    void onView() override {
        if (drawerOpen.is(1)) return;
        play({&opening});
        openStep(1);
    }

    void openStep(int frame) {
        if (frame > piano::kDrawerFrames) {
            drawer->setPath(tubeThere() ? kFull : kEmpty);
            drawerOpen = 1;
            return;
        }
        drawer->setPath("images2/closeUps/pianoDrawer/PianoDrawer" + std::to_string(frame) + ".jpg");
        drawer->visible = true;
        after(animationTimer, piano::kDrawerFrameMs, [this, frame] { openStep(frame + 1); });
    }
};

}  // namespace
QUORVANE_SCENE(scene::C2R36e_pianoDrawer, PianoDrawer);
}  // namespace qv
