// The library, its bookshelf and the secret room: the slides and the bookshelf's return stop when
// their scene goes, and play again from the start; the puzzle box and the time machine are built
// once per entry and never outlive the room that preloaded them; a sound outlives its scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "shell/bag.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/timers.h"
#include "room_fixture.h"
#include "shell_fixture.h"
#include "wav_file.h"

namespace {

namespace fs = std::filesystem;
namespace scene = qv::scene;
using qv::myData;
using qv::Value;

constexpr const char* kSlidingSound = "audio/sounds/bookCaseSliding.wav";
constexpr const char* kHum = "audio/sounds/standInHum.wav";
constexpr const char* kWheel = "audio/sounds/standInWheel.wav";
constexpr const char* kBookCaseMoving = "C1R13_BookCaseMoving";
constexpr const char* kRevealed = "C1R13_DoorPuzzleRevealed";
constexpr const char* kPanelMoving = "C1R13_DoorPuzzleMoving";
constexpr const char* kSecretRoomOpen = "C1R13_SecretRoomOpen";

// Taps in the library and the close-ups.
constexpr double kWayBackX = 240, kWayBackY = 300;
constexpr double kBackX = 55, kBackY = 260;
constexpr double kDoorwayX = 390, kDoorwayY = 120;
constexpr double kPuzzleBoxX = 205, kPuzzleBoxY = 185;
constexpr double kGapX = 345, kGapY = 150;
constexpr double kMachineX = 150, kMachineY = 230;

// How many of a stand-in live now, and how often one was built.
struct Census {
    int alive = 0, built = 0;
};
Census boxCensus, machineCensus;

// Stand-ins for the puzzle box and the time machine: a wheel to tap, a back hotspot, and a sound
// as the scene is built (the box hums in a loop, the machine's wheels click once).
class StandIn : public qv::Room {
public:
    StandIn(qv::RoomSetup setup, Census& census, const char* back, const char* soundPath, bool loops)
        : Room(setup), census_(census), back_(back), sound_(sound(soundPath)), loops_(loops) {
        ++census_.alive;
    }
    ~StandIn() override { --census_.alive; }

private:
    void build(qv::Group& view) override {
        ++census_.built;
        background(view, "images/closeUps/standIn.jpg");
        if (loops_) loop(sound_);
        else play({&sound_});
        onTap(view, "stand-in wheel", {150, 0, 330, 200}, [] {});
        backSpot(view, back_);
    }

    Census& census_;
    const char* back_;
    qv::Sound sound_;
    bool loops_;
};

class StandInBox final : public StandIn {
public:
    StandInBox() : StandIn({}, boxCensus, scene::C1R13_library, kHum, true) {}
};

// The machine records its room, so its preload leaves the resume scene as it was.
class StandInMachine final : public StandIn {
public:
    StandInMachine()
        : StandIn({.resume = qv::Resume::Room, .resumeRoom = scene::C1R17_secretRoom}, machineCensus,
                  scene::C1R17_secretRoom, kWheel, false) {}
};

class LibraryTest : public qv::test::RoomTest {
public:
    LibraryTest() {
        const fs::path source = fs::path(QUORVANE_SOURCE_DIR) / "assets";
        fs::create_directory_symlink(source / "text", assets.path / "text");
        qv::test::writeWav(assets.path / kSlidingSound, {3000, "", false});
        qv::test::writeWav(assets.path / "audio/sounds/putBookOnShelf.wav", {500, "", false});
        qv::test::writeWav(assets.path / kHum, {400, "", false});
        qv::test::writeWav(assets.path / kWheel, {300, "", false});
        boxCensus = machineCensus = {};
    }

    fs::path assetsDir() const override { return assets.path; }
    void beforeStart() override {
        qv::SceneRegistry& registry = runtime->engine().registry();
        registry.add<StandInBox>(scene::C1R13d_chinesePuzzle);
        registry.add<StandInMachine>(scene::C1R17b_machine);
    }

