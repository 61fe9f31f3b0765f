// The cryptex close-up: turning the rings, the opening, the key, the ways out, and a replay
// that solves it from the backpack.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay.h"
#include "app/replay_script.h"
#include "engine/core/record.h"
#include "shell/bag.h"
#include "shell/cryptex.h"
#include "shell/database.h"
#include "shell/main.h"
#include "shell/timers.h"
#include "shell_fixture.h"

namespace {

using qv::myData;
using qv::Value;

constexpr const char* kRoom = "room";

// A room the cryptex was opened from; like every scene it removes the one it came from.
class Room : public qv::Scene {
public:
    void enter(qv::Group&) override { qv::removePreviousScene(); }
};

// Centres of the ring hit rectangles, left to right.
constexpr double kRingX[5] = {153.5, 214.5, 269, 322.5, 381.5};
constexpr double kRingY = 177.5;
constexpr double kKeyX = 43.5, kKeyY = 180;
constexpr double kCloseX = 440, kCloseY = 40;

class CryptexTest : public qv::test::ShellTest {
protected:
    void beforeStart() override { runtime->engine().registry().add<Room>(kRoom); }
    void SetUp() override {
        ShellTest::SetUp();
        act([] {
            qv::pickupItem(qv::kItemCryptex);
            qv::bagMoveScene();
            myData.set(qv::kKeyCurrentScene, kRoom);
            myData.save();
            qv::Game::current().engine.scenes().change(kRoom);
        });
        step(1000);
    }

    void enterCryptex() {
        act([] { qv::Game::current().engine.scenes().change(qv::kSceneCryptex); });
        step(100);
        ASSERT_EQ(engine().scenes().current(), qv::kSceneCryptex);
        audio().takePlayed();
    }
    void tap(double x, double y) {
        engine().input().tap(x, y);
        step(0);
    }
    void tapRing(int ring, int times = 1) {
        for (int i = 0; i < times; ++i) tap(kRingX[ring - 1], kRingY);
    }
    qv::Group& view() { return engine().scenes().scene(qv::kSceneCryptex)->view(); }

