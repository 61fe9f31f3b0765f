// The office and its close-ups: the teletype's print cut short, what a kill during the feed
// leaves on disk, the corner where the closet lies over the way back, the knob's turn left
// half-way, the door sound outliving its scene, and what the office shows for its keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "shell/bag.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/notepad.h"
#include "shell/timers.h"
#include "room_fixture.h"
#include "shell_fixture.h"
#include "start_view.h"

namespace {

namespace fs = std::filesystem;
using qv::myData;
using qv::Value;
using Json = nlohmann::json;
namespace scene = qv::scene;

constexpr double kBackX = 55, kBackY = 260;
constexpr double kMachineX = 250, kMachineY = 150;
constexpr double kKnobX = 255, kKnobY = 175;
constexpr const char* kRollRows = "SELECT COUNT(*) FROM pockets WHERE item = 'small roll of paper';";
constexpr const char* kPageRows = "SELECT COUNT(*) FROM clues WHERE clue = 'clue teletype';";

class OfficeTest : public qv::test::RoomTest {
protected:
    // The visible pictures of a loaded scene whose path holds `part`, bottom to top.
    std::vector<std::string> shown(const char* name, std::string_view part) {
        std::vector<std::string> out;
        for (const auto& o : engine().scenes().scene(name)->view().children())
            if (o->kind() == qv::DisplayObject::Kind::Picture && o->visible) {
                const std::string& path = static_cast<const qv::Picture&>(*o).path;
                if (path.find(part) != std::string::npos) out.push_back(path);
            }
        return out;
    }
    std::string printFrame() {
        const auto frames = shown(scene::C1R10b_machine, "teletypeClue/");
        return frames.empty() ? "" : frames.back().substr(frames.back().rfind('/') + 1);
    }
    bool backpackAndHomeShown() const {
        return game->bag.groupBackpack->visible && game->foreground.homeButton->visible;
    }
    void feedRoll() {
        goTo(scene::C1R10b_machine);
        hold(qv::item::smallRollOfPaper);
        tap(kMachineX, kMachineY);
    }
};

// The print shows frame 1 for 600 ms, frames 2 to 5 for 200 ms each, frame 6 at 1400 ms with
// the cyan line; the back hotspot takes no touch until then, and the backpack and the home
// button stay hidden until the player leaves.
TEST_F(OfficeTest, PrintRunsItsEightSteps) {
    feedRoll();
    EXPECT_EQ(game->infoText(), "You feed the roll of paper into the machine.");
    const char* frames[] = {"teletypeClue1.png", "teletypeClue1.png", "teletypeClue1.png", "teletypeClue2.png",
                            "teletypeClue3.png", "teletypeClue4.png", "teletypeClue5.png", "teletypeClue6.png"};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k * 200);
        EXPECT_EQ(printFrame(), frames[k]);
        EXPECT_EQ(shown(scene::C1R10b_machine, "teletypeClue/").size(), 1u);
        if (k < 7) {
            EXPECT_FALSE(game->notepad.groupDraw->visible) << "the pencil comes with the last frame";
            EXPECT_TRUE(qv::cluetimer.pending()) << "the next step waits in the close-ups' shared slot";
            tap(kBackX, kBackY);  // the way back is off during the print
            step(200 - 1);
            EXPECT_EQ(engine().scenes().current(), scene::C1R10b_machine);
            step(1);
        }
    }
    EXPECT_EQ(game->infoText(), "The machine prints out a series of roman numerals.");
    EXPECT_FALSE(backpackAndHomeShown());
    step(600);
    EXPECT_TRUE(game->notepad.groupDraw->visible) << "the pencil draws the page";
    step(3000);
    EXPECT_FALSE(backpackAndHomeShown()) << "busy mode ends only by leaving";
    tap(kBackX, kBackY);
    step(600);
    EXPECT_EQ(engine().scenes().current(), scene::C1R10_office);
    EXPECT_TRUE(backpackAndHomeShown());
}

// A print cut short (the resume card after a suspend, or any other change of scene) has
// already given its outcome: the machine counts as printed, the page is held once, the roll is
// gone; nothing of the print runs after the scene has gone, and the machine shows frame 6.
struct CutCase {
    const char* what;
    double after;  // ms after the feed
    bool suspend;  // else a plain change of scene
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.what; }

class PrintCutShort : public OfficeTest, public ::testing::WithParamInterface<CutCase> {
protected:
    bool withFrontEnd() const override { return true; }  // the real resume card
};