    // Into a scene without waiting out the cross-fade.
    void goTo(const char* name) {
        act([&] { qv::Game::current().engine.scenes().change(name); });
        step(0);
        ASSERT_EQ(engine().scenes().current(), name);
    }
    // A tap, then the cross-fade to its end.
    void walk(double x, double y) {
        tap(x, y);
        step(600);
    }
    int key(const char* name) const {
        const auto whole = myData.get(name).whole();
        return whole ? static_cast<int>(*whole) : -1;
    }
    const qv::Picture* picture(const char* sceneName, const char* path) {
        for (const auto& o : engine().scenes().scene(sceneName)->view().children())
            if (o->kind() == qv::DisplayObject::Kind::Picture && static_cast<const qv::Picture&>(*o).path == path)
                return static_cast<const qv::Picture*>(o.get());
        return nullptr;
    }
    int timesPlayed(const std::string& path) {
        int n = 0;
        for (const std::string& p : audio().takePlayed()) n += p == path;
        return n;
    }
    // The channel of the latest play of a sound.
    qv::Channel channelOf(const std::string& path) {
        qv::Channel c;
        for (const auto& e : audio().events())
            if (e.kind == qv::AudioEvent::Kind::Play && e.path == path) c.number = e.channel;
        return c;
    }
    bool loaded(const char* name) { return engine().scenes().isLoaded(name); }

