// Every scene built on the room kit, played by a seeded monkey on a mid-game data folder:
// random taps, touches, drags, cancels, waits and suspends, with and without an item in hand.
// A scene fails on a crash, a change to a name that is no scene of the game, a moment with no
// scene showing, an info line that has no Spanish or French phrase, or a state from which no
// gesture of its own leads away.
// QUORVANE_MONKEY_SEED=N (with --gtest_filter naming the scene) replays a run with the seed it printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/dialogs.h"
#include "engine/core/time.h"
#include "manifest_check.h"
#include "shell/bag.h"
#include "shell/cryptex.h"
#include "shell/database.h"
#include "shell/language.h"
#include "shell/loading.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/textWindow.h"
#include "shell_fixture.h"

namespace {

using qv::myData;

constexpr int kGestures = 300;
constexpr double kWidth = 480, kHeight = 320;
constexpr double kOffScreen = 10;     // a held mouse may leave the window: touches end out there
constexpr double kLongestWaitMs = 3000;
constexpr int kUseTapLimit = 12;      // the icon, four page turns and the slot, with room to spare
constexpr double kSettleMs = 5000;    // longer than any change or slide
constexpr std::size_t kTrail = 12;    // gestures shown with a failure
constexpr double kNotepadCloseX = 440, kNotepadCloseY = 40;
constexpr int kWayOutRounds = 4;      // taps of each spot before a scene counts as a dead end

// The names a change may ask for: every room, close-up and puzzle, and the shell's own scenes.
const std::set<std::string>& gameScenes() {
    static const std::set<std::string> names = [] {
        std::set<std::string> s(std::begin(qv::kGameScenes), std::end(qv::kGameScenes));
        s.insert({qv::kSceneMainMenu, qv::kSceneResume, qv::kSceneLoading, qv::kSceneCryptex});
        return s;
    }();
    return names;
}

// An item no scene knows.
constexpr const char* kNoSuchItem = "no such item";

// Items the hand may hold, whether the backpack has them or not.
const char* const kItems[] = {
    qv::item::frontDoorKey, qv::item::littleIronKey, qv::item::rope,     qv::item::oldBrassKey,
    qv::item::lightBulb,    qv::item::brassKey,      qv::item::nail,     qv::item::lampShade,
    qv::item::pencil,       qv::item::notepad,       qv::kItemCryptex,   kNoSuchItem,
    qv::item::blueTube,     qv::item::orangeTube,    qv::item::longSilverKey, qv::item::matches,
    qv::item::axe,          qv::item::longSkeletonKey, qv::item::pryBar,
    // What the town's locks, the piano and the still take.
    qv::item::woodenMallet, qv::item::musicScroll,   qv::item::crankHandle, qv::item::corn,
    qv::item::choppedWood,  qv::item::moonshineJug,
};

// Shared keys of a game under way, each with the values it may hold there.
struct KeyChoice {
    const char* key;
    std::vector<int> values;
};
const KeyChoice kMidGameKeys[] = {
    {qv::kKeyCurrentChapter, {1}},
    {qv::key::C1R9_notepadOnTable, {0, 1}},
    {qv::key::C1R9_pencilOnTable, {0, 1}},
    {qv::key::C1R7c_bathroomDoorOpen, {0, 1}},
    {qv::key::C1R4_lightbulbInNest, {0, 1}},
    {qv::key::C1R6_officeOpen, {0, 1}},
    {qv::key::C2R13b_burnt[0], {0, 1}},
    {qv::key::C2R13b_burnt[5], {0, 1}},
};

// The engine's console lines for a change or preload to a name it has no scene for.
constexpr std::string_view kChangeRefused = "scene change refused: no scene named \"";
constexpr std::string_view kPreloadRefused = "scene preload refused: no scene named \"";

// The quoted name of a refusal line that starts with `prefix`, or none.
std::optional<std::string> refusedName(const std::string& line, std::string_view prefix) {
    if (!line.starts_with(prefix) || !line.ends_with('"')) return std::nullopt;
    return line.substr(prefix.size(), line.size() - prefix.size() - 1);
}

std::vector<std::string> registeredScenes() {
    std::vector<std::string> names;
    for (const qv::SceneEntry& e : qv::sceneTable()) names.emplace_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
}

// A fixed seed per scene, unless the environment names one.
std::uint64_t seedFor(const std::string& scene) {
    if (const char* given = std::getenv("QUORVANE_MONKEY_SEED")) return std::strtoull(given, nullptr, 10);
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a: the same on every platform
    for (unsigned char c : scene) h = (h ^ c) * 1099511628211ull;
    return h % 1000000;
}

class SceneMonkey : public qv::test::ShellTest, public ::testing::WithParamInterface<std::string> {
protected:
    // Every picture and sound the scene asks for while the monkey plays must be in the asset list.
    void beforeStart() override { assetRequests.watch(runtime->services(), GetParam()); }
    // The whole game: the menu the home button leads to and the card a suspend shows.
    bool withFrontEnd() const override { return true; }
    void TearDown() override {
        static const auto list = [] {
            std::string error;
            auto m = qv::manifest::Manifest::load(qv::manifest::defaultManifestFile(), error);
            EXPECT_TRUE(m) << error;
            return m;
        }();
        // The item the monkey makes up has a picture path of its own, which no scene asks for.
        const std::string madeUp = std::string("images/items/") + kNoSuchItem + ".png";
        if (list)
            for (const std::string& path : qv::manifest::unlisted(*list, assetRequests))
                if (path.rfind(madeUp, 0) != 0) ADD_FAILURE() << "not in assets/manifest.txt: " << path;
        ShellTest::TearDown();
    }

