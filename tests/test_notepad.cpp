// The notepad overlay, its page turns, the pencil animation and the loading screen.
#include <algorithm>
#include <array>

#include "engine/core/engine.h"
#include "shell/database.h"
#include "shell/loading.h"
#include "shell/main.h"
#include "shell/notepad.h"
#include "shell_fixture.h"

namespace {

using qv::test::ShellTest;

constexpr const char* kTurnSound = "audio/sounds/turnPage.wav";
constexpr const char* kScribbleSound = "audio/sounds/pencilScribble2.wav";
// Points that hit the arrows: the left one turns back a page, the right one forward.
constexpr double kLeftArrowX = 70, kLeftArrowY = 188, kRightArrowX = 410, kRightArrowY = 180;
constexpr double kMapX = 40, kMapY = 40, kHintX = 40, kHintY = 280;

using Room = qv::test::CountingRoom;

// Stands in for a map or hint book: it removes the loading screen as the real ones do.
class Book : public qv::Scene {
public:
    // Without this call the loading screen would stay loaded beneath the book, and the tests that
    // expect it gone would fail.
    void enter(qv::Group&) override { qv::removePreviousScene(); }
};

class NotepadTest : public ShellTest {
protected:
    // The choice goes through the virtual withBooks(), so a derived fixture changes it without
    // repeating the set-up. Removing the names makes them unknown scenes even if something
    // registered them before.
    void beforeStart() override {
        auto& registry = runtime->engine().registry();
        registry.add<Room>("room");
        for (const char* name : {"map", "map2", "map3", "hint", "hint2", "hint3"}) {
            if (withBooks()) registry.add<Book>(name);
            else registry.remove(name);
        }
    }
    virtual bool withBooks() const { return true; }

    void SetUp() override {
        ShellTest::SetUp();
        // The counters belong to the class, not to one room, so they would carry over from an
        // earlier test.
        Room::taps = Room::touches = 0;
        goTo("room");
    }