    qv::test::DataDir assets;
};

// Library -> hallway -> library builds the box once per entry and drops it in between; entering
// the box and coming back builds it afresh; a hidden box never takes a tap, and its hum ends with
// it; Continue leads to the library throughout.
TEST_F(LibraryTest, PuzzleBoxIsBuiltOnceAndNeverOutlivesTheLibrary) {
    goTo(scene::C1R13_library);
    EXPECT_EQ(boxCensus.alive, 1);
    EXPECT_EQ(boxCensus.built, 1);
    EXPECT_FALSE(engine().scenes().scene(scene::C1R13d_chinesePuzzle)->view().visible);
    EXPECT_FALSE(live("stand-in wheel"));
    EXPECT_EQ(myData.get(qv::kKeyCurrentScene), Value(scene::C1R13_library));
    const qv::Channel hum = channelOf(kHum);
    ASSERT_TRUE(hum);

    walk(kWayBackX, kWayBackY);
    ASSERT_EQ(engine().scenes().current(), scene::C1R8_hallway);
    EXPECT_FALSE(loaded(scene::C1R13d_chinesePuzzle));
    EXPECT_EQ(boxCensus.alive, 0);
    EXPECT_FALSE(audio().playing(hum)) << "the hidden box still hums in the hallway";

    goTo(scene::C1R13_library);
    EXPECT_EQ(boxCensus.alive, 1);
    EXPECT_EQ(boxCensus.built, 2);

    walk(kPuzzleBoxX, kPuzzleBoxY);
    ASSERT_EQ(engine().scenes().current(), scene::C1R13d_chinesePuzzle);
    EXPECT_EQ(boxCensus.built, 2) << "the preloaded box was built again";
    EXPECT_TRUE(live("stand-in wheel"));
    EXPECT_FALSE(loaded(scene::C1R13_library));

    walk(kBackX, kBackY);
    ASSERT_EQ(engine().scenes().current(), scene::C1R13_library);
    EXPECT_EQ(boxCensus.alive, 1);
    EXPECT_EQ(boxCensus.built, 3);
    EXPECT_FALSE(live("stand-in wheel"));
    EXPECT_EQ(myData.get(qv::kKeyCurrentScene), Value(scene::C1R13_library));
}

// Every entry into the secret room, from the library or back from the machine, builds the machine
// once and hears its wheels once; the hidden machine takes no tap; leaving for the library drops it.
TEST_F(LibraryTest, SecretRoomPreloadsItsMachineOnEveryEntry) {
    set(kSecretRoomOpen, 1);
    goTo(scene::C1R13_library);
    audio().takePlayed();
    walk(kDoorwayX, kDoorwayY);
    ASSERT_EQ(engine().scenes().current(), scene::C1R17_secretRoom);
    EXPECT_EQ(machineCensus.built, 1);
    EXPECT_EQ(timesPlayed(kWheel), 1);
    EXPECT_FALSE(live("stand-in wheel"));
    EXPECT_EQ(myData.get(qv::kKeyCurrentScene), Value(scene::C1R17_secretRoom));

    walk(kMachineX, kMachineY);
    ASSERT_EQ(engine().scenes().current(), scene::C1R17b_machine);
    EXPECT_EQ(machineCensus.built, 1);
    walk(kBackX, kBackY);
    ASSERT_EQ(engine().scenes().current(), scene::C1R17_secretRoom);
    EXPECT_EQ(machineCensus.alive, 1);
    EXPECT_EQ(machineCensus.built, 2);
    EXPECT_EQ(timesPlayed(kWheel), 1);
    EXPECT_EQ(myData.get(qv::kKeyCurrentScene), Value(scene::C1R17_secretRoom));

    walk(kWayBackX, kWayBackY);
    ASSERT_EQ(engine().scenes().current(), scene::C1R13_library);
    EXPECT_EQ(machineCensus.alive, 0);
}

// The bookcase shrinks from 1000 ms after the library is built, slides from 1800 ms for 2500 ms
// behind the wall strip, and only its end clears the moving flag.
TEST_F(LibraryTest, BookcaseShrinksThenSlidesBehindTheWall) {
    set(kBookCaseMoving, 1);
    goTo(scene::C1R13_library);
    const qv::Picture* bookcase = picture(scene::C1R13_library, "images/rooms/C1R13d.png");
    ASSERT_NE(bookcase, nullptr);
    audio().takePlayed();
    step(990);
    EXPECT_FALSE(bookcase->visible);
    EXPECT_EQ(timesPlayed(kSlidingSound), 0);
    step(20);
    EXPECT_TRUE(bookcase->visible);
    EXPECT_EQ(timesPlayed(kSlidingSound), 1);
    EXPECT_EQ(key(kRevealed), 1);
    step(790);  // 1800 ms: shrunk, not yet moved
    EXPECT_DOUBLE_EQ(bookcase->width, 110);
    EXPECT_DOUBLE_EQ(bookcase->height, 200);
    EXPECT_DOUBLE_EQ(bookcase->y, 10);
    EXPECT_DOUBLE_EQ(bookcase->x, 471);
    step(2490);
    EXPECT_EQ(key(kBookCaseMoving), 1);
    step(20);
    EXPECT_DOUBLE_EQ(bookcase->x, 550);
    EXPECT_EQ(key(kBookCaseMoving), 0);
    EXPECT_EQ(key(kPanelMoving), 0);
    EXPECT_EQ(timesPlayed(kSlidingSound), 0);
}

// A slide left at any point writes nothing once the player is gone, and the next entry plays it
// again from its start to the same end.
struct SlideCase {
    const char* what;
    std::vector<std::pair<const char*, int>> preset;
    double leaveAt;                                   // ms after the library was built
    std::vector<std::pair<const char*, int>> leftAs;  // the keys while the player is away
    std::vector<std::pair<const char*, int>> end;     // the keys once a slide has run to its end
};
void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.what; }

class SlideLeft : public LibraryTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideLeft, PlaysAgainOnTheNextEntry) {
    const SlideCase& c = GetParam();
    for (const auto& [k, v] : c.preset) set(k, v);
    goTo(scene::C1R13_library);
    step(c.leaveAt);
    tap(kWayBackX, kWayBackY);
    step(8000);
    ASSERT_EQ(engine().scenes().current(), scene::C1R8_hallway);
    for (const auto& [k, v] : c.leftAs) EXPECT_EQ(key(k), v) << k << " while away";

