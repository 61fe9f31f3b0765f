// The workshop's file cabinet and chalkboard, chapters two and three: the drawers' rules as a
// table of tap scripts, what each load writes, the spots of each view, the locked drawers, the
// third drawer's two steps, the item taken once, the four-drawers achievement counted within one
// visit only (a relaunch in the middle starts again at zero, signed out it stores nothing), the
// chalkboard's page given once per chapter with its pencil 500 ms on and none when the board is
// left before, the board's picture per language, keys holding what the game never writes, and
// what a kill in the middle of a pickup or a page leaves on disk.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "chapters23/workshop/rules/fileCabinet.h"
#include "shell/bag.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/notepad.h"
#include "shell/textWindow.h"
#include "shell/timers.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

using qv::myData;
using qv::Value;
using Json = nlohmann::json;
using Names = std::vector<std::string>;
namespace scene = qv::scene;
namespace filecab = qv::filecab;

constexpr double kBackX = 55, kBackY = 260;
constexpr const char* kAchievement = "zorvek_4Drawers";
constexpr const char* kFound = "You found a hidden achievement!";
constexpr const char* kRattle = "audio/sounds/trunkOpen.wav";
constexpr const char* kOpens = "audio/sounds/puzzleOpen.wav";
constexpr const char* kPickUp = "audio/sounds/itemPickUp.wav";
constexpr int kSharp = 1, kDown = 0;  // the HUD's arrow tables

// --- the drawers' rules ------------------------------------------------------------------------

// A tap script: t, s, 3 and b tap the top, second, third and bottom drawer; | leaves the
// close-up and comes back (a new visit, the saved state kept). `reports` has a * under each tap
// that reports the achievement, a . under each that does not, and | under each leave.
struct ScriptCase {
    const char* what;
    const char* script;
    const char* reports;
    filecab::View last;
};

filecab::Drawer drawerOf(char c) {
    switch (c) {
    case 't': return filecab::Drawer::Top;
    case 's': return filecab::Drawer::Second;
    case '3': return filecab::Drawer::Third;
    default: return filecab::Drawer::Bottom;
    }
}

TEST(FileCabinetRules, EachTapScriptReportsWhereThePlayerFindsTheAchievement) {
    const ScriptCase cases[] = {
        {"the locked three, then the third opens: on the opening tap", "tsb3", "...*", filecab::View::PulledOut},
        {"the third first, then the locked three: on the last of them", "3tsb", "...*", filecab::View::PulledOut},
        {"in any order, a drawer tapped twice counting once", "t3ttbs", ".....*", filecab::View::PulledOut},
        {"every further locked tap of that visit reports again", "tsb3tb", "...***", filecab::View::PulledOut},
        {"the locked three, leave, the third next visit: nothing", "tsb|3", "...|.", filecab::View::PulledOut},
        {"nor in any later visit", "tsb|3|tsb|tsb", "...|.|...|...", filecab::View::PulledOut},
        {"the third opened, leave, the locked three: nothing", "3|tsb", ".|...", filecab::View::PulledOut},
        {"the look inside stops the drawers before the last locked one", "ts33b", ".....", filecab::View::Inside},
        {"the look inside counts nothing, reports nothing", "tsb3" "3", "...*.", filecab::View::Inside},
        {"left after opening, one tap on return looks inside", "3|3|tsb3", ".|.|....", filecab::View::Inside},
        {"a shut cabinet's locked drawers alone never report", "tsbtsb", "......", filecab::View::Shut},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.what);
        bool drawerOpen = false, zoomedIn = false;
        filecab::Visit visit;
        std::string reports;
        for (const char* p = c.script; *p; ++p) {
            if (*p == '|') {
                visit = {};
                reports += '|';
                continue;
            }
            const filecab::Drawer d = drawerOf(*p);
            const filecab::Answer a = filecab::answer(d, filecab::viewOf(drawerOpen, zoomedIn));
            if (a == filecab::Answer::OpenThird) drawerOpen = true;
            if (a == filecab::Answer::LookInside) zoomedIn = true;
            visit.count(d, a);
            reports += filecab::reports(a, visit) ? '*' : '.';
        }
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(filecab::viewOf(drawerOpen, zoomedIn), c.last);
    }
}

