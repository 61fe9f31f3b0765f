// The cryptex close-up: turning the rings, the opening, the key, the ways out, and a replay
// that solves it from the backpack.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay.h"
#include "app/replay_script.h"
#include "engine/core/record.h"
#include "engine/core/sqlite.h"
#include "shell/bag.h"
#include "shell/cryptex.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/main.h"
#include "shell/timers.h"
#include "manifest_check.h"
#include "shell_fixture.h"

namespace {

using qv::myData;
using qv::Value;

// The same text is the scene's registry name and the stored resume scene. The cases below spell it
// out again as the literal "\"room\"", so a new name has to be changed there too.
constexpr const char* kRoom = "room";

// A room the cryptex was opened from; like every scene it removes the one it came from and
// hides the touch marker.
class Room : public qv::Scene {
public:
    void enter(qv::Group&) override {
        // This is what unloads the cryptex after a return. Tests that expect
        // isLoaded(kSceneCryptex) to be false, or a re-entry to rebuild the view from the saved
        // rings, depend on it.
        qv::removePreviousScene();
        qv::fingerPush("clear");
    }
};

// Centres of the ring hit rectangles, left to right.
constexpr double kRingX[5] = {153.5, 214.5, 269, 322.5, 381.5};
// The five rings lie on one row, so a ring number is enough to find its tap point.
constexpr double kRingY = 177.5;
constexpr double kKeyX = 43.5, kKeyY = 180;
constexpr double kCloseX = 440, kCloseY = 40;

// Each test starts in the room with the cryptex as the backpack's item and the room stored as the
// resume scene. The helpers tap by coordinates and read the result from the scene's pictures, the
// record and the pockets table.
class CryptexTest : public qv::test::ShellTest {
protected:
    void beforeStart() override { runtime->engine().registry().add<Room>(kRoom); }
    void SetUp() override {
        ShellTest::SetUp();
        act([] { qv::pickupItem(qv::kItemCryptex); });
        step(300);  // the opening slide ends, so the backpack closes
        // The resume scene is stored before the change because the cryptex's ways out read it to
        // find where to go. Without it both ways out would have no room to return to.
        act([] {
            qv::bagMoveScene();
            myData.set(qv::kKeyCurrentScene, kRoom);
            myData.save();
            qv::Game::current().engine.scenes().change(kRoom);
        });
        step(1000);
    }

    // The sounds played so far are thrown away last, so a test that compares takePlayed() with an
    // exact list sees only what came after the entry. A failed ASSERT here ends this helper but
    // not the calling test.
    void enterCryptex() {
        act([] { qv::Game::current().engine.scenes().change(qv::kSceneCryptex); });
        step(100);
        ASSERT_EQ(engine().scenes().current(), qv::kSceneCryptex);
        audio().takePlayed();
    }
    // step(0) lets the tap take effect without moving the clock, so times such as 400 or 2400 ms
    // count from the tap itself.
    void tap(double x, double y) {
        engine().input().tap(x, y);
        step(0);
    }
    // Rings are numbered 1 to 5 as in the record keys, while kRingX counts from 0. A ring outside
    // that range would read past the array.
    void tapRing(int ring, int times = 1) {
        for (int i = 0; i < times; ++i) tap(kRingX[ring - 1], kRingY);
    }
    // Works only while the cryptex scene is loaded, since the scene pointer is used unchecked.
    qv::Group& view() { return engine().scenes().scene(qv::kSceneCryptex)->view(); }

