// The tool-shop door's xylophone lock of chapters two and three: the rules of its two records
// and the mallet in hand, then the scene on the shop-door lock frame: its load, its bars and
// their notes, the touches with and without the mallet, the solve and its wait, and leaving.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chapters23/town/rules/xylophone.h"
#include "shell/bag.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/textWindow.h"
#include "shell/timers.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

namespace xylo = qv::xylophone;

// --- the rules ---------------------------------------------------------------------------------

TEST(XylophoneRule, OnlyTheWoodenMalletInHandStrikes) {
    const struct {
        const char* inHand;
        xylo::Hand hand;
        xylo::Down down;
    } cases[] = {
        {"wooden mallet", xylo::Hand::Mallet, xylo::Down::Strike},
        {"blank", xylo::Hand::Empty, xylo::Down::NeedMallet},
        {"matches", xylo::Hand::Other, xylo::Down::Refuse},
        {"Wooden Mallet", xylo::Hand::Other, xylo::Down::Refuse},
        {"wooden mallet ", xylo::Hand::Other, xylo::Down::Refuse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inHand);
        EXPECT_EQ(xylo::hand(c.inHand), c.hand);
        xylo::Bars bars;
        EXPECT_EQ(bars.down(c.hand), c.down);
        EXPECT_EQ(bars.mallet(), c.hand == xylo::Hand::Mallet);
    }
}

TEST(XylophoneRule, BarKPlaysTheNoteNumberedEightMinusK) {
    const int notes[] = {7, 6, 5, 4, 3, 2, 1};
    for (int bar = 1; bar <= xylo::kBars; ++bar) EXPECT_EQ(xylo::noteOf(bar), notes[bar - 1]) << bar;
}

// A play, one touch a character: a digit is a strike of that bar with the mallet in hand; 'e' a
// touch on bar 3 with an empty hand, 'o' a touch on bar 5 with another item in hand.
struct Played {
    int solvedAt = 0;  // the touch (from 1) whose release played a tune first; 0 for none
    std::string latest, counted;
};
Played play(const std::string& touches) {
    xylo::Bars bars;
    Played p;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const char c = touches[i];
        int bar = 0;
        if (c == 'e') {
            bars.down(xylo::Hand::Empty);
            bar = 3;
        } else if (c == 'o') {
            bars.down(xylo::Hand::Other);
            bar = 5;
        } else {
            bars.down(xylo::Hand::Mallet);
            bar = c - '0';
        }
        if (bars.release(bar) && p.solvedAt == 0) p.solvedAt = static_cast<int>(i + 1);
    }
    p.latest = bars.latest();
    p.counted = bars.counted();
    return p;
}