TEST_P(PrintCutShort, KeepsTheOutcome) {
    const CutCase& c = GetParam();
    feedRoll();
    step(c.after);
    if (c.suspend) act([&] { runtime->platform().raise(qv::SystemEvent::Suspend); });
    else act([] { qv::Game::current().engine.scenes().change(scene::C1R10_office); });
    step(1000);
    const char* left = c.suspend ? qv::kSceneResume : scene::C1R10_office;
    ASSERT_EQ(engine().scenes().current(), left);
    EXPECT_FALSE(engine().scenes().isLoaded(scene::C1R10b_machine));
    EXPECT_EQ(onDisk(qv::key::C1R10_machineHasPaper), Json(1));
    EXPECT_EQ(rows(kPageRows), 1);
    EXPECT_EQ(rows(kRollRows), 0);
    step(2000);
    EXPECT_NE(game->infoText(), "The machine prints out a series of roman numerals.");
    EXPECT_EQ(engine().scenes().current(), left);

    goTo(scene::C1R10b_machine);
    EXPECT_EQ(printFrame(), "teletypeClue6.png");
    EXPECT_TRUE(backpackAndHomeShown());
    hold(qv::item::pliers);
    tap(kMachineX, kMachineY);
    EXPECT_EQ(game->infoText(), "");
    EXPECT_EQ(qv::inHand, qv::item::pliers) << "the printed machine takes nothing";
    EXPECT_EQ(rows(kPageRows), 1);
}

const CutCase kCutCases[] = {
    {"suspend at the feed", 0, true},
    {"suspend on frame 1", 300, true},
    {"suspend on frame 5", 1300, true},
    {"change of scene on frame 3", 900, false},
};
INSTANTIATE_TEST_SUITE_P(Print, PrintCutShort, ::testing::ValuesIn(kCutCases), qv::test::CaseName{});

// A kill at any durable file event of the feed leaves it undone (the roll held, the machine
// empty, no page) or done (the page held, the roll gone, the machine printed), as a start finds
// the folder: the page, the roll and the key change at one commit.
TEST_F(OfficeTest, KillDuringTheFeedLeavesItUndoneOrDone) {
    goTo(scene::C1R10b_machine);
    hold(qv::item::smallRollOfPaper);
    const char* key = qv::key::C1R10_machineHasPaper;
    const qv::test::KillRun run = qv::test::killRun(dir.path, key, [&] { tap(kMachineX, kMachineY); });
    qv::test::expectUndoneOrDone(run, 0, 1);
    EXPECT_EQ(qv::test::StartView::count(run.after.clues, qv::clue::teletype), 1);
    EXPECT_EQ(qv::test::StartView::count(run.after.items, qv::item::smallRollOfPaper), 0);
    EXPECT_EQ(rows(kRollRows), 0);
}

// The other pickups and the knob: undone or done at every moment.
struct KillCase {
    const char* scene;
    const char* hold;  // in hand at the tap, or none
    double x, y;
    const char* key;
    int before, after;
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.key; }

class KillMidAction : public OfficeTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillMidAction, LeavesTheActionUndoneOrDone) {
    const KillCase& c = GetParam();
    goTo(c.scene);
    if (c.hold) hold(c.hold);
    qv::test::expectUndoneOrDone(qv::test::killRun(dir.path, c.key, [&] { tap(c.x, c.y); }), c.before, c.after);
}

const KillCase kKillCases[] = {
    {scene::C1R10_office, nullptr, 315, 225, "C1R10_keyOnDesk", 1, 0},
    {scene::C1R10e_closet, nullptr, 170, 274, "C1R10_keyInCloset", 1, 0},
    {scene::C1R10e_closet, nullptr, 230, 190, "C1R10_paperRollInCloset", 1, 0},
    {scene::C1R10d_closetKnob, qv::item::pliers, kKnobX, kKnobY, qv::key::C1R10_closetOpen, 0, 1},
};
INSTANTIATE_TEST_SUITE_P(Actions, KillMidAction, ::testing::ValuesIn(kKillCases));

// A page the notepad refuses changes nothing: the roll stays in hand, the machine stays empty
// and does not start.
TEST_F(OfficeTest, RefusedPageLeavesTheRoll) {
    goTo(scene::C1R10b_machine);
    hold(qv::item::smallRollOfPaper);
    act([] { ASSERT_TRUE(qv::db.exec("DROP TABLE clues;")); });
    tap(kMachineX, kMachineY);
    step(2000);
    EXPECT_EQ(myData.get(qv::key::C1R10_machineHasPaper), Value(0));
    EXPECT_EQ(rows(kRollRows), 1);
    EXPECT_EQ(printFrame(), "");
    EXPECT_TRUE(backpackAndHomeShown());
}