// --- scene fixture -----------------------------------------------------------------------------

class CabinetTest : public qv::test::RoomTest {
protected:
    // The work area the close-ups go back to: a stand-in until it is built.
    void beforeStart() override {
        for (const char* area : {scene::C2R19_warehouseWorkArea, scene::C3R19_warehouseWorkArea})
            if (!runtime->engine().registry().has(area))
                runtime->engine().registry().add(area, [] { return std::make_unique<qv::test::CountingRoom>(); });
    }

public:
    // The save file's whole text, as a kill would leave it now.
    std::string saveFile() const {
        std::ifstream in(dir.path / qv::kSaveFileName);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A kill and a relaunch on the same data folder: nothing of the running game is kept.
    void killAndRelaunch() {
        game.reset();
        runtime.reset();
        launch();
    }
    bool pencilShows() const { return game->notepad.groupDraw->visible; }
    // One tap script of the scene: t, s, 3, b the drawers, | out to the living room and back.
    // Returns the number of the tap (from 1) at which the achievement was stored, or 0 when no
    // tap of the script stored it.
    int play(const char* cabinet, const char* script) {
        int tapNumber = 0, found = 0;
        bool had = myData.get(kAchievement) == Value(1);
        for (const char* p = script; *p; ++p) {
            if (*p == '|') {
                revisit(cabinet);
                continue;
            }
            ++tapNumber;
            const char* spot = *p == 't' ? "top drawer" : *p == 's' ? "second drawer" : *p == '3' ? "third drawer"
                                                                                             : "bottom drawer";
            if (live(spot)) tapSpot(spot);
            if (!had && myData.get(kAchievement) == Value(1)) {
                found = tapNumber;
                had = true;
            }
        }
        return found;
    }
};

struct Chapter {
    const char* cabinet;
    const char* board;
    const char* workArea;
    const char* prefix;  // "C2" or "C3"
    const char* item;
    const char* itemLine;
    const char* shut;      // the cabinet picture
    const char* pulled;    // the third drawer out
    const char* inside;    // the inside view
    const char* itemPicture;
    const char* page;
};
const Chapter kChapters[] = {
    {scene::C2R19b_fileCab, scene::C2R19c_chalkBoard, scene::C2R19_warehouseWorkArea, "C2", qv::item::woodenMallet,
     "You picked up a little wooden mallet.", "images2/closeUps/C2R19b_fileCab.jpg",
     "images2/closeUps/C2R19b_fileCabB.jpg", "images2/closeUps/C2R19b_fileCabC.jpg",
     "images2/closeUps/C2R19b_mallet.jpg", qv::clue::chalkboardDate},
    {scene::C3R19b_fileCab, scene::C3R19c_chalkBoard, scene::C3R19_warehouseWorkArea, "C3", qv::item::sparkPlug,
     "You found a spark plug.", "images3/closeUps/C3R19b_fileCab.jpg", "images3/closeUps/C3R19b_fileCabB.jpg",
     "images3/closeUps/C3R19b_fileCabC.jpg", "images3/closeUps/C3R19b_sparkPlug.png", qv::clue::chalkboard},
};
std::string key(const Chapter& c, const char* rest) { return std::string(c.prefix) + rest; }
// A picture's file name without its folder and extension, as shown() lists it.
std::string stem(std::string_view path) {
    const auto slash = path.rfind('/') + 1;
    return std::string(path.substr(slash, path.rfind('.') - slash));
}

// --- what a load writes ------------------------------------------------------------------------

// The cabinet writes its keys, its work area's visited flag and the work area as the resume
// scene; the chalkboard writes only its own key (and the page's), no flag and no resume scene.
// Both turn the fog and the ghosts off.
TEST_F(CabinetTest, EachLoadWritesItsKeysAndResumeScene) {
    for (const Chapter& c : kChapters) {
        SCOPED_TRACE(c.cabinet);
        act([] { qv::ResetGameCompletely(); });
        qv::Globals.GhostsOn = 1;
        qv::Globals.fogOn = 8;
        goTo(c.cabinet);
        const std::string other = std::string(c.prefix) == "C2" ? "C3" : "C2";
        expectLoadWrote({{key(c, "R19b_drawerOpen").c_str(), 0},
                         {key(c, "R19b_ZoomedIn").c_str(), 0},
                         {key(c, "R19b_malletInDrawer").c_str(), 1},
                         {(std::string("map") + c.prefix + "R19_warehouseWorkArea").c_str(), 1},
                         {(other + "R19b_drawerOpen").c_str(), Json()},
                         {key(c, "R19c_gotClue").c_str(), Json()}},
                        c.workArea, 0, 0);

        act([] { qv::ResetGameCompletely(); });
        qv::Globals.GhostsOn = 1;
        qv::Globals.fogOn = 8;
        goTo(c.board);
        expectLoadWrote({{key(c, "R19c_gotClue").c_str(), 1},
                         {(std::string("map") + c.prefix + "R19_warehouseWorkArea").c_str(), Json()},
                         {(std::string("map") + c.prefix + "R19c_chalkBoard").c_str(), Json()},
                         {key(c, "R19b_drawerOpen").c_str(), Json()}},
                        "sceneC1R1_driveway", 0, 0);
    }
}

// Each view's live spots, bottom to top, and its one arrow, the close-up's sharp down arrow.
TEST_F(CabinetTest, EachViewHasItsSpotsAndTheBackArrow) {
    const struct {
        const char* what;
        int zoomedIn, itemInDrawer;
        Names spots;
    } views[] = {
        {"shut", 0, 1, {"back", "top drawer", "second drawer", "third drawer", "bottom drawer"}},
        {"inside, the item there", 1, 1, {"back", "item"}},
        {"inside, the item taken", 1, 0, {"back"}},
    };
    for (const Chapter& c : kChapters) {
        for (const auto& v : views) {
            SCOPED_TRACE(std::string(c.cabinet) + ": " + v.what);
            set(key(c, "R19b_ZoomedIn").c_str(), v.zoomedIn);
            set(key(c, "R19b_malletInDrawer").c_str(), v.itemInDrawer);
            revisit(c.cabinet);
            EXPECT_EQ(liveNames(), v.spots);
        }
        revisit(c.board);
        EXPECT_EQ(liveNames(), (Names{"back"}));
        int shown = 0;
        for (const auto& row : game->foreground.arrows)
            for (const auto& a : row) shown += a->visible;
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(game->foreground.arrows[kSharp][kDown]->visible);
    }
}

// --- the drawers ---------------------------------------------------------------------------------

// Each locked drawer rattles with its own green line and changes nothing on disk; the hand keeps
// what it holds.
TEST_F(CabinetTest, TheLockedDrawersRattleAndStoreNothing) {
    const struct {
        const char* spot;
        const char* line;
    } drawers[] = {
        {"top drawer", "The top drawer is locked."},
        {"second drawer", "That drawer is locked."},
        {"bottom drawer", "The bottom drawer is locked."},
    };
    for (const Chapter& c : kChapters) {
        goTo(c.cabinet);
        hold(qv::item::matches);
        for (const auto& d : drawers) {
            SCOPED_TRACE(std::string(c.cabinet) + ": " + d.spot);
            const std::string before = saveFile();
            sounds();
            tapSpot(d.spot);
            EXPECT_EQ(sounds(), (Names{kRattle}));
            EXPECT_EQ(line(), d.line);
            EXPECT_TRUE(lineColour(1));
            EXPECT_EQ(qv::inHand, qv::item::matches);
            EXPECT_EQ(saveFile(), before);
            EXPECT_TRUE(live(d.spot)) << "tapped again and again";
        }
    }
}

// The first tap on the third drawer pulls it open with its sound and no line, saved at once; the
// second looks inside, silently: the cabinet gives way to the inside view with the item, and
// every drawer stops. Both steps are kept on later visits.
TEST_F(CabinetTest, TheThirdDrawerOpensThenLooksInside) {
    for (const Chapter& c : kChapters) {
        SCOPED_TRACE(c.cabinet);
        goTo(c.cabinet);
        hold(qv::item::matches);
        EXPECT_TRUE(showing(c.shut));
        EXPECT_FALSE(showing(c.pulled));
        blank();
        sounds();
        tapSpot("third drawer");
        EXPECT_EQ(sounds(), (Names{kOpens}));
        EXPECT_EQ(line(), "");
        EXPECT_EQ(onDisk(key(c, "R19b_drawerOpen").c_str()), Json(1));
        EXPECT_EQ(onDisk(key(c, "R19b_ZoomedIn").c_str()), Json(0));
        EXPECT_TRUE(showing(c.shut));
        EXPECT_TRUE(showing(c.pulled));
        EXPECT_FALSE(showing(c.inside));

        // Left without looking in: the drawer is still out, and one tap looks in.
        revisit(c.cabinet);
        EXPECT_TRUE(showing(c.pulled));
        sounds();
        tapSpot("third drawer");
        EXPECT_TRUE(sounds().empty());
        EXPECT_EQ(line(), "");
        EXPECT_EQ(onDisk(key(c, "R19b_ZoomedIn").c_str()), Json(1));
        EXPECT_FALSE(showing(c.shut));
        EXPECT_FALSE(showing(c.pulled));
        EXPECT_TRUE(showing(c.inside));
        EXPECT_TRUE(showing(c.itemPicture));
        EXPECT_EQ(liveNames(), (Names{"back", "item"}));
        EXPECT_EQ(qv::inHand, qv::item::matches);

        revisit(c.cabinet);
        EXPECT_EQ(shown(), (Names{stem(c.inside), stem(c.itemPicture)}));
        EXPECT_EQ(liveNames(), (Names{"back", "item"}));
    }
}

// The item: taken once, whatever the hand holds, which the pickup empties; the backpack opens with
// it and the yellow line shows. The inside view is empty from then on and a tap there does nothing.
TEST_F(CabinetTest, TheItemIsTakenOnce) {
    for (const Chapter& c : kChapters) {
        SCOPED_TRACE(c.cabinet);
        set(key(c, "R19b_drawerOpen").c_str(), 1);
        set(key(c, "R19b_ZoomedIn").c_str(), 1);
        goTo(c.cabinet);
        step(400);
        hold(qv::item::matches);
        sounds();
        tapSpot("item");
        EXPECT_EQ(held(c.item), 1);
        EXPECT_EQ(onDisk(key(c, "R19b_malletInDrawer").c_str()), Json(0));
        EXPECT_EQ(line(), c.itemLine);
        EXPECT_TRUE(lineColour(0));
        EXPECT_TRUE(played(kPickUp));
        EXPECT_EQ(qv::inHand, qv::kItemBlank);
        step(400);
        EXPECT_EQ(game->bag.backpackOpen, 1);
        EXPECT_FALSE(showing(c.itemPicture));
        EXPECT_FALSE(live("item"));
        tap(240, 160);
        EXPECT_EQ(held(c.item), 1);

        revisit(c.cabinet);
        EXPECT_TRUE(showing(c.inside));
        EXPECT_FALSE(showing(c.itemPicture));
        blank();
        tap(240, 160);
        EXPECT_EQ(held(c.item), 1);
        EXPECT_EQ(line(), "");
    }
    EXPECT_EQ(held(qv::item::woodenMallet), 1) << "chapter three's cabinet gives no mallet";
}

// The back spot lights the sharp arrow on touch-down; its release (or a cancel) shows the touch
// marker and cross-fades to the chapter's work area, with no walk sound.
TEST_F(CabinetTest, TheBackSpotLeavesForTheWorkArea) {
    for (const Chapter& c : kChapters) {
        for (const char* from : {c.cabinet, c.board}) {
            for (const bool cancelled : {false, true}) {
                SCOPED_TRACE(std::string(from) + (cancelled ? " cancelled" : " released"));
                revisit(from);
                step(1000);
                sounds();
                press(kBackX, kBackY);
                EXPECT_TRUE(game->foreground.highlighted[kSharp][kDown]->visible);
                if (cancelled) cancel(kBackX, kBackY);
                else release(kBackX, kBackY);
                EXPECT_TRUE(markerShown());
                EXPECT_TRUE(sounds().empty());
                EXPECT_TRUE(engine().scenes().changing()) << "a cross-fade";
                step(1000);
                EXPECT_EQ(current(), c.workArea);
            }
        }
    }
}

// --- keys the game never writes ----------------------------------------------------------------

// Only a 1 says the drawer is open or looked into; an item key holding anything else counts the
// item there unless the backpack holds it, so it is neither lost nor had twice.
TEST_F(CabinetTest, DamagedKeysShowADefinedStateAndTheItemOnce) {
    const struct {
        const char* what;
        Value drawerOpen, zoomedIn, itemKey;
        bool itemHeld;
        Names spots;
        int heldAfter;  // after tapping every live spot but the back
    } cases[] = {
        {"open as text", Value("1"), Value(0), Value(1), false,
         {"back", "top drawer", "second drawer", "third drawer", "bottom drawer"}, 0},
        {"looked into as text", Value(1), Value("1"), Value(1), false,
         {"back", "top drawer", "second drawer", "third drawer", "bottom drawer"}, 0},
        {"item key as text, not held", Value(1), Value(1), Value("0"), false, {"back", "item"}, 1},
        {"item key out of range, not held", Value(1), Value(1), Value(5), false, {"back", "item"}, 1},
        {"item key out of range, held", Value(1), Value(1), Value(5), true, {"back"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        act([] { qv::ResetGameCompletely(); });
        if (c.itemHeld) {
            ASSERT_EQ(game->giveItem(qv::item::woodenMallet), "");
        }
        set("C2R19b_drawerOpen", c.drawerOpen);
        set("C2R19b_ZoomedIn", c.zoomedIn);
        set("C2R19b_malletInDrawer", c.itemKey);
        revisit(scene::C2R19b_fileCab);
        EXPECT_EQ(liveNames(), c.spots);
        if (live("item")) {
            tapSpot("item");
            tap(240, 160);
        }
        EXPECT_EQ(held(qv::item::woodenMallet), c.heldAfter);
    }
}

// --- the four-drawers achievement ----------------------------------------------------------------

class SignedInCabinet : public qv::test::SignedIn<CabinetTest> {};

// Scripts of taps and visits in each chapter's cabinet: the tap at which the achievement is
// found, or 0 for none. Flags of an earlier visit never count.
TEST_F(SignedInCabinet, FoundOnlyWithinTheVisitInWhichTheThirdOpens) {
    const struct {
        const char* what;
        const char* script;
        int foundAt;
    } cases[] = {
        {"the locked three, then the third", "tsb3", 4},
        {"the third, then the locked three", "3tsb", 4},
        {"the locked three, leave, the third", "tsb|3", 0},
        {"nor on any later visit", "tsb|3|tsb|3tsb", 0},
        {"looked inside before the last locked drawer", "ts33b", 0},
    };
    for (const Chapter& ch : kChapters) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(ch.cabinet) + ": " + c.what);
            act([] { qv::ResetGameCompletely(); });
            revisit(ch.cabinet);
            EXPECT_EQ(play(ch.cabinet, c.script), c.foundAt);
            EXPECT_EQ(onDisk(kAchievement), c.foundAt ? Json(1) : Json());
            if (c.foundAt) {
                EXPECT_EQ(line(), kFound);
                EXPECT_TRUE(achieved(kAchievement));
            }
        }
    }
}