    // The one shown picture of the view whose path passes `match`, or "" when none shows.
    template <class Match>
    std::string shownWhere(Match match) {
        std::string found;
        for (const auto& c : view().children()) {
            if (c->kind() != qv::DisplayObject::Kind::Picture || !c->visible) continue;
            const auto& path = static_cast<const qv::Picture&>(*c).path;
            if (!match(path)) continue;
            EXPECT_TRUE(found.empty()) << "both " << found << " and " << path << " show";
            found = path;
        }
        return found;
    }
    std::string shown(const std::string& prefix) {
        return shownWhere([&](const std::string& p) { return p.starts_with(prefix); });
    }
    // The full-screen photograph: the blank tube or a key frame.
    std::string background() {
        return shownWhere([](const std::string& p) { return p.ends_with(".jpg"); });
    }
    std::string ringPicture(int ring) { return shown("images2/cryptex/CryptexLetters" + std::to_string(ring)); }
    std::string topPath() {
        const auto& top = view().at(view().size() - 1);
        return top.kind() == qv::DisplayObject::Kind::Picture ? static_cast<const qv::Picture&>(top).path : "";
    }
    bool closeButtonShown() { return !shown("images/buttons/Xbutton1.png").empty(); }
    // Whether something of the cryptex's view would take a tap at (x, y).
    bool takesTapAt(double x, double y) {
        std::vector<qv::Ref<qv::DisplayObject>> under;
        engine().input().candidates({x, y}, true, under);
        return std::any_of(under.begin(), under.end(), [&](const auto& r) { return r && r->isInside(&view()); });
    }
    std::vector<std::string> pockets() {
        std::vector<std::string> items;
        for (const auto& r : qv::db.rows("SELECT item FROM pockets ORDER BY id;")) items.push_back(r.at("item").text());
        return items;
    }
    bool inBackpack(const std::string& item) {
        const auto items = pockets();
        return std::find(items.begin(), items.end(), item) != items.end();
    }
    void setRings(const qv::CryptexRings& rings) {
        act([&] {
            for (int i = 0; i < 5; ++i) myData.set("cryptex_" + std::to_string(i + 1), rings[static_cast<std::size_t>(i)]);
            myData.save();
        });
    }
    // From the start, the taps that leave the rings one tap of ring 5 away from the code.
    void turnAllButTheLast() {
        tapRing(1, 5);
        tapRing(2, 4);
        tapRing(4, 2);
    }
};

TEST_F(CryptexTest, AFirstVisitShowsTheStartAndATapTurnsOneRingRound) {
    enterCryptex();
    const char* start[5] = {"15", "24", "34", "42", "53"};
    for (int ring = 1; ring <= 5; ++ring) {
        EXPECT_EQ(ringPicture(ring), std::string("images2/cryptex/CryptexLetters") + start[ring - 1] + ".png");
        EXPECT_EQ(myData.get("cryptex_" + std::to_string(ring)), Value(qv::kCryptexStart[static_cast<std::size_t>(ring - 1)]));
    }
    EXPECT_EQ(background(), "images2/cryptex/CryptexBlank.jpg");
    EXPECT_EQ(shown("images2/cryptex/CryptexLettAnmtn"), "");
    EXPECT_TRUE(closeButtonShown());
    EXPECT_FALSE(game->foreground.homeButton->visible);
    EXPECT_FALSE(game->bag.groupBackpack->visible);

    struct Turn {
        int position;
        const char* picture;
    };
    for (const Turn& t : {Turn{6, "images2/cryptex/CryptexLetters16.png"}, Turn{1, "images2/cryptex/CryptexLetters11.png"}}) {
        tapRing(1);
        EXPECT_EQ(ringPicture(1), t.picture);
        EXPECT_EQ(topPath(), t.picture) << "a new ring picture goes on top";
        EXPECT_EQ(qv::Record(game->record.file()).get("cryptex_1"), Value(t.position)) << "saved at once";
        EXPECT_EQ(audio().takePlayed(), std::vector<std::string>{"audio/sounds/woodSlide.wav"});
    }
    EXPECT_EQ(ringPicture(2), "images2/cryptex/CryptexLetters24.png");
}

TEST_F(CryptexTest, ADamagedRingValueShowsAndTurnsFromTheStart) {
    act([] {
        myData.set("cryptex_2", 9);
        myData.set("cryptex_4", "two");
        myData.set("cryptex_5", 3.0);
        myData.save();
    });
    enterCryptex();
    EXPECT_EQ(ringPicture(2), "images2/cryptex/CryptexLetters24.png");
    EXPECT_EQ(ringPicture(4), "images2/cryptex/CryptexLetters42.png");
    EXPECT_EQ(ringPicture(5), "images2/cryptex/CryptexLetters53.png");
    tapRing(2);
    EXPECT_EQ(ringPicture(2), "images2/cryptex/CryptexLetters25.png");
    EXPECT_EQ(myData.get("cryptex_2"), Value(5));
}

TEST_F(CryptexTest, TheCloseButtonLeavesAndAReturnShowsTheRingsWhereTheyWere) {
    enterCryptex();
    tapRing(2);
    tapRing(5, 2);
    audio().takePlayed();
    tap(kCloseX, kCloseY);
    EXPECT_EQ(audio().takePlayed(), std::vector<std::string>{"audio/sounds/bagClick.wav"});
    EXPECT_TRUE(game->foreground.touchMarker->visible);
    EXPECT_TRUE(engine().scenes().changing()) << "it slides";
    step(600);
    EXPECT_EQ(engine().scenes().current(), kRoom);
    EXPECT_FALSE(engine().scenes().isLoaded(qv::kSceneCryptex));

    enterCryptex();
    EXPECT_EQ(ringPicture(1), "images2/cryptex/CryptexLetters15.png");
    EXPECT_EQ(ringPicture(2), "images2/cryptex/CryptexLetters25.png");
    EXPECT_EQ(ringPicture(5), "images2/cryptex/CryptexLetters55.png");
}

TEST_F(CryptexTest, TheSolvingTapPlaysTheOpeningAndThenTheKeySpotTakesOneTap) {
    enterCryptex();
    turnAllButTheLast();
    EXPECT_TRUE(closeButtonShown());
    audio().takePlayed();
    tapRing(5);
    EXPECT_EQ(audio().takePlayed(), std::vector<std::string>{"audio/sounds/woodSlide.wav"});
    EXPECT_FALSE(closeButtonShown());
    EXPECT_TRUE(qv::animationTimer.pending());

    tapRing(3);
    EXPECT_EQ(myData.get("cryptex_3"), Value(4)) << "the rings take no more taps";
    EXPECT_FALSE(takesTapAt(kRingX[0], kRingY));
    tap(kKeyX, kKeyY);
    EXPECT_FALSE(inBackpack("odd little key")) << "the key spot waits for the last frame";

    struct Frame {
        double afterMs;  // since the step before
        const char* letters;
        const char* background;
    };
    const Frame frames[] = {
        {0, "images2/cryptex/CryptexLettAnmtnComplete_01.png", "images2/cryptex/CryptexBlank.jpg"},
        {400, "images2/cryptex/CryptexLettAnmtnComplete_02.png", "images2/cryptex/CryptexBlank.jpg"},
        {400, "images2/cryptex/CryptexLettAnmtnComplete_03.png", "images2/cryptex/CryptexBlank.jpg"},
        {400, "", "images2/cryptex/Cryptexkeyanmtn01.jpg"},
        {200, "", "images2/cryptex/Cryptexkeyanmtn02.jpg"},
        {200, "", "images2/cryptex/Cryptexkeyanmtn03.jpg"},
        {200, "", "images2/cryptex/Cryptexkeyanmtn04.jpg"},
        {200, "", "images2/cryptex/Cryptexkeyanmtn05.jpg"},
        {200, "", "images2/cryptex/Cryptexkeyanmtn06.jpg"},
        {200, "", "images2/cryptex/Cryptexkeyanmtn07.jpg"},
    };
    double at = 0;
    for (const Frame& f : frames) {
        step(f.afterMs);
        at += f.afterMs;
        EXPECT_EQ(shown("images2/cryptex/CryptexLettAnmtn"), f.letters) << at << " ms";
        EXPECT_EQ(background(), f.background) << at << " ms";
        if (*f.letters == 0) {
            EXPECT_EQ(topPath(), f.background) << "key frames cover the rings";
        }
        EXPECT_EQ(takesTapAt(kKeyX, kKeyY), at == 2400) << at << " ms";
        if (at == 1200) {
            EXPECT_EQ(audio().takePlayed(), std::vector<std::string>{"audio/sounds/movePainting.wav"});
        }
    }
    EXPECT_FALSE(qv::animationTimer.pending());
    EXPECT_TRUE(audio().takePlayed().empty());

    tap(kKeyX, kKeyY);
    EXPECT_FALSE(takesTapAt(kKeyX, kKeyY)) << "one tap only";
    EXPECT_EQ(background(), "images2/cryptex/Cryptexkeyanmtn01.jpg");
    EXPECT_EQ(game->infoText(), "You found an odd little key.");
    EXPECT_EQ(pockets().back(), "odd little key");
    EXPECT_TRUE(inBackpack(qv::kItemCryptex));
    EXPECT_TRUE(game->bag.groupBackpack->visible);
    EXPECT_EQ(game->bag.backpackOpen, 1);
    EXPECT_EQ(game->bag.pocketsPage, game->bag.pocketsNumberOfPages) << "the last page";

    step(1999);
    EXPECT_EQ(engine().scenes().current(), qv::kSceneCryptex);
    step(1);
    EXPECT_FALSE(inBackpack(qv::kItemCryptex));
    const auto items = pockets();
    EXPECT_EQ(std::count(items.begin(), items.end(), "odd little key"), 1);
    EXPECT_EQ(game->bag.backpackOpen, 0);
    EXPECT_EQ(engine().scenes().current(), kRoom);
    EXPECT_FALSE(engine().scenes().changing()) << "no effect";
    EXPECT_TRUE(game->foreground.homeButton->visible);
    EXPECT_TRUE(game->bag.groupBackpack->visible);
    EXPECT_FALSE(qv::animationTimer.pending());
}

TEST_F(CryptexTest, AKeyTheBackpackCannotTakeStaysInTheTube) {
    enterCryptex();
    turnAllButTheLast();
    tapRing(5);
    step(2400);
    ASSERT_TRUE(takesTapAt(kKeyX, kKeyY));
    ASSERT_TRUE(runtime->database().exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON pockets BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    audio().takePlayed();
    tap(kKeyX, kKeyY);
    EXPECT_NE(game->infoText(), "You found an odd little key.");
    EXPECT_FALSE(inBackpack("odd little key"));
    EXPECT_TRUE(audio().takePlayed().empty()) << "no pickup sound";
    EXPECT_EQ(background(), "images2/cryptex/Cryptexkeyanmtn07.jpg") << "the key is still there";
    EXPECT_TRUE(takesTapAt(kKeyX, kKeyY));
    step(2500);
    EXPECT_EQ(engine().scenes().current(), qv::kSceneCryptex);
    EXPECT_TRUE(inBackpack(qv::kItemCryptex)) << "the cryptex is not given up for a key not taken";

    // Once the table takes rows again, the next tap takes the key.
    ASSERT_TRUE(runtime->database().exec("DROP TRIGGER refuse;"));
    tap(kKeyX, kKeyY);
    EXPECT_EQ(game->infoText(), "You found an odd little key.");
    EXPECT_TRUE(inBackpack("odd little key"));
    step(2000);
    EXPECT_EQ(engine().scenes().current(), kRoom);
    EXPECT_FALSE(inBackpack(qv::kItemCryptex));
}

TEST_F(CryptexTest, RingsAlreadyAtTheCodeOpenOnlyAfterATapThatLeavesThemThere) {
    setRings(qv::kCryptexCode);
    enterCryptex();
    EXPECT_TRUE(closeButtonShown());
    EXPECT_FALSE(qv::animationTimer.pending());
    for (int i = 1; i <= 5; ++i) {
        tapRing(3);
        EXPECT_TRUE(closeButtonShown()) << "tap " << i;
    }
    tapRing(3);
    EXPECT_EQ(myData.get("cryptex_3"), Value(4));
    EXPECT_FALSE(closeButtonShown());
    EXPECT_TRUE(qv::animationTimer.pending());
}

TEST_F(CryptexTest, LeavingDuringTheOpeningLeavesNothingHiddenOrPending) {
    enterCryptex();
    turnAllButTheLast();
    tapRing(5);
    step(500);
    act([] { qv::Game::current().engine.scenes().change(kRoom); });
    step(100);
    EXPECT_EQ(engine().scenes().current(), kRoom);
    EXPECT_TRUE(game->foreground.homeButton->visible);
    EXPECT_TRUE(game->bag.groupBackpack->visible);
    EXPECT_FALSE(qv::animationTimer.pending());
    EXPECT_EQ(game->bag.backpackOpen, 0);
    EXPECT_TRUE(inBackpack(qv::kItemCryptex)) << "the cryptex stays until the key is taken";
}

// A data folder that holds the cryptex, played by the replay driver from the backpack.
TEST_F(CryptexTest, TheReplaySolvesItFromTheBackpack) {
    quit();
    const auto assets = std::filesystem::path(QUORVANE_SOURCE_DIR) / "assets";
    std::ifstream in(QUORVANE_SOURCE_DIR "/tests/replays/seeded/cryptex_from_backpack.replay");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto script = qv::parseReplay(text.str(), error);
    ASSERT_TRUE(script) << error;

    const qv::GameFactory factory = [](qv::Services& services) {
        qv::registerScenes(services.engine.registry());
        services.engine.registry().add<Room>(kRoom);
        auto session = std::make_unique<qv::Game>(services);
        services.engine.scenes().change(kRoom);
        return session;
    };
    std::ostringstream out;
    EXPECT_EQ(qv::runReplay(*script, {dir.path, assets, {}}, factory, out), 0) << out.str();
}

}  // namespace