// Where the closet spot lies over the way back, a tap is first a touch, which the way back
// takes: one gesture makes exactly one change, to the foyer, and the knob is never loaded.
// Elsewhere each spot leads on alone.
struct CornerCase {
    double x, y;
    const char* to;
};
void PrintTo(const CornerCase& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }

class OfficeCorner : public OfficeTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(OfficeCorner, OneGestureOneChange) {
    const CornerCase& c = GetParam();
    goTo(scene::C1R10_office);
    const std::uint64_t before = engine().scenes().requests();
    tap(c.x, c.y);
    for (int frame = 0; frame < 60; ++frame) {
        step(1000.0 / 60);
        EXPECT_FALSE(engine().scenes().isLoaded(c.to == scene::C1R6_foyer ? scene::C1R10d_closetKnob
                                                                          : scene::C1R6_foyer));
    }
    EXPECT_EQ(engine().scenes().current(), c.to);
    EXPECT_EQ(engine().scenes().requests() - before, 1u);
}

const CornerCase kCornerCases[] = {
    {1, 286, scene::C1R6_foyer},   {60, 300, scene::C1R6_foyer},  {124, 319, scene::C1R6_foyer},
    {60, 284, scene::C1R10d_closetKnob}, {126, 300, scene::C1R6_foyer},  {60, 100, scene::C1R10d_closetKnob},
};
INSTANTIATE_TEST_SUITE_P(Taps, OfficeCorner, ::testing::ValuesIn(kCornerCases));

// Leaving the knob during the turn: the office, with the closet open and the pliers used, and
// no step of the turn after that (no door sound, no change to the closet, no key written).
class KnobLeftMidTurn : public OfficeTest, public ::testing::WithParamInterface<double> {};

TEST_P(KnobLeftMidTurn, StopsTheChain) {
    goTo(scene::C1R10d_closetKnob);
    hold(qv::item::pliers);
    tap(kKnobX, kKnobY);
    EXPECT_EQ(onDisk(qv::key::C1R10_closetOpen), Json(1));
    EXPECT_EQ(shown(scene::C1R10d_closetKnob, "Pliars").size(), 1u);
    step(GetParam());
    audio().takePlayed();
    tap(kBackX, kBackY);
    step(600);
    ASSERT_EQ(engine().scenes().current(), scene::C1R10_office);
    EXPECT_FALSE(engine().scenes().isLoaded(scene::C1R10d_closetKnob));
    const std::uint64_t changes = engine().scenes().requests();
    set(qv::key::C1R10_closetOpen, 7);  // a late step would write it back
    step(2000);
    EXPECT_EQ(engine().scenes().current(), scene::C1R10_office);
    EXPECT_EQ(engine().scenes().requests(), changes);
    EXPECT_EQ(myData.get(qv::key::C1R10_closetOpen), Value(7));
    for (const std::string& played : audio().takePlayed()) EXPECT_EQ(played.find("Old_Door"), std::string::npos);
    EXPECT_TRUE(backpackAndHomeShown());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM pockets WHERE item = 'pliers';"), 0);
}

INSTANTIATE_TEST_SUITE_P(After, KnobLeftMidTurn, ::testing::Values(0.0, 100.0, 350.0, 600.0));

// The turn without leaving: frames 1 2 3 2 1 2 3 2 1, then the door sound and the closet.
TEST_F(OfficeTest, KnobTurnsThenOpensTheCloset) {
    goTo(scene::C1R10d_closetKnob);
    hold(qv::item::pliers);
    tap(kKnobX, kKnobY);
    EXPECT_EQ(game->infoText(), "You use the pliers to turn the broken key, and the door unlocks.");
    std::string frames;
    for (int k = 0; k < 9; ++k) {
        const auto p = shown(scene::C1R10d_closetKnob, "Pliars");
        ASSERT_EQ(p.size(), 1u);
        frames += p[0][p[0].size() - 5];
        step(70);
    }
    EXPECT_EQ(frames, "123212321");
    step(600);
    EXPECT_EQ(engine().scenes().current(), scene::C1R10e_closet);
    EXPECT_TRUE(backpackAndHomeShown());
}