    qv::NotepadState& pad() { return game->notepad; }
    // The zero step lets the requested change happen without moving the clock, so the times a test
    // counts afterwards start from here. tap() and touch() do the same.
    void goTo(const std::string& scene) {
        act([&] { engine().scenes().change(scene); });
        step(0);
    }
    void tap(double x, double y) {
        engine().input().tap(x, y);
        step(0);
    }
    // Press and release are sent separately, as the room counts touches apart from taps.
    void touch(double x, double y) {
        engine().input().press(x, y);
        engine().input().release(x, y);
        step(0);
    }
    // Rows as the close-up appends them, and a stored page.
    void holdPages(int pages, int stored) {
        // Clues are numbered from 1; with pages 0 no row is added and only the stored page is set.
        // The two are independent, so a test can store a page that has no row.
        for (int k = 1; k <= pages; ++k) qv::db.exec("INSERT INTO clues (clue) VALUES (?);", {qv::Value("clue " + std::to_string(k))});
        qv::myData.set(qv::kKeyNotepadPage, stored);
        qv::myData.save();
    }
    void open() { act([] { qv::makeClues(); }); }
    // A missing or non-whole value reads as -1, which matches no page a test expects.
    int storedPage() { return static_cast<int>(qv::myData.get(qv::kKeyNotepadPage).whole().value_or(-1)); }
    // The pages at alpha 1, by number.
    std::vector<int> shownPages() {
        std::vector<int> shown;
        // Index 0 is page 1. Only a page at exactly alpha 1 counts, so one that is still fading is
        // left out.
        for (std::size_t i = 0; i < pad().cluePage.size(); ++i)
            if (pad().cluePage[i]->alpha == 1) shown.push_back(static_cast<int>(i) + 1);
        return shown;
    }
    std::pair<bool, bool> arrows() { return {pad().clueUp->visible, pad().clueDown->visible}; }
    bool overlayShown() { return pad().groupNotepad->visible; }
    // Reading takes the list: a second call counts only what was played since the first. Tests
    // call takePlayed() beforehand to drop earlier sounds.
    int played(const std::string& path) {
        const auto all = audio().takePlayed();
        return static_cast<int>(std::count(all.begin(), all.end(), path));
    }
    // The highest alpha each scroll frame reaches from now on.
    std::vector<double> framePeaks;
    // Call this before the turn starts. The peaks are sampled in the engine's own frame listener,
    // so a frame that fades in and out again within one step() is still caught.
    void watchFramePeaks() {
        framePeaks.assign(pad().scrollFrames.size(), 0);
        engine().onFrame([this] {
            for (std::size_t i = 0; i < framePeaks.size(); ++i)
                framePeaks[i] = std::max(framePeaks[i], pad().scrollFrames[i]->alpha);
        });
    }
    void expectAt(const qv::Ref<qv::Picture>& p, double x, double y, const std::string& what) {
        EXPECT_DOUBLE_EQ(p->x, x) << what;
        EXPECT_DOUBLE_EQ(p->y, y) << what;
    }
};

// The same room and notepad, but the book buttons lead to scenes that are not registered.
class NotepadWithoutBooksTest : public NotepadTest {
protected:
    bool withBooks() const override { return false; }
};

TEST(NotepadNames, OnlyPlainCluesReachTheNotepadFolder) {
    // Spaces and digits are fine in a clue name, but a slash, a backslash or a bare ".." gives an
    // empty path, so a clue text cannot lead out of the picture folder.
    const std::pair<const char*, const char*> cases[] = {
        {"clue coat of arms 2", "images/notepad/clue coat of arms 2.png"},
        {"", ""}, {"../x", ""}, {"a/b", ""}, {"a\\b", ""}, {"..", ""}};
    for (auto [clue, path] : cases) EXPECT_EQ(qv::cluePicturePath(clue), path) << clue;
}

// 1 or less picks the first book, 2 and 3 theirs; any other value, a text or nothing picks none.
TEST(NotepadNames, BooksFollowTheChapter) {
    // The value is compared, not rounded or converted: 0.5 counts as 1 or less, 2.5 matches no
    // book, and the text "2" is not the number 2.
    const std::tuple<qv::Value, const char*, const char*> cases[] = {
        {qv::Value(-1), "map", "hint"},   {qv::Value(0), "map", "hint"},     {qv::Value(1), "map", "hint"},
        {qv::Value(0.5), "map", "hint"},  {qv::Value(2), "map2", "hint2"},   {qv::Value(3), "map3", "hint3"},
        {qv::Value(7), "", ""},           {qv::Value(2.5), "", ""},          {qv::Value("2"), "", ""},
        {qv::Value("x"), "", ""},         {qv::Value(), "", ""}};
    for (const auto& [chapter, map, hint] : cases) {
        EXPECT_EQ(qv::mapSceneFor(chapter), map) << chapter.literal();
        EXPECT_EQ(qv::hintSceneFor(chapter), hint) << chapter.literal();
    }
}

TEST_F(NotepadTest, ArrowsLeadOnlyToPagesThatExist) {
    struct Case { int pages, page; bool left, right; };
    const Case cases[] = {{1, 1, false, false}, {3, 1, false, true}, {3, 2, true, true}, {3, 3, true, false}};
    for (const Case& c : cases) {
        // The rows of the previous case must go, or the second case would hold 1 + 3 = 4 pages.
        // The notepad is not closed between cases, so open() is also tested on one that is already
        // showing.
        qv::db.exec("DELETE FROM clues;");
        holdPages(c.pages, c.page);
        open();
        EXPECT_EQ(arrows(), std::make_pair(c.left, c.right)) << c.pages << " pages, page " << c.page;
        EXPECT_EQ(shownPages(), std::vector<int>{c.page});
        EXPECT_EQ(qv::numberOfPages, c.pages);
        EXPECT_TRUE(overlayShown());
    }
}

TEST_F(NotepadTest, ATurnStoresTheTargetAtOnceAndKeepsArrowsHiddenFor400ms) {
    holdPages(3, 2);
    open();
    // Drops whatever opening the notepad played, so that the count below covers the turn alone.
    audio().takePlayed();
    watchFramePeaks();
    tap(kRightArrowX, kRightArrowY);
    EXPECT_EQ(storedPage(), 3);
    EXPECT_EQ(played(kTurnSound), 1);
    // The pressed picture stands in for the arrow during the turn, while both real arrows are
    // hidden so that no second turn can begin.
    EXPECT_TRUE(pad().clueDownPressed->visible);
    EXPECT_EQ(arrows(), std::make_pair(false, false));
    step(50);  // turning forward, frame 1 leads
    EXPECT_GT(pad().scrollFrames[0]->alpha, 0);
    EXPECT_EQ(pad().scrollFrames[2]->alpha, 0);
    // 50 + 349 = 399 ms into the turn: the new page already shows in full, but the arrows are
    // still held back. The next 2 ms cross the 400 ms mark.
    step(349);
    EXPECT_EQ(arrows(), std::make_pair(false, false));
    EXPECT_EQ(shownPages(), std::vector<int>{3});
    step(2);
    EXPECT_EQ(arrows(), std::make_pair(true, false));
    EXPECT_FALSE(pad().clueDownPressed->visible);
    // Index 1 is page 2, the page that was left; it must have faded out completely.
    EXPECT_EQ(pad().cluePage[1]->alpha, 0);
    EXPECT_EQ(framePeaks, std::vector<double>(3, 1.0)) << "each frame shows in full once";
}

TEST_F(NotepadTest, TurningBackRunsTheFramesFromTheLast) {
    holdPages(3, 3);
    open();
    watchFramePeaks();
    tap(kLeftArrowX, kLeftArrowY);
    EXPECT_EQ(storedPage(), 2);
    EXPECT_TRUE(pad().clueUpPressed->visible);
    // Going back, frame 3 leads and frame 1 has not begun, the mirror of a forward turn.
    step(50);
    EXPECT_GT(pad().scrollFrames[2]->alpha, 0);
    EXPECT_EQ(pad().scrollFrames[0]->alpha, 0);
    step(400);
    EXPECT_EQ(arrows(), std::make_pair(true, true));
    EXPECT_EQ(shownPages(), std::vector<int>{2});
    EXPECT_EQ(framePeaks, std::vector<double>(3, 1.0));
}

TEST_F(NotepadTest, ClosingDuringATurnShowsTheNewPageAtTheNextOpening) {
    holdPages(3, 2);
    open();
    tap(kRightArrowX, kRightArrowY);
    // 100 ms into the 400 ms turn, so the notepad closes with the turn still running.
    step(100);
    audio().takePlayed();
    tap(440, 40);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(audio().takePlayed().empty());
    // Long enough for the rest of the turn to have run out while closed; nothing left over from it
    // may disturb the next opening.
    step(500);
    open();
    EXPECT_EQ(shownPages(), std::vector<int>{3});
    EXPECT_EQ(arrows(), std::make_pair(true, false));
    // The closing tap is taken by the notepad and does not fall through to the room beneath.
    EXPECT_EQ(Room::taps, 0);
}

TEST_F(NotepadTest, NewCluesMakeTheNextOpeningShowTheLastPage) {
    holdPages(0, 1);
    // This row goes straight into the table, so it moves no stored page. The clue drawn next
    // becomes row 2, and drawing stores that number as the page to open at.
    qv::db.exec("INSERT INTO clues (clue) VALUES (?);", {qv::Value("clue 2256")});
    act([] { qv::drawClueInNotepad("clue teletype"); });
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(storedPage(), 2);
    open();
    EXPECT_EQ(shownPages(), std::vector<int>{2});
    EXPECT_EQ(qv::numberOfPages, 2);

    tap(440, 40);
    // Two clues with no opening in between: the rows grow from 2 to 4 and the notepad opens at the
    // last one, skipping page 3.
    act([] { qv::drawClueInNotepad("clue date"); });
    act([] { qv::drawClueInNotepad("clue lamp"); });
    open();
    EXPECT_EQ(shownPages(), std::vector<int>{4});
    EXPECT_EQ(pad().cluePage[3]->path, "images/notepad/clue lamp.png");
    EXPECT_EQ(arrows(), std::make_pair(true, false));
}

// A clue added while the notepad is open: the new page shows at once, the stored page is the
// page shown, and turns then stay on the pages held with one page visible.
TEST_F(NotepadTest, AClueAddedWhileOpenShowsAtOnceAndTurnsStayInStep) {
    holdPages(4, 2);
    open();
    act([] { qv::drawClueInNotepad("clue lamp"); });
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(storedPage(), 5);
    EXPECT_EQ(shownPages(), std::vector<int>{5});
    EXPECT_EQ(arrows(), std::make_pair(true, false));

    // The walk goes 5, 4, 3, 4, 5, so it crosses the added page in both directions and ends where
    // it began.
    struct Turn {
        double x, y;
        int page;
    };
    const Turn turns[] = {{kLeftArrowX, kLeftArrowY, 4}, {kLeftArrowX, kLeftArrowY, 3},
                          {kRightArrowX, kRightArrowY, 4}, {kRightArrowX, kRightArrowY, 5}};
    for (const Turn& t : turns) {
        tap(t.x, t.y);
        // Each turn has to finish first, since the arrows stay hidden until then and the next tap
        // would do nothing.
        step(400);
        EXPECT_EQ(storedPage(), t.page);
        EXPECT_EQ(shownPages(), std::vector<int>{t.page});
    }
    EXPECT_EQ(arrows(), std::make_pair(true, false));
    // On the last page the right arrow is hidden, so this tap must leave the stored page at 5.
    tap(kRightArrowX, kRightArrowY);
    EXPECT_EQ(storedPage(), 5) << "no page beyond the last";
}

// A page given by the replay's set-up while the notepad is open: it is there at once, and the
// page shown stays; every arrow shown leads to a page.
TEST_F(NotepadTest, AClueGivenWhileOpenKeepsThePageShownAndItsArrowLeadsToIt) {
    holdPages(2, 2);
    open();
    // An empty answer means the clue was accepted. Unlike drawClueInNotepad(), this adds page 3
    // without moving to it; only the right arrow appears.
    EXPECT_EQ(game->giveClue("clue lamp"), "");
    EXPECT_EQ(storedPage(), 2);
    EXPECT_EQ(shownPages(), std::vector<int>{2});
    EXPECT_EQ(arrows(), std::make_pair(true, true));
    tap(kRightArrowX, kRightArrowY);
    step(400);
    EXPECT_EQ(storedPage(), 3);
    EXPECT_EQ(shownPages(), std::vector<int>{3});
}

TEST_F(NotepadTest, AClueAddedDuringATurnEndsTheTurnOnTheNewPage) {
    holdPages(3, 1);
    open();
    tap(kRightArrowX, kRightArrowY);
    step(100);
    // The turn from page 1 to 2 is 100 ms old. Adding the fourth clue must cut it short: page 4
    // shows, and the pressed arrow goes at once instead of at 400 ms.
    act([] { qv::drawClueInNotepad("clue lamp"); });
    EXPECT_EQ(storedPage(), 4);
    EXPECT_EQ(shownPages(), std::vector<int>{4});
    EXPECT_EQ(arrows(), std::make_pair(true, false));
    EXPECT_FALSE(pad().clueDownPressed->visible);
    // Now 500 ms after the tap, past the point where the cut turn would have ended. Had it kept
    // running, page 2 or wrong arrows would show up here.
    step(400);
    EXPECT_EQ(shownPages(), std::vector<int>{4});
    EXPECT_EQ(arrows(), std::make_pair(true, false));
}

TEST_F(NotepadTest, EraseAndAddWhileOpenShowsTheReplacementPage) {
    for (const char* clue : {"clue 2256", "clue coat of arms", "clue statue"}) act([&] { qv::drawClueInNotepad(clue); });
    // Drawing three clues left the stored page at 3; setting it to 1 makes the notepad open away
    // from the page that is about to change.
    qv::myData.set(qv::kKeyNotepadPage, 1);
    open();
    // Both calls run in one act(), so the rows go from 3 to 2 and back to 3. The statue moves up
    // to page 2 and the replacement is appended as page 3.
    act([] {
        qv::eraseClueFromNotepad("clue coat of arms");
        qv::drawClueInNotepad("clue coat of arms 2");
    });
    EXPECT_EQ(storedPage(), 3);
    EXPECT_EQ(shownPages(), std::vector<int>{3});
    EXPECT_EQ(pad().cluePage[2]->path, "images/notepad/clue coat of arms 2.png");
    EXPECT_EQ(arrows(), std::make_pair(true, false));
}

TEST_F(NotepadTest, EraseAndAddReplacesTheCoatOfArmsPage) {
    for (const char* clue : {"clue 2256", "clue coat of arms", "clue statue"}) act([&] { qv::drawClueInNotepad(clue); });
    act([] { qv::eraseClueFromNotepad("clue coat of arms"); });
    // Erasing leaves the stored page alone: it still says 3 with only two rows left, until the
    // next clue makes page 3 exist again.
    EXPECT_EQ(storedPage(), 3);
    act([] { qv::drawClueInNotepad("clue coat of arms 2"); });
    EXPECT_EQ(qv::getStringOfClues(), "clue 2256\nclue statue\nclue coat of arms 2\n");
    open();
    EXPECT_EQ(qv::numberOfPages, 3);
    EXPECT_EQ(shownPages(), std::vector<int>{3});
    EXPECT_EQ(pad().cluePage[2]->path, "images/notepad/clue coat of arms 2.png");
}

TEST_F(NotepadTest, OpeningWithoutRowsOrWithAPageBeyondThemDoesNotFail) {
    EXPECT_EQ(qv::getStringOfClues(), "");
    // With no rows there are no page pictures to index and both arrows stay hidden, so the tap on
    // the right arrow's place changes nothing.
    open();
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(pad().cluePage.empty());
    EXPECT_EQ(arrows(), std::make_pair(false, false));
    tap(kRightArrowX, kRightArrowY);
    EXPECT_EQ(storedPage(), 1);

    // The page is held within 1 and the number of rows, here 2, and the corrected number is
    // written back: 7 becomes 2, while 0 and -3 become 1.
    const std::pair<int, int> cases[] = {{7, 2}, {0, 1}, {-3, 1}};  // stored, clamped
    holdPages(2, 1);
    for (auto [stored, clamped] : cases) {
        qv::myData.set(qv::kKeyNotepadPage, stored);
        open();
        EXPECT_EQ(shownPages(), std::vector<int>{clamped}) << stored;
        EXPECT_EQ(storedPage(), clamped) << stored;
    }
}

TEST_F(NotepadTest, TheBackdropSwallowsEveryTapAndTouch) {
    holdPages(1, 1);
    open();
    tap(240, 300);
    touch(300, 20);
    EXPECT_EQ(Room::taps, 0);
    EXPECT_EQ(Room::touches, 0);
    // Closes the notepad. The same tap that was swallowed before now reaches the room, which
    // proves that the zeros above came from the backdrop and not from a room that does not listen
    // there.
    tap(440, 40);
    tap(240, 300);
    EXPECT_EQ(Room::taps, 1);
}

TEST_F(NotepadTest, BookButtonsGoThroughTheLoadingScreenToTheChaptersBook) {
    struct Case { int chapter; double x, y; const char* book; };
    const Case cases[] = {{0, kMapX, kMapY, "map"},     {1, kHintX, kHintY, "hint"}, {2, kMapX, kMapY, "map2"},
                          {2, kHintX, kHintY, "hint2"}, {3, kMapX, kMapY, "map3"},   {3, kHintX, kHintY, "hint3"}};
    holdPages(1, 1);
    for (const Case& c : cases) {
        // Each case ends in a book scene, so all but the first have to return to the room.
        if (engine().scenes().current() != "room") goTo("room");
        qv::myData.set(qv::kKeyCurrentChapter, c.chapter);
        qv::myData.save();
        // Set to non-zero values so that the zeros expected below show that leaving the room
        // resets them.
        qv::Globals.fogOn = 5;
        qv::Globals.GhostsOn = 1;
        open();
        // Taken after opening, so a page number written by open() is not counted; the comparison
        // at the end shows that the trip to the book stores nothing.
        const std::string keys = qv::myData.allPairs();
        engine().input().press(c.x, c.y);
        // The marker shows only between press and release, so it is checked before the finger
        // lifts.
        step(0);
        EXPECT_TRUE(game->foreground.touchMarker->visible);
        engine().input().release(c.x, c.y);
        // 250 ms after the release the loading screen is up, with the overlay, backpack and home
        // button hidden. The 850 ms that follow are enough for the book to take over and for the
        // backpack and home button to return.
        step(250);
        EXPECT_EQ(qv::Globals.loadNext, c.book);
        EXPECT_FALSE(overlayShown());
        EXPECT_EQ(engine().scenes().current(), qv::kSceneLoading);
        EXPECT_FALSE(game->bag.groupBackpack->visible);
        EXPECT_FALSE(game->foreground.homeButton->visible);
        EXPECT_EQ(qv::Globals.fogOn, 0);
        EXPECT_EQ(qv::Globals.GhostsOn, 0);
        step(850);
        EXPECT_EQ(engine().scenes().current(), c.book) << c.chapter;
        EXPECT_FALSE(engine().scenes().isLoaded(qv::kSceneLoading));
        EXPECT_FALSE(engine().scenes().isLoaded("room"));
        EXPECT_FALSE(game->foreground.touchMarker->visible);
        EXPECT_TRUE(game->bag.groupBackpack->visible);
        EXPECT_TRUE(game->bag.groupBackpack->hitTestable);
        EXPECT_TRUE(game->foreground.homeButton->visible);
        EXPECT_EQ(qv::myData.allPairs(), keys);
    }
}

TEST_F(NotepadTest, ATouchThatEndsOnAButtonWithoutBeginningThereStaysPut) {
    holdPages(1, 1);
    open();
    // The first gesture begins on the backdrop and ends on the map button; the second begins on
    // one button and ends on another. Neither may choose a book.
    engine().input().press(240, 300);
    engine().input().move(kMapX, kMapY);
    engine().input().release(kMapX, kMapY);
    engine().input().press(kMapX, kMapY);  // begun on the map, ended on the hint book
    engine().input().move(kHintX, kHintY);
    engine().input().release(kHintX, kHintY);
    // Well beyond the 250 ms within which a real press reaches the loading screen, so a delayed
    // change would be seen.
    step(600);
    EXPECT_TRUE(pad().mapTarget.empty());
    EXPECT_TRUE(qv::Globals.loadNext.empty());
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(engine().scenes().current(), "room");
}

TEST_F(NotepadWithoutBooksTest, AMissingBookIsRefusedAndTheNotepadStaysUsable) {
    holdPages(2, 1);
    open();
    touch(kMapX, kMapY);
    step(600);
    // The refusal names the missing scene in quotes on the console, and the page turn below shows
    // that the arrows still work after it.
    EXPECT_TRUE(saidOnConsole("\"map\""));
    EXPECT_EQ(engine().scenes().current(), "room");
    EXPECT_TRUE(overlayShown());
    tap(kRightArrowX, kRightArrowY);
    EXPECT_EQ(storedPage(), 2);
}

TEST_F(NotepadWithoutBooksTest, ALoadingScreenWithNowhereToGoReturnsToTheRoomWithTheNotepad) {
    qv::myData.set(qv::kKeyCurrentScene, "room");
    // Skips the buttons and puts the loading screen up with a book that is not registered, so it
    // has to fall back on the stored resume scene, the room.
    qv::Globals.loadNext = "map";
    goTo(qv::kSceneLoading);
    step(200);
    EXPECT_EQ(engine().scenes().current(), "room");
    EXPECT_TRUE(overlayShown());
}

// The loading card with nowhere to go on to and a resume scene that cannot be shown: with a
// main menu it goes there; without one (as in this build) it stays with the notepad open and
// the home button and the backpack shown again, so the player is not locked on the card.
struct LoadingCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits, as
    // GoogleTest requires.
    const char* name;
    const char* resume;    // the stored value, as `expect key` writes it
    const char* loadNext;  // what the buttons chose
};
// "none" is no value at all, while the quoted pair is an empty text. The last two cases name the
// loading screen itself, as resume scene or as target; following either would lead back to the
// card.
constexpr LoadingCase kLoadingCases[] = {
    {"NoBookNoResume", "none", "map"},          {"NoBookEmptyResume", "\"\"", "map"},
    {"NoBookUnknownResume", "\"nowhere\"", "map"}, {"NothingChosenResumeIsTheCard", "\"loading\"", ""},
    {"TheCardChosenUnknownResume", "\"nowhere\"", "loading"},
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const LoadingCase& c, std::ostream* os) { *os << c.name; }
std::string loadingName(const ::testing::TestParamInfo<LoadingCase>& info) { return info.param.name; }

