// Start-up and the run-wide settings: channels and volumes, music, walking sounds, suspend,
// the game service and analytics, the order of the shell's layers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "shell/database.h"
#include "shell/main.h"
#include "shell_fixture.h"

namespace {

using qv::AudioEvent;
using qv::Channel;
using qv::Globals;

// A scene that only records that it was entered.
class Marker : public qv::Scene {};

// Both scene names the shell goes to in these tests are backed by an empty Marker, so a test can
// ask which scene is current without building the real one.
class Startup : public qv::test::ShellTest {
protected:
    // Start-up goes straight to sceneMainMenuParallax, so the name has to be in the registry
    // before the shell starts; the suspend test needs the second name later.
    void beforeStart() override {
        runtime->engine().registry().add<Marker>("sceneMainMenuParallax");
        runtime->engine().registry().add<Marker>("sceneResumeFromSuspend");
    }
    // Filters the log of the whole run, start-up included. That is why the reserve test can read
    // it without acting first, and why a test about one action looks at the last entry or at a
    // count.
    std::vector<AudioEvent> events(AudioEvent::Kind kind) {
        std::vector<AudioEvent> out;
        for (const auto& e : audio().events())
            if (e.kind == kind) out.push_back(e);
        return out;
    }
    // The stream flag tells music from effects: a walking sound is logged as a Play event too, but
    // without the flag, so it does not count as a music start.
    std::vector<std::string> musicStarts() {
        std::vector<std::string> out;
        for (const auto& e : events(AudioEvent::Kind::Play))
            if (e.stream) out.push_back(e.path);
        return out;
    }
    // Music files to play: an asset tree that has them (their content does not matter headless).
    void withMusicFiles() {
        const auto root = dir.path / "assets";
        std::filesystem::create_directories(root / "audio" / "music");
        for (const char* f : {"MonsterFactory", "ArabianThief", "TheVoid", "LandOfWonder"})
            std::ofstream(root / "audio" / "music" / (std::string(f) + ".mp3")) << "x";
        // From here the music paths resolve inside the test's own folder, to files of one byte.
        runtime->assets().setRoot(root);
    }
};

TEST_F(Startup, GlobalsStartWithTheirValues) {
    EXPECT_EQ(Globals.GameName, "Quorvane 1.1.5");
    EXPECT_EQ(Globals.transitionSpeed, 500);
    EXPECT_EQ(Globals.fogOn, 0);
    EXPECT_EQ(Globals.GhostsOn, 0);
    EXPECT_EQ(Globals.parallaxOn, 1);
    EXPECT_EQ(std::pair(Globals.sparkleX, Globals.sparkleY), std::pair(240.0, 160.0));
    EXPECT_FALSE(Globals.loggedIntoGC);
    EXPECT_EQ(Globals.loadNext, "");
    EXPECT_EQ(Globals.particleImagesPath, "images/particles/");
    EXPECT_EQ(Globals.androidAppStore, "none");
    EXPECT_EQ(qv::MusicNowPlaying, "menu");
    EXPECT_FALSE(runtime->platform().idleTimerEnabled());
}

TEST_F(Startup, GoesToTheMainMenuAtOnce) {
    EXPECT_EQ(engine().scenes().current(), "sceneMainMenuParallax");
    EXPECT_FALSE(engine().scenes().changing());
}

TEST_F(Startup, ReservesTwoChannelsAndAppliesTheStoredVolumes) {
    const auto reserves = events(AudioEvent::Kind::Reserve);
    ASSERT_EQ(reserves.size(), 2u);
    EXPECT_EQ(reserves[0].value, 1);
    EXPECT_EQ(reserves[1].value, 2);
    auto& a = runtime->audio();
    // The stored defaults are 2 for music and 8 for effects, and a volume is the stored number
    // divided by 10: 0.2 on channel 1 and 0.8 on channels 2 to 15.
    EXPECT_DOUBLE_EQ(a.volume(Channel{1}), 0.2);
    for (int c = 2; c <= 15; ++c) EXPECT_DOUBLE_EQ(a.volume(Channel{c}), 0.8) << c;

    struct Case {
        int music, fx;
    };
    // Music and effects differ in each pair, so swapping the two settings would show. The first
    // pair gives 0.0 on channel 1 and 1.0 on channels 2 and 15.
    for (const Case c : {Case{0, 10}, Case{10, 0}, Case{5, 3}}) {
        act([&] {
            qv::myData.set("options_volumeMusic", c.music);
            qv::myData.set("options_volumeFX", c.fx);
            qv::setMyVolume();
        });
        EXPECT_DOUBLE_EQ(a.volume(Channel{1}), c.music / 10.0);
        EXPECT_DOUBLE_EQ(a.volume(Channel{2}), c.fx / 10.0);
        EXPECT_DOUBLE_EQ(a.volume(Channel{15}), c.fx / 10.0);
    }
}

TEST_F(Startup, MusicStartsLoopingOnChannelOne) {
    withMusicFiles();
    act([] { qv::musicStart(); });
    const auto plays = events(AudioEvent::Kind::Play);
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.back().path, "audio/music/MonsterFactory.mp3");
    EXPECT_EQ(plays.back().channel, 1);
    EXPECT_EQ(plays.back().loops, -1);
}

