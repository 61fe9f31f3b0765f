// The puzzle box and the time machines: their rules as tables, then the scenes' timing, what a
// second tap or a departure does to the chains of timers and fades, and damaged keys.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "chapter1/rules/puzzleBox.h"
#include "chapter1/rules/timeMachine.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/room.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

using qv::myData;
using qv::Value;
namespace box = qv::puzzlebox;
namespace machine = qv::timemachine;

// --- the puzzle box's rules ---------------------------------------------------------------

struct SlideCase {
    const char* what;
    std::vector<int> slides;
    const char* sequence;
    bool opens;
};

TEST(PuzzleBoxRules, SlidesRecordTheSequenceAndOpenOnlyFromAllHome) {
    const SlideCase cases[] = {
        {"the opening", {2, 5, 4, 6}, "02546", true},
        {"a wrong first slide", {1, 2, 5, 4, 6}, "012546", false},
        {"out and back in", {2, 2}, "0", false},
        {"a piece still out", {2, 5, 2}, "0252", false},
        {"all home again starts over", {1, 2, 5, 4, 6, 1, 2, 5, 4, 6}, "0", false},
        {"all home again, then the opening", {1, 1, 2, 5, 4, 6}, "02546", true},
        {"a piece number outside the box", {0, 9, 2}, "02", false},
    };
    for (const SlideCase& c : cases) {
        box::Box b;
        for (const int piece : c.slides) box::slide(b, piece);
        EXPECT_EQ(b.sequence, c.sequence) << c.what;
        EXPECT_EQ(box::opens(b), c.opens) << c.what;
    }
}

TEST(PuzzleBoxRules, AWinCutShortLeavesTheSequenceUntilEveryPieceIsHomeBySlide) {
    box::Box b;
    b.sequence = box::kOpening;  // the pieces went home at the win, the sequence stayed
    for (const int piece : {2, 5, 4, 6}) box::slide(b, piece);
    EXPECT_EQ(b.sequence, "025462546");
    EXPECT_FALSE(box::opens(b));
    box::reset(b);
    EXPECT_TRUE(box::allHome(b));
    EXPECT_EQ(b.sequence, "0");
    for (const int piece : {2, 5, 4, 6}) box::slide(b, piece);
    EXPECT_TRUE(box::opens(b));
}

// --- the machine's rules ------------------------------------------------------------------

TEST(MachineRules, EachWheelTurnsThroughItsDigits) {
    for (int wheel = 1; wheel <= machine::kWheels; ++wheel) {
        const int max = machine::kWheelMax[static_cast<std::size_t>(wheel - 1)];
        std::vector<int> seen{0};
        for (int i = 0; i <= max; ++i) seen.push_back(machine::turned(wheel, seen.back()));
        std::vector<int> want;
        for (int d = 0; d <= max; ++d) want.push_back(d);
        want.push_back(0);
        EXPECT_EQ(seen, want) << "wheel " << wheel;
    }
}

struct StoredCase {
    int wheel;
    machine::Stored stored;
    int shown, turnsTo;
};

TEST(MachineRules, AValueNoWheelHasShowsADigitOfTheWheel) {
    const double inf = std::numeric_limits<double>::infinity();
    const StoredCase cases[] = {
        {8, 12, 9, 0},    // above the maximum: the next turn brings 0
        {1, 3, 2, 0},     {5, 1.5, 1, 0}, {7, inf, 0, 1}, {2, -3, 0, 1},
        {2, 2.5, 0, 1},   // a fraction below the maximum
        {2, std::nullopt, 0, 1},  // a text or no value
        {6, std::nan(""), 0, 1},
    };
    for (const StoredCase& c : cases) {
        EXPECT_EQ(machine::shownDigit(c.wheel, c.stored), c.shown) << "wheel " << c.wheel;
        EXPECT_EQ(machine::turned(c.wheel, c.stored), c.turnsTo) << "wheel " << c.wheel;
    }
}

using Date = std::array<machine::Stored, machine::kWheels>;
Date date(std::array<int, machine::kWheels> d) {
    Date out;
    for (std::size_t i = 0; i < d.size(); ++i) out[i] = d[i];
    return out;
}