    audio().takePlayed();
    goTo(scene::C1R13_library);
    step(990);
    EXPECT_EQ(timesPlayed(kSlidingSound), 0);
    step(5000);
    EXPECT_EQ(timesPlayed(kSlidingSound), 1);
    for (const auto& [k, v] : c.end) EXPECT_EQ(key(k), v) << k << " at the end";
}

const std::vector<std::pair<const char*, int>> kBookcaseDone{
    {kBookCaseMoving, 0}, {kRevealed, 1}, {kPanelMoving, 0}, {kSecretRoomOpen, 0}};
const std::vector<std::pair<const char*, int>> kPanelDone{
    {kBookCaseMoving, 0}, {kRevealed, 0}, {kPanelMoving, 0}, {kSecretRoomOpen, 1}};

const SlideCase kSlideCases[] = {
    {"BookcaseBeforeItsStart", {{kBookCaseMoving, 1}}, 500, {{kBookCaseMoving, 1}, {kRevealed, 0}}, kBookcaseDone},
    {"BookcaseWhileShrinking", {{kBookCaseMoving, 1}}, 1300, {{kBookCaseMoving, 1}, {kRevealed, 1}}, kBookcaseDone},
    {"BookcaseWaitingToSlide", {{kBookCaseMoving, 1}}, 1750, {{kBookCaseMoving, 1}, {kRevealed, 1}}, kBookcaseDone},
    {"BookcaseWhileSliding", {{kBookCaseMoving, 1}}, 4000, {{kBookCaseMoving, 1}, {kRevealed, 1}}, kBookcaseDone},
    {"PanelBeforeItsStart", {{kRevealed, 1}, {kPanelMoving, 1}}, 500,
     {{kPanelMoving, 1}, {kRevealed, 1}, {kSecretRoomOpen, 0}}, kPanelDone},
    {"PanelWhileSliding", {{kRevealed, 1}, {kPanelMoving, 1}}, 3000,
     {{kPanelMoving, 1}, {kRevealed, 0}, {kSecretRoomOpen, 1}}, kPanelDone},
};
INSTANTIATE_TEST_SUITE_P(Slides, SlideLeft, ::testing::ValuesIn(kSlideCases),
                         [](const ::testing::TestParamInfo<SlideCase>& c) { return std::string(c.param.what); });

// The library's two conditional spots in each state of its keys, tapped before any slide starts.
struct SpotCase {
    int bookCase, revealed, panel, open;
    const char* bookshelfTo;  // nullptr: the tap does nothing
    const char* doorwayTo;
};
void PrintTo(const SpotCase& c, std::ostream* os) {
    *os << c.bookCase << c.revealed << c.panel << c.open;
}

class LibraryState : public LibraryTest, public ::testing::WithParamInterface<SpotCase> {
public:
    // A fresh library in that state.
    void enterIn(const SpotCase& c) {
        goTo(scene::C1R8_hallway);
        set(kBookCaseMoving, c.bookCase);
        set(kRevealed, c.revealed);
        set(kPanelMoving, c.panel);
        set(kSecretRoomOpen, c.open);
        goTo(scene::C1R13_library);
    }
};

TEST_P(LibraryState, SpotsLeadWhereTheKeysSay) {
    const SpotCase& c = GetParam();
    // A door puzzle to walk into.
    engine().registry().add<StandInBox>(scene::C1R13c_doorPuzzle);
    for (auto [x, y, to] : {std::tuple{300.0, 200.0, c.bookshelfTo}, std::tuple{kDoorwayX, kDoorwayY, c.doorwayTo}}) {
        enterIn(c);
        walk(x, y);
        EXPECT_EQ(engine().scenes().current(), to ? to : scene::C1R13_library) << "tap at " << x << ", " << y;
    }
    enterIn(c);
    EXPECT_EQ(picture(scene::C1R13_library, "images/rooms/C1R13e.jpg")->visible, c.bookshelfTo == nullptr);
    EXPECT_EQ(picture(scene::C1R13_library, "images/rooms/C1R13b.jpg")->visible, c.revealed == 1 || c.open == 1);
    EXPECT_EQ(picture(scene::C1R13_library, "images/rooms/C1R13f.jpg")->visible, c.revealed == 1 && c.open == 0);
}

