// Bedroom two of chapters two and three, its dresser's drawer and the book on its night stand:
// what each load writes, the drawer's three answers, the scroll that is its own spot, the book's
// page given once, the achievement spots that turn inert, the ways out with and without marker
// or walk, taps during a change, keys holding what the rooms do not expect, and what a kill in
// the middle of a pickup leaves on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chapters23/house/rules/dresser.h"
#include "shell/fog.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/notepad.h"
#include "shell/textWindow.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

using qv::myData;
using qv::Value;
using Json = nlohmann::json;
using Names = std::vector<std::string>;
namespace scene = qv::scene;

constexpr double kBottomX = 240, kBottomY = 290;
constexpr double kDresserX = 400, kDresserY = 170;
constexpr double kNightStandX = 60, kNightStandY = 215;
constexpr double kScrollX = 259, kScrollY = 206;
constexpr double kBookX = 300, kBookY = 170;
constexpr double kBackX = 55, kBackY = 260;
constexpr double kBird1X = 37, kBird1Y = 37;
constexpr double kBird2X = 85, kBird2Y = 50;
constexpr double kCoatRackX = 237, kCoatRackY = 135;
constexpr const char* kDrawerOpen = "C2R10_drawerOpen";
constexpr const char* kScrollInDrawer = "C2R10_scrollInDrawer";
constexpr const char* kBookOpen = "C2R10c_bookOpen";
constexpr const char* kOpenDrawerPicture = "images2/rooms/C2R10_bedroom2b.jpg";
constexpr const char* kScrollPicture = "images2/closeUps/C2R10b_drawerScroll.jpg";
constexpr const char* kOpenBookPicture = "images2/closeUps/C2R10c_bookOpen.jpg";
constexpr const char* kDrawerSound = "audio/sounds/puzzleOpen.wav";
constexpr const char* kPageSound = "audio/sounds/turnPage.wav";
constexpr const char* kIndoors = "audio/sounds/insideWalk.wav";
constexpr const char* kOpened = "You open the drawer, and there's something in it.";
constexpr const char* kSearched = "You've already searched those drawers.";
constexpr const char* kScrollLine = "You pick up the music scroll.";
constexpr const char* kBookLine = "The number written in the front of the book might be important.";
constexpr const char* kFound = "You found a hidden achievement!";
constexpr const char* kCagedBird = "zorvek_cagedBird";
constexpr const char* kCoatRack = "zorvek_coatRack";

