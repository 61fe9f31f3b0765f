// The metal shop, the meat market and the undertaker of chapters two and three, and the
// undertaker's book: what each load writes, the spots of each scene, the pickups taken once per
// chapter whatever the hand holds, the back strip's touch phases, the blue unit's link and lit
// shop, the book's page swap in both orders and at one commit point, keys holding what the game
// never writes, and the spots that the open backpack and the home button lie over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/bag.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/notepad.h"
#include "room_fixture.h"
#include "shell_fixture.h"
#include "start_view.h"

namespace {

using qv::myData;
using qv::Value;
using Json = nlohmann::json;
using Names = std::vector<std::string>;

constexpr double kBackX = 260, kBackY = 300;  // the back strip, under its arrow
constexpr double kBookBackX = 60, kBookBackY = 240;
constexpr const char* kBookOpen = "C2R33b_bookOpen";
constexpr const char* kGotClue = "C2R7_gotClue";
constexpr const char* kClosedBook = "images2/extraStuff/C2R33_undertakerBookClosed.png";
constexpr const char* kOpenBook = "images2/extraStuff/C2R33_undertakerBookOpen.png";
constexpr const char* kInsideWalk = "audio/sounds/insideWalk.wav";
constexpr const char* kSnowWalk = "audio/sounds/walk_snow_clip.wav";
constexpr const char* kPageTurn = "audio/sounds/turnPage.wav";
constexpr int kSmooth = 0, kSharp = 1, kDown = 0;  // the HUD's arrow tables

class ShopsTest : public qv::test::RoomTest {
public:
    Names clues() {
        Names out;
        for (const auto& r : qv::db.rows("SELECT clue FROM clues ORDER BY id;")) out.push_back(r.at("clue").text());
        return out;
    }
    bool refused(const char* to) const {
        return saidOnConsole(std::string("scene change refused: no scene named \"") + to + "\"");
    }
    // The blue unit is the one neighbour still to be built.
    bool stillToBeBuilt(const std::string& scene) const override { return scene == qv::scene::pedestalBlue; }
    // The living room's coat of arms, sketched as the player touches it.
    void sketchTheArms() {
        goTo(qv::scene::C2R7_livingRoom);
        press(180, 79);
        release(180, 79);
        ASSERT_EQ(pages(qv::clue::coatOfArms), 1);
    }
};

// --- what a load writes ----------------------------------------------------------------------

TEST_F(ShopsTest, EachLoadWritesItsKeysAtOnceAndNamesItself) {
    const struct {
        const char* scene;
        Keys keys;  // null: absent
        int ghosts;
    } cases[] = {
        {qv::scene::C2R31_metalShop,
         {{"C2R31_boltCuttersOnCounter", 1}, {"mapC2R31_metalShop", 1}, {"C3R31_boltCuttersOnCounter", Json()}},
         0},
        {qv::scene::C3R31_metalShop,
         {{"C3R31_boltCuttersOnCounter", 1}, {"mapC3R31_metalShop", 1}, {"C2R31_boltCuttersOnCounter", Json()}},
         1},
        {qv::scene::C2R32_meatMarket,
         {{"C2R32_cattleProdOnCounter", 1}, {"mapC2R32_meatMarket", 1}, {"Blue_turnedOn", Json()}},
         0},
        {qv::scene::C3R32_meatMarket,
         {{"Blue_turnedOn", 0}, {"mapC3R32_meatMarket", 1}, {"C3R32_cattleProdOnCounter", Json()},
          {"C2R32_cattleProdOnCounter", Json()}},
         1},
        {qv::scene::C2R33_undertaker, {{"mapC2R33_undertaker", 1}, {kBookOpen, Json()}}, 0},
        {qv::scene::C3R33_undertaker, {{"mapC3R33_undertaker", 1}, {kBookOpen, Json()}}, 1},
        {qv::scene::C2R33b_book, {{kBookOpen, 0}, {kGotClue, 0}, {"mapC2R33b_book", Json()}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        act([] { qv::ResetGameCompletely(); });
        goTo(c.scene);
        expectLoadWrote(c.keys, c.scene, 0, c.ghosts);
    }
}

// Each scene's spots, bottom to top (the achievement last, on top), and the arrow it shows.
TEST_F(ShopsTest, EachSceneHasItsSpotsAndArrow) {
    const struct {
        const char* scene;
        Names spots;
        int style, direction;  // the arrow shown
    } cases[] = {
        {qv::scene::C2R31_metalShop, {"back strip", "bolt cutters", "rusty tools", "sheering tool"}, kSmooth, kDown},
        {qv::scene::C3R31_metalShop, {"back strip", "bolt cutters", "rusty tools", "sheering tool"}, kSmooth, kDown},
        {qv::scene::C2R32_meatMarket, {"back strip", "cattle prod", "butcher cow"}, kSmooth, kDown},
        {qv::scene::C3R32_meatMarket, {"back strip", "pedestal link", "butcher cow"}, kSmooth, kDown},
        {qv::scene::C2R33_undertaker, {"back strip", "book"}, kSmooth, kDown},
        {qv::scene::C3R33_undertaker, {"back strip"}, kSmooth, kDown},
        {qv::scene::C2R33b_book, {"back", "book"}, kSharp, kDown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        goTo(qv::scene::C2R7_livingRoom);
        goTo(c.scene);
        EXPECT_EQ(liveNames(), c.spots);
        EXPECT_EQ(arrowsShown(), 1);
        EXPECT_TRUE(game->foreground.arrows[c.style][c.direction]->visible);
    }
}

// --- pickups and looks ---------------------------------------------------------------------------

// Each item is taken once in its chapter, with its line, whatever the hand holds (the hand is
// empty afterwards); the spot stops and the picture hides, on later visits too. Chapter three
// offers its cutters again after chapter two's were taken.
TEST_F(ShopsTest, EachItemIsTakenOncePerChapterWhateverTheHand) {
    const struct {
        const char* scene;
        const char* spot;
        const char* key;
        const char* item;
        const char* picture;
        const char* line;
        int heldAfter;
    } cases[] = {
        {qv::scene::C2R31_metalShop, "bolt cutters", "C2R31_boltCuttersOnCounter", qv::item::boltCutters,
         "images2/rooms/C2R31_metalShopB.jpg", "You pick up a pair of bolt cutters.", 1},
        {qv::scene::C2R32_meatMarket, "cattle prod", "C2R32_cattleProdOnCounter", qv::item::cattleProd,
         "images2/rooms/C2R32_meatMarketB.jpg", "You pick up an electric cattle prod.", 1},
        {qv::scene::C3R31_metalShop, "bolt cutters", "C3R31_boltCuttersOnCounter", qv::item::boltCutters,
         "images3/rooms/C3R31_metalShopB.jpg", "You pick up a pair of bolt cutters.", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        goTo(c.scene);
        ASSERT_TRUE(showing(c.picture));
        hold(qv::item::matches);
        audio().takePlayed();
        tapSpot(c.spot);
        EXPECT_EQ(held(c.item), c.heldAfter);
        EXPECT_EQ(onDisk(c.key), Json(0));
        EXPECT_EQ(line(), c.line);
        EXPECT_EQ(qv::inHand, qv::kItemBlank);
        EXPECT_TRUE(played("audio/sounds/itemPickUp.wav"));
        EXPECT_FALSE(showing(c.picture));
        EXPECT_FALSE(live(c.spot));

        goTo(qv::scene::C2R7_livingRoom);
        goTo(c.scene);
        EXPECT_FALSE(showing(c.picture));
        EXPECT_FALSE(live(c.spot));
        const auto s = std::string(c.spot) == "cattle prod" ? std::pair{110.0, 190.0} : std::pair{55.0, 155.0};
        tap(s.first, s.second);
        EXPECT_EQ(held(c.item), c.heldAfter);
    }
}

// The chapter-three meat market has no cattle prod, whatever chapter two did.
TEST_F(ShopsTest, ChapterThreeHasNoCattleProd) {
    for (const Value& prod : {Value(1), Value(0)}) {
        set("C2R32_cattleProdOnCounter", prod);
        goTo(qv::scene::C3R32_meatMarket);
        EXPECT_EQ(qv::test::findPicture(view(), "images2/rooms/C2R32_meatMarketB.jpg"), nullptr);
        tap(110, 190);
        EXPECT_EQ(held(qv::item::cattleProd), 0);
        goTo(qv::scene::C3R31_metalShop);
    }
}

// The two looks of both metal shops, in green, whatever the hand holds.
TEST_F(ShopsTest, TheMetalShopsLooks) {
    for (const char* shop : {qv::scene::C2R31_metalShop, qv::scene::C3R31_metalShop}) {
        SCOPED_TRACE(shop);
        goTo(shop);
        hold(qv::item::matches);
        tapSpot("rusty tools");
        EXPECT_EQ(line(), "Some old Rusty tools. Nothing useful.");
        tapSpot("sheering tool");
        EXPECT_EQ(line(), "Looks like some sort of old metal sheering tool.");
        EXPECT_EQ(qv::inHand, qv::item::matches);
    }
}

// --- ways out --------------------------------------------------------------------------------

// The back strip: its arrow lights when a touch begins on it; the end of a touch over it (or a
// cancel) walks with the indoor walk; without touch focus, a touch that ends elsewhere does not.
TEST_F(ShopsTest, TheBackStripWalksAtATouchsEndOverIt) {
    const struct {
        const char* what;
        double pressX, pressY, endX, endY;
        bool cancelled, lit, walks;
    } phases[] = {
        {"pressed and released on it", kBackX, kBackY, kBackX, kBackY, false, true, true},
        {"cancelled on it", kBackX, kBackY, 150, 300, true, true, true},
        {"ended off it", kBackX, kBackY, 240, 120, false, true, false},
        {"begun off it, ended on it", 240, 120, kBackX, kBackY, false, false, true},
    };
    const struct {
        const char* shop;
        const char* to;
    } shops[] = {
        {qv::scene::C2R31_metalShop, qv::scene::C2R24c_metalShopDoor},
        {qv::scene::C3R31_metalShop, qv::scene::C3R24c_metalShopDoor},
        {qv::scene::C2R32_meatMarket, qv::scene::C2R25c_MeatMarketDoor},
        {qv::scene::C3R32_meatMarket, qv::scene::C3R25c_MeatMarketDoor},
        {qv::scene::C2R33_undertaker, qv::scene::C2R26_town3},
        {qv::scene::C3R33_undertaker, qv::scene::C3R26_town3},
    };
    for (const auto& s : shops) {
        for (const auto& p : phases) {
            SCOPED_TRACE(std::string(s.shop) + ": " + p.what);
            goTo(qv::scene::C2R7_livingRoom);
            goTo(s.shop);
            consoleLines.clear();
            audio().takePlayed();
            press(p.pressX, p.pressY);
            EXPECT_EQ(anyArrowHighlighted(), p.lit);
            EXPECT_FALSE(played(kInsideWalk));
            move(p.endX, p.endY);
            if (p.cancelled) cancel(p.endX, p.endY);
            else release(p.endX, p.endY);
            EXPECT_EQ(played(kInsideWalk), p.walks);
            step(1000);
            EXPECT_EQ(engine().scenes().current(), p.walks ? s.to : s.shop);
            EXPECT_FALSE(refused(s.to));
        }
    }
}

// The undertaker's book spot leads to the book with the indoor walk; chapter three has none.
TEST_F(ShopsTest, OnlyChapterTwosUndertakerHasTheBook) {
    goTo(qv::scene::C3R33_undertaker);
    tap(182, 210);
    step(1000);
    EXPECT_EQ(engine().scenes().current(), qv::scene::C3R33_undertaker);

    goTo(qv::scene::C2R33_undertaker);
    audio().takePlayed();
    tapSpot("book");
    EXPECT_TRUE(played(kInsideWalk));
    EXPECT_TRUE(game->foreground.touchMarker->visible);
    step(1000);
    EXPECT_EQ(engine().scenes().current(), qv::scene::C2R33b_book);
    EXPECT_FALSE(game->foreground.touchMarker->visible);
}

// The book's back spot lights its arrow on touch-down and leaves at the end of the touch, or at a
// cancel, with neither a walk sound nor the touch marker.
TEST_F(ShopsTest, TheBooksBackSpotLeavesSilentlyWithoutAMarker) {
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "released");
        goTo(qv::scene::C2R33b_book);
        audio().takePlayed();
        press(kBookBackX, kBookBackY);
        EXPECT_TRUE(game->foreground.highlighted[kSharp][kDown]->visible);
        if (cancelled) cancel(kBookBackX, kBookBackY);
        else release(kBookBackX, kBookBackY);
        EXPECT_FALSE(game->foreground.touchMarker->visible);
        const std::vector<std::string> sounds = audio().takePlayed();
        EXPECT_TRUE(sounds.empty()) << sounds.front();
        step(1000);
        EXPECT_EQ(engine().scenes().current(), qv::scene::C2R33_undertaker);
    }
}

// --- the blue unit -------------------------------------------------------------------------------

// The shop shows plain only while the unit's key is exactly 0; any other value lights it.
TEST_F(ShopsTest, TheMeatMarketIsLitForAnyValueButZero) {
    const struct {
        const char* what;
        Value v;
        bool lit;
    } cases[] = {{"off", 0, false}, {"on", 1, true}, {"two", 2, true}, {"text", "0", true}, {"fraction", 0.5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set(qv::key::Blue_turnedOn, c.v);
        goTo(qv::scene::C3R32_meatMarket);
        const qv::Picture* lit = qv::test::findPicture(view(), "images3/rooms/C3R32_meatMarketBlue.jpg");
        const qv::Picture* plain = qv::test::findPicture(view(), "images3/rooms/C3R32_meatMarket.jpg");
        EXPECT_EQ(lit != nullptr, c.lit);
        EXPECT_EQ(plain != nullptr, !c.lit) << "only one of the two is made";
        EXPECT_EQ(myData.get(qv::key::Blue_turnedOn), c.v);
        goTo(qv::scene::C3R31_metalShop);
    }
}

// The link plays the snow walk and, while the unit is not built, is refused: the player stays,
// with no marker left; whatever the fog's colour.
TEST_F(ShopsTest, ThePedestalLinkIsRefusedUntilTheUnitExists) {
    for (const char* fog : {"White", "Blue", "Red"}) {
        SCOPED_TRACE(fog);
        set("fogColor", fog);
        goTo(qv::scene::C3R32_meatMarket);
        consoleLines.clear();
        audio().takePlayed();
        tapSpot("pedestal link");
        EXPECT_TRUE(played(kSnowWalk));
        EXPECT_FALSE(engine().scenes().changing());
        expectArrivedOrRefused(qv::scene::C3R32_meatMarket, qv::scene::pedestalBlue);
    }
}

class ShopsWithBlueUnit : public ShopsTest {
protected:
    void beforeStart() override {
        runtime->engine().registry().add(qv::scene::pedestalBlue, [] { return std::make_unique<qv::test::CountingRoom>(); });
    }
};

// With the unit there, the link changes to it at once, with no effect.
TEST_F(ShopsWithBlueUnit, ThePedestalLinkChangesAtOnce) {
    goTo(qv::scene::C3R32_meatMarket);
    tapSpot("pedestal link");
    step(0);
    EXPECT_EQ(engine().scenes().current(), qv::scene::pedestalBlue);
    EXPECT_FALSE(engine().scenes().changing()) << "no effect: the unit shows at once";
}

// --- hidden achievements -----------------------------------------------------------------------

class ShopsSignedIn : public ShopsTest {
protected:
    void signIn(bool in) { act([in] { qv::Globals.loggedIntoGC = in; }); }
};

// The cow is found once, in either chapter; signed out, the spot only goes dead for the visit.
TEST_F(ShopsSignedIn, TheButcherCowIsFoundOnceInEitherChapter) {
    signIn(false);
    goTo(qv::scene::C2R32_meatMarket);
    tapSpot("butcher cow");
    EXPECT_EQ(myData.get("zorvek_butcherCow"), Value());
    EXPECT_FALSE(live("butcher cow"));
    goTo(qv::scene::C3R32_meatMarket);
    EXPECT_TRUE(live("butcher cow"));

    signIn(true);
    tapSpot("butcher cow");
    EXPECT_EQ(myData.get("zorvek_butcherCow"), Value(1));
    EXPECT_EQ(line(), "You found a hidden achievement!");
    EXPECT_FALSE(live("butcher cow"));
    goTo(qv::scene::C2R32_meatMarket);
    act([] { qv::setInfoText(""); });
    tapSpot("butcher cow");
    EXPECT_EQ(line(), "") << "found already, in the other chapter";
}

// --- the undertaker's book ---------------------------------------------------------------------

// Opened before the coat of arms was sketched: the page sound and the open book for this visit
// only; no key, no page. Opened after: the first page gives way to the second, the last page,
// on which the notepad opens; then the book stays open and its spot takes nothing.
TEST_F(ShopsTest, TheBookSwapsThePageOnceAfterTheCoatOfArms) {
    act([] { qv::addClueToNotepad(qv::clue::code2256); });
    goTo(qv::scene::C2R33b_book);
    EXPECT_TRUE(showing(kClosedBook));
    EXPECT_FALSE(showing(kOpenBook));
    hold(qv::item::matches);
    audio().takePlayed();
    tapSpot("book");
    EXPECT_TRUE(played(kPageTurn));
    EXPECT_FALSE(showing(kClosedBook));
    EXPECT_TRUE(showing(kOpenBook));
    EXPECT_FALSE(live("book"));
    EXPECT_EQ(onDisk(kBookOpen), Json(0));
    EXPECT_EQ(clues(), (Names{qv::clue::code2256}));
    EXPECT_EQ(qv::inHand, qv::item::matches);

    goTo(qv::scene::C2R33_undertaker);
    goTo(qv::scene::C2R33b_book);
    EXPECT_TRUE(showing(kClosedBook));
    EXPECT_TRUE(live("book"));

    sketchTheArms();
    act([] { qv::addClueToNotepad(qv::clue::flowers); });
    step(3000);
    goTo(qv::scene::C2R33b_book);
    audio().takePlayed();
    tapSpot("book");
    EXPECT_TRUE(played(kPageTurn));
    EXPECT_EQ(onDisk(kBookOpen), Json(1));
    EXPECT_EQ(clues(), (Names{qv::clue::code2256, qv::clue::flowers, qv::clue::coatOfArms2}));
    EXPECT_EQ(onDisk(qv::kKeyNotepadPage), Json(3));
    EXPECT_EQ(qv::numberOfPages, 3);
    EXPECT_TRUE(showing(kOpenBook));
    EXPECT_FALSE(live("book"));

    for (int visit = 0; visit < 2; ++visit) {
        goTo(qv::scene::C2R33_undertaker);
        goTo(qv::scene::C2R33b_book);
        EXPECT_FALSE(showing(kClosedBook));
        EXPECT_TRUE(showing(kOpenBook));
        tap(300, 140);
        EXPECT_EQ(clues(), (Names{qv::clue::code2256, qv::clue::flowers, qv::clue::coatOfArms2}));
    }
}

// The swap is one commit: a kill at any moment of it leaves the first page and the shut book, or
// the second page and the open book; never both pages, never neither.
TEST_F(ShopsTest, AKillDuringTheSwapLeavesOnePage) {
    sketchTheArms();
    step(3000);
    goTo(qv::scene::C2R33b_book);
    const qv::test::KillRun run = qv::test::killRun(dir.path, kBookOpen, [&] { tapSpot("book"); });
    qv::test::expectUndoneOrDone(run, 0, 1);
    EXPECT_EQ(run.before.clues, (Names{qv::clue::coatOfArms}));
    EXPECT_EQ(run.after.clues, (Names{qv::clue::coatOfArms2}));
}

// The pickups too: at every moment the item is held or still lies there, never both or neither.
TEST_F(ShopsTest, AKillDuringAPickupLeavesItUndoneOrDone) {
    const struct {
        const char* scene;
        const char* spot;
        const char* key;
    } cases[] = {
        {qv::scene::C2R31_metalShop, "bolt cutters", "C2R31_boltCuttersOnCounter"},
        {qv::scene::C3R31_metalShop, "bolt cutters", "C3R31_boltCuttersOnCounter"},
        {qv::scene::C2R32_meatMarket, "cattle prod", "C2R32_cattleProdOnCounter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        goTo(c.scene);
        qv::test::expectUndoneOrDone(qv::test::killRun(dir.path, c.key, [&] { tapSpot(c.spot); }), 1, 0);
    }
}

// A swap the database refuses changes no page and no key: the book shows open for this visit
// and can be opened again on the next.
TEST_F(ShopsTest, ARefusedSwapChangesNothing) {
    sketchTheArms();
    step(3000);
    goTo(qv::scene::C2R33b_book);
    act([] { ASSERT_TRUE(qv::db.exec("CREATE TRIGGER noNewPages BEFORE INSERT ON clues BEGIN SELECT RAISE(ABORT, 'full'); END;")); });
    tapSpot("book");
    EXPECT_EQ(onDisk(kBookOpen), Json(0));
    EXPECT_EQ(clues(), (Names{qv::clue::coatOfArms}));
    EXPECT_TRUE(showing(kOpenBook));
    EXPECT_TRUE(saidOnConsole("was not put in place of"));
    step(3000);
    EXPECT_FALSE(game->notepad.groupDraw->visible) << "no pencil for a page that is not there";

    act([] { ASSERT_TRUE(qv::db.exec("DROP TRIGGER noNewPages;")); });
    goTo(qv::scene::C2R33_undertaker);
    goTo(qv::scene::C2R33b_book);
    tapSpot("book");
    EXPECT_EQ(onDisk(kBookOpen), Json(1));
    EXPECT_EQ(clues(), (Names{qv::clue::coatOfArms2}));
}

// Keys at values the game never writes: the book asks the notepad, so the second page is had
// exactly once and never shut away; the first page's flag likewise.
struct DamagedCase {
    const char* what;
    const char* key;
    Value value;
    std::vector<const char*> held;  // pages held before
    bool shownOpen;
    Names pagesAfter;
    Value bookOpenAfter;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }

class DamagedKey : public ShopsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedKey, TheBookShowsADefinedStateAndGivesThePageOnce) {
    const DamagedCase& c = GetParam();
    for (const char* page : c.held) act([&] { qv::addClueToNotepad(page); });
    goTo(qv::scene::C2R33b_book);  // its defaults first, then the damage
    if (std::string_view(c.key) == kGotClue) set(kBookOpen, 0);
    else set(kGotClue, 1);
    set(c.key, c.value);
    goTo(qv::scene::C2R33_undertaker);
    goTo(qv::scene::C2R33b_book);
    EXPECT_EQ(showing(kOpenBook), c.shownOpen);
    EXPECT_EQ(showing(kClosedBook), !c.shownOpen);
    tap(300, 140);
    EXPECT_EQ(clues(), c.pagesAfter);
    EXPECT_EQ(myData.get(kBookOpen), c.bookOpenAfter);
}

const DamagedCase kDamagedCases[] = {
    {"book flag as text without the second page", kBookOpen, Value("1"), {qv::clue::coatOfArms}, false,
     {qv::clue::coatOfArms2}, Value(1)},
    {"book flag out of range with the second page", kBookOpen, Value(7), {qv::clue::coatOfArms2}, true,
     {qv::clue::coatOfArms2}, Value(7)},
    {"book flag as a fraction with the second page", kBookOpen, Value(0.5), {qv::clue::coatOfArms2}, true,
     {qv::clue::coatOfArms2}, Value(0.5)},
    {"page flag as text with the first page", kGotClue, Value("1"), {qv::clue::coatOfArms}, false,
     {qv::clue::coatOfArms2}, Value(1)},
    {"page flag as a fraction without the first page", kGotClue, Value(0.5), {}, false, {}, Value(0)},
    {"page flag at 0 with the first page", kGotClue, Value(0), {qv::clue::coatOfArms}, false, {qv::clue::coatOfArms},
     Value(0)},
};
INSTANTIATE_TEST_SUITE_P(Keys, DamagedKey, ::testing::ValuesIn(kDamagedCases), qv::test::CaseName{});

// --- the HUD over the spots --------------------------------------------------------------------

// Where the open backpack's strip, its icon or the home button lie over a spot, the spot's
// uncovered part still takes the gesture and acts; the covered part goes to the HUD.
TEST_F(ShopsTest, SpotsUnderTheHudStayUsable) {
    const struct {
        const char* scene;
        const char* spot;
        double coveredX, coveredY;  // a point of the spot under the HUD
        bool tapCovered;            // tapped there too (the strip takes it and does nothing)
        const char* line;           // what the spot says, if anything
        const char* leadsTo;        // or the scene it leads to (refused while not built)
    } cases[] = {
        {qv::scene::C2R31_metalShop, "sheering tool", 456, 150, true, "Looks like some sort of old metal sheering tool.",
         nullptr},
        {qv::scene::C3R32_meatMarket, "pedestal link", 456, 150, true, nullptr, qv::scene::pedestalBlue},
        {qv::scene::C3R32_meatMarket, "back strip", 416, 300, false, nullptr, qv::scene::C3R25c_MeatMarketDoor},
        {qv::scene::C2R33b_book, "back", 22, 298, false, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + ": " + c.spot);
        ASSERT_EQ(game->giveItem(qv::item::matches), "");
        goTo(qv::scene::C2R7_livingRoom);
        goTo(c.scene);
        openBackpack();
        consoleLines.clear();
        act([] { qv::setInfoText(""); });
        if (c.tapCovered) {
            tap(c.coveredX, c.coveredY);
            step(1000);
            EXPECT_EQ(line(), "");
            EXPECT_TRUE(consoleLines.empty()) << consoleLines.front();
            EXPECT_EQ(engine().scenes().current(), c.scene);
        }
        const auto s = engine().input().liveTapSpot(c.spot);
        ASSERT_TRUE(s) << "the spot is covered whole";
        EXPECT_FALSE(std::abs(s->centre.x - c.coveredX) < 1 && std::abs(s->centre.y - c.coveredY) < 1);
        tap(s->centre.x, s->centre.y);
        if (c.line) {
            EXPECT_EQ(line(), c.line);
        }
        if (c.leadsTo) expectArrivedOrRefused(c.scene, c.leadsTo);
        if (!c.line && !c.leadsTo) {
            step(1000);
            EXPECT_EQ(engine().scenes().current(), qv::scene::C2R33_undertaker);
        }
    }
}

}  // namespace
