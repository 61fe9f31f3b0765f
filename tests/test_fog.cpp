// The atmosphere: fog mixer, lightning flashes, ghosts, and the fog and snow emitters.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "shell/database.h"
#include "shell/fog.h"
#include "shell/main.h"
#include "shell_fixture.h"

namespace {

using qv::Globals;
using qv::myData;
using qv::Value;
namespace fs = std::filesystem;

// An empty scene registered under the main menu and resume names, so that no real scene's work can
// mix with the mist, flashes and ghosts under test.
class Marker : public qv::Scene {};

// One setting of the three coils. The members stand in the order in which mixFog takes them, so a
// row {0, 1, 1} means the field tower and the workshop are on.
struct Coils {
    int cave, fieldTower, workshop;
};

// A row pairs the coils with the fog value and the colour name mixFog gives for them. All coils
// off and all coils on both end at 8, "White".
struct MixCase {
    Coils coils;
    int fogOn;
    const char* color;
};

// The whole mixer table.
const MixCase kMixCases[] = {
    {{0, 0, 0}, 8, "White"},  {{0, 0, 1}, 4, "Yellow"}, {{0, 1, 0}, 6, "Blue"},   {{0, 1, 1}, 5, "Green"},
    {{1, 0, 0}, 2, "Red"},    {{1, 0, 1}, 3, "Orange"}, {{1, 1, 0}, 7, "Purple"}, {{1, 1, 1}, 8, "White"},
};

class FogTest : public qv::test::ShellTest {
protected:
    void beforeStart() override {
        runtime->engine().registry().add<Marker>(qv::kSceneMainMenu);
        runtime->engine().registry().add<Marker>(qv::kSceneResume);
    }
    // Steps in frames of a sixtieth of a second, the unit of the flash and ghost countdowns, so a
    // test can name the exact frame on which something appears.
    void frames(int n) {
        for (int i = 0; i < n; ++i) step(1000.0 / 60);
    }
    void save(const char* key, Value v) {
        act([&] {
            myData.set(key, std::move(v));
            myData.save();
        });
    }
    void setCoils(Coils c) {
        save(qv::kKeyCoilCave, c.cave);
        save(qv::kKeyCoilFieldTower, c.fieldTower);
        save(qv::kKeyCoilWorkshop, c.workshop);
    }
    qv::FogState& fog() { return game->fog; }
    std::string fogTypePicture() { return fog().particles->type("Fog")->picture; }
    bool onTop(const qv::DisplayObject* o) {
        auto& stage = engine().stage();
        return stage.size() > 0 && &stage.at(stage.size() - 1) == o;
    }
};

TEST(FogMixer, TableRowsAndRefusals) {
    for (const MixCase& c : kMixCases) {
        qv::FogMix m{};
        ASSERT_TRUE(qv::mixFog(c.coils.cave, c.coils.fieldTower, c.coils.workshop, m)) << c.color;
        EXPECT_EQ(m.fogOn, c.fogOn) << c.color;
        EXPECT_STREQ(m.color, c.color);
    }
    qv::FogMix m{};
    // A coil at 2 or -1 matches no row, and the mixer says so by returning false.
    for (Coils c : {Coils{2, 0, 0}, Coils{0, 0, 2}, Coils{-1, 0, 0}})
        EXPECT_FALSE(qv::mixFog(c.cave, c.fieldTower, c.workshop, m));
    // A stored value out of range still mixes by the weights: 11 on the workshop reads as green.
    ASSERT_TRUE(qv::mixFog(0, 0, 11, m));
    EXPECT_EQ(m.fogOn, 5);
}

// At load the colour is written as "white" in lower case, while the mixer writes "White"; later
// tests can tell by this that the mixer has run.
TEST_F(FogTest, LoadWritesDefaultsAndKeepsSevenHiddenFogPictures) {
    EXPECT_EQ(myData.get(qv::kKeyFogColor), Value("white"));
    for (const char* key : {qv::kKeyCoilWorkshop, qv::kKeyCoilFieldTower, qv::kKeyCoilCave})
        EXPECT_EQ(myData.get(key), Value(0)) << key;
    int kept = 0;
    for (const auto& child : engine().stage().children()) {
        const auto* p = dynamic_cast<const qv::Picture*>(child.get());
        if (!p || p->path.rfind("images/particles/smoke_whispery_bright", 0) != 0) continue;
        ++kept;
        EXPECT_FALSE(p->visible);
        EXPECT_EQ(std::pair(p->width, p->height), std::pair(64.0, 64.0));
    }
    EXPECT_EQ(kept, 7);
}

TEST_F(FogTest, MixerSetsValueColourAndFogPictureThroughTheTick) {
    for (const MixCase& c : kMixCases) {
        // The mixer runs when the fog value changes to 8. The two white rows leave 8 in place, so
        // without a frame at 0 the next row would bring no change and keep the old colour.
        Globals.fogOn = 0;
        frames(1);
        setCoils(c.coils);
        Globals.fogOn = 8;
        frames(1);
        EXPECT_EQ(Globals.fogOn, c.fogOn) << c.color;
        EXPECT_EQ(myData.get(qv::kKeyFogColor), Value(c.color));
        EXPECT_EQ(fogTypePicture(), "images/particles/" + qv::fogPicture(c.fogOn)) << c.color;
    }
    EXPECT_EQ(qv::fogPicture(5), "smoke_whispery_bright_green.png");
}

TEST_F(FogTest, CoilSwitchedInACloseUpTakesEffectOnTheFirstFrameBackAtEight) {
    // With the coils at their default 0 this first mix gives 8 and "White", so the value stays at
    // 8 and the coil switched next goes unnoticed.
    Globals.fogOn = 8;
    frames(1);
    save(qv::kKeyCoilCave, 1);
    frames(1);  // the value did not change, so the mixer does not run again
    EXPECT_EQ(Globals.fogOn, 8);
    EXPECT_EQ(myData.get(qv::kKeyFogColor), Value("White"));

    Globals.fogOn = 0;  // the switch close-up
    frames(1);
    Globals.fogOn = 8;  // stepping back out
    frames(1);
    EXPECT_EQ(Globals.fogOn, 2);
    EXPECT_EQ(myData.get(qv::kKeyFogColor), Value("Red"));
}

TEST_F(FogTest, MissingCoilKeysCountZero) {
    // An empty Value stands for a key with nothing stored, which the mixer has to read as a coil
    // at 0.
    for (const char* key : {qv::kKeyCoilCave, qv::kKeyCoilFieldTower, qv::kKeyCoilWorkshop, qv::kKeyFogColor})
        save(key, Value());
    Globals.fogOn = 8;
    frames(1);
    EXPECT_EQ(Globals.fogOn, 8);
    EXPECT_EQ(myData.get(qv::kKeyFogColor), Value("White"));

    save(qv::kKeyCoilWorkshop, 1);
    Globals.fogOn = 0;
    frames(1);
    Globals.fogOn = 8;
    frames(1);
    EXPECT_EQ(Globals.fogOn, 4);
}

TEST_F(FogTest, FirstFlashOnFrameFiftyOnlyWithColouredOrWhiteMist) {
    for (int value = 0; value <= 9; ++value) {
        quit();
        launch();
        frames(49);
        ASSERT_FALSE(fog().flash);
        Globals.fogOn = value;  // read by the flash before the mixer sees it
        frames(1);
        const bool flashes = value >= 2 && value <= 8;
        ASSERT_EQ(static_cast<bool>(fog().flash), flashes) << value;
        if (flashes) {
            // The first digit of the picture is the fog value less one and the second is drawn
            // from 1 to 4: red mist, 2, takes 11.png to 14.png, and white, 8, takes 71.png to
            // 74.png.
            const std::regex name("images/particles/" + std::to_string(value - 1) + "[1-4]\\.png");
            EXPECT_TRUE(std::regex_match(fog().flash->path, name)) << fog().flash->path;
        }
    }
}

TEST_F(FogTest, FlashFlickersAndGoesOnTheSeventhFrame) {
    Globals.fogOn = 8;
    frames(49);
    // A copy of the engine's generator gives the same numbers without using up the engine's own.
    // The draws must come in the order the flash makes them, digit first and then x, or the
    // prediction fails.
    qv::Random expected = engine().random();
    const int digit = expected.range(1, 4);
    const int x = expected.range(120, 360);
    frames(1);
    ASSERT_TRUE(fog().flash);
    qv::Ref<qv::Picture> flash = fog().flash;
    EXPECT_EQ(flash->path, "images/particles/7" + std::to_string(digit) + ".png");
    EXPECT_EQ(std::pair(flash->x, flash->y), std::pair(static_cast<double>(x), 240.0));
    EXPECT_EQ(std::pair(flash->width, flash->height), std::pair(240.0, 160.0));
    EXPECT_TRUE(onTop(flash.get()));

    std::vector<bool> shown{flash->visible};
    // With the frame it appeared on, six more make seven entries. The flash is hidden on the
    // second and fourth and still shown on the seventh; the frame after that removes it.
    for (int i = 0; i < 6; ++i) {
        frames(1);
        ASSERT_TRUE(flash);
        shown.push_back(flash->visible);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, true, true}));
    frames(1);
    EXPECT_FALSE(flash);
    EXPECT_FALSE(fog().flash);
    EXPECT_GE(fog().flashCountdown, 200);
    EXPECT_LE(fog().flashCountdown, 400);
}

