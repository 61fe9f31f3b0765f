// Upstairs in chapters two and three: the rules of the broken lock and of the music box, the
// hallway's doors, statue and cobwebs, the short circuit and the play run to their end and cut
// short, and the close-ups' spots that go quiet.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "chapters23/house/rules/brokenLock.h"
#include "chapters23/house/rules/musicBox.h"
#include "shell/bag.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/timers.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

using qv::myData;
using qv::Value;
using Json = nlohmann::json;
using Names = std::vector<std::string>;
namespace lock = qv::broken_lock;
namespace box = qv::music_box;

// --- the rules -------------------------------------------------------------------------------

TEST(BrokenLockRule, OnlyTheCattleProdShortsIt) {
    EXPECT_EQ(lock::answer(lock::Hand::CattleProd), lock::Answer::ShortCircuit);
    EXPECT_EQ(lock::answer(lock::Hand::Other), lock::Answer::Refuse);
    EXPECT_EQ(lock::answer(lock::Hand::Empty), lock::Answer::NoPower);
}

// Thirteen ticks: a zap and frames 1 to 8, frames 5 to 8 again, then the door at 1200 ms.
TEST(BrokenLockRule, TheShortCircuitRunsThirteenTicks) {
    std::vector<int> frames, zaps, lasts;
    for (int t = 1; t <= 14; ++t) {
        const lock::Tick k = lock::tick(t);
        if (k.frame) frames.push_back(k.frame);
        if (k.zap) zaps.push_back(t);
        if (k.last) lasts.push_back(t);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 5, 6, 7, 8}));
    EXPECT_EQ(zaps, (std::vector<int>{1}));
    EXPECT_EQ(lasts.front(), lock::kLastTick);
    EXPECT_EQ(lock::tick(lock::kLastTick).frame, 0) << "the last tick shows the plain lock";
    EXPECT_EQ((lock::kLastTick - 1) * lock::kTickMs, 1200);
    EXPECT_STREQ(lock::framePicture(3), "images2/closeUps/brokenLock/C2R6b_brokenLock3.jpg");
    EXPECT_STREQ(lock::framePicture(0), lock::framePicture(1));
    EXPECT_STREQ(lock::framePicture(9), lock::framePicture(8));
}