// Found in chapter two, chapter three's cabinet finds it no more: its taps show only their lines.
TEST_F(SignedInCabinet, TheFirstFindCountsInEitherChapter) {
    goTo(scene::C2R19b_fileCab);
    ASSERT_EQ(play(scene::C2R19b_fileCab, "tsb3"), 4);
    goTo(scene::C3R19b_fileCab);
    EXPECT_EQ(play(scene::C3R19b_fileCab, "tsb"), 0);
    tapSpot("third drawer");
    EXPECT_EQ(line(), "The bottom drawer is locked.");
}

// A kill in the middle of the drawers: the taps so far are nowhere on disk, so the visit after
// the relaunch counts from zero and opening the third drawer then finds nothing.
TEST_F(SignedInCabinet, AKillMidwayLeavesTheNextVisitAtZero) {
    goTo(scene::C2R19b_fileCab);
    const std::string before = saveFile();
    play(scene::C2R19b_fileCab, "tsb");
    EXPECT_EQ(saveFile(), before) << "the visit's drawers are never saved";
    killAndRelaunch();
    signIn();
    goTo(scene::C2R19b_fileCab);
    EXPECT_EQ(play(scene::C2R19b_fileCab, "3"), 0);
    EXPECT_FALSE(achieved(kAchievement));
    EXPECT_EQ(onDisk(kAchievement), Json());
    // That visit goes on as any other: its own three locked drawers still count.
    EXPECT_EQ(play(scene::C2R19b_fileCab, "tsb"), 3);
}