class GhostTest : public FogTest {
protected:
    // The base set-up comes first, since a game must be running before its assets can be given a
    // new root.
    void SetUp() override {
        FogTest::SetUp();
        fs::create_directories(root() / "images3/ghosts");
        // One letter is enough as content: the tests ask whether a file is found, not how it
        // looks. The escape files lie one level above the asset root.
        for (int digit = 1; digit <= 3; ++digit) {
            std::ofstream(root() / ("images3/ghosts/sceneHaunted" + std::to_string(digit) + ".png")) << "x";
            std::ofstream(dir.path / ("escape" + std::to_string(digit) + ".png")) << "x";
        }
        game->assets.setRoot(root());
    }
    fs::path root() { return dir.path / "assets"; }
};

TEST_F(GhostTest, GhostComesOnFrameTwoHundredOnlyWhenAllowedAndDrawn) {
    struct Case {
        int ghostsOn;
        const char* scene;
        bool shown;
    };
    // The last scene name leads to a file that does exist: from assets/images3/ghosts, three steps
    // up reach the folder above assets, where SetUp put escape1.png to escape3.png. So no ghost
    // there shows that the name is refused, not that a picture is lacking.
    const Case cases[] = {
        {1, "sceneHaunted", true},
        {0, "sceneHaunted", false},
        {1, "sceneWithoutGhosts", false},
        {1, "../../../escape", false},
    };
    for (const Case& c : cases) {
        quit();
        launch();
        // The relaunch made a new game, so the root given in SetUp has to be set again.
        game->assets.setRoot(root());
        save(qv::kKeyCurrentScene, c.scene);
        Globals.GhostsOn = c.ghostsOn;
        frames(199);
        ASSERT_FALSE(fog().ghost);
        frames(1);
        ASSERT_EQ(static_cast<bool>(fog().ghost), c.shown) << c.scene << " " << c.ghostsOn;
        if (c.shown) {
            const qv::Picture& g = *fog().ghost;
            EXPECT_TRUE(std::regex_match(g.path, std::regex("images3/ghosts/sceneHaunted[1-3]\\.png"))) << g.path;
            EXPECT_EQ(std::pair(g.x, g.y), std::pair(240.0, 160.0));
            EXPECT_EQ(std::pair(g.width, g.height), std::pair(480.0, 320.0));
            EXPECT_TRUE(onTop(&g));
        }
        frames(7);  // the countdown goes on either way
        EXPECT_GE(fog().ghostCountdown, 100);
        EXPECT_LE(fog().ghostCountdown, 200);
    }
}

