// The music box in bedroom one, close (chapter two): the odd little key winds it, the ballerina
// dances three turns and a hidden drawer slides open with the yellow vacuum tube. Nothing is
// written until the drawer stands open, so a player who walks away mid-tune keeps the key and
// plays it again from the start.
#include "chapters23/house/rules/musicBox.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/textWindow.h"
#include "shell/timers.h"

namespace qv {
namespace {

using music_box::Box;
using music_box::Hand;
using music_box::KeyHole;

constexpr Area kKeyHole{70, 110, 110, 90};
constexpr Area kDrawer{282, 159, 156, 142};

class MusicBox final : public Room {
public:
    MusicBox()
        : Room({.visited = "mapC2R8_bedroom1", .resume = Resume::Room, .resumeRoom = scene::C2R8_bedroom1, .fog = 0,
                .ghosts = 0}) {}

private:
    SavedKey keyIn{"C2R8_KeyIn", 0};
    SavedKey boxOpen{"C2R8_musicBoxOpen", 0};
    SavedKey tubeInDrawer{"C2R8_tubeInDrawer", 1};
    Sound crank = sound("audio/sounds/pianoCrank.wav");
    Sound tune = sound("audio/sounds/musicBox.wav");
    Sound opens = sound("audio/sounds/puzzleOpen.wav");

    // This visit's play: whether it runs and the ticks so far.
    bool playing = false;
    int ticks = 0;
    Ref<Picture> ballerina, key, drawer;

    // Only a 0 says the box is still shut or the key still out; a value the game never writes
    // reads as shut while the odd little key is in the backpack, so the box can always be played.
    bool played() const { return opened(boxOpen, item::oddLittleKey); }
    bool keyTurned() const { return opened(keyIn, item::oddLittleKey); }
    Box box() const { return music_box::box({played(), lies(tubeInDrawer, item::yellowTube)}); }

    void build(Group& view) override {
        background(view, music_box::closeUpPicture());
        ballerina = picture(view, music_box::ballerinaPicture(1), 170, 146, centre(240, 83));
        key = picture(view, music_box::keyPicture(1), 80, 90, centre(kKeyHole.centreX(), kKeyHole.centreY()),
                      keyTurned());
        const Box b = box();
        drawer = picture(view, b == Box::Empty ? music_box::emptyDrawerPicture() : music_box::drawerPicture(4), 156,
                         142, centre(kDrawer.centreX(), kDrawer.centreY()), b != Box::NotPlayed);

        onTap(view, "key hole", kKeyHole, [this] { tapKeyHole(); });
        onTap(view, "drawer", kDrawer, [this] { tapDrawer(); });
        backSpot(view, scene::C2R8_bedroom1);
    }

    static Hand hand() {
        if (emptyHand()) return Hand::Empty;
        return holding(item::oddLittleKey) ? Hand::OddLittleKey : Hand::Other;
    }

    void tapKeyHole() {
        switch (music_box::keyHole(keyTurned(), playing, hand())) {
        case KeyHole::Play:
            // The key stays selected in the backpack while the box plays.
            playing = true;
            musicBoxAnimation();
            break;
        case KeyHole::Refuse: setInfoText("wrong"); break;
        case KeyHole::Hint: say({"    This looks like where the wind up key goes.", 1}); break;
        case KeyHole::Nothing: break;
        }
    }

    // Silent, whatever the hand holds; once the tube is gone, nothing more.
    void tapDrawer() {
        if (playing || !music_box::takesTube(box())) return;
        take({.key = &tubeInDrawer, .item = item::yellowTube, .showTaken = [this] {
                  drawer->setPath(music_box::emptyDrawerPicture());
              }});
    }

    // Shows an overlay's new frame in front of the others.
    static void show(const Ref<Picture>& overlay, const std::string& path) {
        overlay->setPath(path);
        overlay->visible = true;
        overlay->toFront();
    }

    // One tick of the play; each but the last arms the next in `animationTimer`, which the kit
    // cancels and empties when the scene is left.
    void musicBoxAnimation() {
        const music_box::Tick t = music_box::tick(++ticks);
        switch (t.sound) {
        case music_box::Sound::Crank: play({&crank}); break;
        case music_box::Sound::Music: play({&tune}); break;
        case music_box::Sound::Open: play({&opens}); break;
        case music_box::Sound::None: break;
        }
        if (t.keyFrame) show(key, music_box::keyPicture(t.keyFrame));
        if (t.ballerinaFrame) show(ballerina, music_box::ballerinaPicture(t.ballerinaFrame));
        if (t.drawerFrame) show(drawer, music_box::drawerPicture(t.drawerFrame));
        if (t.last) {
            // The box open, the key gone from the backpack and left in the box: one action.
            unlock({.key = &boxOpen, .item = item::oddLittleKey, .showOpen = [this] { keyIn = 1; }});
            playing = false;
            return;
        }
        after(animationTimer, music_box::kTickMs, [this] { musicBoxAnimation(); });
    }
};

}  // namespace
QUORVANE_SCENE(scene::C2R8b_musicBox, MusicBox);
}  // namespace qv