// Signed out, the four taps show no sparkle and store nothing; every further locked tap of that
// visit tests again, so signing in finds it on the next one. Chapter three offers the id again.
TEST_F(CabinetTest, SignedOutTheDrawersStoreNothingAndChapterThreeOffersItAgain) {
    goTo(scene::C2R19b_fileCab);
    EXPECT_EQ(play(scene::C2R19b_fileCab, "tsb3"), 0);
    EXPECT_EQ(line(), "The bottom drawer is locked.");
    EXPECT_EQ(onDisk(kAchievement), Json());
    EXPECT_FALSE(achieved(kAchievement));
    revisit(scene::C2R19b_fileCab);
    signIn();
    EXPECT_EQ(play(scene::C2R19b_fileCab, "tsb"), 0) << "the third opened in an earlier visit";

    act([] { qv::Globals.loggedIntoGC = false; });
    goTo(scene::C3R19b_fileCab);
    EXPECT_EQ(play(scene::C3R19b_fileCab, "3tsb"), 0);
    act([] { qv::Globals.loggedIntoGC = true; });
    EXPECT_EQ(play(scene::C3R19b_fileCab, "t"), 1);
    EXPECT_EQ(line(), kFound);
    EXPECT_TRUE(achieved(kAchievement));
}

// --- the chalkboard ------------------------------------------------------------------------------

