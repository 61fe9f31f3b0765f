// The player piano's scroll, close (chapter two): the music scroll goes on here, and the button
// under it plays the piano once the scroll is on and the piano wound. The play rolls the scroll
// through its frames, shows the piano playing and goes on to the secret drawer; it saves nothing,
// so leaving during it leaves the piano to be played again.
#include "chapters23/town/rules/piano.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/textWindow.h"
#include "shell/timers.h"

namespace qv {
namespace {

constexpr Area kBack{0, 210, 110, 110};
constexpr Area kScroll{120, 0, 285, 150};
constexpr Area kButton{240, 150, 45, 40};
constexpr const char* kBlankScroll = "images2/closeUps/pianoScroll/pianoScrollBlank.jpg";

class PianoScroll final : public Room {
public:
    PianoScroll()
        : Room({.visited = "mapC2R36_saloon", .resume = Resume::Room, .resumeRoom = scene::C2R36b_piano, .fog = 0,
                .ghosts = 0}) {}

private:
    Sound playing = sound("audio/sounds/playerPiano.wav");
    SavedKey scrollOn{key::C2R36b_scrollOn, 0};
    SavedKey crankOn{key::C2R36b_crankOn, 0};
    SavedKey woundUp{key::C2R36b_woundUp, 0};

    Ref<Picture> scroll, pushed, playFrames;
    Ref<Rect> button;

    // A key holding a value the game never writes reads as not placed while the scroll is still
    // in the backpack, so that it can always be put on.
    bool placed() const { return opened(scrollOn, item::musicScroll); }

    void build(Group& view) override {
        background(view, "images2/closeUps/pianoScroll/pianoNoScroll.jpg");
        scroll = picture(view, kBlankScroll, 204, 130, centre(263, 88), placed());
        pushed = picture(view, "images2/closeUps/pianoScroll/pianoButtonPushed.jpg", 40, 28, centre(265, 168), false);
        playFrames =
            picture(view, "images2/closeUps/pianoScroll/pianoAnimation1.jpg", 480, 320, centre(240, 160), false);

        backSpot(view, scene::C2R36b_piano, kBack, arrow::back, Indoors);
        onTap(view, "scroll spot", kScroll, [this] { tapScroll(); });
        // No touch focus: a touch that begins here and ends elsewhere leaves the button pushed
        // until a later touch ends on it.
        button = onTouch(view, "piano button", kButton, [this](const Touch& t) {
            if (t.phase == TouchPhase::Began) pushButton();
            else if (t.ending()) pushed->visible = false;
        });
    }

    void tapScroll() {
        const piano::Hand hand = emptyHand() ? piano::Hand::Empty
                                 : holding(item::musicScroll) ? piano::Hand::Expected
                                                              : piano::Hand::Other;
        switch (piano::scrollTap(placed(), hand)) {
        case piano::ScrollTap::Place:
            unlock({.key = &scrollOn,
                    .item = item::musicScroll,
                    .showOpen = [this] { scroll->visible = true; },
                    .opened = {"You manage to put the music scroll in place.", 1}});
            break;
        case piano::ScrollTap::Refuse: setInfoText("wrong"); break;
        case piano::ScrollTap::Missing:
            say({"This looks like a player piano, but the music scroll is missing.", 2});
            break;
        case piano::ScrollTap::Nothing: break;
        }
    }

    void pushButton() {
        pushed->visible = true;
        switch (piano::button(placed(), woundUp.is(1))) {
        case piano::Button::Play:
            say({"The piano starts to play.", 2});
            play({&playing});
            // The button takes nothing more this visit; the pushed picture stays under the play.
            button->hitTestable = false;
            playStep(0);
            break;
        case piano::Button::NeedsWinding:
            say({"You push the button, but nothing happens. You need to wind it up.", 1});
            break;
        case piano::Button::NeedsScroll: say({"Nothing happens.  You need to put a music scroll on first.", 1}); break;
        case piano::Button::Nothing: say({"Nothing happens when you push the button.", 1}); break;
        }
    }

    // One step of the play; the next waits in animationTimer, which leaving cancels.
    void playStep(int i) {
        const piano::PlayStep s = piano::playStep(i);
        switch (s.show) {
        case piano::Show::ScrollFrame:
            scroll->setPath("images2/closeUps/pianoScroll/pianoScroll" + std::to_string(s.frame) + ".jpg");
            scroll->visible = true;
            break;
        case piano::Show::BlankScroll: scroll->setPath(kBlankScroll); break;
        case piano::Show::PianoFrame:
            playFrames->setPath("images2/closeUps/pianoScroll/pianoAnimation" + std::to_string(s.frame) + ".jpg");
            playFrames->visible = true;
            break;
        }
        if (s.toDrawer) {
            leaveTo(scene::C2R36e_pianoDrawer);
            return;
        }
        const double wait = piano::playStep(i + 1).at - s.at;
        after(animationTimer, wait, [this, i] { playStep(i + 1); });
    }
};

}  // namespace
QUORVANE_SCENE(scene::C2R36c_pianoScroll, PianoScroll);
}  // namespace qv