    void SetUp() override {
        ShellTest::SetUp();
        scene = GetParam();
        seed = seedFor(scene);
        random.seed(seed);
        std::cout << "[ monkey   ] " << scene << " seed " << seed << " (QUORVANE_MONKEY_SEED=" << seed
                  << " replays it)\n";
        phrases = qv::loadPhraseTables(qv::test::fs::path(QUORVANE_SOURCE_DIR) / "assets");
        prepareMidGame();
    }

    // Some items and clue pages, and the shared keys at values a game under way has.
    void prepareMidGame() {
        act([&] {
            for (const char* item : kItems)
                if (chance(0.4)) game->giveItem(item);
            if (chance(0.5)) game->giveClue(qv::clue::code2256);
            for (const KeyChoice& k : kMidGameKeys) myData.set(k.key, pick(k.values));
            for (const auto& [key, value] : fixedKeys()) myData.set(key, value);
            myData.set(qv::kKeyCurrentScene, scene);
            myData.save();
        });
        settle();
    }

    // Keys a run holds at one value whatever the seed (after the mid-game ones).
    virtual std::vector<std::pair<const char*, int>> fixedKeys() const { return {}; }

    // --- the run ---------------------------------------------------------------------------

    void play() {
        ASSERT_TRUE(gameScenes().count(scene)) << scene << " is registered but is no scene of the game (shell/names.h)";
        goTo();
        expectWayOut("as entered");
        comeBackIfLeft();
        for (int i = 0; i < kGestures && !HasFailure(); ++i) {
            gesture();
            comeBackIfLeft();
        }
        if (!HasFailure()) expectWayOut("after play");
    }

    void goTo() {
        settle();
        act([&] { engine().scenes().change(scene); });
        settle();
        ASSERT_EQ(engine().scenes().current(), scene) << where();
    }

    bool away() const { return runtime->engine().scenes().current() != scene; }

    void comeBackIfLeft() {
        settle();
        if (!away()) return;
        goTo();
    }

    void settle() {
        for (double waited = 0; engine().scenes().changing() && waited < kSettleMs; waited += qv::kFrameMs) frame();
        step(0);
        check();
    }

    void frame() {
        step(qv::kFrameMs);
        check();
    }

    void frames(double ms) {
        for (double waited = 0; waited < ms; waited += qv::kFrameMs) frame();
    }

    // --- the checks after every step -------------------------------------------------------

    void check() {
        checkChanges();
        checkInfoLine();
    }

    void checkChanges() {
        if (engine().scenes().current().empty()) ADD_FAILURE() << "no scene shows" << where();
        for (; consoleSeen < consoleLines.size(); ++consoleSeen) {
            const std::string& line = consoleLines[consoleSeen];
            const auto changeTo = refusedName(line, kChangeRefused);
            if (changeTo) ++changesAsked;
            const auto target = changeTo ? changeTo : refusedName(line, kPreloadRefused);
            if (target && !gameScenes().count(*target))
                ADD_FAILURE() << "a change to \"" << *target << "\", which is no scene of the game" << where();
        }
    }

    void checkInfoLine() {
        const std::string shown = game->infoText();
        if (shown.empty() || !checkedTexts.insert(shown).second) return;
        for (int n = 1; n <= 10; ++n)
            if (shown == qv::refusalText(n)) return;
        const auto found = phrases.index.find(shown);
        const auto has = [&](const std::vector<std::optional<std::string>>& list) {
            return found != phrases.index.end() && found->second < list.size() && list[found->second];
        };
        if (!has(phrases.spanish)) ADD_FAILURE() << "no Spanish phrase for the info line \"" << shown << "\"" << where();
        if (!has(phrases.french)) ADD_FAILURE() << "no French phrase for the info line \"" << shown << "\"" << where();
    }

