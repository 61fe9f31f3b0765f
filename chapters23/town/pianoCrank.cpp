// The player piano's crank, close (chapter two): the crank handle fits here once, and from then on
// a tap winds the piano: three turns of the crank, and back to the piano.
#include "chapters23/town/rules/piano.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/textWindow.h"
#include "shell/timers.h"

namespace qv {
namespace {

constexpr Area kBack{0, 210, 110, 110};
constexpr Area kCrank{230, 70, 190, 160};

class PianoCrank final : public Room {
public:
    PianoCrank()
        : Room({.visited = "mapC2R36_saloon", .resume = Resume::Room, .resumeRoom = scene::C2R36b_piano, .fog = 0,
                .ghosts = 0}) {}

private:
    Sound cranking = sound("audio/sounds/pianoCrank.wav");
    SavedKey scrollOn{key::C2R36b_scrollOn, 0};
    SavedKey crankOn{key::C2R36b_crankOn, 0};
    SavedKey woundUp{key::C2R36b_woundUp, 0};

    Ref<Picture> fitted, turning;
    Ref<Rect> crank;

    // A key holding a value the game never writes reads as not fitted while the handle is still in
    // the backpack, so that it can always be fitted.
    bool isFitted() const { return opened(crankOn, item::crankHandle); }

    void build(Group& view) override {
        background(view, "images2/closeUps/pianoCrank/C2R36d_pianoNoCrank.jpg");
        fitted = picture(view, "images2/closeUps/pianoCrank/C2R36d_pianoWithCrank.jpg", 190, 150, centre(329, 150),
                         isFitted());
        turning = picture(view, "images2/closeUps/pianoCrank/C2R36d_pianoWithCrank1.jpg", 190, 150, centre(329, 150),
                          false);

        backSpot(view, scene::C2R36b_piano, kBack);
        crank = onTap(view, "crank spot", kCrank, [this] { tapCrank(); });
    }

    void tapCrank() {
        const piano::Hand hand = emptyHand() ? piano::Hand::Empty
                                 : holding(item::crankHandle) ? piano::Hand::Expected
                                                              : piano::Hand::Other;
        switch (piano::crankTap(isFitted(), hand)) {
        case piano::CrankTap::Fit:
            unlock({.key = &crankOn,
                    .item = item::crankHandle,
                    .showOpen = [this] { fitted->visible = true; },
                    .opened = {"The crank handle seems to fit in the hole just right.", 0}});
            break;
        case piano::CrankTap::Refuse: setInfoText("wrong"); break;
        case piano::CrankTap::Missing:
            say({"You think this is where you wind up the piano, but it looks like the handle is missing.", 2});
            break;
        case piano::CrankTap::Wind:
            say({"You turn the crank.", 0});
            play({&cranking});
            woundUp = 1;
            crank->hitTestable = false;  // until the scene changes
            turnStep(0);
            break;
        }
    }

    // One frame of the turn, over the fitted crank; the next waits in animationTimer, and after
    // the last the return to the piano.
    void turnStep(int i) {
        const piano::TurnStep s = piano::turnStep(i);
        turning->setPath("images2/closeUps/pianoCrank/C2R36d_pianoWithCrank" + std::to_string(s.show) + ".jpg");
        turning->visible = true;
        if (i + 1 < piano::kTurnSteps) {
            after(animationTimer, piano::turnStep(i + 1).at - s.at, [this, i] { turnStep(i + 1); });
        } else {
            after(animationTimer, piano::kTurnBackAtMs - s.at, [this] { leaveTo(scene::C2R36b_piano); });
        }
    }
};

}  // namespace
QUORVANE_SCENE(scene::C2R36d_pianoCrank, PianoCrank);
}  // namespace qv