// The first view of each chapter's board holds its page at once (the notepad turned to it, no
// tap, no line), and the pencil comes 500 ms after the view; later views add nothing and bring
// no pencil. Each chapter gives its own page once.
TEST_F(CabinetTest, EachBoardGivesItsPageOnceWithThePencilLater) {
    int page = 0;
    for (const Chapter& c : kChapters) {
        SCOPED_TRACE(c.board);
        step(5000);
        goTo(c.workArea);
        blank();
        act([&] { qv::Game::current().engine.scenes().change(c.board); });
        step(0);
        ++page;
        EXPECT_EQ(pages(c.page), 1);
        EXPECT_EQ(onDisk(key(c, "R19c_gotClue").c_str()), Json(1));
        EXPECT_EQ(onDisk(qv::kKeyNotepadPage), Json(page));
        step(qv::kPencilDelayMs - 10);
        EXPECT_FALSE(pencilShows());
        step(20);
        EXPECT_TRUE(pencilShows());
        EXPECT_EQ(line(), "");
        step(5000);
        EXPECT_FALSE(pencilShows());

        for (int visit = 0; visit < 2; ++visit) {
            revisit(c.board);
            step(1000);
            EXPECT_FALSE(pencilShows());
            EXPECT_EQ(pages(c.page), 1);
            EXPECT_EQ(rows("SELECT COUNT(*) FROM clues;"), page);
        }
    }
}