TEST(MachineRules, OnlyTheExactTargetIsReached) {
    struct Case {
        Date stored;
        const char* target;
        bool reaches;
    };
    Date withText = date({1, 8, 9, 9, 1, 0, 1, 0});
    withText[7] = std::nullopt;
    Date withTen = date({1, 8, 9, 9, 1, 0, 1, 0});
    withTen[7] = 10;
    const Case cases[] = {
        {date({1, 8, 9, 9, 1, 0, 1, 0}), "#18991010", true},
        {date({1, 8, 9, 9, 0, 8, 1, 5}), "#18990815", true},
        {date({1, 8, 9, 9, 1, 9, 1, 0}), "#18991010", false},  // month 19
        {date({1, 8, 9, 9, 1, 0, 3, 9}), "#18991010", false},  // day 39
        {withText, "#1899101", false},
        {withTen, "#18991010", false},
        {date({1, 8, 9, 9, 1, 0, 1, 0}), nullptr, false},  // the chapter-three machine
        {date({1, 8, 9, 9, 1, 0, 1, 0}), "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(machine::reaches(c.stored, c.target), c.reaches) << machine::dateText(c.stored);
    EXPECT_EQ(machine::dateText(date({1, 9, 7, 2, 0, 7, 2, 6})), "#19720726");
    EXPECT_EQ(machine::dateText(withTen), "#189910110");
}

int tapsBetween(std::array<int, machine::kWheels> from, std::array<int, machine::kWheels> to) {
    int taps = 0;
    for (int w = 1; w <= machine::kWheels; ++w) {
        machine::Stored v = from[static_cast<std::size_t>(w - 1)];
        while (*v != to[static_cast<std::size_t>(w - 1)]) {
            v = machine::turned(w, v);
            ++taps;
        }
    }
    return taps;
}

TEST(MachineRules, TheTargetsAreSomeTapsAwayFromTheDefaults) {
    EXPECT_EQ(tapsBetween({1, 9, 7, 2, 0, 7, 2, 6}, {1, 8, 9, 9, 1, 0, 1, 0}), 29);
    EXPECT_EQ(tapsBetween({1, 8, 9, 9, 1, 0, 1, 0}, {1, 8, 9, 9, 0, 8, 1, 5}), 14);
}

TEST(MachineRules, TheWrongDateRunHasSeventeenTicks) {
    machine::RunCounters c;
    std::vector<int> white;
    std::vector<int> redFrom;
    int ticks = 0;
    bool finished = false;
    while (!finished) {
        ++ticks;
        white.push_back(machine::wrongDateWhiteFrame(c));
        if (machine::wrongDateRedLamp(c)) redFrom.push_back(ticks);
        c.advance();
        finished = c.at(machine::kWrongDateEnd.frame, machine::kWrongDateEnd.pass);
    }
    EXPECT_EQ(ticks, 17);
    EXPECT_EQ(white, (std::vector<int>{1, 2, 3, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(redFrom.front(), 7);
}

TEST(MachineRules, TheRightDateRunLightsSixLampsInNinetyTicks) {
    machine::RunCounters c;
    std::vector<int> whiteTicks, lampTicks;
    int lastLamp = -1, ticks = 1;
    for (; !c.at(machine::kRightDateEnd.frame, machine::kRightDateEnd.pass); c.advance(), ++ticks) {
        if (machine::rightDateWhiteFrame(c)) whiteTicks.push_back(ticks);
        const int lamp = machine::rightDateLamp(c);
        if (lamp != lastLamp && lamp >= 0) lampTicks.push_back(ticks);
        if (lamp >= 0) lastLamp = lamp;
    }
    EXPECT_EQ(ticks, 90);
    EXPECT_EQ(whiteTicks, (std::vector<int>{1, 2, 3, 4, 7, 8, 9, 10}));
    EXPECT_EQ(lampTicks, (std::vector<int>{13, 25, 37, 49, 61, 73}));
    EXPECT_EQ(lastLamp, 5);
}

TEST(MachineRules, SparksCrackleEveryTwelveTicksAndSoundSpookyOnce) {
    machine::Sparks s;
    int draws = 0;
    std::vector<int> crackles, spooky, mist, frames;
    for (int tick = 1; tick <= 200; ++tick) {
        const machine::SparkTick t = machine::sparkTick(s, [&](int lo, int hi) { return lo + (draws++ % (hi - lo + 1)); });
        if (t.crackle) crackles.push_back(tick);
        if (t.spooky) spooky.push_back(tick);
        if (t.startMist) mist.push_back(tick);
        frames.push_back(s.frame);
        ASSERT_GE(s.frame, 1);
        ASSERT_LE(s.frame, machine::kSparkFrames);
    }
    for (std::size_t i = 0; i < crackles.size(); ++i) EXPECT_EQ(crackles[i], 1 + 12 * static_cast<int>(i));
    EXPECT_EQ(spooky, std::vector<int>{54});
    EXPECT_EQ(mist, std::vector<int>{30});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(frames[static_cast<std::size_t>(i)], i + 1);
    EXPECT_EQ(frames[20], 8);  // the first draw
    EXPECT_EQ(frames[21], 9);
}

// --- the scenes -----------------------------------------------------------------------------

namespace fs = std::filesystem;

constexpr const char* kStandInStudy = "testStudy";
constexpr const char* kStandInRoom = "testRoom";

// A study that preloads the chapter-two machine on every entry, as the real one will.
class StandInStudy final : public qv::Room {
public:
    StandInStudy() : Room({.fog = 0, .ghosts = 0}) {}

private:
    void build(qv::Group& view) override { background(view, "images2/rooms/C2R13_study.jpg"); }
    void onEnter() override { qv::Game::current().engine.scenes().preload(qv::scene::C2R13b_machine); }
};

// A plain scene to leave to (and a stand-in story card).
class Plain final : public qv::Scene {
public:
    void enter(qv::Group&) override { qv::removePreviousScene(); }
};

// A silent 16-bit mono wave of the given length.
void writeSilence(const fs::path& file, double ms) {
    auto put = [](std::string& s, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    const std::uint32_t rate = 8000, bytes = static_cast<std::uint32_t>(ms * rate * 2 / 1000);
    std::string body = "WAVEfmt ";
    put(body, 16, 4);
    put(body, 1, 2);
    put(body, 1, 2);
    put(body, rate, 4);
    put(body, rate * 2, 4);
    put(body, 2, 2);
    put(body, 16, 2);
    body += "data";
    put(body, bytes, 4);
    body.append(bytes, '\0');
    std::string riff = "RIFF";
    put(riff, static_cast<std::uint32_t>(body.size()), 4);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << riff << body;
}

class MachineTest : public qv::test::RoomTest {
protected:
    void beforeStart() override {
        auto& registry = runtime->engine().registry();
        registry.add(kStandInStudy, [] { return std::make_unique<StandInStudy>(); });
        registry.add(kStandInRoom, [] { return std::make_unique<Plain>(); });
        // Plain stand-ins for the next chapters' first cards, or none at all, so that the change
        // at the chapter's end is refused.
        for (const char* card : {qv::scene::StoryElement2, qv::scene::StoryElement3}) {
            registry.remove(card);
            if (withStoryCards()) registry.add(card, [] { return std::make_unique<Plain>(); });
        }
    }
    virtual bool withStoryCards() const { return false; }

    void setDate(std::array<int, machine::kWheels> d) {
        for (std::size_t i = 0; i < d.size(); ++i) set(qv::key::C1R17b_digit[i], d[i]);
    }
    // The pictures of a scene whose path begins with `prefix`, bottom to top.
    std::vector<const qv::Picture*> pictures(const char* scene, const std::string& prefix) {
        std::vector<const qv::Picture*> found;
        const qv::Scene* s = engine().scenes().scene(scene);
        if (!s) return found;
        for (const auto& o : s->view().children())
            if (o->kind() == qv::DisplayObject::Kind::Picture) {
                const auto& p = static_cast<const qv::Picture&>(*o);
                if (p.path.rfind(prefix, 0) == 0) found.push_back(&p);
            }
        return found;
    }
    const qv::Picture& one(const char* scene, const std::string& path) {
        const auto found = pictures(scene, path);
        EXPECT_EQ(found.size(), 1u) << path;
        return *found.at(0);
    }
    int played(const std::string& file) {
        int n = 0;
        for (const auto& e : audio().events())
            if (e.kind == qv::AudioEvent::Kind::Play && e.path == "audio/sounds/" + file) ++n;
        return n;
    }

    // The machine at the chapter-one target, switched on: the right-date show runs.
    void startShow() {
        goTo(qv::scene::C1R17b_machine);
        setDate({1, 8, 9, 9, 1, 0, 1, 0});
        tapSpot("switch");
    }
};

// Tick 90 of the right-date run at 1780 ms starts the sparks; spark tick 30 starts the mist,
// whose slowest layer first lands 100 + 5500 ms later.
constexpr double kSparksAt = 89 * 20;
constexpr double kMistAt = kSparksAt + 29 * 50;
constexpr double kChapterEndAt = kMistAt + 100 + 5500;

const char* const kMistLayer[] = {"images/closeUps/machine/SpinningMist/spinnginMist1.png",
                                  "images/closeUps/machine/SpinningMist/spinnginMist2.png",
                                  "images/closeUps/machine/SpinningMist/spinnginMist3.png"};

TEST_F(MachineTest, AWrongDateFlickersAndTheSwitchComesBackOnce) {
    goTo(qv::scene::C1R17b_machine);
    const char* m = qv::scene::C1R17b_machine;
    const qv::Picture& on = one(m, "images/closeUps/machine/switchON.png");
    const qv::Picture& red = one(m, "images/closeUps/machine/Lights/Red/4.png");
    tapSpot("switch");
    EXPECT_FALSE(on.visible);
    step(250);
    EXPECT_FALSE(red.visible);
    tapSpot("switch");  // during the run: nothing new starts
    step(100);
    EXPECT_TRUE(red.visible);
    tapSpot("switch");
    step(400);  // 760 ms after the first tap
    EXPECT_FALSE(on.visible);
    step(50);
    EXPECT_TRUE(on.visible);
    EXPECT_FALSE(red.visible);
    EXPECT_EQ(played("trunkOpen.wav"), 1);
    EXPECT_EQ(played("trunkClose.wav"), 1);
    step(2000);
    EXPECT_EQ(played("trunkClose.wav"), 1);
    EXPECT_EQ(myData.get("C1R17b_digit1"), Value(1));
    EXPECT_EQ(myData.get("C1R17b_digit8"), Value(6));
    tapSpot("switch");  // idle again: a new run
    EXPECT_EQ(played("trunkOpen.wav"), 2);
}

// Taps on the switch during the right-date run and the sparks start no second chain: the
// crackle keeps its one beat and the timers do not grow.
TEST_F(MachineTest, TheSwitchStartsNothingDuringTheShow) {
    startShow();
    EXPECT_FALSE(game->bag.groupBackpack->visible);
    EXPECT_FALSE(game->foreground.homeButton->visible);
    step(500);
    const std::size_t timers = engine().liveTimers();
    qv::Input& input = engine().input();
    input.tap(330, 100);  // the switch, during the run
    step(kSparksAt - 500 + 100);
    input.tap(330, 100);  // during the sparks
    step(0);
    EXPECT_EQ(played("trunkOpen.wav"), 1);
    EXPECT_LE(engine().liveTimers(), timers + 1) << "a second chain";
    step(1200 - 100);  // spark ticks 1, 13 and 25 so far
    EXPECT_EQ(played("electric2.wav"), 3);
    EXPECT_FALSE(live("back"));
    EXPECT_EQ(engine().scenes().current(), qv::scene::C1R17b_machine);
}

// The show clears the info line on each of its 90 ticks: the work stays bounded.
TEST_F(MachineTest, TheRightDateRunDoesBoundedWork) {
    startShow();
    std::size_t mostTweens = 0, mostTimers = 0;
    for (double t = 0; t < kSparksAt + 100; t += 20) {
        step(20);
        mostTweens = std::max(mostTweens, engine().liveTweens());
        mostTimers = std::max(mostTimers, engine().liveTimers());
    }
    EXPECT_LE(mostTweens, 10u);
    EXPECT_LE(mostTimers, 20u);
}

// Leaving in the middle of every chain stops them all: no sound, picture or fade of the machine
// changes after its exit, also during the 1500 ms cross-fade that follows.
struct LeaveCase {
    const char* what;
    std::array<int, machine::kWheels> date;
    double leaveAt;
};

class MachineLeft : public MachineTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(MachineLeft, ExitStopsEveryChain) {
    const LeaveCase& c = GetParam();
    goTo(qv::scene::C1R17b_machine);
    setDate(c.date);
    tapSpot("switch");
    step(c.leaveAt);
    const char* m = qv::scene::C1R17b_machine;
    act([] { qv::Game::current().engine.scenes().change(kStandInRoom, qv::Effect::CrossFade, 1500); });
    step(0);
    const auto before = audio().events().size();
    std::vector<double> alpha, rotation;
    for (const char* layer : kMistLayer) {
        alpha.push_back(one(m, layer).alpha);
        rotation.push_back(one(m, layer).rotation);
    }
    const auto sparks = pictures(m, "images/closeUps/machine/Sparks/").size();
    for (int frame = 0; frame < 80; ++frame) {
        step(1000.0 / 60);
        if (!engine().scenes().isLoaded(m)) break;
        for (std::size_t k = 0; k < 3; ++k) {
            ASSERT_EQ(one(m, kMistLayer[k]).alpha, alpha[k]) << "mist layer " << k + 1;
            ASSERT_EQ(one(m, kMistLayer[k]).rotation, rotation[k]) << "mist layer " << k + 1;
        }
        ASSERT_EQ(pictures(m, "images/closeUps/machine/Sparks/").size(), sparks);
    }
    step(10000);
    EXPECT_EQ(engine().scenes().current(), kStandInRoom);
    EXPECT_FALSE(engine().scenes().isLoaded(m));
    EXPECT_EQ(audio().events().size(), before) << "a sound after the exit";
    EXPECT_TRUE(game->bag.groupBackpack->visible);
    EXPECT_TRUE(game->foreground.homeButton->visible);
}

const LeaveCase kLeaveCases[] = {
    {"wrong date", {1, 9, 7, 2, 0, 7, 2, 6}, 300},
    {"right date run", {1, 8, 9, 9, 1, 0, 1, 0}, 700},
    {"sparks", {1, 8, 9, 9, 1, 0, 1, 0}, kSparksAt + 500},
    {"mist", {1, 8, 9, 9, 1, 0, 1, 0}, kMistAt + 1500},
    {"mist fading out", {1, 8, 9, 9, 1, 0, 1, 0}, kChapterEndAt - 100},
};
INSTANTIATE_TEST_SUITE_P(During, MachineLeft, ::testing::ValuesIn(kLeaveCases), qv::test::CaseName{});

// A fade lands exactly on its target, so a layer back at 0 rises again after its long delay.
TEST_F(MachineTest, MistLayersFadeInAndOutForAsLongAsTheSceneLives) {
    startShow();
    step(kMistAt + 100 + 2000);
    const qv::Picture& first = one(qv::scene::C1R17b_machine, kMistLayer[0]);
    EXPECT_EQ(first.alpha, 0.7);
    step(100 + 2000);
    EXPECT_EQ(first.alpha, 0.0);
    step(990);
    EXPECT_EQ(first.alpha, 0.0) << "the rise waits 1000 ms";
    step(1020);
    EXPECT_GT(first.alpha, 0.4);
    step(1000);
    EXPECT_EQ(first.alpha, 1.0);
    EXPECT_EQ(engine().scenes().current(), qv::scene::C1R17b_machine) << "no story card: the change is refused";
    EXPECT_TRUE(saidOnConsole(qv::scene::StoryElement2));
    EXPECT_NE(qv::MusicNowPlaying, "chapter2") << "the next chapter's music only comes with its card";
}

class MachineWithCards : public MachineTest {
    bool withStoryCards() const override { return true; }
};

TEST_F(MachineWithCards, TheSlowestMistEndsTheChapterOnce) {
    act([] { qv::musicTransition("chapter1"); });
    startShow();
    step(kChapterEndAt - 50);
    EXPECT_EQ(engine().scenes().current(), qv::scene::C1R17b_machine);
    const auto requests = engine().scenes().requests();
    step(100);
    EXPECT_EQ(engine().scenes().current(), qv::scene::StoryElement2);
    EXPECT_EQ(engine().scenes().requests(), requests + 1);
    EXPECT_EQ(qv::MusicNowPlaying, "chapter2");
    EXPECT_TRUE(engine().scenes().changing()) << "a 1500 ms cross-fade";
    // The machine fades out as it stood: no mist fade or turn goes on after its exit.
    const char* m = qv::scene::C1R17b_machine;
    std::vector<double> alpha, rotation;
    for (const char* layer : kMistLayer) {
        alpha.push_back(one(m, layer).alpha);
        rotation.push_back(one(m, layer).rotation);
    }
    EXPECT_EQ(alpha[2], 0.7);
    for (int frame = 0; frame < 84; ++frame) {
        step(1000.0 / 60);
        for (std::size_t k = 0; k < 3; ++k) {
            ASSERT_EQ(one(m, kMistLayer[k]).alpha, alpha[k]);
            ASSERT_EQ(one(m, kMistLayer[k]).rotation, rotation[k]);
        }
    }
    EXPECT_TRUE(engine().scenes().changing());
    step(200);
    EXPECT_FALSE(engine().scenes().changing());
    EXPECT_FALSE(engine().scenes().isLoaded(m));
    EXPECT_EQ(engine().scenes().requests(), requests + 1);
}

TEST_F(MachineWithCards, TheChapterTwoMachineLeadsToChapterThreeAndTheLastOneNowhere) {
    goTo(qv::scene::C2R13b_machine);
    EXPECT_EQ(myData.get(qv::kKeyCurrentScene), Value(qv::scene::C2R13_study));
    EXPECT_EQ(myData.get("mapC2R13_study"), Value(1));
    setDate({1, 8, 9, 9, 0, 8, 1, 5});
    tapSpot("switch");
    step(kChapterEndAt + 100);
    EXPECT_EQ(engine().scenes().current(), qv::scene::StoryElement3);
    EXPECT_EQ(qv::MusicNowPlaying, "chapter3");
    step(2000);

    goTo(qv::scene::C3R13b_machine);
    EXPECT_EQ(myData.get(qv::kKeyCurrentScene), Value(qv::scene::C3R13_study));
    tapSpot("switch");  // the chapter-three machine has no target
    step(850);
    EXPECT_EQ(played("trunkClose.wav"), 1);
    EXPECT_TRUE(game->foreground.homeButton->visible);
}

// A date key no wheel has shows a picture of the wheel (one the manifest lists) and turns on.
struct DamagedDigit {
    Value stored;
    const char* shows;
    Value afterTap;
};

TEST_F(MachineTest, ADamagedDateKeyShowsADefinedWheel) {
    const DamagedDigit cases[] = {
        {Value(12), "images/closeUps/machine/MachineSlot 8_9.png", Value(0)},
        {Value(-3), "images/closeUps/machine/MachineSlot 8_0.png", Value(1)},
        {Value(2.5), "images/closeUps/machine/MachineSlot 8_0.png", Value(1)},
        {Value("7"), "images/closeUps/machine/MachineSlot 8_0.png", Value(1)},
        {Value(8.0), "images/closeUps/machine/MachineSlot 8_8.png", Value(9)},
    };
    for (const DamagedDigit& c : cases) {
        goTo(kStandInRoom);
        set("C1R17b_digit8", c.stored);
        goTo(qv::scene::C1R17b_machine);
        const auto wheel = pictures(qv::scene::C1R17b_machine, "images/closeUps/machine/MachineSlot 8_");
        ASSERT_EQ(wheel.size(), 1u);
        EXPECT_EQ(wheel[0]->path, c.shows) << c.stored.literal();
        tapSpot("wheel 8");
        EXPECT_EQ(myData.get("C1R17b_digit8"), c.afterTap) << c.stored.literal();
    }
}

// Wheel turns are saved at once with one wheel sound each; the first drawing has its own.
TEST_F(MachineTest, AWheelTurnIsSavedAndHeardOnce) {
    goTo(qv::scene::C1R17b_machine);
    EXPECT_EQ(played("woodSlide.wav"), 1);
    for (const int want : {2, 0, 1}) {  // from the default 1
        tapSpot("wheel 1");
        EXPECT_EQ(myData.get("C1R17b_digit1"), Value(want));
        std::ifstream in(dir.path / qv::kSaveFileName);
        EXPECT_EQ(nlohmann::json::parse(in, nullptr, false).value("C1R17b_digit1", -1), want) << "saved at once";
    }
    EXPECT_EQ(played("woodSlide.wav"), 4);
    EXPECT_EQ(pictures(qv::scene::C1R17b_machine, "images/closeUps/machine/bMachineSlot 1_").size(), 1u);
}

// The study preloads its machine; the broken machine may turn the shared wheels before the
// change at once: the machine then shows the keys as they stand.
TEST_F(MachineTest, APreloadedMachineShowsTheDateAtItsEntry) {
    goTo(kStandInStudy);
    step(100);
    ASSERT_TRUE(engine().scenes().isLoaded(qv::scene::C2R13b_machine));
    EXPECT_FALSE(game->foreground.arrows[1][0]->visible) << "the machine's arrow waits for its entry";
    set("C1R17b_digit5", 0);
    set("C1R17b_digit6", 8);
    set("C1R17b_digit8", 5);
    act([] { qv::Game::current().engine.scenes().change(qv::scene::C2R13b_machine); });
    step(100);
    ASSERT_EQ(engine().scenes().current(), qv::scene::C2R13b_machine);
    const char* m = qv::scene::C2R13b_machine;
    EXPECT_EQ(pictures(m, "images/closeUps/machine/MachineSlot 5_0.png").size(), 1u);
    EXPECT_EQ(pictures(m, "images/closeUps/machine/MachineSlot 6_8.png").size(), 1u);
    EXPECT_EQ(pictures(m, "images/closeUps/machine/MachineSlot 8_5.png").size(), 1u);
    EXPECT_EQ(pictures(m, "images/closeUps/machine/MachineSlot 5_").size(), 1u);
    EXPECT_TRUE(game->foreground.arrows[1][0]->visible);
    tapSpot("back");
    step(600);
    EXPECT_EQ(engine().scenes().current(), qv::scene::C2R13_study);
}

// --- a sound that outlives its scene ------------------------------------------------------------

class MachineSounds : public MachineTest {
protected:
    fs::path assets = dir.path.parent_path() / (dir.path.filename().string() + "-assets");
    fs::path assetsDir() const override {
        fs::create_directories(assets);
        fs::create_directory_symlink(fs::path(QUORVANE_SOURCE_DIR) / "assets/text", assets / "text");
        writeSilence(assets / "audio/sounds/trunkClose.wav", 3000);
        writeSilence(assets / "audio/sounds/spooky.wav", 4000);
        return assets;
    }
    void TearDown() override {
        MachineTest::TearDown();
        std::error_code ec;
        fs::remove_all(assets, ec);
    }
};

TEST_F(MachineSounds, ASoundPlaysOutAfterTheMachineIsGone) {
    goTo(qv::scene::C1R17b_machine);
    tapSpot("switch");
    step(850);  // the switch-back sound starts at 800 ms and lasts 3 s
    auto& audioNow = static_cast<qv::RecordedAudio&>(runtime->audio());
    const auto& last = audioNow.events().back();
    ASSERT_EQ(last.path, "audio/sounds/trunkClose.wav");
    const qv::Channel channel{last.channel};
    goTo(kStandInRoom);
    step(600);
    EXPECT_FALSE(engine().scenes().isLoaded(qv::scene::C1R17b_machine));
    EXPECT_TRUE(audioNow.playing(channel));
    step(3000);
    EXPECT_FALSE(audioNow.playing(channel));
}

TEST_F(MachineSounds, TheSpookySoundOutlivesTheShowsLongFade) {
    startShow();
    step(kSparksAt + 53 * 50 + 10);
    EXPECT_EQ(played("spooky.wav"), 1);
    goTo(kStandInRoom);
    step(5000);
    EXPECT_EQ(played("spooky.wav"), 1);
}

// --- the puzzle box ----------------------------------------------------------------------------

constexpr const char* kBox = qv::scene::C1R13d_chinesePuzzle;

class PuzzleBoxTest : public MachineTest {
protected:
    void solve() {
        for (const char* piece : {"piece 2", "piece 5", "piece 4", "piece 6"}) {
            tapSpot(piece);
            step(250);
        }
    }
    std::vector<int> outPieces() {
        std::vector<int> out;
        for (int k = 1; k <= 8; ++k)
            if (myData.get("C1R13d_piece" + std::to_string(k)) == Value(1)) out.push_back(k);
        return out;
    }
};

// The win runs on from the winning slide: pieces home at 200 ms, the lid at 600 ms. Leaving cuts
// it short where it stands.
struct CutShort {
    double leaveAfter;  // ms after the winning slide
    std::vector<int> out;
    int openFull;
};

class PuzzleBoxLeft : public PuzzleBoxTest, public ::testing::WithParamInterface<CutShort> {};

TEST_P(PuzzleBoxLeft, TheWinStopsWhereItStood) {
    const CutShort& c = GetParam();
    goTo(kBox);
    for (const char* piece : {"piece 2", "piece 5", "piece 4"}) {
        tapSpot(piece);
        step(250);
    }
    tapSpot("piece 6");
    EXPECT_FALSE(live("piece 1"));
    EXPECT_FALSE(live("reset arrow"));
    step(c.leaveAfter);
    goTo(kStandInRoom);
    step(2000);
    EXPECT_EQ(outPieces(), c.out);
    EXPECT_EQ(myData.get("C1R13d_sequence"), Value("02546"));
    EXPECT_EQ(myData.get("C1R13d_openFull"), Value(c.openFull));
    EXPECT_EQ(played("puzzleOpen.wav"), c.openFull);
}

INSTANTIATE_TEST_SUITE_P(Win, PuzzleBoxLeft,
                         ::testing::Values(CutShort{100, {2, 4, 5, 6}, 0}, CutShort{300, {}, 0},
                                           CutShort{550, {}, 0}, CutShort{700, {}, 1}));

// After a win cut short, the sequence goes on from "02546": the box opens again only after every
// piece has been home by a slide or the reset arrow.
TEST_F(PuzzleBoxTest, AWinCutShortIsATrapUntilTheBoxIsReset) {
    set("C1R13d_sequence", "02546");
    goTo(kBox);
    solve();
    step(1000);
    EXPECT_EQ(myData.get("C1R13d_openFull"), Value(0));
    EXPECT_EQ(myData.get("C1R13d_sequence"), Value("025462546"));
    tapSpot("reset arrow");
    step(300);
    EXPECT_TRUE(outPieces().empty());
    EXPECT_EQ(myData.get("C1R13d_sequence"), Value("0"));
    solve();
    step(400);
    EXPECT_EQ(myData.get("C1R13d_openFull"), Value(1));
}

// The lid shrinks 20 times, 50 ms apart; leaving stops it, and the next visit shows it open.
TEST_F(PuzzleBoxTest, TheLidOpensInTwentyStepsAndStopsWhenLeft) {
    goTo(kBox);
    solve();
    step(600 - 250);
    const qv::Picture& lid = one(kBox, "images/closeUps/puzzleBox/puzzleBoxLid.png");
    ASSERT_TRUE(lid.visible);
    step(500);
    const double midway = lid.xScale;
    EXPECT_LT(midway, 0.99);
    EXPECT_GT(midway, std::pow(0.99, 20));
    act([] { qv::Game::current().engine.scenes().change(kStandInRoom, qv::Effect::CrossFade, 500); });
    step(400);
    EXPECT_EQ(lid.xScale, midway);
    step(1000);
    goTo(kBox);
    const qv::Picture& shown = one(kBox, "images/closeUps/puzzleBox/puzzleBoxLid.png");
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(shown.xScale, 0.8);
    EXPECT_EQ(shown.x, 325);
    EXPECT_EQ(shown.y, 34);
    EXPECT_FALSE(live("piece 2"));

    tapSpot("open box with the dice");
    EXPECT_EQ(qv::db.count("SELECT COUNT(*) FROM pockets WHERE item = 'dice';"), 1);
    EXPECT_EQ(myData.get("C1R13d_openEmpty"), Value(1));
    EXPECT_FALSE(live("open box with the dice"));
    goTo(kStandInRoom);
    goTo(kBox);
    EXPECT_FALSE(live("open box with the dice"));
    EXPECT_FALSE(live("reset arrow"));
    EXPECT_EQ(qv::db.count("SELECT COUNT(*) FROM pockets WHERE item = 'dice';"), 1);
}

// A slide moves its own piece only: a piece still on its way keeps its 200 ms.
TEST_F(PuzzleBoxTest, ASlideLeavesAnotherPieceOnItsWay) {
    goTo(kBox);
    tapSpot("piece 2");
    step(100);
    tapSpot("piece 5");
    step(100);
    const qv::Picture& second = one(kBox, "images/closeUps/puzzleBox/piece2.png");
    EXPECT_EQ(second.x, 91);
    EXPECT_EQ(second.y, 166);
    EXPECT_LT(one(kBox, "images/closeUps/puzzleBox/piece5.png").x, 242) << "on its way out";
}

// The hit rectangles turn about their centres, a negative angle the other way: a point that only
// the turned rectangle holds slides its piece.
TEST_F(PuzzleBoxTest, TurnedHitRectanglesTakeTheirOwnCorners) {
    struct Corner {
        double x, y;
        const char* key;
    };
    const Corner corners[] = {{450, 28, "C1R13d_piece6"}, {318, 166, "C1R13d_piece8"}};
    goTo(kBox);
    for (const Corner& c : corners) {
        engine().input().tap(c.x, c.y);
        step(300);
        EXPECT_EQ(myData.get(c.key), Value(1)) << c.key;
    }
}

TEST_F(PuzzleBoxTest, TheLidEndsAtTwentyStepsOfItsSize) {
    goTo(kBox);
    solve();
    step(600 - 250 + 2000);
    const qv::Picture& lid = one(kBox, "images/closeUps/puzzleBox/puzzleBoxLid.png");
    EXPECT_DOUBLE_EQ(lid.xScale, std::pow(0.99, 20));
    EXPECT_EQ(lid.x, 325);
    EXPECT_EQ(lid.y, 34);
}

// Keys the box does not expect (an old save, the diagnostic screen) show a defined box: a piece
// is out only at 1, the sequence is a text, and a pair of open flags shows the emptied box.
TEST_F(PuzzleBoxTest, DamagedKeysShowADefinedBox) {
    set("C1R13d_piece2", "1");
    set("C1R13d_piece3", 0);
    set("C1R13d_sequence", 2546);
    goTo(kBox);
    EXPECT_EQ(one(kBox, "images/closeUps/puzzleBox/piece2.png").x, 151) << "home";
    solve();
    step(1000);
    EXPECT_EQ(myData.get("C1R13d_openFull"), Value(1));

    goTo(kStandInRoom);
    set("C1R13d_openEmpty", 1);
    goTo(kBox);
    EXPECT_FALSE(one(kBox, "images/closeUps/puzzleBox/puzzleBoxBottom_dice.jpg").visible);
    EXPECT_TRUE(one(kBox, "images/closeUps/puzzleBox/puzzleBoxBottom_empty.jpg").visible);
    EXPECT_FALSE(live("open box with the dice"));
}

}  // namespace