TEST_F(GhostTest, GhostClearRemovesItAtOnce) {
    save(qv::kKeyCurrentScene, "sceneHaunted");
    Globals.GhostsOn = 1;
    frames(200);
    qv::Ref<qv::Picture> ghost = fog().ghost;
    ASSERT_TRUE(ghost);
    act([] { qv::ghostClear(); });
    EXPECT_FALSE(ghost);
    EXPECT_FALSE(fog().ghost);
    act([] { qv::ghostClear(); });  // nothing left to clear
}

TEST_F(GhostTest, FadeRemovesTheGhostAfterTwoSeconds) {
    save(qv::kKeyCurrentScene, "sceneHaunted");
    Globals.GhostsOn = 1;
    frames(200);
    Globals.GhostsOn = 0;  // no new ghost while this one fades
    qv::Ref<qv::Picture> ghost = fog().ghost;
    frames(7);
    ASSERT_TRUE(ghost);
    EXPECT_TRUE(ghost->visible);
    // The seven frames before took in the flicker. Sixty more are one second of the two-second
    // fade, so the alpha lies between 1 and 0.
    frames(60);
    ASSERT_TRUE(ghost);
    EXPECT_LT(ghost->alpha, 1);
    EXPECT_GT(ghost->alpha, 0);
    // 60 and 61 make 121 frames, one more than the 120 of two seconds, so rounding of the frame
    // time can't leave the ghost standing.
    frames(61);
    EXPECT_FALSE(ghost);
    EXPECT_FALSE(fog().ghost);
}