TEST_F(Startup, MusicTransitionFadesThenStartsTheNewTrack) {
    act([] { qv::musicStart(); });
    act([] { qv::musicTransition("menu"); });  // the track playing: nothing at all
    EXPECT_TRUE(events(AudioEvent::Kind::Fade).empty());

    act([] { qv::musicTransition("chapter2"); });
    const auto fades = events(AudioEvent::Kind::Fade);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].channel, 1);
    EXPECT_EQ(fades[0].value, 1000);
    // The new track starts 1500 ms after the call, later than the 1000 logged with the fade. At
    // 1499 ms the log still holds just the start made by musicStart().
    step(1499);
    EXPECT_EQ(musicStarts().size(), 1u);
    step(1);
    EXPECT_EQ(musicStarts().back(), "audio/music/ArabianThief.mp3");

    // Two changes within the wait: two starts, both of the latest track.
    act([] { qv::musicTransition("chapter3"); });
    // The start asked for by chapter3 is due at 1500 ms and the one by ending at 500 + 1500 = 2000
    // ms, so both have run after these steps. Each takes the track that is current when it fires,
    // hence LandOfWonder twice and 1 + 1 + 2 = 4 starts.
    step(500);
    act([] { qv::musicTransition("ending"); });
    step(1500);
    const auto starts = musicStarts();
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[2], "audio/music/LandOfWonder.mp3");
    EXPECT_EQ(starts[3], "audio/music/LandOfWonder.mp3");
}

TEST_F(Startup, TransitionSoundsByCode) {
    const char* files[] = {"walk_snow_clip", "insideWalk", "upStairs", "downStairs", "climbRope", "lockedDoor"};
    for (int code = 1; code <= 6; ++code) {
        // Empties the list of played sounds, so the size of 1 below counts the sound of this code
        // alone.
        audio().takePlayed();
        act([&] { qv::transitionsound(code); });
        const auto played = audio().takePlayed();
        ASSERT_EQ(played.size(), 1u);
        // Codes count from 1 and the array from 0: code 3 plays files[2], upStairs.
        EXPECT_EQ(played[0], std::string("audio/sounds/") + files[code - 1] + ".wav");
    }
    // The neighbours of the valid range 1 to 6 and a negative code must stay silent.
    for (int code : {0, 7, -1}) {
        act([&] { qv::transitionsound(code); });
        EXPECT_TRUE(audio().takePlayed().empty()) << code;
    }
    // Effects never land on the reserved channels.
    for (const auto& e : events(AudioEvent::Kind::Play)) {
        if (!e.stream && e.channel != 0) {
            EXPECT_GT(e.channel, 2);
        }
    }
}

TEST_F(Startup, SuspendGoesToTheResumeCard) {
    act([&] { runtime->platform().raise(qv::SystemEvent::Suspend); });
    step(490);
    EXPECT_TRUE(engine().scenes().changing());  // a cross-fade of 500 ms
    // 490 + 20 = 510 ms, just past the 500 ms of the cross-fade.
    step(20);
    EXPECT_FALSE(engine().scenes().changing());
    EXPECT_EQ(engine().scenes().current(), "sceneResumeFromSuspend");
}

TEST_F(Startup, TheGameServiceSignsInOnlyWhereItIsOpen) {
    act([] { qv::logMeIntoGameCenter(); });
    EXPECT_FALSE(Globals.loggedIntoGC);
    // Sign-in is refused until the platform's service is told to allow it, so the same call fails
    // before this line and succeeds after it.
    runtime->platform().gameService().allowSignIn(true);
    act([] { qv::logMeIntoGameCenter(); });
    EXPECT_TRUE(Globals.loggedIntoGC);

    // A replay opens it with a setting.
    quit();
    setenv("QUORVANE_GAME_SERVICE_SIGN_IN", "allow", 1);
    launch();
    // The setting is read during launch(): signing in below still works with the variable gone.
    // Removing it here keeps it out of later launches in this process.
    unsetenv("QUORVANE_GAME_SERVICE_SIGN_IN");
    // The flag was true when the last run ended; a new run starts signed out, even where the
    // service is open.
    EXPECT_FALSE(Globals.loggedIntoGC);
    act([] { qv::logMeIntoGameCenter(); });
    EXPECT_TRUE(Globals.loggedIntoGC);
}