TEST(XylophoneRule, TheLatestStrikesPlayTheTune) {
    const std::string tune = "4123576";
    const std::string counted = "1111233444555556666666777777";
    const std::string spoiled = "11112334445555566656666777777";  // a 5 among the sixes
    const struct {
        const char* why;
        std::string touches;
        int solvedAt;
        std::string latest;  // the latest-seven record at the end
    } cases[] = {
        {"the tune alone", tune, 7, tune},
        {"after other strikes: only the latest seven count", "1234567123" + tune, 17, tune},
        {"bar 7 twice, then the tune", "77" + tune, 9, tune},
        {"one wrong last strike spoils it", "4123571", 0, "4123571"},
        {"after the wrong last strike only the whole tune opens", "4123571" + tune, 14, tune},
        {"a tune one strike short", "412357", 0, "412357"},
        {"the tune backwards", "6753214", 0, "6753214"},
        {"the counted tune at its 28th strike", counted, 28, "6777777"},
        {"the counted tune one strike short", counted.substr(1), 0, "6777777"},
        {"a 5 among the sixes spoils the counted tune", spoiled, 0, "6777777"},
        {"the counted tune after the spoiled one", spoiled + counted, 29 + 28, "6777777"},
        {"touches without the mallet break no tune", "41e23o5ee7o6", 12, tune},
        {"nor the counted tune", "1111e2334o44555556666666ee777777", 32, "6777777"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Played p = play(c.touches);
        EXPECT_EQ(p.solvedAt, c.solvedAt);
        EXPECT_EQ(p.latest, c.latest);
    }
}

TEST(XylophoneRule, TheRecordsKeepTheLatestSevenAndTwentyEightStrikes) {
    const struct {
        std::string touches;
        std::string latest, counted;
    } cases[] = {
        {"", "", ""},
        {"123", "123", "123"},
        {"1234567", "1234567", "1234567"},
        {"12345671", "2345671", "12345671"},
        {"eoe", "", ""},
        {"12e3o", "123", "123"},
        {std::string(28, '2'), "2222222", std::string(28, '2')},
        {std::string(28, '2') + "35", "2222235", std::string(26, '2') + "35"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.touches);
        const Played p = play(c.touches);
        EXPECT_EQ(p.latest, c.latest);
        EXPECT_EQ(p.counted, c.counted);
    }
}

// The flag is the latest touch-down's: a release records under it, whichever bar it ends on and
// however many releases follow; a touch-down without the mallet turns it off.
TEST(XylophoneRule, AReleaseRecordsUnderTheLatestTouchDown) {
    xylo::Bars bars;
    EXPECT_FALSE(bars.release(4));  // no touch-down yet
    EXPECT_EQ(bars.latest(), "");
    bars.down(xylo::Hand::Mallet);
    bars.release(3);  // went down on another bar, ended on bar 3
    bars.release(6);  // a second finger's end, under the same touch-down
    EXPECT_EQ(bars.latest(), "36");
    bars.down(xylo::Hand::Empty);
    bars.release(1);
    bars.down(xylo::Hand::Mallet);
    bars.down(xylo::Hand::Other);
    bars.release(2);
    EXPECT_EQ(bars.latest(), "36");
    EXPECT_FALSE(bars.mallet());
    bars.down(xylo::Hand::Mallet);
    EXPECT_FALSE(bars.release(0));  // not a bar
    EXPECT_FALSE(bars.release(8));
    EXPECT_EQ(bars.latest(), "36");
}

// --- the scene -----------------------------------------------------------------------------

using Json = nlohmann::json;
using Names = std::vector<std::string>;

constexpr const char* kOpening =
    "The door is locked.  It looks like Zorvek installed some sort of locking mechanism for this store owner.";
constexpr const char* kNoMallet = "Looks like you need something to play the xylophone.";
constexpr const char* kMallet = "images2/closeUps/toolShopPuzzle/mallet.png";
constexpr const char* kGreenLight = "images2/closeUps/toolShopPuzzle/greenLight.png";
constexpr const char* kDoorSound = "audio/sounds/DOOR_2.WAV";
constexpr double kBackX = 55, kBackY = 260;
// Each bar's middle, bar 1 first.
constexpr double kBarX[] = {196.5, 228, 258.5, 289, 319.5, 350.5, 383};
constexpr double kBarY[] = {215, 214, 214, 214, 215, 215, 215};

struct Chapter {
    int n;
    const char* lock;
    const char* door;
    const char* doorKey;
    const char* otherDoorKey;
    const char* visited;
    const char* openDoor;  // the door close-up's open door
};
const Chapter kChapters[] = {
    {2, qv::scene::C2R26b_toolShopPuzzle, qv::scene::C2R26b_toolShopDoor, "sceneC2R26b_doorLocked",
     "sceneC3R26b_doorLocked", "mapC2R26_town3", "images2/rooms/C2R26b_toolShopDoorb.jpg"},
    {3, qv::scene::C3R26b_toolShopPuzzle, qv::scene::C3R26b_toolShopDoor, "sceneC3R26b_doorLocked",
     "sceneC2R26b_doorLocked", "mapC3R26_town3", "images3/rooms/C3R26b_toolShopDoorb.jpg"},
};

class XylophoneLockTest : public qv::test::RoomTest {
public:
    // A touch on a bar with whatever the hand holds.
    void strike(int bar) {
        press(kBarX[bar - 1], kBarY[bar - 1]);
        release(kBarX[bar - 1], kBarY[bar - 1]);
    }
    void play(const std::string& bars) {
        for (const char c : bars) strike(c - '0');
    }
    void holdMallet() {
        if (held(qv::item::woodenMallet) == 0) {
            ASSERT_EQ(game->giveItem(qv::item::woodenMallet), "");
        }
        qv::inHand = qv::item::woodenMallet;
    }
    bool isRefusal(const std::string& s) const {
        for (int n = 1; n <= 10; ++n)
            if (s == qv::refusalText(n)) return true;
        return false;
    }
    bool lineIsGreen() const {
        const qv::Color c = game->infoLine.main->color;
        return c.r == 100 && c.g == 250 && c.b == 0;
    }
    bool sharpDownShown() const { return game->foreground.arrows[1][0]->visible; }
};

TEST_F(XylophoneLockTest, EachLoadWritesItsKeysNamesItselfAndOpensInGreen) {
    for (const Chapter& c : kChapters) {
        SCOPED_TRACE(c.lock);
        act([] { qv::ResetGameCompletely(); });
        goTo(c.lock);
        expectLoadWrote({{c.doorKey, 1}, {c.visited, 1}, {c.otherDoorKey, Json()}}, c.lock, 0, 0);
        EXPECT_EQ(line(), kOpening);
        EXPECT_TRUE(lineIsGreen());
        EXPECT_EQ(liveNames(), (Names{"back", "bar 1", "bar 2", "bar 3", "bar 4", "bar 5", "bar 6", "bar 7"}));
        EXPECT_TRUE(sharpDownShown());
        EXPECT_EQ(shown(), Names{"ToolShopPuzzle"});
    }
}

// With the mallet, bar k sounds note 8 - k and the mallet shows 55 points right of and below
// the touch, where it stays while the finger moves, until the release.
TEST_F(XylophoneLockTest, EachBarSoundsItsNoteAndTheMalletShowsUntilTheRelease) {
    goTo(qv::scene::C2R26b_toolShopPuzzle);
    holdMallet();
    for (int bar = 1; bar <= qv::xylophone::kBars; ++bar) {
        SCOPED_TRACE(bar);
        sounds();
        press(kBarX[bar - 1], kBarY[bar - 1]);
        EXPECT_EQ(sounds(), Names{"audio/sounds/note" + std::to_string(8 - bar) + ".wav"});
        const qv::Picture* m = qv::test::findPicture(view(), kMallet);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->visible);
        EXPECT_EQ(m->x, kBarX[bar - 1] + 55);
        EXPECT_EQ(m->y, kBarY[bar - 1] + 55);
        EXPECT_EQ(shown().back(), "mallet");  // above everything else
        move(kBarX[bar - 1], kBarY[bar - 1] - 20);
        EXPECT_EQ(m->y, kBarY[bar - 1] + 55);
        release(kBarX[bar - 1], kBarY[bar - 1] - 20);
        EXPECT_FALSE(m->visible);
        EXPECT_TRUE(sounds().empty());
        EXPECT_EQ(qv::inHand, qv::item::woodenMallet);
    }
    EXPECT_EQ(current(), qv::scene::C2R26b_toolShopPuzzle);
}

