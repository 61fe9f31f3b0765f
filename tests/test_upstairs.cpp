// The dice safe, the bedrooms and the bathroom: the safe's and the lamp's rules, what a kill in
// the middle of an action leaves on disk (there, at the bookshelf and at the crate), one tap
// making one change, pages given once, and keys holding what their scene does not expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "chapter1/rules/bedroom_lamp.h"
#include "chapter1/rules/dice_safe.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "room_fixture.h"
#include "shell_fixture.h"
#include "start_view.h"

namespace {

using qv::myData;
using qv::Value;
using Json = nlohmann::json;
namespace dice = qv::dice_safe;
namespace lamp = qv::bedroom_lamp;

// --- the rules -------------------------------------------------------------------------------

TEST(DiceSafeRule, EachTurnShowsTheNextFaceAndSixComesRoundToOne) {
    const struct {
        int face, next;
    } cases[] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {0, 1}, {7, 1}, {-2, 1}};
    for (const auto& c : cases) EXPECT_EQ(dice::turned(c.face), c.next) << c.face;
}

TEST(DiceSafeRule, OnlyTheCodeOpens) {
    const struct {
        dice::Faces faces;
        bool opens;
    } cases[] = {
        {{3, 4, 1, 6}, true},  {{4, 1, 2, 5}, false}, {{6, 1, 4, 3}, false}, {{2, 4, 1, 6}, false},
        {{3, 5, 1, 6}, false}, {{3, 4, 2, 6}, false}, {{3, 4, 1, 5}, false}, {{3, 4, 1, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dice::opens(c.faces), c.opens) << c.faces[0] << c.faces[1] << c.faces[2] << c.faces[3];
}

TEST(DiceSafeRule, FromTheStartFacesTheCodeIsFourteenTurnsAway) {
    const int expected[dice::kHoles] = {5, 3, 5, 1};
    int total = 0;
    for (int h = 0; h < dice::kHoles; ++h) {
        int face = dice::kStartFaces[h], turns = 0;
        while (face != dice::kOpeningFaces[h] && turns <= dice::kFaces) face = dice::turned(face), ++turns;
        EXPECT_EQ(turns, expected[h]) << "hole " << h;
        total += turns;
    }
    EXPECT_EQ(total, 14);
    EXPECT_FALSE(dice::opens(dice::kStartFaces));
}

TEST(BedroomLampRule, AnswersByStateAndHand) {
    using lamp::Answer;
    using lamp::Hand;
    const struct {
        bool bulbIn, shadeOn;
        Hand hand;
        Answer answer;
    } cases[] = {
        {false, false, Hand::Bulb, Answer::ScrewInBulb},  {false, false, Hand::Shade, Answer::BulbFirst},
        {false, false, Hand::Other, Answer::Refuse},      {false, false, Hand::Empty, Answer::DoesNotWork},
        {true, false, Hand::Bulb, Answer::ScrewInBulb},   {true, false, Hand::Shade, Answer::PutOnShade},
        {true, false, Hand::Other, Answer::Refuse},       {true, false, Hand::Empty, Answer::ReallyBright},
        {true, true, Hand::Bulb, Answer::Nothing},        {true, true, Hand::Shade, Answer::Nothing},
        {true, true, Hand::Other, Answer::Nothing},       {true, true, Hand::Empty, Answer::Nothing},
        {false, true, Hand::Shade, Answer::Nothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lamp::answer({c.bulbIn, c.shadeOn}, c.hand), c.answer)
            << c.bulbIn << c.shadeOn << static_cast<int>(c.hand);
}

TEST(BedroomLampRule, TheShadeWinsOverTheBulbForThePicture) {
    EXPECT_EQ(lamp::look({false, false}), lamp::Look::Dark);
    EXPECT_EQ(lamp::look({true, false}), lamp::Look::Lit);
    EXPECT_EQ(lamp::look({true, true}), lamp::Look::Clue);
    EXPECT_EQ(lamp::look({false, true}), lamp::Look::Clue);
}

// --- the scenes ------------------------------------------------------------------------------

constexpr double kBackX = 55, kBackY = 260;
constexpr double kHandleX = 245, kHandleY = 208;
constexpr double kHoleX[dice::kHoles] = {180, 217, 252, 292};
constexpr double kHoleY = 117;
constexpr double kLampX = 390, kLampY = 110;
constexpr double kGapX = 345, kGapY = 150;
constexpr double kNailX = 150, kNailY = 160, kPliersX = 340, kPliersY = 180;
constexpr const char* kDieKeys[dice::kHoles] = {"C1R10_DieA", "C1R10_DieB", "C1R10_DieC", "C1R10_DieD"};

class UpstairsTest : public qv::test::RoomTest {
public:  // the tables' set-up steps use these too
    int pages(const char* clue) { return rows(std::string("SELECT COUNT(*) FROM clues WHERE clue = '") + clue + "';"); }
    int held(const char* item) { return rows(std::string("SELECT COUNT(*) FROM pockets WHERE item = '") + item + "';"); }
    // The file names (without folder and extension) of the showing scene's visible pictures
    // whose path holds `part`, bottom to top.
    std::vector<std::string> shown(std::string_view part) {
        std::vector<std::string> names;
        for (const auto& o : engine().scenes().scene(engine().scenes().current())->view().children()) {
            if (o->kind() != qv::DisplayObject::Kind::Picture || !o->visible) continue;
            const std::string& path = static_cast<const qv::Picture&>(*o).path;
            if (path.find(part) == std::string::npos) continue;
            const auto slash = path.rfind('/') + 1;
            names.push_back(path.substr(slash, path.rfind('.') - slash));
        }
        return names;
    }
    std::vector<Value> dieFaces() {
        std::vector<Value> faces;
        for (const char* k : kDieKeys) faces.push_back(myData.get(k));
        return faces;
    }
    std::string line() const { return game->infoText(); }
    // Whether the sound was asked for since the last look.
    bool played(std::string_view path) {
        const std::vector<std::string> paths = audio().takePlayed();
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    }
};

using Names = std::vector<std::string>;

// A kill at any durable file event of an action leaves it undone or done, as a start finds the
// folder: the key and the rows of both tables change together, at one commit.
struct KillCase {
    const char* what;
    std::function<void(UpstairsTest&)> prepare;
    std::function<void(UpstairsTest&)> action;
    const char* key;
    Json before;  // null: not written yet, which loads as its default
    int after;
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.what; }

class KillMidAction : public UpstairsTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillMidAction, LeavesTheActionUndoneOrDone) {
    const KillCase& c = GetParam();
    if (c.prepare) c.prepare(*this);
    EXPECT_EQ(onDisk(c.key), c.before) << c.key;
    const qv::test::KillRun run = qv::test::killRun(dir.path, c.key, [&] { c.action(*this); });
    const auto& [before, after, moments] = run;
    EXPECT_EQ(onDisk(c.key), Json(c.after)) << c.key;
    EXPECT_FALSE(before.items == after.items && before.clues == after.clues) << "the action changes a table";
    ASSERT_FALSE(moments.empty());
    for (std::size_t i = 0; i < moments.size(); ++i) {
        // Walking in writes the key's default first: any value but the action's is undone.
        const bool undone = moments[i].items == before.items && moments[i].clues == before.clues &&
                            moments[i].key != after.key;
        EXPECT_TRUE(undone || moments[i] == after) << "moment " << i << ": " << describe(moments[i]);
    }
}

std::function<void(UpstairsTest&)> tapAt(double x, double y) {
    return [x, y](UpstairsTest& t) { t.tap(x, y); };
}
std::function<void(UpstairsTest&)> walkInto(const char* scene) {
    return [scene](UpstairsTest& t) { t.goTo(scene); };
}
std::function<void(UpstairsTest&)> inWith(const char* scene, const char* item, const char* key = nullptr) {
    return [=](UpstairsTest& t) {
        if (key) t.set(key, 1);
        t.goTo(scene);
        t.hold(item);
    };
}

const KillCase kKillCases[] = {
    {"dice placed", inWith(qv::scene::C1R10c_safe, qv::item::dice), tapAt(kHoleX[0], kHoleY), "C1R10_DiceInSafe", 0, 1},
    {"fancy key taken",
     [](UpstairsTest& t) {
         t.set("C1R10_DiceInSafe", 1);
         t.set(qv::key::C1R10_SafeOpen, 1);
         t.goTo(qv::scene::C1R10c_safe);
     },
     tapAt(kHandleX, kHandleY), "C1R10_KeyInSafe", 1, 0},
    {"bulb screwed in", inWith(qv::scene::C1R14_bedroom2, qv::item::lightBulb), tapAt(kLampX, kLampY),
     "C1R14_lightBulbOn", 0, 1},
    {"shade put on, its page and the shade", inWith(qv::scene::C1R14_bedroom2, qv::item::lampShade, "C1R14_lightBulbOn"),
     tapAt(kLampX, kLampY), "C1R14_lampShadeOn", 0, 1},
    {"date on the picture",
     [](UpstairsTest& t) {
         t.goTo(qv::scene::C1R12b_zorvekPic);  // a look while the notepad lay on the table
         t.goTo(qv::scene::C1R12_bedroom1);
         t.set(qv::key::C1R9_notepadOnTable, 0);
     },
     walkInto(qv::scene::C1R12b_zorvekPic), "C1R12b_gotDateClue", 0, 1},
    {"flowers on the tiles", nullptr, walkInto(qv::scene::C1R16b_tiles), "C1R16b_gotTilesClue", Json(), 1},
    {"book on the shelf", inWith(qv::scene::C1R13b_bookShelf, qv::item::book), tapAt(kGapX, kGapY),
     qv::key::C1R13_BookCaseMoving, 0, 1},
    {"nail from the crate", walkInto(qv::scene::C1R15b_woodCrate), tapAt(kNailX, kNailY), "C1R10_nailInCrate", 1, 0},
    {"pliers from the crate", walkInto(qv::scene::C1R15b_woodCrate), tapAt(kPliersX, kPliersY),
     "C1R10_pliarsInCrate", 1, 0},
};
INSTANTIATE_TEST_SUITE_P(Actions, KillMidAction, ::testing::ValuesIn(kKillCases), qv::test::CaseName{});

// One tap turns one die once: the tap, and the touch it is made of, reach one hole; on the
// line between two holes the upper one takes it. The tap that places the dice turns none.
TEST_F(UpstairsTest, OneTapTurnsOneDieOnce) {
    goTo(qv::scene::C1R10c_safe);
    hold(qv::item::dice);
    tap(kHoleX[2], kHoleY);
    EXPECT_EQ(dieFaces(), (std::vector<Value>{Value(4), Value(1), Value(2), Value(5)}));
    EXPECT_EQ(shown("buttons/Dice"), (Names{"Dice4", "Dice1", "Dice2", "Dice5"}));
    EXPECT_EQ(held(qv::item::dice), 0);
    EXPECT_EQ(qv::inHand, qv::kItemBlank);

    for (int h = 0; h < dice::kHoles; ++h) tap(kHoleX[h], kHoleY);
    EXPECT_EQ(dieFaces(), (std::vector<Value>{Value(5), Value(2), Value(3), Value(6)}));
    tap(200, kHoleY);  // the edge shared by holes A and B
    EXPECT_EQ(dieFaces(), (std::vector<Value>{Value(5), Value(3), Value(3), Value(6)}));
    tap(kHoleX[3], kHoleY);
    EXPECT_EQ(shown("buttons/Dice"), (Names{"Dice5", "Dice3", "Dice3", "Dice1"}));
}

// The handle's tap that opens the safe does not also take the key, which waits in the open safe
// across visits; the next tap takes it, and after that the handle does nothing. Behind the open door the dice still turn, unseen.
TEST_F(UpstairsTest, TheHandleOpensThenGivesTheKeyThenNothing) {
    set("C1R10_DiceInSafe", 1);
    const int code[dice::kHoles] = {3, 4, 1, 6};
    for (int h = 0; h < dice::kHoles; ++h) set(kDieKeys[h], code[h]);
    goTo(qv::scene::C1R10c_safe);
    EXPECT_EQ(shown("buttons/Dice"), (Names{"Dice3", "Dice4", "Dice1", "Dice6"}));
    EXPECT_EQ(myData.get(qv::key::C1R10_SafeOpen), Value(0)) << "the right faces alone open nothing";

    tap(kHandleX, kHandleY);
    EXPECT_EQ(myData.get(qv::key::C1R10_SafeOpen), Value(1));
    EXPECT_EQ(line(), "You open the safe.");
    EXPECT_EQ(shown("closeUps/"), (Names{"DiceSafe_closed", "DiceSafe_empty", "DiceSafe_key"}));
    EXPECT_EQ(held(qv::item::fancyKey), 0);
    goTo(qv::scene::C1R16_bathroom);
    goTo(qv::scene::C1R10c_safe);
    EXPECT_EQ(shown("closeUps/"), (Names{"DiceSafe_closed", "DiceSafe_empty", "DiceSafe_key"}));

    tap(kHandleX, kHandleY);
    EXPECT_EQ(held(qv::item::fancyKey), 1);
    EXPECT_EQ(shown("closeUps/"), (Names{"DiceSafe_closed", "DiceSafe_empty"}));
    tap(kHandleX, kHandleY);
    EXPECT_EQ(held(qv::item::fancyKey), 1);

    tap(kHoleX[0], kHoleY);
    EXPECT_EQ(myData.get(kDieKeys[0]), Value(4));
    EXPECT_EQ(shown("buttons/Dice"), Names{});
}

// Before the dice are in, a wrong item on a hole or the handle is refused and stays in the
// backpack, and the faces stay unseen; pulling at wrong faces changes nothing.
TEST_F(UpstairsTest, TheSafeRefusesWithoutTheDiceAndAtWrongFaces) {
    goTo(qv::scene::C1R10c_safe);
    const struct {
        double x, y;
    } spots[] = {{kHoleX[1], kHoleY}, {kHandleX, kHandleY}};
    for (const auto& at : spots) {
        hold(qv::item::nail);
        audio().takePlayed();
        tap(at.x, at.y);
        EXPECT_TRUE(played("audio/sounds/SafeLocked.wav"));
        EXPECT_EQ(qv::inHand, qv::kItemBlank);
        EXPECT_GE(held(qv::item::nail), 1);
        EXPECT_EQ(myData.get("C1R10_DiceInSafe"), Value(0));
    }
    tap(kHandleX, kHandleY);
    EXPECT_EQ(line(), "It's locked. There are four square holes on the face of the safe.");
    EXPECT_EQ(shown("buttons/Dice"), Names{});

    set("C1R10_DiceInSafe", 1);
    goTo(qv::scene::C1R16_bathroom);
    goTo(qv::scene::C1R10c_safe);
    tap(kHandleX, kHandleY);
    EXPECT_EQ(line(), "The safe is still locked.");
    EXPECT_EQ(myData.get(qv::key::C1R10_SafeOpen), Value(0));
    EXPECT_EQ(dieFaces(), (std::vector<Value>{Value(4), Value(1), Value(2), Value(5)}));
}

// The shade before the bulb is refused and stays selected; the bulb's tap uses the bulb only:
// the shade in the backpack waits for a tap of its own, and once it is on, any item on the lamp
// stays in hand.
TEST_F(UpstairsTest, TheLampTakesOneItemATapAndThenNothing) {
    goTo(qv::scene::C1R14_bedroom2);
    hold(qv::item::lampShade);
    tap(kLampX, kLampY);
    EXPECT_EQ(line(), "Shouldn't you put a light bulb in the lamp first?");
    EXPECT_EQ(qv::inHand, qv::item::lampShade);
    EXPECT_EQ(held(qv::item::lampShade), 1);
    EXPECT_EQ(shown("rooms/"), Names{"C1R14"});
    hold(qv::item::lightBulb);
    tap(kLampX, kLampY);
    EXPECT_EQ(shown("rooms/"), Names{"C1R14b"});
    EXPECT_EQ(held(qv::item::lightBulb), 0);
    EXPECT_EQ(held(qv::item::lampShade), 1);
    EXPECT_EQ(myData.get("C1R14_lampShadeOn"), Value(0));
    EXPECT_EQ(qv::inHand, qv::kItemBlank);

    qv::inHand = qv::item::lampShade;
    tap(kLampX, kLampY);
    EXPECT_EQ(shown("rooms/"), Names{"C1R14c"});
    EXPECT_EQ(pages(qv::clue::lamp), 1);
    EXPECT_EQ(held(qv::item::lampShade), 0);

    hold(qv::item::nail);
    tap(kLampX, kLampY);
    EXPECT_EQ(qv::inHand, qv::item::nail);
    EXPECT_EQ(pages(qv::clue::lamp), 1);
    goTo(qv::scene::C1R16_bathroom);
    goTo(qv::scene::C1R14_bedroom2);
    EXPECT_EQ(shown("rooms/"), Names{"C1R14c"});
}

// Each page comes once, however often its close-up is seen; the picture waits for the notepad
// to be known taken. A player who leaves at once, during the pencil, loses nothing.
TEST_F(UpstairsTest, PagesComeOnceAndTheDateWaitsForTheNotepad) {
    goTo(qv::scene::C1R12b_zorvekPic);  // the notepad's key never written
    EXPECT_EQ(pages(qv::clue::date), 0);
    set(qv::key::C1R9_notepadOnTable, 1);
    goTo(qv::scene::C1R12_bedroom1);
    goTo(qv::scene::C1R12b_zorvekPic);
    EXPECT_EQ(pages(qv::clue::date), 0);
    EXPECT_EQ(myData.get("C1R12b_gotDateClue"), Value(0));
    set(qv::key::C1R9_notepadOnTable, 0);
    for (const char* scene : {qv::scene::C1R12_bedroom1, qv::scene::C1R12b_zorvekPic}) goTo(scene);
    EXPECT_EQ(pages(qv::clue::date), 1);
    EXPECT_EQ(line(), "");

    goTo(qv::scene::C1R16_bathroom);
    goTo(qv::scene::C1R16b_tiles);
    EXPECT_EQ(myData.get(qv::kKeyCurrentScene), Value(qv::scene::C1R16_bathroom));
    tap(kBackX, kBackY);  // before the pencil has drawn
    step(4000);
    EXPECT_EQ(engine().scenes().current(), qv::scene::C1R16_bathroom);
    goTo(qv::scene::C1R16b_tiles);
    goTo(qv::scene::C1R12_bedroom1);
    goTo(qv::scene::C1R12b_zorvekPic);
    step(4000);
    EXPECT_EQ(pages(qv::clue::flowers), 1);
    EXPECT_EQ(pages(qv::clue::date), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM clues;"), 2);
}

// The bathroom's right strip walks back on one tap with no arrow; nothing of the bathroom's is
// left pending in the kitchen.
TEST_F(UpstairsTest, TheBathroomsRightStripLeadsBackWithoutAnArrow) {
    goTo(qv::scene::C1R16_bathroom);
    for (const auto& row : game->foreground.arrows)
        for (const auto& a : row) EXPECT_FALSE(a->visible);
    audio().takePlayed();
    tap(470, 150);
    step(600);
    EXPECT_EQ(engine().scenes().current(), qv::scene::C1R7_kitchen);
    EXPECT_TRUE(played("audio/sounds/insideWalk.wav"));
    EXPECT_EQ(myData.get(qv::kKeyCurrentScene), Value(qv::scene::C1R7_kitchen));
}

// A key holding what its scene does not expect shows a defined state, one from which the item
// or the page can still be had.
struct DamagedCase {
    const char* what;
    const char* key;
    Value value;
    const char* scene;
    const char* held;  // in hand for the tap, if any
    double x, y;
    const char* pictures;  // the part of the path of the pictures looked at
    Names shownAfter;
    const char* checkedKey;
    Value checkedAfter;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }

class DamagedKey : public UpstairsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedKey, ShowsADefinedState) {
    const DamagedCase& c = GetParam();
    // The safe's cases start with the dice placed, the lamp's with the bulb in.
    set("C1R10_DiceInSafe", 1);
    set("C1R14_lightBulbOn", 1);
    set(c.key, c.value);
    goTo(c.scene);
    if (c.held) hold(c.held);
    tap(c.x, c.y);
    EXPECT_EQ(shown(c.pictures), c.shownAfter);
    EXPECT_EQ(myData.get(c.checkedKey), c.checkedAfter);
}

const DamagedCase kDamagedCases[] = {
    // A face that is no face shows the hole's start face and turns on from it.
    {"text face", "C1R10_DieA", Value("3"), qv::scene::C1R10c_safe, nullptr, kHoleX[0], kHoleY, "buttons/Dice",
     {"Dice5", "Dice1", "Dice2", "Dice5"}, "C1R10_DieA", Value(5)},
    {"face out of range", "C1R10_DieB", Value(9), qv::scene::C1R10c_safe, nullptr, kHoleX[1], kHoleY, "buttons/Dice",
     {"Dice4", "Dice2", "Dice2", "Dice5"}, "C1R10_DieB", Value(2)},
    // Counts as placed: the dice left the backpack only after the key said so.
    {"dice flag as text", "C1R10_DiceInSafe", Value("1"), qv::scene::C1R10c_safe, nullptr, kHoleX[2], kHoleY, "buttons/Dice",
     {"Dice4", "Dice1", "Dice3", "Dice5"}, "C1R10_DieC", Value(3)},
    // Counts as shut: the faces show and the code opens it again.
    {"open flag as a fraction", qv::key::C1R10_SafeOpen, Value(0.5), qv::scene::C1R10c_safe, nullptr, kHoleX[3], kHoleY,
     "buttons/Dice", {"Dice4", "Dice1", "Dice2", "Dice6"}, qv::key::C1R10_SafeOpen, Value(0.5)},
    // Counts as lit: a bulb still held goes in all the same.
    {"bulb flag as text", "C1R14_lightBulbOn", Value("on"), qv::scene::C1R14_bedroom2, qv::item::lightBulb, kLampX,
     kLampY, "rooms/", {"C1R14b"}, "C1R14_lightBulbOn", Value(1)},
    // Counts as off: a shade still held brings the page.
    {"shade flag out of range", "C1R14_lampShadeOn", Value(2), qv::scene::C1R14_bedroom2, qv::item::lampShade, kLampX,
     kLampY, "rooms/", {"C1R14c"}, "C1R14_lampShadeOn", Value(1)},
};
INSTANTIATE_TEST_SUITE_P(Keys, DamagedKey, ::testing::ValuesIn(kDamagedCases), qv::test::CaseName{});

// With the safe open and a damaged key flag, the key counts as still inside: it shows and is
// taken, at worst a second time, never lost.
TEST_F(UpstairsTest, ADamagedKeyFlagLeavesTheFancyKeyToBeTaken) {
    set("C1R10_DiceInSafe", 1);
    set(qv::key::C1R10_SafeOpen, 1);
    set("C1R10_KeyInSafe", Value("gone"));
    goTo(qv::scene::C1R10c_safe);
    EXPECT_EQ(shown("closeUps/"), (Names{"DiceSafe_closed", "DiceSafe_empty", "DiceSafe_key"}));
    tap(kHandleX, kHandleY);
    EXPECT_EQ(held(qv::item::fancyKey), 1);
    EXPECT_EQ(myData.get("C1R10_KeyInSafe"), Value(0));
}

// Signed in, the violin and the mirror each report their achievement once; leaving while the
// sparkle plays walks on as usual, and the spot takes a tap again on the next visit without a
// second report.
class SignedInUpstairs : public UpstairsTest {
protected:
    void beforeStart() override { runtime->platform().gameService().allowSignIn(true); }
};

TEST_F(SignedInUpstairs, TheViolinAndTheMirrorAreFoundOnce) {
    act([] { qv::logMeIntoGameCenter(); });
    ASSERT_TRUE(qv::Globals.loggedIntoGC);
    const struct {
        const char* scene;
        double x, y;
        const char* id;
        double backX, backY;
        const char* back;
    } cases[] = {
        {qv::scene::C1R12_bedroom1, 275, 145, "zorvek_violin", 100, 300, qv::scene::C1R8_hallway},
        {qv::scene::C1R16_bathroom, 140, 70, "zorvek_mirror", 420, 150, qv::scene::C1R7_kitchen},
    };
    for (const auto& c : cases) {
        goTo(c.scene);
        tap(c.x, c.y);
        EXPECT_TRUE(runtime->platform().gameService().achieved(c.id)) << c.id;
        EXPECT_EQ(myData.get(c.id), Value(1));
        EXPECT_EQ(line(), "You found a hidden achievement!");
        tap(c.backX, c.backY);
        step(2000);
        EXPECT_EQ(engine().scenes().current(), c.back);
        goTo(c.scene);
        tap(c.x, c.y);
        step(100);
        EXPECT_EQ(line(), "") << c.id << " reported twice";
    }
}

}  // namespace