// The door sound still plays when the knob that played it is gone, and plays to its end.
class OfficeWithSound : public OfficeTest {
protected:
    void SetUp() override {
        OfficeTest::SetUp();
        std::error_code ec;
        fs::copy(fs::path(QUORVANE_SOURCE_DIR) / "assets", assets.path, fs::copy_options::recursive, ec);
        ASSERT_FALSE(ec) << ec.message();
        writeWav(assets.path / "audio/sounds/Old_Door_Open_1.wav", 2000);
        runtime->assets().setRoot(assets.path);
    }
    // A silent mono 8-bit wave of a length.
    static void writeWav(const fs::path& file, int ms) {
        const std::uint32_t rate = 8000, bytes = rate * static_cast<std::uint32_t>(ms) / 1000;
        auto put = [](std::string& s, std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
        };
        std::string body = "WAVEfmt ";
        put(body, 16, 4);
        put(body, 1, 2);     // PCM
        put(body, 1, 2);     // mono
        put(body, rate, 4);  // samples a second
        put(body, rate, 4);  // bytes a second
        put(body, 1, 2);
        put(body, 8, 2);
        body += "data";
        put(body, bytes, 4);
        body.append(bytes, '\x80');
        std::string riff = "RIFF";
        put(riff, static_cast<std::uint32_t>(body.size()), 4);
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << riff << body;
    }
    qv::test::DataDir assets;
};

TEST_F(OfficeWithSound, DoorSoundOutlivesTheKnob) {
    goTo(scene::C1R10d_closetKnob);
    hold(qv::item::pliers);
    tap(kKnobX, kKnobY);
    step(630);
    qv::Channel door;
    for (const qv::AudioEvent& e : audio().events())
        if (e.kind == qv::AudioEvent::Kind::Play && e.path.find("Old_Door_Open_1") != std::string::npos)
            door = qv::Channel{e.channel};
    ASSERT_TRUE(door) << "the door sound did not start";
    step(700);
    ASSERT_EQ(engine().scenes().current(), scene::C1R10e_closet);
    EXPECT_FALSE(engine().scenes().isLoaded(scene::C1R10d_closetKnob));
    EXPECT_TRUE(audio().playing(door));
    const std::size_t held = audio().loadedCount();
    step(1400);  // 2000 ms from its start
    EXPECT_FALSE(audio().playing(door));
    EXPECT_EQ(audio().loadedCount(), held - 1) << "the sample goes once nothing holds or plays it";
    EXPECT_EQ(engine().scenes().current(), scene::C1R10e_closet);
}

// What the office shows for its keys: one background, the key on the desk, the small teletype.
struct ViewCase {
    const char* what;
    std::vector<std::pair<const char*, Value>> keys;
    const char* background;
    bool keyShown;
    const char* teletype;
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.what; }

class OfficeView : public OfficeTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(OfficeView, ShowsItsKeys) {
    const ViewCase& c = GetParam();
    for (const auto& [key, value] : c.keys) set(key, value);
    goTo(scene::C1R10_office);
    EXPECT_EQ(shown(scene::C1R10_office, "images/rooms/"), std::vector<std::string>{c.background});
    EXPECT_EQ(shown(scene::C1R10_office, "littleIronKey").size(), c.keyShown ? 1u : 0u);
    EXPECT_EQ(shown(scene::C1R10_office, "teletypeMachine144x128"), std::vector<std::string>{c.teletype});
}

const ViewCase kViewCases[] = {
    {"fresh", {}, "images/rooms/C1R10a.jpg", true, "images/extraStuff/teletypeMachine144x128_a.png"},
    {"safe shows", {{"C1R10_SafeVisible", Value(1)}, {"C1R10_keyOnDesk", Value(0)}}, "images/rooms/C1R10b.jpg",
     false, "images/extraStuff/teletypeMachine144x128_a.png"},
    {"safe open, printed",
     {{"C1R10_SafeVisible", Value(1)}, {"C1R10_SafeOpen", Value(1)}, {"C1R10_machineHasPaper", Value(1)}},
     "images/rooms/C1R10c.jpg", true, "images/extraStuff/teletypeMachine144x128_b.png"},
    // Damaged keys: the painting in place, the key still there to take.
    {"damaged", {{"C1R10_SafeVisible", Value("1")}, {"C1R10_keyOnDesk", Value(0.5)}}, "images/rooms/C1R10a.jpg",
     true, "images/extraStuff/teletypeMachine144x128_a.png"},
};
INSTANTIATE_TEST_SUITE_P(Keys, OfficeView, ::testing::ValuesIn(kViewCases), qv::test::CaseName{});

// The first tap on the painting swaps the background in place; the player stays.
TEST_F(OfficeTest, PaintingMovesOnce) {
    goTo(scene::C1R10_office);
    tap(250, 95);
    step(1000);
    EXPECT_EQ(engine().scenes().current(), scene::C1R10_office);
    EXPECT_EQ(shown(scene::C1R10_office, "images/rooms/"), std::vector<std::string>{"images/rooms/C1R10b.jpg"});
    EXPECT_EQ(game->infoText(), "You move the picture and reveal a hidden safe.");
    EXPECT_EQ(onDisk(qv::key::C1R10_SafeVisible), Json(1));
}

}  // namespace