TEST(MusicBoxRule, TheKeyHoleAnswersOnlyWhileTheKeyIsOutAndTheBoxIsStill) {
    using box::Hand;
    using box::KeyHole;
    const struct {
        bool keyIn, playing;
        Hand hand;
        KeyHole answer;
    } cases[] = {
        {false, false, Hand::OddLittleKey, KeyHole::Play}, {false, false, Hand::Other, KeyHole::Refuse},
        {false, false, Hand::Empty, KeyHole::Hint},        {false, true, Hand::OddLittleKey, KeyHole::Nothing},
        {false, true, Hand::Other, KeyHole::Nothing},      {false, true, Hand::Empty, KeyHole::Nothing},
        {true, false, Hand::OddLittleKey, KeyHole::Nothing}, {true, false, Hand::Other, KeyHole::Nothing},
        {true, false, Hand::Empty, KeyHole::Nothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(box::keyHole(c.keyIn, c.playing, c.hand), c.answer)
            << c.keyIn << c.playing << static_cast<int>(c.hand);
}

TEST(MusicBoxRule, TheBoxStatesGiveTheirInsetAndDrawer) {
    const struct {
        bool open, tube;
        box::Box state;
        const char* inset;
        bool takes;
    } cases[] = {
        {false, true, box::Box::NotPlayed, nullptr, false},
        {false, false, box::Box::NotPlayed, nullptr, false},
        {true, true, box::Box::Full, "images2/rooms/C2R8_bedroom2c.jpg", true},
        {true, false, box::Box::Empty, "images2/rooms/C2R8_bedroom2b.jpg", false},
    };
    for (const auto& c : cases) {
        const box::Box b = box::box({c.open, c.tube});
        EXPECT_EQ(b, c.state);
        if (c.inset) {
            EXPECT_STREQ(box::bedroomInset(b), c.inset);
        } else {
            EXPECT_EQ(box::bedroomInset(b), nullptr);
        }
        EXPECT_EQ(box::takesTube(b), c.takes);
    }
}

// 56 ticks 200 ms apart: the key turns four times, the ballerina three, the drawer opens.
TEST(MusicBoxRule, ThePlayRunsFiftySixTicks) {
    std::vector<int> keyFrames, dancerFrames, drawerFrames, lasts;
    std::vector<std::pair<int, box::Sound>> sounds;
    for (int t = 1; t <= 60; ++t) {
        const box::Tick k = box::tick(t);
        if (k.keyFrame) keyFrames.push_back(k.keyFrame);
        if (k.ballerinaFrame) dancerFrames.push_back(k.ballerinaFrame);
        if (k.drawerFrame) drawerFrames.push_back(k.drawerFrame);
        if (k.sound != box::Sound::None) sounds.emplace_back(t, k.sound);
        if (k.last) lasts.push_back(t);
    }
    std::vector<int> keys, dancer;
    for (int turn = 0; turn < 4; ++turn)
        for (int f = 1; f <= 4; ++f) keys.push_back(f);
    for (int turn = 0; turn < 3; ++turn)
        for (int f = 1; f <= 12; ++f) dancer.push_back(f);
    EXPECT_EQ(keyFrames, keys);
    EXPECT_EQ(dancerFrames, dancer);
    EXPECT_EQ(drawerFrames, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(box::tick(53).drawerFrame, 1);
    EXPECT_EQ(sounds, (std::vector<std::pair<int, box::Sound>>{
                          {1, box::Sound::Crank}, {17, box::Sound::Music}, {53, box::Sound::Open}}));
    EXPECT_EQ(lasts.front(), 56);
    EXPECT_EQ((box::kLastTick - 1) * box::kTickMs, 11000);
    EXPECT_EQ(box::ballerinaPicture(12), "images2/closeUps/musicBox/C2R8b_Balerina12.jpg");
    EXPECT_EQ(box::keyPicture(5), box::keyPicture(4));
}

// --- the scenes ------------------------------------------------------------------------------

constexpr double kWebOnDoorX = 65, kWebOnDoorY = 60;  // also on the left door
constexpr double kMechanismX = 210, kMechanismY = 110;
constexpr double kKeyHoleX = 125, kKeyHoleY = 155;
constexpr double kDrawerX = 360, kDrawerY = 230;
constexpr const char* kNoPower =
    "The locking mechanism is broken and doesn't seem to have power. Maybe if you found a way to short circuit it "
    "or something.";
constexpr const char* kLockedLine = "The door is locked, the mechanism looks broken, and doesn't seem to have any power.";
constexpr const char* kHint = "    This looks like where the wind up key goes.";

class UpstairsTest : public qv::test::RoomTest {
public:
    // How often each sound was asked for since the last look.
    int heard(std::string_view path, const std::vector<std::string>& paths) {
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }
    int vibrations() {
        const auto& log = runtime->platform().log();
        return static_cast<int>(std::count(log.begin(), log.end(), "vibrate"));
    }
    // How often a picture of that file name shows now.
    int showing(std::string_view name) {
        const Names names = shown();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // An item given and selected in the open backpack, as a player selects it.
    void select(const char* item) {
        ASSERT_EQ(game->giveItem(item), "");
        act([] { qv::slideOutBackpack(); });
        step(300);
        qv::inHand = item;
    }
    // In the broken lock with the prod in hand, the short circuit started.
    void shortCircuit() {
        goTo(qv::scene::C2R6b_brokenLock);
        select(qv::item::cattleProd);
        sounds();
        tap(kMechanismX, kMechanismY);
    }
    // In the music box with the odd little key in hand, the play started.
    void play() {
        goTo(qv::scene::C2R8b_musicBox);
        select(qv::item::oddLittleKey);
        sounds();
        tap(kKeyHoleX, kKeyHoleY);
    }
};

// The left and middle doors open at a first tap, whatever the hand holds, and lead on at the
// next; chapter three's are shut again whatever chapter two opened.
TEST_F(UpstairsTest, DoorsOpenAtTheFirstTapAndLeadOnAtTheNext) {
    const struct {
        const char* hallway;
        const char* door;
        const char* key;
        const char* sound;
        const char* inset;
        const char* to;
    } cases[] = {
        {qv::scene::C2R6_hallway, "left door", "C2R6_doorBedroom1Open", "audio/sounds/DOOR_2.WAV",
         "C2R6_hallwayDoorLeft", qv::scene::C2R8_bedroom1},
        {qv::scene::C2R6_hallway, "middle door", "C2R6_doorBathroomOpen", "audio/sounds/CREAKY_1.wav",
         "C2R6_hallwayDoorCenter", qv::scene::C2R9_bathroom},
        {qv::scene::C3R6_hallway, "left door", "C3R6_doorBedroom1Open", "audio/sounds/DOOR_2.WAV",
         "C3R6_hallwayDoorLeft", qv::scene::C3R8_bedroom1},
        {qv::scene::C3R6_hallway, "middle door", "C3R6_doorBathroomOpen", "audio/sounds/CREAKY_1.wav",
         "C3R6_hallwayDoorCenter", qv::scene::C3R9_bathroom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hallway) + " " + c.door);
        goTo(c.hallway);
        EXPECT_EQ(showing(c.inset), 0);
        hold(qv::item::axe);
        sounds();
        tapSpot(c.door);
        std::vector<std::string> s = sounds();
        EXPECT_EQ(heard(c.sound, s), 1);
        EXPECT_EQ(heard("audio/sounds/insideWalk.wav", s), 0);
        EXPECT_EQ(onDisk(c.key), Json(1));
        EXPECT_EQ(showing(c.inset), 1);
        EXPECT_EQ(qv::inHand, qv::item::axe);
        tapSpot(c.door);
        EXPECT_EQ(heard("audio/sounds/insideWalk.wav", sounds()), 1);
        step(1000);
        EXPECT_EQ(current(), c.to);
        // and the room's way back lands in the same hallway
        tapSpot("bottom edge");
        step(1000);
        EXPECT_EQ(current(), c.hallway);
        act([] { qv::dropItem(qv::item::axe); });
    }
}

// The cobweb near the top of the left door takes the first tap there and reports the
// achievement; the same place then reaches the door. Each web goes quiet after its tap and is
// back at the next visit, where the achievement, found already, is not reported again.
TEST_F(UpstairsTest, CobwebsReportOnceAVisitThenLetTapsThrough) {
    signIn();
    const char* webs[] = {"cobweb in the top-left corner", "cobweb above the right door",
                          "cobweb near the top of the left door"};
    goTo(qv::scene::C2R6_hallway);
    sounds();
    tap(kWebOnDoorX, kWebOnDoorY);
    step(200);
    EXPECT_EQ(onDisk("zorvek_cobwebs"), Json(1));
    EXPECT_EQ(heard("audio/sounds/itemPickUp2.wav", sounds()), 1);
    EXPECT_EQ(onDisk("C2R6_doorBedroom1Open"), Json(0)) << "the web took the tap";
    EXPECT_FALSE(live(webs[2]));
    tap(kWebOnDoorX, kWebOnDoorY);
    EXPECT_EQ(onDisk("C2R6_doorBedroom1Open"), Json(1)) << "then the door takes it";
    for (const char* web : {webs[0], webs[1]}) {
        tapSpot(web);
        EXPECT_FALSE(live(web));
    }
    EXPECT_EQ(heard("audio/sounds/itemPickUp2.wav", sounds()), 0) << "found once for the whole game";
    goTo(qv::scene::C2R7_livingRoom);
    goTo(qv::scene::C2R6_hallway);
    for (const char* web : webs) EXPECT_TRUE(live(web)) << web;
    tapSpot(webs[2]);
    EXPECT_EQ(current(), qv::scene::C2R6_hallway) << "the web over the open door still takes its tap first";
    EXPECT_EQ(heard("audio/sounds/itemPickUp2.wav", sounds()), 0);
    tap(kWebOnDoorX, kWebOnDoorY);
    step(1000);
    EXPECT_EQ(current(), qv::scene::C2R8_bedroom1) << "then the open door walks";
    // Chapter three has neither the webs nor the statue, and bedroom two leads on at once.
    goTo(qv::scene::C3R6_hallway);
    for (const char* web : webs) EXPECT_FALSE(live(web)) << web;
    EXPECT_FALSE(live("statue"));
    EXPECT_EQ(myData.get("C3R6_doorBedroom2Open"), Value(1));
    EXPECT_EQ(showing("C3R6_hallwayDoorRight"), 1) << "open from the start";
}

// The statue gives its page once; every later tap, in this visit or a later one, says so.
TEST_F(UpstairsTest, TheStatueGivesItsPageOnce) {
    for (int visit = 0; visit < 2; ++visit) {
        goTo(qv::scene::C2R7_livingRoom);
        goTo(qv::scene::C2R6_hallway);
        for (int t = 0; t < 2; ++t) {
            tapSpot("statue");
            EXPECT_EQ(line(), visit == 0 && t == 0 ? "Something seems odd and familiar about that statue."
                                                   : "You already sketched that statue in your notepad.");
        }
    }
    EXPECT_EQ(pages(qv::clue::statue), 1);
    EXPECT_EQ(onDisk("C2R6_gotClue"), Json(1));
}

// The short circuit: the door counts as open and the prod is gone at the tap; a zap, one
// vibration and the frames 100 ms apart; a tap meanwhile finds an empty hand; at 1200 ms the door
// sounds and the hallway, from the last tick's own timer, whose slot the lock's exit then empties.
TEST_F(UpstairsTest, TheShortCircuitOpensTheDoorAndEndsInTheHallway) {
    goTo(qv::scene::C2R6_hallway);
    sounds();
    tapSpot("right door");
    std::vector<std::string> s = sounds();
    EXPECT_EQ(heard("audio/sounds/lockedDoor.wav", s), 1);
    EXPECT_EQ(heard("audio/sounds/insideWalk.wav", s), 0);
    EXPECT_FALSE(game->foreground.touchMarker->visible);
    step(1000);
    ASSERT_EQ(current(), qv::scene::C2R6b_brokenLock);
    EXPECT_EQ(line(), kLockedLine);
    EXPECT_EQ(myData.get(qv::kKeyCurrentScene), Value(qv::scene::C2R6_hallway));

    const int before = vibrations();
    select(qv::item::cattleProd);
    sounds();
    tap(kMechanismX, kMechanismY);
    EXPECT_EQ(onDisk("C2R6_doorBedroom2Open"), Json(1));
    EXPECT_EQ(held(qv::item::cattleProd), 0);
    EXPECT_EQ(qv::inHand, qv::kItemBlank);
    EXPECT_EQ(game->bag.backpackOpen, 0);
    EXPECT_EQ(heard("audio/sounds/cattleProd.wav", sounds()), 1);
    EXPECT_EQ(vibrations(), before + 1);
    EXPECT_EQ(shown(), (Names{"C2R6b_brokenLock1"}));
    const char* expected[] = {"C2R6b_brokenLock2", "C2R6b_brokenLock3", "C2R6b_brokenLock4", "C2R6b_brokenLock5",
                              "C2R6b_brokenLock6", "C2R6b_brokenLock7", "C2R6b_brokenLock8", "C2R6b_brokenLock5",
                              "C2R6b_brokenLock6", "C2R6b_brokenLock7", "C2R6b_brokenLock8"};
    for (const char* frame : expected) {
        step(100);
        EXPECT_EQ(shown(), (Names{frame}));
        if (std::string_view(frame) == "C2R6b_brokenLock3") {
            tap(kMechanismX, kMechanismY);
            EXPECT_EQ(line(), kNoPower);
        }
    }
    EXPECT_EQ(current(), qv::scene::C2R6b_brokenLock);
    step(100);
    s = sounds();
    EXPECT_EQ(heard("audio/sounds/DOOR_2.WAV", s), 1);
    EXPECT_EQ(heard("audio/sounds/CREAKY_1.wav", s), 1);
    EXPECT_EQ(heard("audio/sounds/insideWalk.wav", s), 0);
    EXPECT_EQ(heard("audio/sounds/cattleProd.wav", s), 0) << "one zap";
    EXPECT_EQ(vibrations(), before + 1);
    EXPECT_FALSE(game->foreground.touchMarker->visible);
    step(1000);
    ASSERT_EQ(current(), qv::scene::C2R6_hallway);
    EXPECT_FALSE(qv::animationTimer.pending());
    EXPECT_EQ(line(), "") << "no line during or after";
    step(3000);
    EXPECT_EQ(current(), qv::scene::C2R6_hallway);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(showing("C2R6_hallwayDoorRight"), 1);
    tapSpot("right door");
    s = sounds();
    EXPECT_EQ(heard("audio/sounds/insideWalk.wav", s), 1);
    EXPECT_EQ(heard("audio/sounds/lockedDoor.wav", s), 0);
}

// Left half-way, by the back spot or by a suspend: the door still counts as open and the prod is
// gone; no tick, sound or second change follows in the next scene.
class UpstairsWithFrontEnd : public UpstairsTest {
protected:
    bool withFrontEnd() const override { return true; }  // a suspend shows the resume card
};

TEST_F(UpstairsWithFrontEnd, LeavingTheShortCircuitKeepsTheDoorOpenAndStopsIt) {
    for (const bool suspend : {false, true}) {
        SCOPED_TRACE(suspend ? "a suspend" : "the back spot");
        set("C2R6_doorBedroom2Open", 0);
        shortCircuit();
        step(500);
        const int zaps = vibrations();
        if (suspend) act([&] { runtime->platform().raise(qv::SystemEvent::Suspend); });
        else tapSpot("back");
        step(0);
        EXPECT_FALSE(qv::animationTimer.pending());
        sounds();
        step(3000);
        const std::vector<std::string> s = sounds();
        for (const char* after : {"audio/sounds/DOOR_2.WAV", "audio/sounds/CREAKY_1.wav", "audio/sounds/cattleProd.wav"})
            EXPECT_EQ(heard(after, s), 0) << after;
        EXPECT_EQ(vibrations(), zaps);
        EXPECT_EQ(current(), suspend ? qv::kSceneResume : qv::scene::C2R6_hallway);
        EXPECT_EQ(onDisk("C2R6_doorBedroom2Open"), Json(1));
        EXPECT_EQ(held(qv::item::cattleProd), 0);
        EXPECT_EQ(myData.get(qv::kKeyCurrentScene), Value(qv::scene::C2R6_hallway));
        goTo(qv::scene::C2R6_hallway);
        EXPECT_EQ(showing("C2R6_hallwayDoorRight"), 1);
        sounds();
        tapSpot("right door");
        EXPECT_EQ(heard("audio/sounds/insideWalk.wav", sounds()), 1) << "leads to bedroom two";
        step(1000);
        EXPECT_EQ(current(), qv::scene::C2R10_bedroom2);
        tapSpot("bottom edge");
        step(1000);
        EXPECT_EQ(current(), qv::scene::C2R6_hallway);
    }
}

// The lock refuses another item (the hand empties, the item stays); the door strip is locked;
// with a damaged door key the prod still opens it, and without the prod the door counts as open.
TEST_F(UpstairsTest, TheLockAnswersTheHandAndTheDoorStrip) {
    goTo(qv::scene::C2R6_hallway);  // the hallway writes the door's default
    goTo(qv::scene::C2R6b_brokenLock);
    hold(qv::item::axe);
    tap(kMechanismX, kMechanismY);
    EXPECT_EQ(qv::inHand, qv::kItemBlank);
    EXPECT_NE(line(), kLockedLine);
    EXPECT_EQ(held(qv::item::axe), 1);
    EXPECT_EQ(myData.get("C2R6_doorBedroom2Open"), Value(0));
    sounds();
    tapSpot("door");
    EXPECT_EQ(line(), "The door is locked.");
    EXPECT_EQ(heard("audio/sounds/lockedDoor.wav", sounds()), 1);

    set("C2R6_doorBedroom2Open", Value("1"));
    goTo(qv::scene::C2R6_hallway);
    EXPECT_EQ(showing("C2R6_hallwayDoorRight"), 1) << "no prod: open";
    ASSERT_EQ(game->giveItem(qv::item::cattleProd), "");
    goTo(qv::scene::C2R7_livingRoom);
    goTo(qv::scene::C2R6_hallway);
    EXPECT_EQ(showing("C2R6_hallwayDoorRight"), 0) << "the prod still to use";
    tapSpot("right door");
    step(1000);
    ASSERT_EQ(current(), qv::scene::C2R6b_brokenLock);
    qv::inHand = qv::item::cattleProd;
    tap(kMechanismX, kMechanismY);
    EXPECT_EQ(onDisk("C2R6_doorBedroom2Open"), Json(1));
    EXPECT_EQ(held(qv::item::cattleProd), 0);
}

// The close-ups' back spots: the 120 by 120 bottom-left corner under the sharp down arrow.
TEST_F(UpstairsTest, TheCloseUpsBackSpotsAreTheBottomLeftCorner) {
    for (const char* closeUp : {qv::scene::C2R6b_brokenLock, qv::scene::C2R8b_musicBox}) {
        goTo(closeUp);
        const auto spot = engine().input().liveTapSpot("back");
        ASSERT_TRUE(spot) << closeUp;
        EXPECT_EQ(spot->bounds.left, 0);
        EXPECT_EQ(spot->bounds.top, 200);
        EXPECT_EQ(spot->bounds.right, 120);
        EXPECT_EQ(spot->bounds.bottom, 320);
    }
}

// The play: the key stays selected; a second tap with it in hand does nothing; the sounds at
// their ticks; nothing is written until 11000 ms, then both keys and the key's removal; once.
TEST_F(UpstairsTest, ThePlayRunsOnceToTheOpenDrawer) {
    play();
    std::vector<std::string> s = sounds();
    EXPECT_EQ(heard("audio/sounds/pianoCrank.wav", s), 1);
    EXPECT_EQ(qv::inHand, qv::item::oddLittleKey);
    EXPECT_EQ(shown(), (Names{"C2R8b_musicBox", "C2R8b_Balerina1", "C2R8b_key1"}));
    step(100);
    tap(kKeyHoleX, kKeyHoleY);
    EXPECT_TRUE(sounds().empty()) << "no second play";
    EXPECT_EQ(qv::inHand, qv::item::oddLittleKey);
    step(100);
    EXPECT_EQ(shown(), (Names{"C2R8b_musicBox", "C2R8b_Balerina1", "C2R8b_key2"}));
    step(3000);  // tick 17
    EXPECT_EQ(heard("audio/sounds/musicBox.wav", sounds()), 1);
    EXPECT_EQ(shown(), (Names{"C2R8b_musicBox", "C2R8b_key4", "C2R8b_Balerina1"}));
    tap(kDrawerX, kDrawerY);
    EXPECT_EQ(held(qv::item::yellowTube), 0) << "the drawer is shut";
    step(7200);  // tick 53
    EXPECT_EQ(heard("audio/sounds/puzzleOpen.wav", sounds()), 1);
    EXPECT_EQ(shown(), (Names{"C2R8b_musicBox", "C2R8b_key4", "C2R8b_Balerina12", "C2R8b_drawer1"}));
    step(599);
    EXPECT_EQ(onDisk("C2R8_musicBoxOpen"), Json(0));
    EXPECT_EQ(onDisk("C2R8_KeyIn"), Json(0));
    EXPECT_EQ(held(qv::item::oddLittleKey), 1);
    step(1);  // tick 56, 11000 ms after the tap
    EXPECT_EQ(onDisk("C2R8_musicBoxOpen"), Json(1));
    EXPECT_EQ(onDisk("C2R8_KeyIn"), Json(1));
    EXPECT_EQ(held(qv::item::oddLittleKey), 0);
    EXPECT_EQ(qv::inHand, qv::kItemBlank);
    EXPECT_EQ(shown(), (Names{"C2R8b_musicBox", "C2R8b_key4", "C2R8b_Balerina12", "C2R8b_drawer4"}));
    EXPECT_FALSE(qv::animationTimer.pending());
    EXPECT_EQ(line(), "");
    step(3000);
    EXPECT_TRUE(sounds().empty());
}

// Left mid-tune, by the back spot or a suspend: nothing saved, the key still held, no tick or
// sound after; the next entry shows the box at rest and the key plays it from the start.
TEST_F(UpstairsWithFrontEnd, LeavingThePlaySavesNothing) {
    for (const bool suspend : {false, true}) {
        SCOPED_TRACE(suspend ? "a suspend" : "the back spot");
        play();
        step(5000);
        if (suspend) act([&] { runtime->platform().raise(qv::SystemEvent::Suspend); });
        else tapSpot("back");
        step(0);
        EXPECT_FALSE(qv::animationTimer.pending());
        sounds();
        step(12000);
        const std::vector<std::string> s = sounds();
        EXPECT_EQ(heard("audio/sounds/puzzleOpen.wav", s), 0);
        EXPECT_EQ(heard("audio/sounds/musicBox.wav", s), 0);
        EXPECT_EQ(current(), suspend ? qv::kSceneResume : qv::scene::C2R8_bedroom1);
        EXPECT_EQ(onDisk("C2R8_musicBoxOpen"), Json(0));
        EXPECT_EQ(onDisk("C2R8_KeyIn"), Json(0));
        EXPECT_EQ(held(qv::item::oddLittleKey), 1);
        EXPECT_EQ(myData.get(qv::kKeyCurrentScene), Value(qv::scene::C2R8_bedroom1));
        goTo(qv::scene::C2R8_bedroom1);
        EXPECT_EQ(shown(), (Names{"C2R8_bedroom2"}));
        goTo(qv::scene::C2R8b_musicBox);
        EXPECT_EQ(shown(), (Names{"C2R8b_musicBox", "C2R8b_Balerina1"}));
        qv::inHand = qv::item::oddLittleKey;
        sounds();
        tap(kKeyHoleX, kKeyHoleY);
        EXPECT_EQ(heard("audio/sounds/pianoCrank.wav", sounds()), 1);
        goTo(qv::scene::C2R8_bedroom1);
        act([] { qv::dropItem(qv::item::oddLittleKey); });
    }
}

// Once played, the key hole takes no tap with any hand, the drawer gives the tube once and then
// nothing, silently; the bedroom's inset follows the box at every entry.
TEST_F(UpstairsTest, ThePlayedBoxGivesItsTubeOnceAndTheKeyHoleGoesQuiet) {
    goTo(qv::scene::C2R8_bedroom1);
    EXPECT_EQ(shown(), (Names{"C2R8_bedroom2"}));
    set("C2R8_KeyIn", 1);
    set("C2R8_musicBoxOpen", 1);
    goTo(qv::scene::C2R6_hallway);
    goTo(qv::scene::C2R8_bedroom1);
    EXPECT_EQ(shown(), (Names{"C2R8_bedroom2", "C2R8_bedroom2c"}));
    sounds();
    tapSpot("music box");
    EXPECT_TRUE(sounds().empty()) << "no walk sound";
    step(1000);
    ASSERT_EQ(current(), qv::scene::C2R8b_musicBox);
    EXPECT_EQ(shown(), (Names{"C2R8b_musicBox", "C2R8b_Balerina1", "C2R8b_key1", "C2R8b_drawer4"}));
    for (const char* item : {qv::item::oddLittleKey, qv::item::axe, static_cast<const char*>(nullptr)}) {
        act([] { qv::setInfoText(""); });
        if (item) hold(item);
        tap(kKeyHoleX, kKeyHoleY);
        EXPECT_EQ(line(), "");
        EXPECT_EQ(qv::inHand, item ? item : qv::kItemBlank);
        qv::inHand = qv::kItemBlank;
    }
    EXPECT_TRUE(sounds().empty());
    tap(kDrawerX, kDrawerY);
    EXPECT_EQ(held(qv::item::yellowTube), 1);
    EXPECT_EQ(onDisk("C2R8_tubeInDrawer"), Json(0));
    EXPECT_EQ(line(), "");
    EXPECT_EQ(shown(), (Names{"C2R8b_musicBox", "C2R8b_Balerina1", "C2R8b_key1", "C2R8b_drawerEmpty"}));
    tap(kDrawerX, kDrawerY);
    EXPECT_EQ(held(qv::item::yellowTube), 1);
    EXPECT_EQ(line(), "");
    tapSpot("back");
    step(1000);
    ASSERT_EQ(current(), qv::scene::C2R8_bedroom1);
    EXPECT_EQ(shown(), (Names{"C2R8_bedroom2", "C2R8_bedroom2b"}));
}

// The key hole with an empty hand gives its hint, leading blanks and all; another item is refused.
TEST_F(UpstairsTest, TheShutBoxHintsAndRefuses) {
    goTo(qv::scene::C2R8b_musicBox);
    tap(kKeyHoleX, kKeyHoleY);
    EXPECT_EQ(line(), kHint);
    hold(qv::item::axe);
    tap(kKeyHoleX, kKeyHoleY);
    EXPECT_NE(line(), kHint);
    EXPECT_EQ(qv::inHand, qv::kItemBlank);
    EXPECT_EQ(held(qv::item::axe), 1);
    EXPECT_FALSE(qv::animationTimer.pending());
}

// A value the game never writes in a box key reads as shut while the odd little key is still in
// the backpack, so the box plays, and as played once the key is gone; a damaged tube key leaves
// the tube to be had unless the backpack holds it.
TEST_F(UpstairsTest, DamagedBoxKeysNeverLockTheTubeAway) {
    const struct {
        const char* what;
        Value keyIn, open, tube;
        bool holdsKey;
        Names closeUp;
        bool plays;
        int tubes;  // held after a tap on the drawer
    } cases[] = {
        {"key in as text, key held", Value("1"), Value(0), Value(1), true, {"C2R8b_musicBox", "C2R8b_Balerina1"}, true, 1},
        {"both as fractions, key held", Value(0.5), Value(0.5), Value(1), true, {"C2R8b_musicBox", "C2R8b_Balerina1"},
         true, 1},
        {"both as text, key gone", Value("1"), Value("1"), Value(1), false,
         {"C2R8b_musicBox", "C2R8b_Balerina1", "C2R8b_key1", "C2R8b_drawer4"}, false, 1},
        {"tube as text", Value(1), Value(1), Value("x"), false,
         {"C2R8b_musicBox", "C2R8b_Balerina1", "C2R8b_key1", "C2R8b_drawer4"}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        goTo(qv::scene::C2R8_bedroom1);
        act([] { qv::dropItem(qv::item::yellowTube); });
        set("C2R8_KeyIn", c.keyIn);
        set("C2R8_musicBoxOpen", c.open);
        set("C2R8_tubeInDrawer", c.tube);
        if (c.holdsKey) {
            ASSERT_EQ(game->giveItem(qv::item::oddLittleKey), "");
        }
        goTo(qv::scene::C2R8b_musicBox);
        EXPECT_EQ(shown(), c.closeUp);
        qv::inHand = c.holdsKey ? qv::item::oddLittleKey : qv::kItemBlank;
        sounds();
        tap(kKeyHoleX, kKeyHoleY);
        EXPECT_EQ(heard("audio/sounds/pianoCrank.wav", sounds()), c.plays ? 1 : 0);
        if (c.plays) {
            step(11000);
            EXPECT_EQ(onDisk("C2R8_musicBoxOpen"), Json(1));
            EXPECT_EQ(onDisk("C2R8_KeyIn"), Json(1));
            EXPECT_EQ(held(qv::item::oddLittleKey), 0);
        }
        tap(kDrawerX, kDrawerY);
        tap(kDrawerX, kDrawerY);
        EXPECT_EQ(held(qv::item::yellowTube), c.tubes);
    }
}

// Chapter three's bedroom: the spot in the upper left takes the first tap and reports the ship,
// then the books beneath answer; the spot is back at the next visit.
TEST_F(UpstairsTest, TheChapterThreeBedroomHidesTheShip) {
    signIn();
    goTo(qv::scene::C3R8_bedroom1);
    EXPECT_FALSE(myData.has("C3R8_musicBoxOpen"));
    const auto spot = engine().input().liveTapSpot("small spot in the upper left");
    ASSERT_TRUE(spot);
    act([] { qv::setInfoText(""); });
    tap(spot->centre.x, spot->centre.y);
    step(200);
    EXPECT_EQ(onDisk("zorvek_ship"), Json(1));
    tap(spot->centre.x, spot->centre.y);
    EXPECT_EQ(line(), "Some old books. Nothing useful.");
    goTo(qv::scene::C3R6_hallway);
    goTo(qv::scene::C3R8_bedroom1);
    EXPECT_TRUE(live("small spot in the upper left"));
    EXPECT_FALSE(live("music box"));
    EXPECT_FALSE(live("painting"));
}

}  // namespace