    // The shell's overlays put away and the hand emptied, as a player would: the open
    // backpack and the notepad cover the scene's spots.
    void putAwayOverlays() {
        // An alert waits for its answer: the last button, the one that declines.
        for (qv::Dialogs& d = engine().dialogs(); d.open();) d.answer(static_cast<int>(d.current()->buttons.size()));
        if (game->notepad.groupNotepad->visible) engine().input().tap(kNotepadCloseX, kNotepadCloseY);
        act([] {
            qv::bagMoveScene();
            qv::inHand = qv::kItemBlank;
        });
        settle();
    }

    // Whether tapping the scene's own live spots, one after another as they come and go, asks for
    // a change. A spot may lead away only at its second or third tap (a door that opens first), so
    // every spot is tapped once a round for a few rounds; a scene left by a timer counts too. A
    // spot may answer only after an animation (the menu's leave), and a later tap may take its
    // place (the menu's target), so each tap gets the time to lead away before the next.
    void expectWayOut(const char* when) {
        putAwayOverlays();
        const std::uint64_t accepted = engine().scenes().requests();
        const std::size_t refused = changesAsked;
        const auto left = [&] { return away() || engine().scenes().requests() != accepted || changesAsked != refused; };
        std::vector<std::string> names;
        for (int round = 0; round < kWayOutRounds && !left(); ++round) {
            // A scene may come alive only after its opening animation (the menu's intro).
            if (round > 0) frames(kSettleMs);
            std::set<std::string> tried;
            while (!left()) {
                const auto spot = untriedSpot(tried);
                if (!spot) break;
                if (round == 0) names.push_back(spot->object->name.empty() ? "(unnamed)" : spot->object->name);
                engine().input().tap(spot->centre.x, spot->centre.y);
                settle();
                for (double waited = 0; !left() && waited < kSettleMs; waited += qv::kFrameMs) frame();
                putAwayOverlays();
            }
        }
        if (!left()) frames(kSettleMs);
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
        EXPECT_TRUE(left()) << "no tap " << when << " leads away from " << scene << "; tried: "
                            << (list.empty() ? "no live spot" : list) << where();
    }

    // The top-most live spot of the scene's own view not tapped yet in this round.
    std::optional<qv::Input::LiveSpot> untriedSpot(std::set<std::string>& tried) {
        const qv::Group& view = engine().scenes().scene(scene)->view();
        engine().input().liveSpots(spots);
        for (auto it = spots.rbegin(); it != spots.rend(); ++it) {
            if (!it->object->isInside(&view)) continue;
            const std::string id = it->object->name + "@" + at(it->centre);
            if (tried.insert(id).second) return *it;
        }
        return std::nullopt;
    }

    // --- gestures --------------------------------------------------------------------------

    bool chance(double p) { return std::bernoulli_distribution(p)(random); }
    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }

    // A point on one of the live spots (the scene's or the shell's) or anywhere on the screen or just off it.
    qv::Point somewhere() {
        engine().input().liveSpots(spots);
        if (spots.empty() || chance(0.4))
            return {uniform(-kOffScreen, kWidth + kOffScreen), uniform(-kOffScreen, kHeight + kOffScreen)};
        const qv::Box& b = spots[std::uniform_int_distribution<std::size_t>(0, spots.size() - 1)(random)].bounds;
        return {std::clamp(uniform(b.left, b.right), 0.0, kWidth - 1), std::clamp(uniform(b.top, b.bottom), 0.0, kHeight - 1)};
    }
    qv::Point near(qv::Point p, double reach) {
        return {std::clamp(p.x + uniform(-reach, reach), 0.0, kWidth - 1), std::clamp(p.y + uniform(-reach, reach), 0.0, kHeight - 1)};
    }

    void note(std::string gesture) {
        trail.push_back(std::to_string(gestureCount) + ": " + std::move(gesture));
        if (trail.size() > kTrail) trail.pop_front();
    }

    static std::string at(qv::Point p) { return std::to_string(int(p.x)) + " " + std::to_string(int(p.y)); }

