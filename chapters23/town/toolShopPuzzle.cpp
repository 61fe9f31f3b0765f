// The tool-shop door's lock in chapters two and three: a xylophone of seven bars, struck with the
// wooden mallet in hand. The door opens when the latest strikes play the tune of the dining
// room's candle projector, bar by bar or counted out on bars 1 to 7; a green light shows, and a
// second later the door close-up shows the door open. The mallet is never taken: chapter three's
// lock, locked again, is played with the same one.
#include <array>

#include "chapters23/town/rules/xylophone.h"
#include "chapters23/town/shopLock.h"
#include "shell/bag.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/textWindow.h"

namespace qv {
namespace {

namespace xylo = xylophone;

// The bars, left to right and shortest to longest, edge to edge.
constexpr std::array<Area, xylo::kBars> kBar{{
    {180, 185, 33, 60},
    {213, 182, 30, 64},
    {243, 179, 31, 70},
    {274, 176, 30, 76},
    {304, 173, 31, 84},
    {335, 168, 31, 94},
    {366, 163, 34, 104},
}};
constexpr const char* kBarNames[xylo::kBars] = {"bar 1", "bar 2", "bar 3", "bar 4", "bar 5", "bar 6", "bar 7"};
// The mallet hangs 55 points right of and below the finger that strikes.
constexpr double kMalletOffset = 55;

constexpr Message kNoMallet{"Looks like you need something to play the xylophone.", 1};

// On the shop-door lock frame: the background, the back to the door (no marker), the opening
// line, no fog or ghosts, and the solve's wait and opening of the door are the frame's.
class ToolShopPuzzle final : public ShopLock {
public:
    explicit ToolShopPuzzle(Twin t) : ShopLock(t, kXylophoneLock) {}

private:
    std::array<Sound, xylo::kBars> notes{sound("audio/sounds/note1.wav"), sound("audio/sounds/note2.wav"),
                                         sound("audio/sounds/note3.wav"), sound("audio/sounds/note4.wav"),
                                         sound("audio/sounds/note5.wav"), sound("audio/sounds/note6.wav"),
                                         sound("audio/sounds/note7.wav")};
    xylo::Bars bars;  // both records, empty at every entry
    std::array<Ref<Rect>, xylo::kBars> barSpots;
    Ref<Picture> greenLight;
    Ref<Picture> mallet;

    void buildPuzzle(Group& view) override {
        greenLight = picture(view, "images2/closeUps/toolShopPuzzle/greenLight.png", 100, 100, centre(288, 127), false);
        // No bar takes touch focus: a touch ends on the bar under the finger then.
        for (int bar = 1; bar <= xylo::kBars; ++bar)
            barSpots[bar - 1] = onTouch(view, kBarNames[bar - 1], kBar[bar - 1], [this, bar](const Touch& t) {
                if (t.phase == TouchPhase::Began) strikeDown(bar, t);
                else if (t.ending()) strikeUp(bar);
            });
        mallet = picture(view, "images2/closeUps/toolShopPuzzle/mallet.png", 160, 160, centre(0, 0), false);
    }

    // A touch goes down on a bar: the hand decides.
    void strikeDown(int bar, const Touch& t) {
        switch (bars.down(xylo::hand(inHand))) {
        case xylo::Down::Strike:
            play({&notes[xylo::noteOf(bar) - 1]});
            // It stays where it struck until a release; it does not follow the finger.
            mallet->x = t.x + kMalletOffset;
            mallet->y = t.y + kMalletOffset;
            mallet->visible = true;
            break;
        case xylo::Down::Refuse: setInfoText("wrong"); break;
        case xylo::Down::NeedMallet: say(kNoMallet); break;
        }
    }

    // A touch ends on a bar: a strike is recorded, and the tune opens the door.
    void strikeUp(int bar) {
        mallet->visible = false;
        if (bars.release(bar)) solve();
    }

    void solve() {
        solveBegins();
        for (Ref<Rect>& b : barSpots) b->hitTestable = false;
        greenLight->visible = true;  // the success display
        solveWaitStarts();
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R26b_toolShopPuzzle, scene::C3R26b_toolShopPuzzle, ToolShopPuzzle);
}  // namespace qv