class LoadingWayOut : public NotepadWithoutBooksTest, public ::testing::WithParamInterface<LoadingCase> {
protected:
    // The books are taken out first by the parent; the menu is then added as a Book, which removes
    // the loading screen on entering, as the menu test expects.
    void beforeStart() override {
        NotepadWithoutBooksTest::beforeStart();
        if (withMenu()) runtime->engine().registry().add<Book>(qv::kSceneMainMenu);
    }
    virtual bool withMenu() const { return false; }
    // Shared by both outcomes: it stores the case's resume value and target, shows the card and
    // checks what must hold wherever the player ends up.
    void showLoadingCard() {
        holdPages(1, 1);
        const auto resume = qv::Value::parseLiteral(GetParam().resume);
        // In a helper this leaves only the helper, so the calling test would go on to its own
        // checks.
        ASSERT_TRUE(resume);
        qv::myData.set(qv::kKeyCurrentScene, *resume);
        qv::Globals.loadNext = GetParam().loadNext;
        // Drops earlier lines, so that the tests find only what this change said.
        consoleLines.clear();
        goTo(qv::kSceneLoading);
        step(200);
        EXPECT_FALSE(engine().scenes().changing());
        EXPECT_TRUE(overlayShown()) << "back with the notepad open";
        EXPECT_TRUE(game->foreground.homeButton->visible);
        EXPECT_TRUE(game->bag.groupBackpack->visible);
        EXPECT_TRUE(game->bag.groupBackpack->hitTestable);
    }
};
// A separate class because a TEST_P body belongs to one fixture; the same five cases then run once
// without a main menu and once with it.
class LoadingWayOutToMenu : public LoadingWayOut {
protected:
    bool withMenu() const override { return true; }
};