const SpotCase kSpotCases[] = {
    {0, 0, 0, 0, scene::C1R13b_bookShelf, nullptr},
    {1, 0, 0, 0, nullptr, nullptr},
    {1, 1, 0, 0, nullptr, nullptr},
    {0, 1, 0, 0, nullptr, scene::C1R13c_doorPuzzle},
    {0, 1, 1, 0, nullptr, scene::C1R13c_doorPuzzle},
    {0, 0, 1, 1, nullptr, nullptr},
    {0, 0, 0, 1, nullptr, scene::C1R17_secretRoom},
};
INSTANTIATE_TEST_SUITE_P(States, LibraryState, ::testing::ValuesIn(kSpotCases),
                         [](const ::testing::TestParamInfo<SpotCase>& c) {
                             const SpotCase& s = c.param;
                             return "Keys" + std::to_string(s.bookCase) + std::to_string(s.revealed) +
                                    std::to_string(s.panel) + std::to_string(s.open);
                         });

// The book in the gap: busy mode at once, the library 1500 ms later with no touch marker, and the
// bookcase slide 1000 ms after the library was built.
TEST_F(LibraryTest, BookOnTheShelfLeadsBackToTheSlide) {
    goTo(scene::C1R13b_bookShelf);
    hold(qv::item::book);
    tap(kGapX, kGapY);
    EXPECT_EQ(key(kBookCaseMoving), 1);
    EXPECT_EQ(timesPlayed("audio/sounds/putBookOnShelf.wav"), 1);
    EXPECT_TRUE(picture(scene::C1R13b_bookShelf, "images/closeUps/bookShelf_withBook.jpg")->visible);
    EXPECT_FALSE(game->bag.groupBackpack->visible);
    EXPECT_FALSE(game->foreground.homeButton->visible);
    EXPECT_TRUE(qv::bookOnShelfTimer.pending());
    step(1490);
    EXPECT_EQ(engine().scenes().current(), scene::C1R13b_bookShelf);
    step(20);
    EXPECT_EQ(engine().scenes().current(), scene::C1R13_library);
    EXPECT_FALSE(qv::bookOnShelfTimer.pending());
    EXPECT_FALSE(game->foreground.touchMarker->visible);
    step(500);
    EXPECT_TRUE(game->bag.groupBackpack->visible);
    EXPECT_EQ(timesPlayed(kSlidingSound), 0);
    step(500);
    EXPECT_EQ(timesPlayed(kSlidingSound), 1);
    EXPECT_EQ(key(kRevealed), 1);
}

// Leaving the bookshelf during its wait empties the shared slot and cancels the return: the
// library shows once, with the backpack and the home button, and the bookcase still slides.
TEST_F(LibraryTest, LeavingTheBookshelfDuringItsWaitCancelsTheReturn) {
    goTo(scene::C1R13b_bookShelf);
    hold(qv::item::book);
    tap(kGapX, kGapY);
    step(300);
    walk(kBackX, kBackY);
    ASSERT_EQ(engine().scenes().current(), scene::C1R13_library);
    EXPECT_FALSE(qv::bookOnShelfTimer);
    EXPECT_TRUE(game->bag.groupBackpack->visible);
    EXPECT_TRUE(game->foreground.homeButton->visible);
    const auto changes = engine().scenes().requests();
    step(4000);
    EXPECT_EQ(engine().scenes().requests(), changes);
    EXPECT_EQ(engine().scenes().current(), scene::C1R13_library);
    EXPECT_EQ(key(kRevealed), 1);
}