class BedroomTwoTest : public qv::test::RoomTest {
public:
    static bool has(const std::vector<std::string>& v, std::string_view s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    // The drawer opened and its close-up entered, from a new game.
    void intoDrawer() {
        goTo(scene::C2R10_bedroom2);
        tap(kDresserX, kDresserY);
        tap(kDresserX, kDresserY);
        step(1000);
        ASSERT_EQ(current(), scene::C2R10b_scrollDrawer);
    }
};

// --- what a load writes ----------------------------------------------------------------------

// Each scene writes its own defaults and visited flag at once, names its resume scene (a
// close-up its room, so a game left there goes on in the room), and sets the fog; the
// chapter-two scenes leave the ghosts as they were, chapter three turns them on.
TEST_F(BedroomTwoTest, EachLoadWritesItsKeysAndItsResumeScene) {
    const struct {
        const char* scene;
        Keys keys;  // null: absent
        const char* resume;
        int ghostsAfter;  // from GhostsOn 1 before
    } cases[] = {
        {scene::C2R10_bedroom2,
         {{kDrawerOpen, 0}, {kScrollInDrawer, 1}, {"mapC2R10_bedroom2", 1}, {kBookOpen, Json()}, {"mapC3R10_bedroom2", Json()}},
         scene::C2R10_bedroom2, 1},
        {scene::C3R10_bedroom2,
         {{kDrawerOpen, Json()}, {kScrollInDrawer, Json()}, {"mapC3R10_bedroom2", 1}, {"mapC2R10_bedroom2", Json()}},
         scene::C3R10_bedroom2, 1},
        {scene::C2R10b_scrollDrawer, {{kScrollInDrawer, 1}, {"mapC2R10_bedroom2", 1}, {kDrawerOpen, Json()}},
         scene::C2R10_bedroom2, 1},
        {scene::C2R10c_book, {{kBookOpen, 0}, {"mapC2R10_bedroom2", 1}, {kDrawerOpen, Json()}}, scene::C2R10_bedroom2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        act([] { qv::ResetGameCompletely(); });
        qv::Globals.GhostsOn = 1;
        qv::Globals.fogOn = 8;
        goTo(c.scene);
        expectLoadWrote(c.keys, c.resume, 0, c.ghostsAfter);
    }
    // From a room without ghosts, chapter two stays without.
    goTo(scene::C2R7_livingRoom);
    goTo(scene::C2R10_bedroom2);
    EXPECT_EQ(qv::Globals.GhostsOn, 0);
}

// The hotspot tables, bottom to top: chapter three keeps only its way out and its three spots.
TEST_F(BedroomTwoTest, EachSceneHasItsHotspots) {
    const struct {
        const char* scene;
        Names spots;
    } cases[] = {
        {scene::C2R10_bedroom2, {"bottom edge", "dresser", "night stand", "caged bird 1", "caged bird 2"}},
        {scene::C3R10_bedroom2, {"bottom edge", "caged bird 1", "caged bird 2", "coat rack"}},
        {scene::C2R10b_scrollDrawer, {"back", "scroll"}},
        {scene::C2R10c_book, {"back", "book"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        goTo(c.scene);
        EXPECT_EQ(liveNames(), c.spots);
    }
    act([] { qv::ResetGameCompletely(); });
    goTo(scene::C3R10_bedroom2);
    EXPECT_EQ(qv::test::findPicture(view(), kOpenDrawerPicture), nullptr);
    tap(kDresserX, kDresserY);
    tap(kNightStandX, kNightStandY);
    step(1000);
    EXPECT_EQ(current(), scene::C3R10_bedroom2);
    EXPECT_EQ(onDisk(kDrawerOpen), Json());
}

// --- the dresser -------------------------------------------------------------------------------

TEST(DresserRule, AnswersFirstMatching) {
    using qv::dresser::Answer;
    const struct {
        bool open, scroll;
        Answer answer;
        bool showsOpen;
    } cases[] = {
        {false, true, Answer::OpenDrawer, false},
        {false, false, Answer::OpenDrawer, false},  // never in play: a shut drawer opens first
        {true, true, Answer::LookInside, true},
        {true, false, Answer::Searched, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qv::dresser::answer({c.open, c.scroll}), c.answer) << c.open << c.scroll;
        EXPECT_EQ(qv::dresser::showsOpen({c.open, c.scroll}), c.showsOpen) << c.open << c.scroll;
    }
}

// The first tap opens the drawer and stays, the item in hand kept; the next leads into the
// close-up without a walk; left without the scroll, the room still shows it and leads in again;
// once the scroll is taken the drawer looks shut and is only said to be searched.
TEST_F(BedroomTwoTest, TheDrawerOpensThenLeadsInThenIsSearched) {
    goTo(scene::C2R10_bedroom2);
    hold(qv::item::axe);
    EXPECT_FALSE(showing(kOpenDrawerPicture));
    sounds();
    tap(kDresserX, kDresserY);
    EXPECT_TRUE(showing(kOpenDrawerPicture));
    EXPECT_EQ(onDisk(kDrawerOpen), Json(1));
    EXPECT_TRUE(has(sounds(), kDrawerSound));
    EXPECT_EQ(line(), kOpened);
    EXPECT_TRUE(lineColour(1));
    EXPECT_EQ(qv::inHand, qv::item::axe);
    step(1000);
    EXPECT_EQ(current(), scene::C2R10_bedroom2);

    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        tap(kDresserX, kDresserY);
        EXPECT_TRUE(markerShown());
        const auto played = sounds();
        EXPECT_FALSE(has(played, kIndoors));
        EXPECT_FALSE(has(played, kDrawerSound));
        step(1000);
        ASSERT_EQ(current(), scene::C2R10b_scrollDrawer);
        EXPECT_TRUE(showing(kScrollPicture));
        // Back without the scroll.
        tap(kBackX, kBackY);
        EXPECT_TRUE(markerShown());
        EXPECT_FALSE(has(sounds(), kIndoors));
        step(1000);
        ASSERT_EQ(current(), scene::C2R10_bedroom2);
        EXPECT_TRUE(showing(kOpenDrawerPicture));
        EXPECT_EQ(onDisk(kScrollInDrawer), Json(1));
    }

    tap(kDresserX, kDresserY);
    step(1000);
    ASSERT_EQ(current(), scene::C2R10b_scrollDrawer);
    tapSpot("scroll");
    EXPECT_EQ(held(qv::item::musicScroll), 1);
    EXPECT_EQ(onDisk(kScrollInDrawer), Json(0));
    EXPECT_EQ(line(), kScrollLine);
    EXPECT_TRUE(lineColour(0));
    EXPECT_FALSE(showing(kScrollPicture));
    tap(kBackX, kBackY);
    step(1000);
    ASSERT_EQ(current(), scene::C2R10_bedroom2);
    EXPECT_FALSE(showing(kOpenDrawerPicture));
    tap(kDresserX, kDresserY);
    EXPECT_EQ(line(), kSearched);
    EXPECT_TRUE(lineColour(1));
    EXPECT_FALSE(markerShown());
    step(1000);
    EXPECT_EQ(current(), scene::C2R10_bedroom2);
    EXPECT_EQ(onDisk(kDrawerOpen), Json(1));
}

// The scroll's picture is its own spot: a tap takes it, the picture hides and takes no more
// taps, in this visit and the next; the backpack holds one scroll whatever is tapped after.
TEST_F(BedroomTwoTest, TheScrollIsItsOwnSpotAndHidesWhenTaken) {
    intoDrawer();
    ASSERT_TRUE(live("scroll"));
    tap(kScrollX, kScrollY);
    EXPECT_FALSE(live("scroll"));
    EXPECT_EQ(liveNames(), (Names{"back"}));
    tap(kScrollX, kScrollY);
    tap(kScrollX - 100, kScrollY + 40);
    EXPECT_EQ(held(qv::item::musicScroll), 1);
    // The close-up is no longer reached from the room, but a direct entry shows it empty.
    goTo(scene::C2R10b_scrollDrawer);
    EXPECT_FALSE(showing(kScrollPicture));
    EXPECT_EQ(liveNames(), (Names{"back"}));
    tap(kScrollX, kScrollY);
    EXPECT_EQ(held(qv::item::musicScroll), 1);
}

// --- the book ---------------------------------------------------------------------------------

// The first tap turns the page, opens the book and gives its page once, with its cyan line; the
// book then takes no taps this visit. On a later visit it shows open and a tap does nothing and
// says nothing. The night stand leads to it in every state, without a walk.
TEST_F(BedroomTwoTest, TheBookGivesItsPageOnce) {
    goTo(scene::C2R10_bedroom2);
    hold(qv::item::axe);
    sounds();
    tap(kNightStandX, kNightStandY);
    EXPECT_TRUE(markerShown());
    EXPECT_FALSE(has(sounds(), kIndoors));
    step(1000);
    ASSERT_EQ(current(), scene::C2R10c_book);
    EXPECT_FALSE(showing(kOpenBookPicture));

    tap(kBookX, kBookY);
    EXPECT_TRUE(has(sounds(), kPageSound));
    EXPECT_EQ(onDisk(kBookOpen), Json(1));
    EXPECT_EQ(pages(qv::clue::binary), 1);
    EXPECT_EQ(onDisk("notepad_notepadPage"), Json(1));
    EXPECT_TRUE(showing(kOpenBookPicture));
    EXPECT_EQ(line(), kBookLine);
    EXPECT_TRUE(lineColour(2));
    EXPECT_EQ(qv::inHand, qv::item::axe);
    EXPECT_FALSE(live("book"));
    tap(kBookX, kBookY);
    EXPECT_EQ(pages(qv::clue::binary), 1);
    EXPECT_FALSE(has(sounds(), kPageSound));

    // Back, and in again: open, live, silent.
    tap(kBackX, kBackY);
    step(1000);
    ASSERT_EQ(current(), scene::C2R10_bedroom2);
    tap(kNightStandX, kNightStandY);
    step(1000);
    ASSERT_EQ(current(), scene::C2R10c_book);
    EXPECT_TRUE(showing(kOpenBookPicture));
    ASSERT_TRUE(live("book"));
    tap(kBookX, kBookY);
    EXPECT_EQ(pages(qv::clue::binary), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM clues;"), 1);
    EXPECT_FALSE(has(sounds(), kPageSound));
    EXPECT_EQ(line(), "");
    EXPECT_EQ(current(), scene::C2R10c_book);
}

// Leaving the book as soon as it opens: the page is held once and saved, the room beneath shows
// nothing of the book, and the notepad's pencil (the shell's) still comes once, over the room.
TEST_F(BedroomTwoTest, LeavingTheBookAtOnceKeepsThePageAndThePencilComesOnce) {
    goTo(scene::C2R10c_book);
    tap(kBookX, kBookY);
    tap(kBackX, kBackY);
    step(1000);
    ASSERT_EQ(current(), scene::C2R10_bedroom2);
    EXPECT_EQ(pages(qv::clue::binary), 1);
    EXPECT_EQ(onDisk(kBookOpen), Json(1));
    EXPECT_EQ(qv::test::findPicture(view(), kOpenBookPicture), nullptr);
    EXPECT_TRUE(game->notepad.groupDraw->visible);
    EXPECT_FALSE(engine().scenes().isLoaded(scene::C2R10c_book));
    step(5000);
    EXPECT_FALSE(game->notepad.groupDraw->visible);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM clues;"), 1);
}

// --- the ways out -----------------------------------------------------------------------------

// The way back down lights its arrow on touch-down and walks on release with the indoor walk,
// touch marker and all, into its chapter's hallway. The close-ups' back spots light the sharp
// arrow and walk silently, the drawer's with the touch marker, the book's without.
TEST_F(BedroomTwoTest, TheWaysOut) {
    const struct {
        const char* from;
        double x, y;
        const char* to;
        bool walkSound, marker;
    } cases[] = {
        {scene::C2R10_bedroom2, kBottomX, kBottomY, scene::C2R6_hallway, true, true},
        {scene::C3R10_bedroom2, kBottomX, kBottomY, scene::C3R6_hallway, true, true},
        {scene::C2R10b_scrollDrawer, kBackX, kBackY, scene::C2R10_bedroom2, false, true},
        {scene::C2R10c_book, kBackX, kBackY, scene::C2R10_bedroom2, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        goTo(scene::C2R7_livingRoom);
        goTo(c.from);
        sounds();
        press(c.x, c.y);
        EXPECT_TRUE(anyArrowHighlighted());
        step(300);
        EXPECT_EQ(current(), c.from);
        release(c.x, c.y);
        EXPECT_EQ(has(sounds(), kIndoors), c.walkSound);
        EXPECT_EQ(markerShown(), c.marker);
        step(1000);
        EXPECT_EQ(current(), c.to);
    }
}

// Where the night stand meets the way back down, one gesture makes one request: above the edge
// it opens the book, on the edge it walks down to the hallway, never
// both; the book close-up's back spot and book lie apart, so a tap between them does nothing.
TEST_F(BedroomTwoTest, OneGestureOneChangeWhereSpotsMeet) {
    const struct {
        const char* from;
        double x, y;
        int requests;  // changes started
        bool walked;
        const char* after;
    } cases[] = {
        {scene::C2R10_bedroom2, 60, 259, 1, false, scene::C2R10c_book},
        {scene::C2R10_bedroom2, 60, 262, 1, true, scene::C2R6_hallway},
        {scene::C2R10_bedroom2, 118, 262, 1, true, scene::C2R6_hallway},
        {scene::C2R10c_book, 119, 230, 1, false, scene::C2R10_bedroom2},
        {scene::C2R10c_book, 135, 230, 0, false, scene::C2R10c_book},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        goTo(scene::C2R7_livingRoom);
        goTo(c.from);
        sounds();
        const std::uint64_t before = engine().scenes().requests();
        tap(c.x, c.y);
        step(1000);
        EXPECT_EQ(engine().scenes().requests() - before, static_cast<std::uint64_t>(c.requests));
        EXPECT_EQ(has(sounds(), kIndoors), c.walked);
        EXPECT_EQ(current(), c.after);
        if (c.from == scene::C2R10c_book) {
            EXPECT_EQ(onDisk(kBookOpen), Json(0));
        }
    }
}

// Taps while a change runs reach no scene: the dresser tapped during the way to the book
// opens nothing, and the book tapped as it fades in stays shut.
TEST_F(BedroomTwoTest, TapsDuringTheChangeDoNothing) {
    goTo(scene::C2R10_bedroom2);
    tap(kNightStandX, kNightStandY);
    step(100);
    tap(kDresserX, kDresserY);
    EXPECT_EQ(onDisk(kDrawerOpen), Json(0));
    step(300);
    tap(kBookX, kBookY);
    step(1000);
    ASSERT_EQ(current(), scene::C2R10c_book);
    EXPECT_EQ(onDisk(kBookOpen), Json(0));
    EXPECT_EQ(onDisk(kDrawerOpen), Json(0));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM clues;"), 0);
}

// --- the achievement spots ---------------------------------------------------------------------

class SignedInBedroomTwo : public qv::test::SignedIn<BedroomTwoTest> {};

// The first caged-bird spot found counts; the spot turns inert for the visit, and the other
// spot then shows nothing and turns inert too. Found in chapter two, it gives nothing more in
// chapter three, where the coat rack has its own. On the next visit the spots take taps again.
TEST_F(SignedInBedroomTwo, TheCagedBirdCountsOnceInEitherChapter) {
    goTo(scene::C2R10_bedroom2);
    tap(kBird2X, kBird2Y);
    EXPECT_TRUE(achieved(kCagedBird));
    EXPECT_EQ(onDisk(kCagedBird), Json(1));
    EXPECT_EQ(line(), kFound);
    EXPECT_FALSE(live("caged bird 2"));
    step(6000);
    tap(kBird1X, kBird1Y);
    EXPECT_EQ(line(), "");
    EXPECT_FALSE(live("caged bird 1"));
    EXPECT_EQ(liveNames(), (Names{"bottom edge", "dresser", "night stand"}));

    goTo(scene::C3R10_bedroom2);
    EXPECT_EQ(liveNames(), (Names{"bottom edge", "caged bird 1", "caged bird 2", "coat rack"}));
    tap(kBird1X, kBird1Y);
    EXPECT_EQ(line(), "");
    EXPECT_FALSE(live("caged bird 1"));
    tap(kCoatRackX, kCoatRackY);
    EXPECT_TRUE(achieved(kCoatRack));
    EXPECT_EQ(onDisk(kCoatRack), Json(1));
    EXPECT_EQ(line(), kFound);
    EXPECT_FALSE(live("coat rack"));
    EXPECT_EQ(current(), scene::C3R10_bedroom2);
}

// Not signed in, a spot shows nothing, stores nothing and still turns inert for the visit.
TEST_F(BedroomTwoTest, AnAchievementSpotWithoutSignInShowsNothingAndTurnsInert) {
    const struct {
        const char* scene;
        const char* spot;
        const char* id;
    } cases[] = {
        {scene::C2R10_bedroom2, "caged bird 1", kCagedBird},
        {scene::C3R10_bedroom2, "caged bird 2", kCagedBird},
        {scene::C3R10_bedroom2, "coat rack", kCoatRack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.spot);
        goTo(scene::C2R7_livingRoom);
        goTo(c.scene);
        tapSpot(c.spot);
        EXPECT_EQ(line(), "");
        EXPECT_EQ(onDisk(c.id), Json());
        EXPECT_FALSE(live(c.spot));
    }
}

// --- ghosts in chapter three -------------------------------------------------------------------

class HauntedBedroomTwo : public BedroomTwoTest {
protected:
    void SetUp() override {
        BedroomTwoTest::SetUp();
        const auto root = dir.path / "assets";
        std::filesystem::create_directories(root / "images3/ghosts");
        for (int digit = 1; digit <= 3; ++digit)
            std::ofstream(root / ("images3/ghosts/sceneC3R10_bedroom2" + std::to_string(digit) + ".png")) << "x";
        game->assets.setRoot(root);
    }
};

// A ghost comes over the chapter-three room, and one showing as the player leaves is gone with
// the room; chapter two shows none.
TEST_F(HauntedBedroomTwo, AGhostShowingIsRemovedAsTheRoomIsLeft) {
    goTo(scene::C3R10_bedroom2);
    qv::Ref<qv::Picture> ghost;
    for (int frame = 0; frame < 600 && !ghost; ++frame) {
        step(1000.0 / 60);
        ghost = game->fog.ghost;
    }
    ASSERT_TRUE(ghost);
    goTo(scene::C3R7_livingRoom);
    EXPECT_FALSE(ghost);
    EXPECT_FALSE(game->fog.ghost);
}

// --- damaged keys ------------------------------------------------------------------------------

// Whatever the diagnostic screen writes into these keys, the rooms show a defined state, the
// scroll and the page are held at most once, and the player is never shut out of the scroll.
struct DamagedCase {
    const char* what;
    const char* key;
    Value value;
    bool scrollHeld;  // the backpack holds the scroll already
    const char* scene;
    double x, y;
    const char* picture;  // looked at before the taps
    bool shownBefore;
    int scrolls, pages;   // held after two taps
    Value keyAfter;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }

class DamagedKey : public BedroomTwoTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedKey, ShowsADefinedStateAndHoldsOne) {
    const DamagedCase& c = GetParam();
    if (c.scrollHeld) {
        ASSERT_EQ(game->giveItem(qv::item::musicScroll), "");
    }
    set(c.key, c.value);
    goTo(c.scene);
    EXPECT_EQ(showing(c.picture), c.shownBefore);
    tap(c.x, c.y);
    if (current() != c.scene) {
        step(1000);
        goTo(c.scene);
    }
    tap(c.x, c.y);
    EXPECT_EQ(held(qv::item::musicScroll), c.scrolls);
    EXPECT_EQ(pages(qv::clue::binary), c.pages);
    EXPECT_EQ(myData.get(c.key), c.keyAfter);
}

const DamagedCase kDamagedCases[] = {
    // Only a 1 says the drawer was opened: anything else is shut, and the tap opens it.
    {"drawer flag as text", kDrawerOpen, Value("1"), false, scene::C2R10_bedroom2, kDresserX, kDresserY,
     kOpenDrawerPicture, false, 0, 0, Value(1)},
    {"drawer flag out of range", kDrawerOpen, Value(5), false, scene::C2R10_bedroom2, kDresserX, kDresserY,
     kOpenDrawerPicture, false, 0, 0, Value(1)},
    // The scroll not held: it lies in the drawer and is taken once.
    {"scroll flag as text", kScrollInDrawer, Value("0"), false, scene::C2R10b_scrollDrawer, kScrollX, kScrollY,
     kScrollPicture, true, 1, 0, Value(0)},
    {"scroll flag as a fraction", kScrollInDrawer, Value(0.5), false, scene::C2R10b_scrollDrawer, kScrollX, kScrollY,
     kScrollPicture, true, 1, 0, Value(0)},
    // The scroll held: the drawer is empty and gives none.
    {"scroll flag out of range with the scroll", kScrollInDrawer, Value(3), true, scene::C2R10b_scrollDrawer,
     kScrollX, kScrollY, kScrollPicture, false, 1, 0, Value(3)},
    // The page is given only while the key is exactly 0, as for every once-only page.
    {"book flag as text", kBookOpen, Value("0"), false, scene::C2R10c_book, kBookX, kBookY, kOpenBookPicture, false, 0,
     0, Value("0")},
    {"book flag out of range", kBookOpen, Value(2), false, scene::C2R10c_book, kBookX, kBookY, kOpenBookPicture, false,
     0, 0, Value(2)},
    {"book flag empty", kBookOpen, Value(), false, scene::C2R10c_book, kBookX, kBookY, kOpenBookPicture, false, 0, 1,
     Value(1)},
};
INSTANTIATE_TEST_SUITE_P(Keys, DamagedKey, ::testing::ValuesIn(kDamagedCases), qv::test::CaseName{});

// --- a kill mid-action ---------------------------------------------------------------------------

// A kill at the database write leaves a state from which nothing is lost: when the row goes in,
// the save file still says the scroll lies there or the book is shut; after it, taken or open.
struct KillCase {
    const char* what;
    const char* scene;
    double x, y;
    const char* statement;
    const char* key;
    int atWrite, after;
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.what; }

class KillMidAction : public BedroomTwoTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillMidAction, NeverLosesTheScrollOrThePage) {
    const KillCase& c = GetParam();
    goTo(c.scene);
    std::vector<Json> seen;
    qv::setConsoleSink([&](std::string_view l) {
        if (l.find(c.statement) != std::string_view::npos) seen.push_back(onDisk(c.key));
    });
    tap(c.x, c.y);
    qv::setConsoleSink({});
    ASSERT_FALSE(seen.empty()) << "no \"" << c.statement << "\" ran";
    for (const Json& v : seen) EXPECT_EQ(v, Json(c.atWrite)) << c.key;
    EXPECT_EQ(onDisk(c.key), Json(c.after)) << c.key;
}

const KillCase kKillCases[] = {
    {"scroll taken", scene::C2R10b_scrollDrawer, kScrollX, kScrollY, "INSERT INTO pockets", kScrollInDrawer, 1, 0},
    {"book page", scene::C2R10c_book, kBookX, kBookY, "INSERT INTO clues", kBookOpen, 0, 1},
};
INSTANTIATE_TEST_SUITE_P(Actions, KillMidAction, ::testing::ValuesIn(kKillCases), qv::test::CaseName{});

}  // namespace