    void gesture() {
        ++gestureCount;
        qv::Input& input = engine().input();
        const int kind = std::uniform_int_distribution<int>(0, 99)(random);
        if (kind < 30) {
            const qv::Point p = somewhere();
            note("tap " + at(p));
            input.tap(p.x, p.y);
            step(0);
            check();
        } else if (kind < 45) {  // a touch that wanders a little, or further than a tap may
            const qv::Point p = somewhere();
            const double reach = chance(0.5) ? 5 : 40;
            note("touch " + at(p) + " moving within " + std::to_string(int(reach)));
            input.press(p.x, p.y);
            frame();
            qv::Point q = p;
            for (int i = std::uniform_int_distribution<int>(1, 5)(random); i > 0; --i) {
                q = near(p, reach);
                input.move(q.x, q.y);
                frame();
            }
            input.release(q.x, q.y);
            frame();
        } else if (kind < 55) {
            const qv::Point from = somewhere(), to = somewhere();
            const int steps = std::uniform_int_distribution<int>(1, 30)(random);
            note("drag " + at(from) + " to " + at(to) + " in " + std::to_string(steps) + " frames");
            input.press(from.x, from.y);
            frame();
            for (int i = 1; i <= steps; ++i) {
                const double t = double(i) / steps;
                input.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
                frame();
            }
            input.release(to.x, to.y);
            frame();
        } else if (kind < 62) {
            const qv::Point p = somewhere(), q = near(p, 30);
            note("touch " + at(p) + " cancelled at " + at(q));
            input.press(p.x, p.y);
            frame();
            input.move(q.x, q.y);
            frame();
            input.cancel(q.x, q.y);
            frame();
        } else if (kind < 76) {
            const double ms = chance(0.3) ? 0 : uniform(0, kLongestWaitMs);
            note("wait " + std::to_string(int(ms)));
            frames(ms);
        } else if (kind < 78) {  // the resume card comes, and the monkey goes back after it
            const double ms = uniform(0, kLongestWaitMs);
            note("suspend for " + std::to_string(int(ms)));
            act([&] { runtime->platform().raise(qv::SystemEvent::Suspend); });
            frames(ms);
            act([&] { runtime->platform().raise(qv::SystemEvent::Resume); });
            frame();
        } else if (kind < 88) {
            useHeldItem();
        } else if (kind < 96) {
            const char* item = kItems[std::uniform_int_distribution<std::size_t>(0, std::size(kItems) - 1)(random)];
            note(std::string("hand holds ") + item);
            act([item] {
                qv::inHand = item;
                qv::setBagText(item);
            });
        } else {
            note("empty hand");
            act([] {
                qv::inHand = qv::kItemBlank;
                qv::setBagText("");
            });
        }
    }

    // Select a held item as a player would: open the backpack, page to its slot, tap it.
    void useHeldItem() {
        const auto rows = qv::db.rows("SELECT item FROM pockets ORDER BY id;");
        if (rows.empty()) return;
        const std::string item = rows[std::uniform_int_distribution<std::size_t>(0, rows.size() - 1)(random)].at("item").text();
        note("use " + item);
        for (int taps = 0; taps <= kUseTapLimit;) {
            const qv::UseStep next = game->nextUseStep(item);
            if (next.kind == qv::UseStep::Kind::Done || next.kind == qv::UseStep::Kind::Fail) return;
            if (next.kind == qv::UseStep::Kind::Tap) {
                engine().input().tap(next.x, next.y);
                step(0);
                check();
                ++taps;
            } else {
                frame();
            }
        }
    }

    std::string where() const {
        std::string s = "\n  scene " + scene + ", seed " + std::to_string(seed) + " (QUORVANE_MONKEY_SEED=" +
                        std::to_string(seed) + "), gesture " + std::to_string(gestureCount) + ", last gestures:";
        for (const std::string& g : trail) s += "\n    " + g;
        return s;
    }

    std::string scene;
    std::uint64_t seed = 0;
    std::mt19937_64 random;
    qv::PhraseTables phrases;
    qv::manifest::RequestLog assetRequests;
    std::size_t consoleSeen = 0, changesAsked = 0;
    std::set<std::string> checkedTexts;
    std::vector<qv::Input::LiveSpot> spots;
    std::deque<std::string> trail;
    int gestureCount = 0;
};

TEST_P(SceneMonkey, PlaysWithoutFaultAndAlwaysHasAWayOut) { play(); }

INSTANTIATE_TEST_SUITE_P(Registered, SceneMonkey, ::testing::ValuesIn(registeredScenes()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

// The rooms near the workshop coil, played with it on: a spark comes or goes every 100 ms under
// the gestures, the suspends and the ways out.
class SceneMonkeyCoilOn : public SceneMonkey {
protected:
    std::vector<std::pair<const char*, int>> fixedKeys() const override {
        return {{qv::kKeyCurrentChapter, 3}, {qv::key::C3R19_coilOn, 1}};
    }
};

TEST_P(SceneMonkeyCoilOn, PlaysWithoutFaultAndAlwaysHasAWayOut) { play(); }

INSTANTIATE_TEST_SUITE_P(SparkRooms, SceneMonkeyCoilOn,
                         ::testing::Values(qv::scene::C3R15_warehouseJustIn, qv::scene::C3R19_warehouseWorkArea),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