// An empty hand asks for something to play with; another item is refused and empties the hand,
// so the next touch asks again. Neither sounds, shows the mallet or records a strike.
TEST_F(XylophoneLockTest, WithoutTheMalletNothingSoundsOrCounts) {
    goTo(qv::scene::C2R26b_toolShopPuzzle);
    holdMallet();
    play("412");
    hold(qv::item::matches);
    sounds();
    strike(3);
    EXPECT_TRUE(isRefusal(line())) << line();
    EXPECT_EQ(qv::inHand, qv::kItemBlank);
    strike(3);
    EXPECT_EQ(line(), kNoMallet);
    EXPECT_TRUE(lineIsGreen());
    EXPECT_TRUE(sounds().empty());
    EXPECT_FALSE(showing(kMallet));
    // The tune goes on where it stopped.
    holdMallet();
    play("3576");
    EXPECT_TRUE(showing(kGreenLight));
}

// The end of a touch belongs to the bar under the finger then, under the latest touch-down's
// mallet: down on bar 1 and up on bar 6 sounds bar 1 and records 6; a touch that ends off every
// bar records nothing and leaves the mallet showing.
TEST_F(XylophoneLockTest, ATouchEndsOnTheBarUnderTheFinger) {
    const struct {
        const char* why;
        double endX, endY;  // where the last touch ends, after 4, 1, 2, 3, 5, 7
        bool solved, malletShows;
    } cases[] = {
        {"ends on bar 6", kBarX[5], kBarY[5], true, false},
        {"cancelled on bar 6", -1, -1, true, false},
        {"ends on bar 2", kBarX[1], kBarY[1], false, false},
        {"ends off every bar", 240, 60, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        revisit(qv::scene::C2R26b_toolShopPuzzle);
        holdMallet();
        play("412357");
        sounds();
        press(kBarX[0], kBarY[0]);
        EXPECT_TRUE(played("audio/sounds/note7.wav"));
        if (c.endX < 0) {
            move(kBarX[5], kBarY[5]);
            cancel(kBarX[5], kBarY[5]);
        } else {
            move(c.endX, c.endY);
            release(c.endX, c.endY);
        }
        EXPECT_EQ(showing(kGreenLight), c.solved);
        EXPECT_EQ(showing(kMallet), c.malletShows);
        EXPECT_TRUE(sounds().empty());
    }
}

// The solve: the green light, no arrow and no line, nothing live; the key is written only at the
// end of the wait, with the door sound, and the door close-up then shows the door open. The
// mallet stays in the backpack and in the hand.
TEST_F(XylophoneLockTest, TheTuneLightsTheGreenLightAndASecondLaterOpensTheDoor) {
    for (const Chapter& c : kChapters) {
        for (const std::string& tune : {std::string(qv::xylophone::kTune), std::string(qv::xylophone::kCountedTune)}) {
            SCOPED_TRACE(std::string(c.lock) + " " + tune);
            set(c.doorKey, 1);
            revisit(c.lock);
            holdMallet();
            play(tune);
            EXPECT_TRUE(showing(kGreenLight));
            EXPECT_FALSE(sharpDownShown());
            EXPECT_EQ(line(), "");
            EXPECT_TRUE(liveNames().empty());
            EXPECT_EQ(qv::inHand, qv::item::woodenMallet);
            EXPECT_FALSE(qv::StepTimer.pending());  // the wait is the scene's own timer
            sounds();
            press(kBackX, kBackY);
            release(kBackX, kBackY);
            strike(4);
            EXPECT_FALSE(anyArrowHighlighted());
            step(999);
            EXPECT_EQ(current(), c.lock);
            EXPECT_EQ(onDisk(c.doorKey), Json(1));
            EXPECT_TRUE(sounds().empty());
            step(1);
            EXPECT_EQ(onDisk(c.doorKey), Json(0));
            EXPECT_EQ(sounds(), Names{kDoorSound});
            step(1000);
            EXPECT_EQ(current(), c.door);
            EXPECT_TRUE(showing(c.openDoor));
            EXPECT_EQ(held(qv::item::woodenMallet), 1);
            EXPECT_EQ(onDisk(c.otherDoorKey), c.n == 2 ? Json() : Json(0));
        }
    }
}

// A player who leaves during the wait (the home button, the cryptex, the map) is not followed by
// the wait's change, key or door sound: the door stays locked.
TEST_F(XylophoneLockTest, LeavingDuringTheWaitOpensNothingLater) {
    goTo(qv::scene::C2R26b_toolShopPuzzle);
    holdMallet();
    play("4123576");
    step(500);
    goTo(qv::scene::C2R7_livingRoom);
    sounds();
    step(3000);
    EXPECT_EQ(current(), qv::scene::C2R7_livingRoom);
    EXPECT_EQ(onDisk("sceneC2R26b_doorLocked"), Json(1));
    EXPECT_FALSE(played(kDoorSound));
}

// The back: the arrow highlighted at touch-down; the end (or a cancel) goes to the door with no
// walk sound and no touch marker, the door still locked. Coming back, the strikes are forgotten.
TEST_F(XylophoneLockTest, TheBackLeadsToTheLockedDoorAndTheStrikesAreForgotten) {
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "released");
        revisit(qv::scene::C2R26b_toolShopPuzzle);
        holdMallet();
        play("412");
        sounds();
        press(kBackX, kBackY);
        EXPECT_TRUE(anyArrowHighlighted());
        if (cancelled) cancel(kBackX, kBackY);
        else release(kBackX, kBackY);
        EXPECT_FALSE(markerShown());
        EXPECT_TRUE(sounds().empty());
        step(1000);
        EXPECT_EQ(current(), qv::scene::C2R26b_toolShopDoor);
        EXPECT_EQ(onDisk("sceneC2R26b_doorLocked"), Json(1));
        goTo(qv::scene::C2R26b_toolShopPuzzle);
        holdMallet();
        play("3576");
        EXPECT_FALSE(showing(kGreenLight));
        play("4123576");
        EXPECT_TRUE(showing(kGreenLight));
    }
}

// Chapter three's lock is locked whatever chapter two's did, and the same mallet opens it.
TEST_F(XylophoneLockTest, ChapterThreeIsLockedAgainAndTheSameMalletOpensIt) {
    set("sceneC2R26b_doorLocked", 0);
    goTo(qv::scene::C3R26b_toolShopDoor);
    press(275, 150);
    release(275, 150);
    step(1000);
    ASSERT_EQ(current(), qv::scene::C3R26b_toolShopPuzzle);
    EXPECT_EQ(onDisk("sceneC3R26b_doorLocked"), Json(1));
    holdMallet();
    play("4123576");
    step(2000);
    EXPECT_EQ(current(), qv::scene::C3R26b_toolShopDoor);
    EXPECT_EQ(onDisk("sceneC3R26b_doorLocked"), Json(0));
    EXPECT_EQ(held(qv::item::woodenMallet), 1);
}

}  // namespace
