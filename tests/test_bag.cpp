// The backpack: rows, pages, slides, selection and the scenes it opens.
#include <algorithm>
#include <functional>

#include "engine/core/dialogs.h"
#include "engine/core/engine.h"
#include "engine/core/sqlite.h"
#include "shell/bag.h"
#include "shell/cryptex.h"
#include "shell/database.h"
#include "shell/notepad.h"
#include "shell/textWindow.h"
#include "shell_fixture.h"

namespace {

using qv::test::ShellTest;

// These are the paths as the recorder lists them, and count() compares them whole.
constexpr const char* kPickUp = "audio/sounds/itemPickUp.wav";
constexpr const char* kZipOpen = "audio/sounds/zipper1.wav";
constexpr const char* kZipClose = "audio/sounds/zipper2.wav";
constexpr const char* kClick = "audio/sounds/bagClick.wav";

// A room whose right-hand column counts the taps that reach it.
class EdgeRoom : public qv::Scene {
public:
    // The counter is static because the registry creates the scenes and the tests hold no pointer
    // to them. Both room names share it, and it outlives a test, so a test sets it to 0 before
    // counting.
    static int taps;
    void create(qv::Group& view) override {
        // The spot starts at x 420, so a tap at 460 lies under the open strip while one at 428
        // falls beside it. Returning true marks the tap as taken.
        view.hotspot(420, 100, 60, 60, "edge")->onTap = [](const qv::Tap&) {
            ++taps;
            return true;
        };
    }
    // What every room's exit does.
    void exit(qv::Group&) override { qv::bagMoveScene(); }
};
int EdgeRoom::taps = 0;

class BagTest : public ShellTest {
protected:
    // One class under two names gives the tests a room to leave and another to enter, so that exit
    // runs.
    void beforeStart() override {
        runtime->engine().registry().add<EdgeRoom>("edgeRoom");
        runtime->engine().registry().add<EdgeRoom>("nextRoom");
    }

    qv::BagState& bag() { return game->bag; }
    // 300 ms is longer than a slide takes, so the tests can then expect x to be exactly 0 or -48.
    void slideEnds() { step(300); }
    void tap(double x, double y) {
        engine().input().tap(x, y);
        // A step of 0 runs the engine without letting time pass, so a slide does not move on
        // because of a tap.
        step(0);
    }
    // Screen centre of slot k while the backpack is open.
    void tapSlot(int k) { tap(456, 48 + 44.8 * (k - 1)); }
    // The icon moves with the group: it is at 448 when closed, at 400 when open at -48, and in
    // between during a slide.
    void tapIcon() { tap(448 + bag().groupBackpack->x, 292); }

    // The rows go straight into the table and bypass pickupItem, so there is no sound or slide,
    // and the backpack is not told of them. The tests open it afterwards to see them.
    void fill(int rows) {
        for (int i = 1; i <= rows; ++i) qv::db.exec("INSERT INTO pockets (item) VALUES (?);", {qv::Value("item " + std::to_string(i))});
    }
    // takePlayed empties its list, so a test that needs two counts from one stretch has to keep
    // the returned list.
    int count(const std::vector<std::string>& played, const std::string& path) {
        return static_cast<int>(std::count(played.begin(), played.end(), path));
    }
    // What the slots of the shown page hold.
    std::vector<std::string> shown() { return {bag().spots.begin(), bag().spots.end()}; }
    // An arrow that does not apply is made transparent rather than removed, so alpha is what
    // tells.
    bool arrowShown(const qv::Ref<qv::Picture>& arrow) { return arrow->alpha > 0; }