TEST_F(Startup, AnalyticsStayOffWithoutKeys) {
    EXPECT_FALSE(runtime->platform().analytics().on());
}

TEST_F(Startup, AnalyticsStartWithKeysFromTheSettingsFileAndNeverShowThem) {
    // Long runs of one letter are easy to search for in the console and the log, with little
    // chance of a match by accident.
    const std::string gameKey(32, 'a'), secretKey(40, 'b');
    quit();
    std::ofstream(dir.path / "settings.json")
        << R"({"analytics_game_key": ")" << gameKey << R"(", "analytics_secret_key": ")" << secretKey << R"("})";
    consoleLines.clear();
    launch();
    auto& analytics = runtime->platform().analytics();
    EXPECT_TRUE(analytics.on());
    // The name is put together from Globals.GameName and Globals.androidAppStore, which is "none"
    // here.
    EXPECT_EQ(analytics.buildName(), "Quorvane 1.1.5 none");
    EXPECT_FALSE(saidOnConsole(gameKey));
    EXPECT_FALSE(saidOnConsole(secretKey));
    for (const auto& l : runtime->platform().log()) EXPECT_EQ(l.find(secretKey), std::string::npos) << l;

    // The environment wins over the file.
    quit();
    // The file still holds the keys that worked a moment ago. Analytics staying off therefore
    // shows that the environment's value was taken and refused, with no falling back to the file.
    setenv("QUORVANE_ANALYTICS_SECRET_KEY", "not a key", 1);
    launch();
    EXPECT_FALSE(runtime->platform().analytics().on());
    unsetenv("QUORVANE_ANALYTICS_SECRET_KEY");
}

TEST_F(Startup, ShellLayersLieAboveTheScenesInTheirOrder) {
    step(60);  // one tick of the layer-order timer
    auto& root = engine().stage();
    // Gives the position among the stage's children, or -1 for an object that is not there. A
    // missing emitter layer would fail the comparison with scenes, which is at 0.
    auto indexOf = [&](const qv::DisplayObject* o) {
        for (std::size_t i = 0; i < root.size(); ++i)
            if (&root.at(i) == o) return static_cast<int>(i);
        return -1;
    };
    const int scenes = indexOf(&engine().scenes().layer());
    const int emitters = indexOf(game->fog.emitterLayer.get());
    const int line = indexOf(game->infoLine.main.get());
    const int firstOutline = indexOf(game->infoLine.outlines[0].get());
    const int bolts = indexOf(game->foreground.bolts.get());
    const int hud = indexOf(game->foreground.hud.get());
    const int bag = indexOf(game->bag.groupBackpack.get());
    const int notepad = indexOf(game->notepad.groupNotepad.get());
    const int draw = indexOf(game->notepad.groupDraw.get());
    EXPECT_EQ(scenes, 0);
    EXPECT_LT(scenes, emitters);
    EXPECT_LT(emitters, firstOutline);
    // The outlines lie below the text itself, so the line is drawn over them.
    EXPECT_LT(firstOutline, line);
    EXPECT_LT(line, bolts);
    // From the bolts upwards the layers must be direct neighbours, ending with the pencil's group
    // as the last child of the stage; a layer slipped in between breaks one of these sums.
    EXPECT_EQ(hud, bolts + 1);
    EXPECT_EQ(bag, hud + 1);
    EXPECT_EQ(notepad, bag + 1);
    EXPECT_EQ(draw, notepad + 1);
    EXPECT_EQ(draw, static_cast<int>(root.size()) - 1);
}

}  // namespace

namespace {

TEST_F(Startup, NothingOfTheShellOutlivesTheGame) {
    act([] {
        qv::setInfoText("A line still drifting.");
        qv::Globals.fogOn = 8;
        qv::musicTransition("chapter1");
    });
    step(3000);  // a bolt is up, the music start waits
    // The shell is destroyed while the engine goes on. A timer it left behind would still fire in
    // the next step and work on objects that are gone.
    game.reset();
    step(30000);  // would run the drift's end, the bolt clearing and the music start
    auto& root = engine().stage();
    ASSERT_EQ(root.size(), 1u);
    EXPECT_EQ(&root.at(0), &engine().scenes().layer());
}

}  // namespace