TEST_P(LoadingWayOut, WithNoSceneToGoBackToTheCardKeepsTheHomeButtonAndTheBackpack) {
    showLoadingCard();
    EXPECT_EQ(engine().scenes().current(), qv::kSceneLoading);
    EXPECT_TRUE(saidOnConsole("no scene to go back to"));
}

TEST_P(LoadingWayOutToMenu, AResumeSceneThatCannotBeShownGivesTheMainMenu) {
    showLoadingCard();
    EXPECT_EQ(engine().scenes().current(), qv::kSceneMainMenu);
    EXPECT_FALSE(engine().scenes().isLoaded(qv::kSceneLoading));
    EXPECT_TRUE(saidOnConsole("going to \"sceneMainMenuParallax\" instead"));
}

INSTANTIATE_TEST_SUITE_P(Resume, LoadingWayOut, ::testing::ValuesIn(kLoadingCases), loadingName);
INSTANTIATE_TEST_SUITE_P(Resume, LoadingWayOutToMenu, ::testing::ValuesIn(kLoadingCases), loadingName);

TEST_F(NotepadTest, ALanguageChangeRemakesTheButtonsAlsoWhileClosed) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"french", "images/map/MapButtonA1_french.png", "images/buttons/hintButton_french.png"},
        {"../x", "", ""}};
    for (auto [language, map, hint] : cases) {
        qv::myData.set(qv::kKeyLanguage, language);
        // The copied reference does not keep the picture alive: it turns false once the old button
        // is removed, which proves that the button was remade and not just given a new path.
        const auto oldMap = pad().mapButton;
        // An equal number of children afterwards means that the new buttons replaced the old ones
        // instead of piling up on them.
        const std::size_t size = pad().groupNotepad->size();
        act([] { qv::notepadUpdateLanguage(); });
        EXPECT_FALSE(oldMap);
        EXPECT_EQ(pad().mapButton->path, map);
        EXPECT_EQ(pad().hintButton->path, hint);
        EXPECT_EQ(pad().groupNotepad->size(), size);
    }
}