    // Select an item the way the replay's `use` does.
    qv::UseStep use(const std::string& item) {
        // The game names one step at a time: a wait passes one frame, a tap is carried out, and
        // done or fail ends the loop. The bound of 40 leaves about 667 ms of waiting, enough for a
        // slide, and stops a use that makes no progress.
        for (int i = 0; i < 40; ++i) {
            qv::UseStep s = game->nextUseStep(item);
            if (s.kind == qv::UseStep::Kind::Wait) {
                step(1000.0 / 60);
                continue;
            }
            if (s.kind != qv::UseStep::Kind::Tap) return s;
            tap(s.x, s.y);
        }
        return qv::UseStep::fail("too many steps");
    }
};

TEST(BagPages, CountsUpToFive) {
    // Six rows fill a page and a started page counts: 13 rows need 3. No rows still give one page,
    // and 31 rows, which would need 6, stay at 5.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {6, 1}, {7, 2}, {12, 2}, {13, 3}, {24, 4}, {25, 5}, {31, 5}, {90, 5}};
    for (auto [rows, pages] : cases) EXPECT_EQ(qv::pocketPagesFor(rows), pages) << rows << " rows";
}

TEST(BagPictures, OnlyPlainNamesReachTheItemFolder) {
    EXPECT_EQ(qv::itemPicturePath("front door key"), "images/items/front door key.png");
    // The item's name becomes part of a file name, so separators and double dots give an empty
    // path. The name "x..y" shows that two dots are refused anywhere in it.
    for (const char* bad : {"", "../myData2", "a/b", "a\\b", "..", "x..y"}) EXPECT_EQ(qv::itemPicturePath(bad), "") << bad;
}

TEST_F(BagTest, StartsClosedWithSixEmptySlots) {
    EXPECT_EQ(bag().backpackOpen, 0);
    EXPECT_EQ(bag().groupBackpack->x, 0);
    EXPECT_TRUE(bag().backpack->visible);
    EXPECT_FALSE(bag().backpack2->visible);
    EXPECT_EQ(qv::inHand, "blank");
    EXPECT_EQ(qv::getStringOfBag(), "");
    tapIcon();
    EXPECT_EQ(count(audio().takePlayed(), kZipOpen), 1);
    slideEnds();
    EXPECT_EQ(bag().groupBackpack->x, -48);
    EXPECT_EQ(bag().pocketsNumberOfPages, 1);
    EXPECT_FALSE(arrowShown(bag().upArrow));
    EXPECT_FALSE(arrowShown(bag().downArrow));
    EXPECT_EQ(shown(), std::vector<std::string>(6, "blank"));
    for (auto& slot : bag().slots) EXPECT_EQ(slot->path, "images/items/blank.png");
    // The group now stands at -48, so this tap goes to 400, where the icon has moved.
    tapIcon();
    EXPECT_EQ(count(audio().takePlayed(), kZipClose), 1);
    slideEnds();
    EXPECT_EQ(bag().groupBackpack->x, 0);
    EXPECT_EQ(bag().backpackOpen, 0);
}

TEST_F(BagTest, SixRowsFitOnePage) {
    fill(6);
    tapIcon();
    slideEnds();
    // Six rows are the edge case: the page is exactly full, and rounding up once too often would
    // offer an empty second page.
    EXPECT_EQ(bag().pocketsNumberOfPages, 1);
    EXPECT_FALSE(arrowShown(bag().upArrow));
    EXPECT_FALSE(arrowShown(bag().downArrow));
    EXPECT_EQ(shown()[5], "item 6");
}

TEST_F(BagTest, SevenRowsMakeTwoPages) {
    fill(7);
    tapIcon();
    slideEnds();
    EXPECT_EQ(bag().pocketsNumberOfPages, 2);
    EXPECT_FALSE(arrowShown(bag().upArrow));
    EXPECT_TRUE(arrowShown(bag().downArrow));
    EXPECT_EQ(shown()[5], "item 6");
    // The down arrow is at 456, 307 and the up arrow at 456, 13, both inside the strip.
    tap(456, 307);
    EXPECT_EQ(bag().pocketsPage, 2);
    EXPECT_TRUE(arrowShown(bag().upArrow));
    EXPECT_FALSE(arrowShown(bag().downArrow));
    EXPECT_EQ(shown(), (std::vector<std::string>{"item 7", "blank", "blank", "blank", "blank", "blank"}));
    // The transparent down arrow takes nothing: the strip swallows the tap.
    tap(456, 307);
    EXPECT_EQ(bag().pocketsPage, 2);
    tap(456, 13);
    EXPECT_EQ(bag().pocketsPage, 1);
    // The string holds one name per line in the order of the rows. Two names of six letters with
    // their line ends make the 14 characters compared.
    EXPECT_EQ(qv::getStringOfBag().substr(0, 14), "item 1\nitem 2\n");
}

TEST_F(BagTest, RowsBeyondTheFifthPageNeverShow) {
    fill(31);
    act([] { qv::pickupItem("late item"); });
    slideEnds();
    // The pickup makes 32 rows, which would fill six pages. The view stops at the fifth with rows
    // 25 to 30, while rows 31 and 32 are stored and counted but have no slot, so use cannot reach
    // them.
    EXPECT_EQ(bag().pocketsNumberOfPages, 5);
    EXPECT_EQ(bag().pocketsPage, 5);
    EXPECT_EQ(shown(), (std::vector<std::string>{"item 25", "item 26", "item 27", "item 28", "item 29", "item 30"}));
    EXPECT_EQ(bag().itemCount, 32);
    EXPECT_EQ(use("item 31").kind, qv::UseStep::Kind::Fail);
}

TEST_F(BagTest, PickupWhileClosedOpensOnTheLastPageWithOneSound) {
    fill(6);
    // Emptying the list first makes the count cover the pickup alone.
    audio().takePlayed();
    act([] { qv::pickupItem("rope"); });
    EXPECT_EQ(count(audio().takePlayed(), kPickUp), 1);
    // The open state changes at once, before the slide has moved. The seventh row is the first of
    // page 2, so the new item is in slot 1 there.
    EXPECT_EQ(bag().backpackOpen, 1);
    EXPECT_EQ(bag().pocketsPage, 2);
    EXPECT_EQ(shown()[0], "rope");
    slideEnds();
    EXPECT_EQ(bag().groupBackpack->x, -48);
    EXPECT_EQ(bag().backpackMoving, 0);
}

TEST_F(BagTest, PickupWhileOpenTurnsToTheNewPageWithoutSliding) {
    fill(6);
    tapIcon();
    slideEnds();
    // An item is selected first, so that the pickup has a hand, a frame and a label to clear.
    tapSlot(2);
    audio().takePlayed();
    act([] { qv::pickupItem("rope"); });
    EXPECT_EQ(count(audio().takePlayed(), kPickUp), 1);
    EXPECT_EQ(bag().backpackMoving, 0);
    EXPECT_EQ(bag().pocketsPage, 2);
    EXPECT_EQ(qv::inHand, "blank");
    EXPECT_EQ(qv::selectedSpot, 0);
    EXPECT_EQ(bag().bagText->text(), "");
    EXPECT_FALSE(bag().selected);
}

// Ways the backpack table refuses a new row, set up on the game's own connection.
struct Refusal {
    // This becomes the last part of the test's name, where GoogleTest accepts letters, digits and
    // underscores.
    const char* what;
    std::function<void(qv::Database&)> inject;
    const char* reason;  // SQLite's words on the console
};

// The database may not grow beyond the pages it has, and one-letter rows then use up the room that
// is left. The names the tests pick up are longer than that, so they do not fit either.
void fillTheLastPage(qv::Database& d) {
    const auto pages = d.rows("PRAGMA page_count;");
    // ASSERT_ leaves the function it stands in by a plain return, which is why this helper returns
    // void.
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_TRUE(d.exec("PRAGMA max_page_count = " + pages[0].begin()->second.toString() + ";"));
    // Short rows until the last page the file may have is full.
    int added = 0;
    while (added < 10000 && d.exec("INSERT INTO pockets (item) VALUES ('x');")) ++added;
    // The loop also ends at 10000 rows or on another error, so the message has to confirm that the
    // full file stopped it.
    ASSERT_NE(d.lastError().find("full"), std::string::npos) << d.lastError();
}

// Each of the three stops new rows but leaves reading possible, so the tests can still count the
// table afterwards.
const Refusal kRefusals[] = {
    {"trigger", [](qv::Database& d) {
         ASSERT_TRUE(d.exec("CREATE TRIGGER refuse BEFORE INSERT ON pockets BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
     }, "refused"},
    {"fullDisk", fillTheLastPage, "database or disk is full"},
    {"readOnly", [](qv::Database& d) { ASSERT_TRUE(d.exec("PRAGMA query_only = 1;")); }, "readonly"},
};

class RefusedPickup : public BagTest, public ::testing::WithParamInterface<Refusal> {
protected:
    void refuse() { GetParam().inject(runtime->database()); }
    int rows() { return qv::db.count("SELECT COUNT(*) FROM pockets;"); }
};

TEST_P(RefusedPickup, ClosedBackpackStaysClosedAndSilent) {
    refuse();
    // The count is taken after refuse(), because filling the last page adds rows of its own.
    const int before = rows();
    audio().takePlayed();
    consoleLines.clear();
    // Starting from true makes the check below fail if the pickup did not run at all.
    bool added = true;
    act([&] { added = qv::pickupItem("odd little key"); });
    EXPECT_FALSE(added);
    EXPECT_TRUE(audio().takePlayed().empty());
    EXPECT_EQ(bag().backpackOpen, 0);
    EXPECT_EQ(bag().backpackMoving, 0);
    slideEnds();
    EXPECT_EQ(bag().groupBackpack->x, 0);
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(saidOnConsole(GetParam().reason)) << testing::PrintToString(consoleLines);
    EXPECT_TRUE(saidOnConsole("backpack: \"odd little key\" was not added"));
}

TEST_P(RefusedPickup, OpenBackpackKeepsItsPageAndTheHand) {
    fill(8);
    tapIcon();
    slideEnds();
    tap(456, 307);  // page 2
    // Eight rows put items 7 and 8 on page 2, so its first slot holds item 7.
    tapSlot(1);
    ASSERT_EQ(qv::inHand, "item 7");
    // The refusal is set up only now, since it would also have blocked the rows written by fill.
    refuse();
    audio().takePlayed();
    bool added = true;
    act([&] { added = qv::pickupItem("rope"); });
    EXPECT_FALSE(added);
    EXPECT_TRUE(audio().takePlayed().empty());
    EXPECT_EQ(bag().backpackOpen, 1);
    EXPECT_EQ(bag().pocketsPage, 2);
    EXPECT_EQ(qv::inHand, "item 7");
    EXPECT_EQ(qv::selectedSpot, 1);
    EXPECT_EQ(bag().bagText->text(), "item 7");
    EXPECT_TRUE(bag().selected);
}

INSTANTIATE_TEST_SUITE_P(Injected, RefusedPickup, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& p) { return std::string(p.param.what); });

TEST_F(BagTest, PickupAndDropLinesShowNamesEscaped) {
    consoleLines.clear();
    act([] {
        // The name holds an escape sequence that sets a terminal's title and a line break followed
        // by text that looks like a console line of its own. Printed raw, it would act on the
        // terminal and fake a second line.
        qv::pickupItem("key\x1b]0;owned\a\nrecord: saved");
        qv::dropItem("key\x1b]0;owned\a\nrecord: saved");
    });
    for (const std::string& line : consoleLines) {
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
    // The statement is shown with its placeholder, and the bound value follows as a quoted comment
    // with control characters written out, such as \x1B for the escape.
    EXPECT_TRUE(saidOnConsole("INSERT INTO pockets (item) VALUES (?);  -- \"key\\x1B]0;owned\\x07\\nrecord: saved\""));
    EXPECT_TRUE(saidOnConsole("DELETE FROM pockets WHERE item = ?;  -- \"key\\x1B]0;owned\\x07\\nrecord: saved\""));
    EXPECT_EQ(qv::getStringOfBag(), "") << "the name went in and out whole";
}

TEST_F(BagTest, DropRemovesEveryRowOfTheNameAndClosesSilently) {
    act([] {
        qv::pickupItem("nail");
        qv::pickupItem("rope");
        qv::pickupItem("nail");
    });
    slideEnds();
    // The same name may be held twice, each time as a row with its own slot; the drop below
    // removes both rows.
    EXPECT_EQ(shown()[2], "nail");
    audio().takePlayed();
    act([] { qv::dropItem("nail"); });
    EXPECT_EQ(bag().backpackOpen, 0);
    slideEnds();
    EXPECT_EQ(bag().groupBackpack->x, 0);
    EXPECT_EQ(qv::getStringOfBag(), "rope\n");
    EXPECT_TRUE(audio().takePlayed().empty());
    // Closed, a drop moves nothing; a name not held deletes nothing.
    act([] { qv::dropItem("wrench"); });
    EXPECT_EQ(bag().backpackMoving, 0);
    EXPECT_EQ(qv::getStringOfBag(), "rope\n");
}

TEST_F(BagTest, ItemUseWithDropAndPickupEndsClosedEitherWay) {
    for (bool dropFirst : {true, false}) {
        act([] { qv::pickupItem("axe"); });
        slideEnds();
        // Both calls run in one act, with no slide between them. Dropping first sends the pickup
        // into a backpack that is closing, and dropping last closes the one that the pickup found
        // open.
        act([dropFirst] {
            if (dropFirst) qv::dropItem("axe");
            qv::pickupItem("chopped wood");
            if (!dropFirst) qv::dropItem("axe");
        });
        slideEnds();
        EXPECT_EQ(bag().backpackOpen, 0) << dropFirst;
        EXPECT_EQ(bag().groupBackpack->x, 0) << dropFirst;
        EXPECT_EQ(qv::getStringOfBag(), "chopped wood\n") << dropFirst;
        // The second round expects the wood to be the sole item, so the first round's has to go.
        act([] { qv::dropItem("chopped wood"); });
    }
}

TEST_F(BagTest, IconTapDuringASlidePlaysTheStateSoundAndOnlyResets) {
    fill(8);
    tapIcon();
    // 100 ms leaves the group partway, so the next icon tap meets a moving backpack.
    step(100);
    // Page, hand and spot are set directly, so that the reset has something to undo. The slide
    // itself goes on to the end it was heading for.
    bag().pocketsPage = 2;
    qv::inHand = "item 8";
    qv::selectedSpot = 2;
    audio().takePlayed();
    tapIcon();  // during the opening: already open, so the closing sound
    EXPECT_EQ(count(audio().takePlayed(), kZipClose), 1);
    EXPECT_EQ(bag().pocketsPage, 1);
    EXPECT_EQ(qv::inHand, "blank");
    EXPECT_EQ(qv::selectedSpot, 0);
    slideEnds();
    EXPECT_EQ(bag().backpackOpen, 1);
    EXPECT_EQ(bag().groupBackpack->x, -48);

    tapIcon();
    step(100);
    audio().takePlayed();
    tapIcon();  // during the closing: the opening sound
    EXPECT_EQ(count(audio().takePlayed(), kZipOpen), 1);
    slideEnds();
    EXPECT_EQ(bag().backpackOpen, 0);
    EXPECT_EQ(bag().groupBackpack->x, 0);
}

TEST_F(BagTest, SlotTapSelectsWithFrameAndLabel) {
    act([] {
        qv::pickupItem("brass key");
        qv::pickupItem("rope");
    });
    slideEnds();
    audio().takePlayed();
    tapSlot(2);
    EXPECT_EQ(count(audio().takePlayed(), kClick), 1);
    EXPECT_EQ(qv::inHand, "rope");
    EXPECT_EQ(qv::selectedSpot, 2);
    EXPECT_EQ(bag().bagText->text(), "rope");
    EXPECT_EQ(bag().bagTextShadow->text(), "rope");
    ASSERT_TRUE(bag().selected);
    // The frame sits at the centre of slot 2: 48 + 44.8 = 92.8.
    EXPECT_DOUBLE_EQ(bag().selected->y, 92.8);
    // The label's right edge stays at its corner whatever its length.
    EXPECT_DOUBLE_EQ(bag().bagText->x, 370);
    EXPECT_DOUBLE_EQ(bag().bagText->anchorX, 1);
    // The frame lies beneath the slot pictures.
    const auto& kids = bag().groupBackpack->children();
    // The lambda gives a child's place in the drawing order, where earlier children lie beneath
    // later ones. An object that is not a child gets the size of the list, so a missing frame
    // fails the comparison.
    auto at = [&](const qv::DisplayObject* o) {
        return std::find_if(kids.begin(), kids.end(), [o](const auto& k) { return k.get() == o; }) - kids.begin();
    };
    EXPECT_LT(at(bag().selected.get()), at(bag().slots[0].get()));
    // An empty slot takes nothing.
    tapSlot(4);
    EXPECT_EQ(qv::inHand, "rope");
    tapSlot(1);
    EXPECT_EQ(qv::inHand, "brass key");
}

TEST_F(BagTest, RefusalEmptiesTheHandAndKeepsThePage) {
    struct Case {
        int rows, pagesDown, slot;
        const char* item;
    };
    // The item follows from page and slot: one page down and slot 1 is 6 + 1 = 7, two pages down
    // and slot 3 is 12 + 3 = 15.
    const Case cases[] = {{8, 1, 1, "item 7"}, {15, 2, 3, "item 15"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        quit();
        launch();
        // The stored rows survive quit and launch, so the rows of the case before have to be
        // deleted.
        qv::db.exec("DELETE FROM pockets;");
        fill(c.rows);
        tapIcon();
        slideEnds();
        for (int i = 0; i < c.pagesDown; ++i) tap(456, 307);
        tapSlot(c.slot);
        EXPECT_EQ(qv::inHand, c.item);
        ASSERT_TRUE(bag().selected);
        act([] { qv::setInfoText("wrong"); });
        EXPECT_EQ(qv::inHand, "blank");
        EXPECT_EQ(qv::selectedSpot, 0);
        EXPECT_FALSE(bag().selected);
        EXPECT_EQ(bag().bagText->text(), "");
        EXPECT_EQ(bag().backpackOpen, 1);
        EXPECT_EQ(bag().groupBackpack->x, -48);
        EXPECT_EQ(bag().pocketsPage, c.pagesDown + 1);
        // The hand is emptied, but the item stays in its slot and can be selected again.
        EXPECT_EQ(shown()[static_cast<std::size_t>(c.slot - 1)], c.item);
    }
}

TEST_F(BagTest, SelectingTheNotepadOpensItOverTheBackpack) {
    qv::db.exec("INSERT INTO clues (clue) VALUES ('clue 2256');");
    act([] { qv::pickupItem("notepad"); });
    slideEnds();
    audio().takePlayed();
    tapSlot(1);
    EXPECT_EQ(count(audio().takePlayed(), kClick), 1);
    // The notepad opens instead of being held, so the tap leaves no selection behind although it
    // clicks like any other.
    EXPECT_EQ(qv::inHand, "blank");
    EXPECT_EQ(bag().bagText->text(), "");
    EXPECT_FALSE(bag().selected);
    EXPECT_TRUE(game->notepad.groupNotepad->visible);
    EXPECT_EQ(bag().backpackOpen, 1);
}

TEST_F(BagTest, SelectingTheCryptexSlidesItIn) {
    act([] { qv::pickupItem("cryptex"); });
    slideEnds();
    audio().takePlayed();
    tapSlot(1);
    EXPECT_EQ(count(audio().takePlayed(), kClick), 1);
    EXPECT_EQ(bag().bagText->text(), "");
    EXPECT_EQ(qv::inHand, "blank");
    EXPECT_FALSE(bag().selected);
    // The change of scene takes time, so the cryptex counts as the current scene once the 600 ms
    // have passed.
    step(600);
    EXPECT_EQ(engine().scenes().current(), qv::kSceneCryptex);
}

TEST_F(BagTest, OpenStripCoversTheRightMostColumn) {
    act([&] { engine().scenes().change("edgeRoom"); });
    step(0);
    EdgeRoom::taps = 0;
    tap(460, 120);
    EXPECT_EQ(EdgeRoom::taps, 1);
    tapIcon();
    slideEnds();
    // Of these two taps the open strip takes the first and the room gets the second, so the
    // counter rises by one.
    tap(460, 120);
    tap(428, 120);  // left of the strip, the room still takes it
    EXPECT_EQ(EdgeRoom::taps, 2);
    act([] { qv::bagMoveScene(); });
    slideEnds();
    tap(460, 120);
    EXPECT_EQ(EdgeRoom::taps, 3);
}

TEST_F(BagTest, LeavingARoomClosesTheBackpackSilently) {
    act([&] { engine().scenes().change("edgeRoom"); });
    step(0);
    act([] { qv::pickupItem("rope"); });
    slideEnds();
    audio().takePlayed();
    act([&] { engine().scenes().change("nextRoom", qv::Effect::CrossFade, 500); });
    step(0);
    // Leaving runs the room's exit, which closes the backpack. The state changes at once, while
    // the 600 ms below give the slide and the 500 ms cross-fade time to finish.
    EXPECT_EQ(bag().backpackOpen, 0);
    step(600);
    EXPECT_EQ(bag().groupBackpack->x, 0);
    EXPECT_EQ(bag().backpackMoving, 0);
    EXPECT_TRUE(audio().takePlayed().empty());
}

TEST_F(BagTest, LeavingDuringTheOpeningSlideTurnsItBackSilently) {
    act([&] { engine().scenes().change("edgeRoom"); });
    step(0);
    act([] { qv::pickupItem("rope"); });
    step(100);
    const double out = bag().groupBackpack->x;
    // These two checks make sure the slide really is partway; at either end the test would not
    // cover turning back.
    ASSERT_LT(out, 0);
    ASSERT_GT(out, -48);
    audio().takePlayed();
    act([&] { engine().scenes().change("nextRoom", qv::Effect::CrossFade, 500); });
    step(0);
    EXPECT_EQ(bag().backpackOpen, 0);
    EXPECT_EQ(qv::inHand, "blank");
    step(250);  // back at the slide's speed before a whole slide's time is over
    EXPECT_EQ(bag().groupBackpack->x, 0);
    EXPECT_EQ(bag().backpackMoving, 0);
    EXPECT_TRUE(audio().takePlayed().empty());
}

TEST_F(BagTest, HiddenBackpackStillTakesPickups) {
    act([] {
        qv::invisibleBackpack(true);
        qv::pickupItem("odd little key");
    });
    slideEnds();
    EXPECT_FALSE(bag().groupBackpack->visible);
    EXPECT_EQ(bag().backpackOpen, 1);
    EXPECT_EQ(bag().groupBackpack->x, -48);
    // Selecting works by taps, and a hidden backpack takes none, so use reports failure although
    // the item is held.
    EXPECT_EQ(use("odd little key").kind, qv::UseStep::Kind::Fail);
    tap(400, 292);  // the hidden icon takes nothing
    EXPECT_EQ(bag().backpackOpen, 1);
    act([] { qv::invisibleBackpack(false); });
    EXPECT_TRUE(bag().groupBackpack->visible);
    EXPECT_EQ(shown()[0], "odd little key");
}

TEST_F(BagTest, ItemWithoutAPictureShowsThePlaceholderAndWorks) {
    act([] { qv::pickupItem("../myData2"); });
    slideEnds();
    // itemPicturePath refuses this name, so the slot has no picture path. The item is still
    // selected under its full name.
    EXPECT_EQ(bag().slots[0]->path, "");
    tapSlot(1);
    EXPECT_EQ(qv::inHand, "../myData2");
    EXPECT_EQ(bag().bagText->text(), "../myData2");
}

TEST_F(BagTest, UseOpensPagesAndSelects) {
    fill(14);
    // Item 14 is the second slot of page 3, so from the closed start use has to open the backpack,
    // wait for the slide and turn two pages.
    EXPECT_EQ(use("item 14").kind, qv::UseStep::Kind::Done);
    EXPECT_EQ(qv::inHand, "item 14");
    EXPECT_EQ(bag().pocketsPage, 3);
    // This time the way is back up, from page 3 to page 1.
    EXPECT_EQ(use("item 2").kind, qv::UseStep::Kind::Done);
    EXPECT_EQ(qv::inHand, "item 2");
    const qv::UseStep missing = use("lamp shade");
    EXPECT_EQ(missing.kind, qv::UseStep::Kind::Fail);
    EXPECT_EQ(missing.why, "no lamp shade in the backpack");
    // A tap that does not reach the slot selects nothing, so the use never reports success.
    engine().dialogs().show({"Sure?", "", {"Yes"}, [](int) {}});
    step(0);
    // The dialog now receives the taps, so the hand does not change and use ends in failure
    // instead of trusting its own tap.
    EXPECT_EQ(use("item 5").kind, qv::UseStep::Kind::Fail);
    EXPECT_EQ(qv::inHand, "item 2");
}

TEST_F(BagTest, ANewRunStartsClosedOnPageOne) {
    fill(8);
    tapIcon();
    slideEnds();
    tap(456, 307);
    tapSlot(1);
    quit();
    launch();
    EXPECT_EQ(bag().backpackOpen, 0);
    EXPECT_EQ(bag().pocketsPage, 1);
    EXPECT_EQ(qv::inHand, "blank");
    // The names item 1 to item 8 are equally long, so eight times one line is the full length: the
    // rows outlast the run, while page, hand and open state do not.
    EXPECT_EQ(qv::getStringOfBag().size(), std::string("item 1\n").size() * 8);
}

}  // namespace