// Left before the pencil starts: the page is held once, the pencil never comes over the work
// area, and the board gives no second page on the next view.
TEST_F(CabinetTest, ABoardLeftBeforeThePencilKeepsThePageAndBringsNoPencil) {
    for (const Chapter& c : kChapters) {
        SCOPED_TRACE(c.board);
        goTo(c.board);
        ASSERT_EQ(pages(c.page), 1);
        press(kBackX, kBackY);
        release(kBackX, kBackY);
        EXPECT_FALSE(qv::cluetimer.pending()) << "the pencil's wait ended with the board";
        bool pencil = false;
        for (int ms = 0; ms < 3000; ms += 50) {
            step(50);
            pencil = pencil || pencilShows();
        }
        ASSERT_EQ(current(), c.workArea);
        EXPECT_FALSE(pencil) << "a pencil came over the work area";
        EXPECT_EQ(pages(c.page), 1);
        EXPECT_EQ(onDisk(key(c, "R19c_gotClue").c_str()), Json(1));
        goTo(c.board);
        step(1000);
        EXPECT_FALSE(pencilShows());
        EXPECT_EQ(pages(c.page), 1);
    }
}

// Chapter two's board shows the picture of the current language; the page is the same in each.
TEST_F(CabinetTest, ChapterTwosBoardIsInThePlayersLanguage) {
    for (const char* language : {"english", "spanish", "french"}) {
        SCOPED_TRACE(language);
        act([] { qv::ResetGameCompletely(); });
        set(qv::kKeyLanguage, language);
        revisit(scene::C2R19c_chalkBoard);
        EXPECT_EQ(shown(), (Names{std::string("C2R19_chalkBoard_") + language}));
        EXPECT_EQ(pages(qv::clue::chalkboardDate), 1);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM clues;"), 1);
    }
    goTo(scene::C3R19c_chalkBoard);
    EXPECT_EQ(shown(), (Names{"C3R19c_chalkBoard"}));
}

