// The piano and the still, second look: the piano button's pushed picture against touches that
// begin, end or are cancelled on and off it; the still's pot and yard handing `animationTimer`
// to each other through the scene manager's hook order (the outgoing exit before the incoming
// load and create), watched from the yard's own load step; and the run-wide corn routine never
// left behind for a scene that did not set it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "chapters23/town/rules/still.h"
#include "engine/core/scene.h"
#include "shell/database.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/timers.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

using qv::Value;
namespace scene = qv::scene;
namespace item = qv::item;
namespace key = qv::key;
namespace still = qv::still;

constexpr double kButtonX = 262, kButtonY = 170;
constexpr const char* kPushed = "images2/closeUps/pianoScroll/pianoButtonPushed.jpg";
constexpr const char* kFireFrame = "images2/extraStuff/C2R37_fire";
constexpr const char* kCornFrame = "images3/closeUps/C3R37b_PotCorn";

class PianoStillReview : public qv::test::RoomTest {};

// The button's picture: shown by any touch that begins on it, hidden only by a touch that ends
// or is cancelled on it, wherever that touch began (the button holds no touch focus).
TEST_F(PianoStillReview, ThePushedButtonGoesOnlyWhenATouchEndsOnIt) {
    enum Op { Press, Move, Release, Cancel };
    struct Touch {
        Op op;
        double x, y;
    };
    const struct {
        const char* what;
        std::vector<Touch> touches;
        bool pushedAfter;
    } cases[] = {
        {"pressed and let go on it", {{Press, kButtonX, kButtonY}, {Release, kButtonX, kButtonY}}, false},
        {"pressed on it, cancelled on it", {{Press, kButtonX, kButtonY}, {Cancel, kButtonX, kButtonY}}, false},
        {"pressed on it, slid off, let go", {{Press, kButtonX, kButtonY}, {Move, 400, 250}, {Release, 400, 250}}, true},
        {"pressed on it, cancelled off it", {{Press, kButtonX, kButtonY}, {Cancel, 400, 250}}, true},
        {"pushed and left, then a touch from elsewhere ends on it",
         {{Press, kButtonX, kButtonY}, {Release, 400, 250}, {Press, 400, 250}, {Move, kButtonX, kButtonY},
          {Release, kButtonX, kButtonY}},
         false},
        {"pushed and left, then a touch from elsewhere is cancelled on it",
         {{Press, kButtonX, kButtonY}, {Release, 400, 250}, {Press, 400, 250}, {Cancel, kButtonX, kButtonY}},
         false},
        {"pushed and left, then a touch slides over it and off",
         {{Press, kButtonX, kButtonY}, {Release, 400, 250}, {Press, 400, 250}, {Move, kButtonX, kButtonY},
          {Move, 400, 250}, {Release, 400, 250}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        act([] { qv::ResetGameCompletely(); });
        set(qv::kKeyCurrentChapter, Value(2));
        revisit(scene::C2R36c_pianoScroll);
        ASSERT_FALSE(showing(kPushed));
        for (const Touch& t : c.touches) {
            switch (t.op) {
            case Press: press(t.x, t.y); break;
            case Move: move(t.x, t.y); break;
            case Release: release(t.x, t.y); break;
            case Cancel: cancel(t.x, t.y); break;
            }
        }
        EXPECT_EQ(showing(kPushed), c.pushedAfter);
        EXPECT_EQ(line(), "Nothing happens when you push the button.");
        EXPECT_EQ(current(), scene::C2R36c_pianoScroll);
    }
}

// The pot's exit has run by the time the yard loads: the corn's pending step is cancelled, its
// slot and the run-wide routine are empty, so the fire that the yard's create starts has
// `animationTimer` to itself. Watched from a stand-in for the yard's factory, which the scene
// manager calls for the load step, after the outgoing exit and before the incoming create.
TEST_F(PianoStillReview, ThePotHasLetGoOfTheSlotWhenTheYardLoads) {
    set(qv::kKeyCurrentChapter, Value(3));
    set("C2R37_woodInPit", Value(1));
    set("C2R37_FireLit", Value(1));
    set("C2R37_LidOnPot", Value(0));
    qv::SceneFactory realYard = nullptr;
    for (const qv::SceneEntry& e : qv::sceneTable())
        if (std::string_view(e.name) == scene::C3R37_behindSaloon) realYard = e.make;
    ASSERT_NE(realYard, nullptr);
    struct Seen {
        int loads = 0;
        bool cornRoutine = true;
        bool slotPending = true;
    };
    auto seen = std::make_shared<Seen>();
    engine().registry().add(scene::C3R37_behindSaloon, [realYard, seen]() -> std::unique_ptr<qv::Scene> {
        ++seen->loads;
        seen->cornRoutine = static_cast<bool>(qv::cornAnimation);
        seen->slotPending = qv::animationTimer.pending();
        return realYard();
    });

    goTo(scene::C3R37b_potLid);
    hold(item::corn);
    tapSpot("pot");
    ASSERT_TRUE(qv::animationTimer.pending());  // the corn's next step
    ASSERT_TRUE(static_cast<bool>(qv::cornAnimation));
    ASSERT_EQ(frame(kCornFrame), 1);
    // Back to the yard the way a player goes, with the cross-fade, mid-corn.
    press(55, 265);
    release(55, 265);
    EXPECT_EQ(seen->loads, 1);
    EXPECT_FALSE(seen->cornRoutine);
    EXPECT_FALSE(seen->slotPending);
    // The yard's fire holds the slot now, through the fade and after it, one frame at a time.
    EXPECT_TRUE(qv::animationTimer.pending());
    EXPECT_FALSE(static_cast<bool>(qv::cornAnimation));
    step(1000);
    ASSERT_EQ(current(), scene::C3R37_behindSaloon);
    const int before = frame(kFireFrame);
    step(still::kFireMs);
    EXPECT_EQ(frame(kFireFrame), before == still::kFireLast ? still::kFireAgain : before + 1);
    // The pot left behind showed its corn no further than where it was left.
    const qv::Scene* pot = engine().scenes().scene(scene::C3R37b_potLid);
    if (pot) {
        const qv::Picture* corn = qv::test::findPicture(pot->view(), kCornFrame);
        ASSERT_TRUE(corn);
        EXPECT_EQ(corn->path, std::string(kCornFrame) + "1.jpg");
    }
    EXPECT_EQ(onDisk("C2R37_CornInPot"), 1);
    EXPECT_EQ(onDisk("C2R37_LidOnPot"), 1);
}

// The match thrown while the database refuses the action: the fire is not lit, the matches stay
// held and no fire loop starts; thrown again once the database takes it, the fire burns with one
// loop, one frame a step, its one pending step in `animationTimer`.
TEST_F(PianoStillReview, AMatchTheDatabaseRefusedStartsNoFireLoop) {
    set(qv::kKeyCurrentChapter, Value(3));
    set("C2R37_woodInPit", Value(1));
    goTo(scene::C3R37_behindSaloon);
    hold(item::matches);
    ASSERT_TRUE(qv::db.exec("CREATE TRIGGER refuse BEFORE INSERT ON actionKeys BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    consoleLines.clear();
    tapSpot("fire pit");
    EXPECT_TRUE(saidOnConsole("room: the lock was not opened, the database refused it; \"matches\" stays held"));
    EXPECT_EQ(onDisk("C2R37_FireLit"), 0);
    EXPECT_EQ(held(item::matches), 1);
    EXPECT_FALSE(showing("images2/rooms/C2R37_behindSaloonB.jpg"));
    EXPECT_EQ(frame(kFireFrame), 0);
    EXPECT_FALSE(qv::animationTimer.pending());
    step(still::kFireMs * 3);
    EXPECT_EQ(frame(kFireFrame), 0);

    ASSERT_TRUE(qv::db.exec("DROP TRIGGER refuse;"));
    qv::inHand = item::matches;
    sounds();
    tapSpot("fire pit");
    EXPECT_EQ(line(), "You throw the match on the pile of wood.");
    EXPECT_EQ(onDisk("C2R37_FireLit"), 1);
    EXPECT_EQ(held(item::matches), 0);
    EXPECT_TRUE(showing("images2/rooms/C2R37_behindSaloonB.jpg"));
    EXPECT_EQ(frame(kFireFrame), 2);
    for (int f = 3; f <= 12; ++f) {
        step(still::kFireMs);
        EXPECT_EQ(frame(kFireFrame), f);
    }
    int crackles = 0;
    for (const std::string& s : sounds()) crackles += s == "audio/sounds/fire.wav";
    EXPECT_EQ(crackles, 1);
}

}  // namespace