TEST_F(GhostTest, AGhostWhileThePreviousStillFadesLeavesItToFinishOnItsOwn) {
    save(qv::kKeyCurrentScene, "sceneHaunted");
    Globals.GhostsOn = 1;
    frames(207);  // the first ghost shows, flickers and starts its fade
    qv::Ref<qv::Picture> first = fog().ghost;
    ASSERT_TRUE(first);
    fog().ghostCountdown = 30;  // the next one comes a second into the fade
    frames(30);
    qv::Ref<qv::Picture> second = fog().ghost;
    ASSERT_TRUE(second);
    ASSERT_TRUE(first);
    EXPECT_NE(first.get(), second.get());
    EXPECT_GT(first->alpha, 0);
    EXPECT_LT(first->alpha, 1);
    EXPECT_EQ(second->alpha, 1);
    Globals.GhostsOn = 0;
    // The first fade has had 30 and 92 frames, 122 in all, against the 120 of two seconds. The
    // second ghost came just 92 frames ago, so its own fade is not over.
    frames(92);  // the first fade has ended
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    // The end of the first fade must not clear the state's handle, which by now belongs to the
    // second ghost.
    EXPECT_EQ(fog().ghost.get(), second.get());  // still fading on its own
}

TEST_F(FogTest, FogValueDrivesTheEmitters) {
    struct Case {
        int value;
        bool frozen, layerShown, snow, fogParticles;
    };
    const Case cases[] = {
        {0, true, false, false, false},
        {1, false, true, false, true},
        {9, false, true, true, false},
    };
    for (const Case& c : cases) {
        quit();
        launch();
        Globals.fogOn = c.value == 0 ? 1 : 0;  // come from another value so the change applies
        frames(1);
        fog().particles->clear();
        consoleLines.clear();
        Globals.fogOn = c.value;
        frames(180);
        const qv::ParticleSystem& ps = *fog().particles;
        EXPECT_EQ(ps.frozen(), c.frozen) << c.value;
        EXPECT_EQ(fog().emitterLayer->visible, c.layerShown) << c.value;
        EXPECT_EQ(ps.liveParticles(qv::kSnowEmitter) > 0, c.snow) << c.value;
        EXPECT_EQ(ps.liveParticles(qv::kFogEmitter) > 0, c.fogParticles) << c.value;
        EXPECT_EQ(saidOnConsole("stopping emitters...."), c.value == 0) << c.value;
        EXPECT_EQ(fogTypePicture(), "images/particles/smoke_whispery_bright.png") << c.value;
        if (c.value != 1) continue;
        // The fog comes from the bottom-left corner and drifts right.
        for (const auto& child : fog().emitterLayer->children()) {
            if (!child->visible) continue;
            EXPECT_LT(child->x, 160);
            EXPECT_GT(child->x, -30);
            EXPECT_GT(child->y, 270);
            EXPECT_LT(child->y, 370);
        }
    }
}

}  // namespace
