// The tool-shop door's lock in chapters two and three: a xylophone of seven bars, struck with the
// wooden mallet in hand. The door opens when the latest strikes play the tune of the dining
// room's candle projector, bar by bar or counted out on bars 1 to 7; a green light shows, and a
// second later the door close-up shows the door open. The mallet is never taken: chapter three's
// lock, locked again, is played with the same one.
#include <array>

#include "chapters23/town/rules/xylophone.h"
#include "shell/bag.h"
#include "shell/foreground.h"
#include "shell/textWindow.h"
#include "shell/names.h"
#include "shell/room.h"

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

constexpr Message kOpening{
    "The door is locked.  It looks like Zorvek installed some sort of locking mechanism for this store owner.", 1};
constexpr Message kNoMallet{"Looks like you need something to play the xylophone.", 1};

class ToolShopPuzzle final : public Room {
public:
    explicit ToolShopPuzzle(Twin t) : Room({.fog = 0, .ghosts = 0}), twin(t) {}

private:
    Twin twin;
    std::array<Sound, xylo::kBars> notes{sound("audio/sounds/note1.wav"), sound("audio/sounds/note2.wav"),
                                         sound("audio/sounds/note3.wav"), sound("audio/sounds/note4.wav"),
                                         sound("audio/sounds/note5.wav"), sound("audio/sounds/note6.wav"),
                                         sound("audio/sounds/note7.wav")};
    Sound doorSound = sound("audio/sounds/DOOR_2.WAV");
    // 1 locked, 0 once the tune was played.
    SavedKey doorLocked{twin.scene("R26b_doorLocked"), 1};
    SavedKey streetVisited{twin.visited("R26_town3"), 1};

    const char* door = twin.scene("R26b_toolShopDoor");
    xylo::Bars bars;  // both records, empty at every entry
    Ref<Rect> back;
    std::array<Ref<Rect>, xylo::kBars> barSpots;
    Ref<Picture> greenLight;
    Ref<Picture> mallet;

    void build(Group& view) override {
        background(view, "images2/closeUps/toolShopPuzzle/ToolShopPuzzle.jpg");
        // Back to the door, silently and with no touch marker; the door stays locked.
        back = touchExit(view, "back", kBackArea, arrow::back, {door, Silent, false, false});
        say(kOpening);

        greenLight = picture(view, "images2/closeUps/toolShopPuzzle/greenLight.png", 100, 100, centre(288, 127), false);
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
        foregroundarrow("clear");
        back->hitTestable = false;
        for (Ref<Rect>& s : barSpots) s->hitTestable = false;
        greenLight->visible = true;
        // The scene's own timer: a player who leaves during the wait (home button, cryptex, map)
        // cancels it with the scene, so nothing writes, sounds or changes scene afterwards.
        after(1000, [this] {
            doorLocked = 0;
            play({&doorSound});
            leaveTo(door);
        });
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R26b_toolShopPuzzle, scene::C3R26b_toolShopPuzzle, ToolShopPuzzle);
}  // namespace qv