// A once-only key holding a value the game never writes gives the page unless the notepad holds
// it already: never lost, never two.
TEST_F(CabinetTest, ADamagedPageKeyGivesThePageAtMostOnce) {
    const struct {
        const char* what;
        Value gotClue;
        bool held;
        int pagesAfter;
        Value keyAfter;
    } cases[] = {
        {"text, not held", Value("1"), false, 1, Value(1)},
        {"out of range, not held", Value(7), false, 1, Value(1)},
        {"out of range, held", Value(7), true, 1, Value(7)},
        {"given, held", Value(1), true, 1, Value(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        act([] { qv::ResetGameCompletely(); });
        if (c.held) act([] { qv::addClueToNotepad(qv::clue::chalkboardDate); });
        set("C2R19c_gotClue", c.gotClue);
        revisit(scene::C2R19c_chalkBoard);
        revisit(scene::C2R19c_chalkBoard);
        EXPECT_EQ(pages(qv::clue::chalkboardDate), c.pagesAfter);
        EXPECT_EQ(myData.get("C2R19c_gotClue"), c.keyAfter);
    }
}

// --- a kill mid-action -----------------------------------------------------------------------------

// A kill at the database write leaves a state from which nothing is lost: while the row goes in,
// the save file still says the item lies there, or holds nothing of the board yet (its first
// view is still to come: the default is saved with the view's other writes); after it, taken or
// given. The actions' keys go in with their rows, for a kill before the file is written.
struct KillCase {
    const char* what;
    const char* scene;
    const char* drawerOpen;  // a key set first, or null
    const char* zoomedIn;
    const char* statement;
    const char* key;
    Json atWrite;
    int after;
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.what; }

class KillMidAction : public CabinetTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillMidAction, NeverLosesTheItemOrThePage) {
    const KillCase& c = GetParam();
    if (c.drawerOpen) set(c.drawerOpen, 1);
    if (c.zoomedIn) set(c.zoomedIn, 1);
    goTo(scene::C2R7_livingRoom);
    std::vector<Json> seen;
    qv::setConsoleSink([&](std::string_view l) {
        if (l.find(c.statement) != std::string_view::npos) seen.push_back(onDisk(c.key));
    });
    goTo(c.scene);
    if (c.zoomedIn) tapSpot("item");
    qv::setConsoleSink({});
    ASSERT_FALSE(seen.empty()) << "no \"" << c.statement << "\" ran";
    for (const Json& v : seen) EXPECT_EQ(v, c.atWrite) << c.key;
    EXPECT_EQ(onDisk(c.key), Json(c.after)) << c.key;
}

const KillCase kKillCases[] = {
    {"mallet taken", scene::C2R19b_fileCab, "C2R19b_drawerOpen", "C2R19b_ZoomedIn", "INSERT INTO pockets",
     "C2R19b_malletInDrawer", Json(1), 0},
    {"spark plug taken", scene::C3R19b_fileCab, "C3R19b_drawerOpen", "C3R19b_ZoomedIn", "INSERT INTO pockets",
     "C3R19b_malletInDrawer", Json(1), 0},
    {"chapter two page", scene::C2R19c_chalkBoard, nullptr, nullptr, "INSERT INTO clues", "C2R19c_gotClue", Json(), 1},
    {"chapter three page", scene::C3R19c_chalkBoard, nullptr, nullptr, "INSERT INTO clues", "C3R19c_gotClue", Json(),
     1},
};
INSTANTIATE_TEST_SUITE_P(Actions, KillMidAction, ::testing::ValuesIn(kKillCases), qv::test::CaseName{});

}  // namespace