TEST_F(NotepadTest, ThePencilScribblesItsPointsAndGoesHomeHidden) {
    // Three rows of eight points, one point for each 20 ms; the zigzag moves down and the last row
    // reaches furthest right.
    constexpr std::array<std::pair<double, double>, 24> points{{
        {365, 231}, {370, 234}, {375, 230}, {380, 234}, {385, 231}, {390, 233}, {395, 230}, {400, 233},
        {365, 233}, {372, 237}, {380, 233}, {386, 237}, {392, 233}, {398, 237}, {404, 233}, {410, 237},
        {370, 236}, {380, 242}, {390, 236}, {400, 242}, {410, 236}, {420, 242}, {430, 236}, {440, 242}}};
    audio().takePlayed();
    act([] { qv::drawClueInNotepad("clue date"); });
    // The whole run is 500 ms of waiting, 500 ms of moving in, 24 x 20 = 480 ms of scribbling and
    // 750 ms until it is hidden. Stopping 1 ms short of a mark and then adding 1 pins the exact
    // moment.
    step(499);
    EXPECT_FALSE(pad().groupDraw->visible);
    step(1);
    EXPECT_TRUE(pad().groupDraw->visible);
    EXPECT_EQ(pad().pad->alpha, 1);
    EXPECT_EQ(pad().padBlank->alpha, 0);
    // tap() steps by zero, so it does not shift the times checked below.
    tap(240, 160);  // the scene beneath still takes taps
    EXPECT_EQ(Room::taps, 1);
    step(500);
    expectAt(pad().pad, 390, 270, "pad arrived");
    expectAt(pad().padBlank, 390, 270, "blank pad arrived");
    expectAt(pad().pencil, 360, 230, "pencil arrived");
    for (std::size_t k = 0; k < points.size(); ++k) {
        step(20);
        expectAt(pad().pencil, points[k].first, points[k].second, "scribble step " + std::to_string(k + 1));
    }
    EXPECT_EQ(played(kScribbleSound), 1);
    // After the 24th point the counter is back at 1, ready for the next clue.
    EXPECT_EQ(pad().scribbleStep, 1);
    step(749);
    EXPECT_TRUE(pad().groupDraw->visible);
    step(1);
    EXPECT_FALSE(pad().groupDraw->visible);
    // All three pictures share one home position, and the two pads swap their alphas back, so the
    // next run starts from the same state.
    for (const auto* p : {&pad().pad, &pad().padBlank, &pad().pencil}) expectAt(*p, 560, 370, "home");
    EXPECT_EQ(pad().pad->alpha, 0);
    EXPECT_EQ(pad().padBlank->alpha, 1);
}

}  // namespace