    // The one shown picture of the view whose path passes `match`, or "" when none shows.
    template <class Match>
    std::string shownWhere(Match match) {
        std::string found;
        for (const auto& c : view().children()) {
            // Hidden pictures are skipped, so a picture that is still in the view but no longer
            // visible counts as not shown. Only direct children of the view are looked at.
            if (c->kind() != qv::DisplayObject::Kind::Picture || !c->visible) continue;
            const auto& path = static_cast<const qv::Picture&>(*c).path;
            if (!match(path)) continue;
            // A second match fails the test instead of being passed over, so every caller also
            // checks that an old ring picture or frame went away when the new one came.
            EXPECT_TRUE(found.empty()) << "both " << found << " and " << path << " show";
            found = path;
        }
        return found;
    }
    std::string shown(const std::string& prefix) {
        return shownWhere([&](const std::string& p) { return p.starts_with(prefix); });
    }
    // The full-screen photograph: the blank tube or a key frame.
    std::string background() {
        // The suffix is enough to tell them apart: the ring, letter and button pictures are .png
        // files.
        return shownWhere([](const std::string& p) { return p.ends_with(".jpg"); });
    }
    // The first digit after "CryptexLetters" is the ring and the second its position, so the
    // prefix for ring 2 finds CryptexLetters25.png when that ring stands at 5.
    std::string ringPicture(int ring) { return shown("images2/cryptex/CryptexLetters" + std::to_string(ring)); }
    // The last child is drawn on top. A top object that is no picture gives "", and the view must
    // not be empty.
    std::string topPath() {
        const auto& top = view().at(view().size() - 1);
        return top.kind() == qv::DisplayObject::Kind::Picture ? static_cast<const qv::Picture&>(top).path : "";
    }
    bool closeButtonShown() { return !shown("images/buttons/Xbutton1.png").empty(); }
    // Whether something of the cryptex's view would take a tap at (x, y).
    bool takesTapAt(double x, double y) {
        // Asks the input what lies under the point without tapping, so the check changes nothing.
        // Candidates outside the cryptex's view, such as the backpack or the home button, do not
        // count.
        std::vector<qv::Ref<qv::DisplayObject>> under;
        engine().input().candidates({x, y}, true, under);
        return std::any_of(under.begin(), under.end(), [&](const auto& r) { return r && r->isInside(&view()); });
    }
    // Ordering by id puts the newest row last, which the tests that read back() rely on.
    std::vector<std::string> pockets() {
        std::vector<std::string> items;
        for (const auto& r : qv::db.rows("SELECT item FROM pockets ORDER BY id;")) items.push_back(r.at("item").text());
        return items;
    }
    bool inBackpack(const std::string& item) {
        const auto items = pockets();
        return std::find(items.begin(), items.end(), item) != items.end();
    }
    // Writes the keys cryptex_1 to cryptex_5 straight into the save, past the taps. Call it before
    // entering, so that the scene starts from these values.
    void setRings(const qv::CryptexRings& rings) {
        act([&] {
            for (int i = 0; i < 5; ++i) myData.set("cryptex_" + std::to_string(i + 1), rings[static_cast<std::size_t>(i)]);
            myData.save();
        });
    }
    // From the start, the taps that leave the rings one tap of ring 5 away from the code.
    void turnAllButTheLast() {
        // Positions run from 1 to 6 and wrap. From the start 5 4 4 2 3, ring 1 goes 5, 6, 1, 2, 3,
        // 4, ring 2 goes 4, 5, 6, 1, 2 and ring 4 goes 2, 3, 4. Ring 3 already stands right, and
        // ring 5 needs one tap from 3 to 4.
        tapRing(1, 5);
        tapRing(2, 4);
        tapRing(4, 2);
    }
    // From the start: solve, let the opening run and take the key.
    void solveAndTakeKey() {
        turnAllButTheLast();
        tapRing(5);
        // The opening takes three letter frames of 400 ms and six steps of 200 ms between key
        // frames, 2400 ms in all. The key spot takes no tap before that.
        step(2400);
        tap(kKeyX, kKeyY);
    }
    // Takes the value in its literal form, so a case can store a quoted text, a number or no value
    // at all. A literal that does not parse fails the test at once.
    void setResumeScene(const char* literal) {
        const auto v = Value::parseLiteral(literal);
        ASSERT_TRUE(v) << literal;
        act([&] {
            myData.set(qv::kKeyCurrentScene, *v);
            myData.save();
        });
    }
    // Counts rather than asks whether there is one, so a key given twice shows up.
    long keysHeld() {
        const auto items = pockets();
        return std::count(items.begin(), items.end(), "odd little key");
    }
};

// The same, with a stand-in for the main menu that the way back can fall back on.
class CryptexWithMenuTest : public CryptexTest {
protected:
    // The base call keeps the room registered. The menu is the same plain scene under the main
    // menu's name, so arriving there also unloads the cryptex.
    void beforeStart() override {
        CryptexTest::beforeStart();
        runtime->engine().registry().add<Room>(qv::kSceneMainMenu);
    }
};

TEST_F(CryptexTest, AFirstVisitShowsTheStartAndATapTurnsOneRingRound) {
    enterCryptex();
    const char* start[5] = {"15", "24", "34", "42", "53"};
    for (int ring = 1; ring <= 5; ++ring) {
        EXPECT_EQ(ringPicture(ring), std::string("images2/cryptex/CryptexLetters") + start[ring - 1] + ".png");
        EXPECT_EQ(myData.get("cryptex_" + std::to_string(ring)), Value(qv::kCryptexStart[static_cast<std::size_t>(ring - 1)]));
    }
    EXPECT_EQ(background(), "images2/cryptex/CryptexBlank.jpg");
    EXPECT_EQ(shown("images2/cryptex/CryptexLettAnmtn"), "");
    EXPECT_TRUE(closeButtonShown());
    // The close-up hides the home button and the backpack while it shows, so each way out has to
    // bring them back.
    EXPECT_FALSE(game->foreground.homeButton->visible);
    EXPECT_FALSE(game->bag.groupBackpack->visible);

    struct Turn {
        int position;
        const char* picture;
    };
    // Ring 1 starts at 5, so the first tap gives 6 and the second wraps to 1. This covers both a
    // plain turn and the wrap.
    for (const Turn& t : {Turn{6, "images2/cryptex/CryptexLetters16.png"}, Turn{1, "images2/cryptex/CryptexLetters11.png"}}) {
        tapRing(1);
        EXPECT_EQ(ringPicture(1), t.picture);
        EXPECT_EQ(topPath(), t.picture) << "a new ring picture goes on top";
        // A second Record reads the file from disk, so a value that had changed only in memory
        // would fail here.
        EXPECT_EQ(qv::Record(game->record.file()).get("cryptex_1"), Value(t.position)) << "saved at once";
        EXPECT_EQ(audio().takePlayed(), std::vector<std::string>{"audio/sounds/woodSlide.wav"});
    }
    // Ring 2 still stands at its start, so the taps on ring 1 turned no neighbour.
    EXPECT_EQ(ringPicture(2), "images2/cryptex/CryptexLetters24.png");
}

TEST_F(CryptexTest, ADamagedRingValueShowsAndTurnsFromTheStart) {
    act([] {
        // Three kinds of damage: a whole number outside 1 to 6, a text, and a fraction where a
        // whole number belongs.
        myData.set("cryptex_2", 9);
        myData.set("cryptex_4", "two");
        myData.set("cryptex_5", 3.0);
        myData.save();
    });
    enterCryptex();
    EXPECT_EQ(ringPicture(2), "images2/cryptex/CryptexLetters24.png");
    EXPECT_EQ(ringPicture(4), "images2/cryptex/CryptexLetters42.png");
    EXPECT_EQ(ringPicture(5), "images2/cryptex/CryptexLetters53.png");
    // The turn counts from the shown start and not from the stored 9: 4 becomes 5, and that 5
    // replaces the damaged value in the record.
    tapRing(2);
    EXPECT_EQ(ringPicture(2), "images2/cryptex/CryptexLetters25.png");
    EXPECT_EQ(myData.get("cryptex_2"), Value(5));
}

TEST_F(CryptexTest, TheCloseButtonLeavesAndAReturnShowsTheRingsWhereTheyWere) {
    enterCryptex();
    // Ring 2 goes from 4 to 5 and ring 5 from 3 to 5. The pictures 25 and 55 are expected after
    // the return, while the untouched ring 1 keeps 15.
    tapRing(2);
    tapRing(5, 2);
    audio().takePlayed();
    tap(kCloseX, kCloseY);
    EXPECT_EQ(audio().takePlayed(), std::vector<std::string>{"audio/sounds/bagClick.wav"});
    EXPECT_TRUE(game->foreground.touchMarker->visible);
    // Checked before any time passes: a change without an effect would already be over here. The
    // 600 ms that follow let the slide end.
    EXPECT_TRUE(engine().scenes().changing()) << "it slides";
    step(600);
    EXPECT_EQ(engine().scenes().current(), kRoom);
    EXPECT_FALSE(engine().scenes().isLoaded(qv::kSceneCryptex));

    enterCryptex();
    EXPECT_EQ(ringPicture(1), "images2/cryptex/CryptexLetters15.png");
    EXPECT_EQ(ringPicture(2), "images2/cryptex/CryptexLetters25.png");
    EXPECT_EQ(ringPicture(5), "images2/cryptex/CryptexLetters55.png");
}

TEST_F(CryptexTest, TheSolvingTapPlaysTheOpeningAndThenTheKeySpotTakesOneTap) {
    enterCryptex();
    turnAllButTheLast();
    EXPECT_TRUE(closeButtonShown());
    audio().takePlayed();
    tapRing(5);
    // The solving tap sounds like any other turn. The opening's own sound comes only with the
    // first key frame.
    EXPECT_EQ(audio().takePlayed(), std::vector<std::string>{"audio/sounds/woodSlide.wav"});
    EXPECT_FALSE(closeButtonShown());
    EXPECT_TRUE(qv::animationTimer.pending());

    // Had the tap been taken, ring 3 would stand at 5.
    tapRing(3);
    EXPECT_EQ(myData.get("cryptex_3"), Value(4)) << "the rings take no more taps";
    EXPECT_FALSE(takesTapAt(kRingX[0], kRingY));
    tap(kKeyX, kKeyY);
    EXPECT_FALSE(inBackpack("odd little key")) << "the key spot waits for the last frame";

    struct Frame {
        double afterMs;  // since the step before
        const char* letters;
        const char* background;
    };
    // The waits add up to 0, 400, 800, 1200 and then every 200 ms to 2400. The blank tube stays
    // behind the letter frames, and from 1200 ms the letters are gone and the key frames replace
    // the background.
    const Frame frames[] = {
        {0, "images2/cryptex/CryptexLettAnmtnComplete_01.png", "images2/cryptex/CryptexBlank.jpg"},
        {400, "images2/cryptex/CryptexLettAnmtnComplete_02.png", "images2/cryptex/CryptexBlank.jpg"},
        {400, "images2/cryptex/CryptexLettAnmtnComplete_03.png", "images2/cryptex/CryptexBlank.jpg"},
        {400, "", "images2/cryptex/Cryptexkeyanmtn01.jpg"},
        {200, "", "images2/cryptex/Cryptexkeyanmtn02.jpg"},
        {200, "", "images2/cryptex/Cryptexkeyanmtn03.jpg"},
        {200, "", "images2/cryptex/Cryptexkeyanmtn04.jpg"},
        {200, "", "images2/cryptex/Cryptexkeyanmtn05.jpg"},
        {200, "", "images2/cryptex/Cryptexkeyanmtn06.jpg"},
        {200, "", "images2/cryptex/Cryptexkeyanmtn07.jpg"},
    };
    double at = 0;
    for (const Frame& f : frames) {
        step(f.afterMs);
        at += f.afterMs;
        EXPECT_EQ(shown("images2/cryptex/CryptexLettAnmtn"), f.letters) << at << " ms";
        EXPECT_EQ(background(), f.background) << at << " ms";
        if (*f.letters == 0) {
            EXPECT_EQ(topPath(), f.background) << "key frames cover the rings";
        }
        // Checked at every frame, so the key spot must refuse taps through 2200 ms and take them
        // at 2400 ms. The sums are whole numbers, which a double compares exactly.
        EXPECT_EQ(takesTapAt(kKeyX, kKeyY), at == 2400) << at << " ms";
        if (at == 1200) {
            EXPECT_EQ(audio().takePlayed(), std::vector<std::string>{"audio/sounds/movePainting.wav"});
        }
    }
    EXPECT_FALSE(qv::animationTimer.pending());
    // The only sound since the solving tap was the one at 1200 ms, which was taken in the loop.
    EXPECT_TRUE(audio().takePlayed().empty());

    tap(kKeyX, kKeyY);
    EXPECT_FALSE(takesTapAt(kKeyX, kKeyY)) << "one tap only";
    EXPECT_EQ(background(), "images2/cryptex/Cryptexkeyanmtn01.jpg");
    EXPECT_EQ(game->infoText(), "You found an odd little key.");
    EXPECT_EQ(pockets().back(), "odd little key");
    EXPECT_FALSE(inBackpack(qv::kItemCryptex)) << "the key and the cryptex trade places at the tap";
    EXPECT_TRUE(game->bag.groupBackpack->visible);
    EXPECT_EQ(game->bag.backpackOpen, 1);
    EXPECT_EQ(game->bag.pocketsPage, game->bag.pocketsNumberOfPages) << "the last page";

    // Stopping one millisecond short and then adding it pins the return to exactly 2000 ms after
    // the key is taken.
    step(1999);
    EXPECT_EQ(engine().scenes().current(), qv::kSceneCryptex);
    step(1);
    EXPECT_FALSE(inBackpack(qv::kItemCryptex));
    const auto items = pockets();
    // The return must not store the key again, so the table still holds exactly one.
    EXPECT_EQ(std::count(items.begin(), items.end(), "odd little key"), 1);
    EXPECT_EQ(game->bag.backpackOpen, 0);
    EXPECT_EQ(engine().scenes().current(), kRoom);
    // A change without an effect is complete within the step that starts it, unlike the slide of
    // the close button.
    EXPECT_FALSE(engine().scenes().changing()) << "no effect";
    EXPECT_TRUE(game->foreground.homeButton->visible);
    EXPECT_TRUE(game->bag.groupBackpack->visible);
    EXPECT_FALSE(qv::animationTimer.pending());
}

TEST_F(CryptexTest, AKeyTheBackpackCannotTakeStaysInTheTube) {
    enterCryptex();
    turnAllButTheLast();
    tapRing(5);
    step(2400);
    ASSERT_TRUE(takesTapAt(kKeyX, kKeyY));
    // RAISE(ABORT) in a BEFORE INSERT trigger makes SQLite refuse each new row in pockets, which
    // stands in for a write that fails while reads go on working.
    ASSERT_TRUE(runtime->database().exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON pockets BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    audio().takePlayed();
    tap(kKeyX, kKeyY);
    EXPECT_NE(game->infoText(), "You found an odd little key.");
    EXPECT_FALSE(inBackpack("odd little key"));
    EXPECT_TRUE(audio().takePlayed().empty()) << "no pickup sound";
    EXPECT_EQ(background(), "images2/cryptex/Cryptexkeyanmtn07.jpg") << "the key is still there";
    EXPECT_TRUE(takesTapAt(kKeyX, kKeyY));
    // Longer than the 2000 ms wait before a return, so a return started by the failed pickup would
    // have happened by now.
    step(2500);
    EXPECT_EQ(engine().scenes().current(), qv::kSceneCryptex);
    EXPECT_TRUE(inBackpack(qv::kItemCryptex)) << "the cryptex is not given up for a key not taken";

    // Once the table takes rows again, the next tap takes the key.
    ASSERT_TRUE(runtime->database().exec("DROP TRIGGER refuse;"));
    // The refused tap must not have used up the one tap that the key spot takes.
    tap(kKeyX, kKeyY);
    EXPECT_EQ(game->infoText(), "You found an odd little key.");
    EXPECT_TRUE(inBackpack("odd little key"));
    step(2000);
    EXPECT_EQ(engine().scenes().current(), kRoom);
    EXPECT_FALSE(inBackpack(qv::kItemCryptex));
}

// The key came in but the cryptex could not go out: the trade is undone, and the backpack
// shows the rows as they are, with no slot left over from the undone pickup.
TEST_F(CryptexTest, ATradeUndoneLeavesNoSlotOfTheKeyInTheBackpack) {
    enterCryptex();
    turnAllButTheLast();
    tapRing(5);
    step(2400);
    // Here the insert of the key works and the removal of the cryptex is refused, so the trade
    // fails at its second half.
    ASSERT_TRUE(runtime->database().exec(
        "CREATE TRIGGER keep BEFORE DELETE ON pockets BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    tap(kKeyX, kKeyY);
    // The trigger would refuse a DELETE of the key's row too, so the key can only be gone if the
    // insert itself was rolled back.
    EXPECT_EQ(pockets(), std::vector<std::string>{qv::kItemCryptex});
    // Looks at the backpack's display objects, not the table: a slot made by the pickup could
    // outlive the row it stood for.
    const auto slotsNamed = [&](const std::string& item) {
        const auto& slots = game->bag.groupBackpack->children();
        return std::count_if(slots.begin(), slots.end(), [&](const auto& c) { return c->name == item; });
    };
    EXPECT_EQ(slotsNamed("odd little key"), 0);
    EXPECT_EQ(slotsNamed(qv::kItemCryptex), 1);
    EXPECT_TRUE(takesTapAt(kKeyX, kKeyY)) << "the key is still there";
}

TEST_F(CryptexTest, RingsAlreadyAtTheCodeOpenOnlyAfterATapThatLeavesThemThere) {
    // The code is in place before the scene opens. Entering alone must not start the opening,
    // because the rings are compared after a tap.
    setRings(qv::kCryptexCode);
    enterCryptex();
    EXPECT_TRUE(closeButtonShown());
    EXPECT_FALSE(qv::animationTimer.pending());
    // Ring 3 stands at 4, so five taps lead through 5, 6, 1, 2 and 3, all off the code. The sixth
    // brings it back to 4 and starts the opening.
    for (int i = 1; i <= 5; ++i) {
        tapRing(3);
        EXPECT_TRUE(closeButtonShown()) << "tap " << i;
    }
    tapRing(3);
    EXPECT_EQ(myData.get("cryptex_3"), Value(4));
    EXPECT_FALSE(closeButtonShown());
    EXPECT_TRUE(qv::animationTimer.pending());
}

TEST_F(CryptexTest, LeavingDuringTheOpeningLeavesNothingHiddenOrPending) {
    enterCryptex();
    turnAllButTheLast();
    tapRing(5);
    // 500 ms falls within the second letter frame, with the timer for the next one still running.
    step(500);
    act([] { qv::Game::current().engine.scenes().change(kRoom); });
    step(100);
    EXPECT_EQ(engine().scenes().current(), kRoom);
    EXPECT_TRUE(game->foreground.homeButton->visible);
    EXPECT_TRUE(game->bag.groupBackpack->visible);
    EXPECT_FALSE(qv::animationTimer.pending());
    EXPECT_EQ(game->bag.backpackOpen, 0);
    EXPECT_TRUE(inBackpack(qv::kItemCryptex)) << "the cryptex stays until the key is taken";
}

TEST_F(CryptexTest, TheKeyIsFinalTheMomentItIsTakenAndASecondSolveGivesNoSecondKey) {
    enterCryptex();
    solveAndTakeKey();
    // What a kill now would leave: the database file as another connection reads it.
    {
        // A second connection sees only what has been committed, so a trade still held in an open
        // transaction would show the old rows. The block closes this connection before the game
        // quits.
        qv::Database file;
        ASSERT_TRUE(file.open(dir.path / "data.db"));
        std::vector<std::string> items;
        for (const auto& r : file.rows("SELECT item FROM pockets ORDER BY id;")) items.push_back(r.at("item").text());
        EXPECT_EQ(items, std::vector<std::string>{"odd little key"});
    }
    EXPECT_EQ(game->bag.backpackOpen, 1) << "the backpack still shows the key until the return";

    // The window closed within the 2000 ms, then a relaunch.
    step(1000);
    // The relaunch comes halfway through the wait, so the delayed return never ran. The pockets
    // must be right without it.
    quit();
    launch();
    EXPECT_EQ(pockets(), std::vector<std::string>{"odd little key"});
    EXPECT_EQ(myData.get("cryptex_5"), Value(4));

    // Reached by name without a cryptex held, the tube opens empty.
    act([] {
        myData.set(qv::kKeyCurrentScene, kRoom);
        myData.save();
    });
    enterCryptex();
    // The saved ring 5 already stands at 4, so six taps take it once round and only the last one
    // meets the code again.
    tapRing(5, 6);
    step(2400);
    tap(kKeyX, kKeyY);
    EXPECT_TRUE(saidOnConsole("no cryptex in the backpack"));
    EXPECT_NE(game->infoText(), "You found an odd little key.");
    // The tap on the empty tube still leads back after the same wait, so the player is not kept in
    // the close-up.
    step(2000);
    EXPECT_EQ(engine().scenes().current(), kRoom);
    EXPECT_EQ(pockets(), std::vector<std::string>{"odd little key"});
}

// Both ways out with a resume scene that cannot be shown, with and without a main menu to
// fall back on. Without one (as in this build) the player stays with the home button and the
// backpack, and a resume scene that comes to exist later lets the close button leave.
struct WayOutCase {
    // GoogleTest builds the test's name from this, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    const char* resume;  // the stored value, as `expect key` writes it
    bool byKey;          // the key's return, else the close button
};
// The resume scene is missing, empty, unknown, not a text, or the cryptex itself, which would lead
// nowhere.
constexpr WayOutCase kWayOutCases[] = {
    {"CloseNoValue", "none", false},    {"CloseEmpty", "\"\"", false},       {"CloseUnknown", "\"nowhere\"", false},
    {"CloseNumber", "7", false},        {"CloseItself", "\"cryptex\"", false}, {"KeyNoValue", "none", true},
    {"KeyEmpty", "\"\"", true},         {"KeyUnknown", "\"nowhere\"", true},   {"KeyItself", "\"cryptex\"", true},
};
// GoogleTest finds this by argument lookup and prints the name in its messages instead of the
// struct's bytes.
void PrintTo(const WayOutCase& c, std::ostream* os) { *os << c.name; }
std::string wayOutName(const ::testing::TestParamInfo<WayOutCase>& info) { return info.param.name; }

// The base is a parameter so that the same cases run with and without a main menu. Members of Base
// need this-> because its type depends on the template argument, while GetParam() comes from a
// base that does not.
template <class Base>
class WayOut : public Base, public ::testing::WithParamInterface<WayOutCase> {
protected:
    void leave() {
        this->enterCryptex();
        this->setResumeScene(GetParam().resume);
        // Cleared after the entry, so the messages a test looks for can only come from the way
        // out.
        this->consoleLines.clear();
        if (GetParam().byKey) {
            // Counts its taps from the start positions, so the rings must not have been turned
            // before.
            this->solveAndTakeKey();
            this->step(2000);
        } else {
            this->tap(kCloseX, kCloseY);
            this->step(600);
        }
        EXPECT_FALSE(this->engine().scenes().changing());
        EXPECT_TRUE(this->game->foreground.homeButton->visible);
        EXPECT_TRUE(this->game->bag.groupBackpack->visible);
        // A backpack that is visible but takes no taps would be of no use to a player who has to
        // stay here.
        EXPECT_TRUE(this->game->bag.groupBackpack->hitTestable);
        EXPECT_FALSE(this->game->foreground.touchMarker->visible);
        if (GetParam().byKey) {
            EXPECT_EQ(this->keysHeld(), 1);
            EXPECT_FALSE(this->inBackpack(qv::kItemCryptex));
            EXPECT_EQ(this->game->bag.backpackOpen, 0);
        }
    }
};
using CryptexWayOut = WayOut<CryptexTest>;
using CryptexWayOutToMenu = WayOut<CryptexWithMenuTest>;

TEST_P(CryptexWayOut, WithNoSceneToGoBackToThePlayerKeepsTheHomeButtonAndTheBackpack) {
    leave();
    EXPECT_EQ(engine().scenes().current(), qv::kSceneCryptex);
    EXPECT_TRUE(saidOnConsole("no scene to go back to"));
    // The key cases end here, since the opening has taken away the close button that the rest
    // taps.
    if (GetParam().byKey) return;
    // The failed attempt must leave the close button working, so the same button leads out once
    // the stored scene exists.
    setResumeScene("\"room\"");
    tap(kCloseX, kCloseY);
    step(600);
    EXPECT_EQ(engine().scenes().current(), kRoom);
}

TEST_P(CryptexWayOutToMenu, AResumeSceneThatCannotBeShownGivesTheMainMenu) {
    leave();
    EXPECT_EQ(engine().scenes().current(), qv::kSceneMainMenu);
    EXPECT_FALSE(engine().scenes().isLoaded(qv::kSceneCryptex));
    EXPECT_TRUE(saidOnConsole("going to \"sceneMainMenuParallax\" instead"));
}

// Both lines run the same nine cases, once per fixture.
INSTANTIATE_TEST_SUITE_P(Resume, CryptexWayOut, ::testing::ValuesIn(kWayOutCases), wayOutName);
INSTANTIATE_TEST_SUITE_P(Resume, CryptexWayOutToMenu, ::testing::ValuesIn(kWayOutCases), wayOutName);

// The resume scene comes from the save file: the way back names it escaped and cut.
TEST_F(CryptexTest, TheWayBackPrintsAnOddResumeSceneEscapedAndCut) {
    enterCryptex();
    act([] {
        // ESC and the bell character stand for control codes a save could hold, followed by a text
        // of 1,048,576 characters.
        myData.set(qv::kKeyCurrentScene, "\x1b[2J\a" + std::string(1 << 20, 'x'));
        myData.save();
    });
    consoleLines.clear();
    tap(kCloseX, kCloseY);
    step(600);
    ASSERT_TRUE(saidOnConsole("no scene to go back to"));
    for (const std::string& line : consoleLines) {
        EXPECT_LT(line.size(), 1000u);
        EXPECT_EQ(line.find_first_of("\x1b\a"), std::string::npos) << qv::printable(line);
    }
}

// The way back itself: the resume scene, else the caller's fallback, else the main menu.
TEST_F(CryptexWithMenuTest, TheWayBackTriesTheResumeSceneThenTheCallersFallbackThenTheMainMenu) {
    struct Case {
        const char* resume;
        const char* fallback;
        const char* lands;
    };
    // The first two rows show that a usable resume scene wins over whatever fallback is given. The
    // next three use the caller's fallback, and the rest reach the main menu because the fallback
    // is empty, unknown or the cryptex that is already showing.
    const Case cases[] = {
        {"\"room\"", "", kRoom},
        {"\"room\"", "nowhere", kRoom},
        {"\"nowhere\"", "room", kRoom},
        {"\"cryptex\"", "room", kRoom},
        {"none", "room", kRoom},
        {"\"nowhere\"", "", qv::kSceneMainMenu},
        {"\"nowhere\"", "elsewhere", qv::kSceneMainMenu},
        {"\"nowhere\"", "cryptex", qv::kSceneMainMenu},
    };
    for (const Case& c : cases) {
        // The case before has left the cryptex, so each one enters it anew and starts from the
        // same scene.
        enterCryptex();
        setResumeScene(c.resume);
        consoleLines.clear();
        bool accepted = false;
        act([&] { accepted = qv::goBackToResumeScene(qv::Effect::CrossFade, 100, c.fallback); });
        step(200);
        EXPECT_TRUE(accepted) << c.resume << " / " << c.fallback;
        EXPECT_EQ(engine().scenes().current(), c.lands) << c.resume << " / " << c.fallback;
        // The message is due whenever the resume scene is passed over, even if the fallback then
        // works, and must be absent when the room was shown directly.
        EXPECT_EQ(saidOnConsole("cannot be shown"), std::string(c.resume) != "\"room\"") << c.resume;
    }
}

// The resume scene is outside text (any save file): it reaches the console escaped and cut.
TEST_F(CryptexWithMenuTest, AResumeSceneFromTheSaveIsPrintedEscapedAndCut) {
    enterCryptex();
    act([] {
        // Printed raw, the carriage return and the newline would split one message into several
        // console lines.
        myData.set(qv::kKeyCurrentScene, Value("\x1b[2J\rforged line\n" + std::string(100000, 'x')));
        myData.save();
    });
    consoleLines.clear();
    act([] { qv::goBackToResumeScene(qv::Effect::CrossFade, 100, ""); });
    step(200);
    ASSERT_TRUE(saidOnConsole("cannot be shown"));
    for (const std::string& line : consoleLines) {
        EXPECT_EQ(line.find_first_of("\x1b\r\n"), std::string::npos) << line.substr(0, 80);
        EXPECT_LT(line.size(), 1000u) << line.substr(0, 80);
    }
}

// A data folder that holds the cryptex, played by the replay driver from the backpack.
TEST_F(CryptexTest, TheReplaySolvesItFromTheBackpack) {
    // The fixture's game ends first because the replay runs its own on the same folder. What SetUp
    // saved there, with the cryptex in the pockets, is what the replay starts from.
    quit();
    const auto assets = std::filesystem::path(QUORVANE_SOURCE_DIR) / "assets";
    std::ifstream in(QUORVANE_SOURCE_DIR "/tests/replays/seeded/cryptex_from_backpack.replay");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto script = qv::parseReplay(text.str(), error);
    ASSERT_TRUE(script) << error;

    // Builds the game the replay drives: the real scenes, the test's room beside them, then the
    // session. It starts in the room rather than at the game's usual beginning.
    const qv::GameFactory factory = [](qv::Services& services) {
        qv::registerScenes(services.engine.registry());
        services.engine.registry().add<Room>(kRoom);
        auto session = std::make_unique<qv::Game>(services);
        services.engine.scenes().change(kRoom);
        return session;
    };
    std::ostringstream out;
    qv::manifest::RequestLog log;
    // A result of 0 means the script ran through, and otherwise the driver's output is shown. The
    // wrapped factory also fills the log with what the run requests.
    EXPECT_EQ(qv::runReplay(*script, {dir.path, assets, {}}, log.recording(factory, "cryptex_from_backpack.replay"), out), 0)
        << out.str();
    const auto manifest = qv::manifest::Manifest::load(qv::manifest::defaultManifestFile(), error);
    ASSERT_TRUE(manifest) << error;
    // ADD_FAILURE does not stop the test, so one run names every request the manifest does not
    // list.
    for (const std::string& line : qv::manifest::unlisted(*manifest, log)) ADD_FAILURE() << "not in the manifest: " << line;
}

}  // namespace