// The gap answers the hand on every visit, also back in the close-up after the book was placed.
TEST_F(LibraryTest, GapAnswersEveryHand) {
    set(kBookCaseMoving, 1);  // a resume into the close-up after the book went in
    goTo(scene::C1R13b_bookShelf);
    EXPECT_FALSE(picture(scene::C1R13b_bookShelf, "images/closeUps/bookShelf_withBook.jpg")->visible);
    tap(kGapX, kGapY);
    EXPECT_EQ(game->infoText(), "There appears to be a book missing here.");
    EXPECT_EQ(engine().scenes().current(), scene::C1R13b_bookShelf);
    hold(qv::item::nail);
    tap(kGapX, kGapY);
    EXPECT_EQ(qv::inHand, qv::kItemBlank);
    EXPECT_EQ(qv::db.count("SELECT COUNT(*) FROM pockets WHERE item = 'nail';"), 1);
    EXPECT_TRUE(game->bag.groupBackpack->visible) << "a wrong item began busy mode";
}

// The sliding sound goes on after the library is removed, to its end.
TEST_F(LibraryTest, SlidingSoundPlaysOnAfterTheLibraryIsGone) {
    set(kBookCaseMoving, 1);
    goTo(scene::C1R13_library);
    step(1100);
    const qv::Channel sliding = channelOf(kSlidingSound);
    ASSERT_TRUE(sliding);
    walk(kWayBackX, kWayBackY);
    ASSERT_EQ(engine().scenes().current(), scene::C1R8_hallway);
    ASSERT_FALSE(loaded(scene::C1R13_library));
    EXPECT_TRUE(audio().playing(sliding));
    step(1500);  // 3200 ms after the library was built, 2200 ms into the sound
    EXPECT_TRUE(audio().playing(sliding));
    step(1000);
    EXPECT_FALSE(audio().playing(sliding));
}

// Each visit to the crate shows what is left in it, and only that.
TEST_F(LibraryTest, TheCrateShowsWhatIsLeft) {
    for (const int pliers : {0, 1})
        for (const int nail : {0, 1}) {
            set("C1R10_pliarsInCrate", pliers);
            set("C1R10_nailInCrate", nail);
            goTo(scene::C1R15_barnLoft);
            goTo(scene::C1R15b_woodCrate);
            EXPECT_EQ(picture(scene::C1R15b_woodCrate, "images/items/pliars200x200.png")->visible, pliers == 1);
            EXPECT_EQ(picture(scene::C1R15b_woodCrate, "images/items/nail150x150.png")->visible, nail == 1);
            EXPECT_EQ(live("pliers picture"), pliers == 1);
            EXPECT_EQ(live("nail picture"), nail == 1);
        }
}

// A crate key holding what the crate does not know shows its item, which can still be taken.
TEST_F(LibraryTest, DamagedCrateKeysStillGiveTheirItems) {
    set("C1R10_pliarsInCrate", Value("1"));
    set("C1R10_nailInCrate", 7);
    goTo(scene::C1R15b_woodCrate);
    for (const char* spot : {"nail picture", "pliers picture"}) {
        const auto at = engine().input().liveTapSpot(spot);
        ASSERT_TRUE(at) << spot;
        tap(at->centre.x, at->centre.y);
        step(400);
    }
    EXPECT_EQ(key("C1R10_pliarsInCrate"), 0);
    EXPECT_EQ(key("C1R10_nailInCrate"), 0);
    for (const char* item : {qv::item::pliers, qv::item::nail})
        EXPECT_EQ(qv::db.count(std::string("SELECT COUNT(*) FROM pockets WHERE item = '") + item + "';"), 1) << item;
}

}  // namespace
