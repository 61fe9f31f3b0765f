/*
 * These tests drive the recording audio backend by a clock the fixture sets by hand, so seconds of
 * sound pass without waiting. The fixture writes small sound files to a folder of its own, loads
 * them through the asset root and collects the console lines. Setting the time alone changes what
 * the clock reports, while the at helper also runs an update, and several tests depend on that
 * difference. The WAV reader and the bounded list are tested without the fixture, and the last
 * test puts the SDL backend through the same interface.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/audio.h"
#include "engine/core/log.h"
#include "engine/headless/recorded_audio.h"
#include "engine/sdl/sdl_audio.h"
#include "wav_file.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

using test::WavShape;
using test::writeWav;

// The order of the fields matters, because members are built from the top down: root is needed to
// build assets, and assets to build audio.
class AudioTest : public ::testing::Test {
protected:
    // The folder carries the test's name, so tests of this fixture running side by side do not
    // delete each other's files in TearDown.
    fs::path root = fs::temp_directory_path() /
                    ("quorvane-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Assets assets{root};
    double now = 0;
    // The lambda reads the field at every call, so a test moves time by assigning now.
    RecordedAudio audio{assets, [this] { return now; }};
    Strings said;

    // std::ofstream makes no folders, so music is created before the two streams are written, and
    // bad.wav comes after writeWav has put files into sfx.
    void SetUp() override {
        writeWav(root / "sfx/short.wav", {100, "", false});
        writeWav(root / "sfx/long.wav", {1000, "", false});
        fs::create_directories(root / "music");
        std::ofstream(root / "sfx/bad.wav") << "not a wave";
        std::ofstream(root / "music/theme.mp3") << "frames";
        std::ofstream(root / "music/other.mp3") << "frames";
        // The sink holds this, so TearDown has to take it out before the fixture is destroyed; a
        // later line would otherwise write into a dead vector.
        setConsoleSink([this](std::string_view line) { said.emplace_back(line); });
    }
    void TearDown() override {
        setConsoleSink({});
        // With an error code remove_all reports a failure instead of throwing, so a folder that
        // cannot be deleted does not fail the test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The clock is set before the update, so that whatever the update reads from it agrees with
    // ms.
    void at(double ms) {
        now = ms;
        audio.update(ms);
    }
};

TEST(WavLength, ReadsTheRiffHeader) {
    // There is no fixture folder here; the process id keeps two runs at the same time apart.
    const fs::path dir = fs::temp_directory_path() / ("quorvane-wav-length-" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        WavShape shape;
        double want;
    };
    // RIFF pads a chunk of odd size with one byte that its size field leaves out. A reader that
    // skips by the size alone lands one byte early and misses the chunks that follow.
    const Case cases[] = {
        {"plain", {250, "", false}, 250},
        {"padded chunk first", {100, "odd", false}, 100},
        {"size unset", {500, "", true}, 500},
        {"empty", {0, "", false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeWav(dir / "a.wav", c.shape);
        EXPECT_DOUBLE_EQ(wavLengthMs(dir / "a.wav"), c.want);
    }
    // This text has the 12 bytes of a RIFF/WAVE header and then 4 more, too few for the 8 of a
    // chunk header. Like a missing file, it gives a length of 0 rather than an error.
    std::ofstream(dir / "text.wav") << "RIFF....WAVEjunk";
    EXPECT_EQ(wavLengthMs(dir / "text.wav"), 0);
    EXPECT_EQ(wavLengthMs(dir / "none.wav"), 0);
    fs::remove_all(dir);
}

TEST_F(AudioTest, FreeChannelIsTheLowestAboveTheReservedOnes) {
    const Sound shortSound = audio.loadSound("sfx/short.wav");
    ASSERT_TRUE(shortSound);
    EXPECT_EQ(audio.play(shortSound), Channel{3});
    EXPECT_EQ(audio.play(shortSound), Channel{4});  // 3 still plays
    // Only the clock moves, with no update, so play itself has to see that the 100 ms sample on
    // channel 3 is over.
    now = 100;                                       // the first has ended by the clock
    EXPECT_EQ(audio.play(shortSound), Channel{3});
    // The sound on channel 4 began at 0 and the second one on channel 3 at 100, so they end at 100
    // and 200 and both are over by 250.
    at(250);
    EXPECT_FALSE(audio.playing(Channel{3}));
    EXPECT_FALSE(audio.playing(Channel{4}));
    EXPECT_EQ(audio.play(shortSound), Channel{3});
}

TEST_F(AudioTest, ReservedChannelsAreNeverChosen) {
    const Sound s = audio.loadSound("sfx/long.wav");
    struct Case {
        int reserved;
        int first;
    };
    // Channel 1 carries only music, so reserving none still starts at 2.
    for (const Case c : {Case{0, 2}, Case{2, 3}, Case{5, 6}, Case{31, 32}, Case{32, 0}, Case{99, 0}}) {
        SCOPED_TRACE(c.reserved);
        // The clock stands still in this test, so the 1000 ms sound of the round before would
        // still hold its channel and shift the next result.
        for (int ch = 1; ch <= Audio::kChannels; ++ch) audio.stop(Channel{ch});
        // Reserving n channels makes n + 1 the first choice: 31 leaves channel 32 alone, while 32
        // and 99 leave none, and play then returns channel 0.
        audio.reserveChannels(c.reserved);
        EXPECT_EQ(audio.play(s), Channel{c.first});
    }
    // Every free channel busy: nothing is cut to make room.
    audio.reserveChannels(2);
    for (int ch = 3; ch <= Audio::kChannels; ++ch) audio.play(s, {.channel = ch});
    EXPECT_EQ(audio.play(s), Channel{});
    EXPECT_TRUE(audio.playing(Channel{32}));
}

TEST_F(AudioTest, AnExplicitChannelIsHonoured) {
    const Sound longSound = audio.loadSound("sfx/long.wav");
    const Sound shortSound = audio.loadSound("sfx/short.wav");
    const Sound music = audio.loadStream("music/theme.mp3");
    EXPECT_EQ(audio.play(longSound, {.channel = 7}), Channel{7});
    EXPECT_EQ(audio.play(longSound, {.channel = 2}), Channel{2});  // reserved, but asked for
    EXPECT_EQ(audio.play(shortSound, {.channel = 7}), Channel{7});  // replaces what played there
    // At 150 the 100 ms sample is over but the 1000 ms one would still run, so silence on channel
    // 7 proves that the second play replaced the first.
    now = 150;
    EXPECT_FALSE(audio.playing(Channel{7}));
    EXPECT_TRUE(audio.playing(Channel{2}));

    EXPECT_EQ(audio.play(music), Channel{1});  // music always plays on channel 1
    // A sample is refused on channel 1 even by explicit request, and the refusal leaves the music
    // playing.
    EXPECT_EQ(audio.play(shortSound, {.channel = 1}), Channel{});
    EXPECT_TRUE(audio.playing(Channel{1}));
    for (int bad : {-1, 33, 1000}) EXPECT_EQ(audio.play(shortSound, {.channel = bad}), Channel{}) << bad;
}

TEST_F(AudioTest, VolumeIsPerChannelAndClamped) {
    struct Case {
        double set, want;
    };
    // NaN compares false with both bounds, so a clamp made of plain comparisons could let it
    // through; here it has to come out as 0.
    const Case cases[] = {{0.5, 0.5}, {-1, 0}, {2, 1}, {std::nan(""), 0}, {0, 0}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        audio.setVolume(Channel{5}, c.set);
        EXPECT_EQ(audio.volume(Channel{5}), c.want);
    }
    audio.setVolume(Channel{1}, 0.3);
    audio.setVolume(Channel{2}, 0.7);
    EXPECT_EQ(audio.volume(Channel{1}), 0.3);
    EXPECT_EQ(audio.volume(Channel{2}), 0.7);
    EXPECT_EQ(audio.volume(Channel{3}), 1);  // untouched channels play at full volume

    // A change applies to what already plays.
    const Channel c = audio.play(audio.loadSound("sfx/long.wav"));
    // level is what sounds now, including a fade, while volume is the channel's setting. Without a
    // fade the two agree.
    audio.setVolume(c, 0.25);
    EXPECT_EQ(audio.level(c), 0.25);

    // Setting the volume of a channel outside the range does nothing, and reading one gives 0,
    // unlike the 1 of an untouched real channel.
    audio.setVolume(Channel{}, 0.5);
    audio.setVolume(Channel{40}, 0.5);
    EXPECT_EQ(audio.volume(Channel{40}), 0);
}

TEST_F(AudioTest, LoopsKeepTheirChannelUntilStopped) {
    const Sound s = audio.loadSound("sfx/short.wav");
    const Channel loop = audio.play(s, {.loops = -1});
    // loops counts the repeats after the first pass, so 2 means three passes of 100 ms: still
    // playing at 299 and free at 300. A value of -1 repeats until stopped.
    const Channel thrice = audio.play(s, {.loops = 2});
    ASSERT_EQ(loop, Channel{3});
    ASSERT_EQ(thrice, Channel{4});
    at(299);
    EXPECT_TRUE(audio.playing(thrice));
    at(300);
    EXPECT_FALSE(audio.playing(thrice));
    at(100000);
    EXPECT_TRUE(audio.playing(loop));
    EXPECT_EQ(audio.play(s), Channel{4});
    audio.stop(loop);
    EXPECT_FALSE(audio.playing(loop));
    EXPECT_EQ(audio.play(s), Channel{3});
}

TEST_F(AudioTest, StoppingNoChannelIsHarmless) {
    const Channel c = audio.play(audio.loadSound("sfx/long.wav"));
    const Channel music = audio.play(audio.loadStream("music/theme.mp3"), {1, -1});
    // 0 is what play returns when it starts nothing, so a caller may hand it straight to stop or
    // fadeOut.
    for (int bad : {0, -1, 33}) {
        audio.stop(Channel{bad});
        audio.fadeOut(Channel{bad}, 100);
    }
    at(10);
    EXPECT_TRUE(audio.playing(c));
    EXPECT_TRUE(audio.playing(music));
}

TEST_F(AudioTest, FadeOutEndsWithTheChannelFree) {
    const Sound s = audio.loadSound("sfx/short.wav");
    // The endless loop makes sure that the fade, and not the end of the sample, frees the channel.
    const Channel c = audio.play(s, {.loops = -1});
    audio.setVolume(c, 0.8);
    audio.fadeOut(c, 400);
    at(100);  // the fade starts with the next update
    EXPECT_DOUBLE_EQ(audio.level(c), 0.8);
    // The fade began at 100, so 200 of its 400 ms are gone and half is left: 0.8 * 0.5 = 0.4. At
    // 500 it is complete and the channel stops.
    at(300);
    EXPECT_DOUBLE_EQ(audio.level(c), 0.4);
    EXPECT_EQ(audio.volume(c), 0.8);  // the channel's own volume stays
    at(500);
    EXPECT_FALSE(audio.playing(c));
    EXPECT_EQ(audio.play(s), c);
    EXPECT_DOUBLE_EQ(audio.level(c), 0.8);  // a new sound is not faded

    audio.fadeOut(c, 0);  // no time: at once
    EXPECT_FALSE(audio.playing(c));
}

TEST_F(AudioTest, NewMusicDuringAFadeCancelsIt) {
    const Sound theme = audio.loadStream("music/theme.mp3");
    const Sound other = audio.loadStream("music/other.mp3");
    audio.setVolume(Channel{1}, 0.6);
    ASSERT_EQ(audio.play(theme, {1, -1}), Channel{1});
    audio.fadeOut(Channel{1}, 1000);
    // This update starts the fade at 0. At 500 of 1000 ms the level is 0.6 * 0.5 = 0.3.
    at(0);
    at(500);
    EXPECT_DOUBLE_EQ(audio.level(Channel{1}), 0.3);
    EXPECT_EQ(audio.play(other, {1, -1}), Channel{1});
    EXPECT_DOUBLE_EQ(audio.level(Channel{1}), 0.6);
    // The old fade would have ended at 1000 and stopped the channel, so music still at 0.6 after
    // that shows it was dropped.
    at(2000);
    EXPECT_TRUE(audio.playing(Channel{1}));
    EXPECT_DOUBLE_EQ(audio.level(Channel{1}), 0.6);
}

TEST_F(AudioTest, AMissingFileIsSaidOnceAndRecordedAsPlayed) {
    for (int i = 0; i < 3; ++i) {
        const Sound s = audio.loadSound("sfx/none.wav");
        EXPECT_FALSE(s);
        EXPECT_EQ(s.path(), "sfx/none.wav");
        // Playing the empty handle takes no channel, but the handle keeps its path, so the request
        // is still recorded.
        EXPECT_EQ(audio.play(s), Channel{});
    }
    // A path that climbs out of the asset root is answered like a missing file, in the same words.
    const Sound outside = audio.loadSound("../secret.wav");
    EXPECT_FALSE(outside);
    audio.play(outside);
    // The console gets one line per path however often it is asked for, whereas takePlayed lists
    // every request.
    EXPECT_EQ(said, (Strings{"Sound not found: sfx/none.wav", "Sound not found: ../secret.wav"}));
    EXPECT_EQ(audio.takePlayed(), (Strings{"sfx/none.wav", "sfx/none.wav", "sfx/none.wav", "../secret.wav"}));
    ASSERT_FALSE(audio.events().empty());
    EXPECT_EQ(audio.events().back().kind, AudioEvent::Kind::Play);
    EXPECT_TRUE(audio.events().back().missing);
    EXPECT_EQ(audio.loadedCount(), 0u);
}

TEST_F(AudioTest, AnUnreadableSampleTakesNoTime) {
    const Sound bad = audio.loadSound("sfx/bad.wav");
    const Channel c = audio.play(bad);
    // A file that exists but cannot be read still gives a handle and a channel. Its length counts
    // as 0, so the channel is free again at once and the next play gets 3 too.
    EXPECT_EQ(c, Channel{3});
    EXPECT_FALSE(audio.playing(c));
    EXPECT_EQ(audio.play(bad), Channel{3});
}

TEST_F(AudioTest, TakePlayedReturnsEachWindowOnce) {
    const Sound a = audio.loadSound("sfx/short.wav");
    const Sound b = audio.loadStream("music/theme.mp3");
    audio.play(a);
    audio.play(b, {1, -1});
    EXPECT_EQ(audio.takePlayed(), (Strings{"sfx/short.wav", "music/theme.mp3"}));
    EXPECT_EQ(audio.takePlayed(), Strings{});
    audio.play(a);
    EXPECT_EQ(audio.takePlayed(), Strings{"sfx/short.wav"});
}

TEST_F(AudioTest, EveryRequestIsRecorded) {
    now = 5;
    // With three channels reserved the play below lands on channel 4, the one whose volume is set
    // next.
    audio.reserveChannels(3);
    audio.setVolume(Channel{4}, 1.5);
    const Sound s = audio.loadSound("sfx/long.wav");
    const Channel c = audio.play(s, {.loops = 1});
    audio.fadeOut(c, 200);
    audio.stop(c);
    using K = AudioEvent::Kind;
    const auto& e = audio.events();
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].kind, K::Reserve);
    EXPECT_EQ(e[0].value, 3);
    EXPECT_EQ(e[1].kind, K::Volume);
    EXPECT_EQ(e[1].channel, 4);
    // The event holds the clamped value, 1, and not the 1.5 that was asked for.
    EXPECT_EQ(e[1].value, 1);
    EXPECT_EQ(e[2].kind, K::Load);
    EXPECT_FALSE(e[2].missing);
    EXPECT_EQ(e[3].kind, K::Play);
    EXPECT_EQ(e[3].channel, 4);
    EXPECT_EQ(e[3].loops, 1);
    EXPECT_EQ(e[3].path, "sfx/long.wav");
    EXPECT_EQ(e[4].kind, K::Fade);
    EXPECT_EQ(e[4].value, 200);
    EXPECT_EQ(e[5].kind, K::Stop);
    for (const AudioEvent& ev : e) EXPECT_EQ(ev.atMs, 5);
}

// A window without an audio device runs on the recorder for hours: it keeps only the latest
// requests, and the latest plays are still there for the next sound check.
TEST_F(AudioTest, ALongRunKeepsOnlyTheLatestRequests) {
    const Sound tick = audio.loadSound("sfx/short.wav");
    const Sound last = audio.loadSound("sfx/long.wav");
    // Each round makes two requests, a play and a volume change, so both the events and the plays
    // run well past the limit. Starting 10 ms apart, about ten of the 100 ms sounds overlap, which
    // leaves channels free.
    for (std::size_t i = 0; i < 3 * kRecordedAudioLimit; ++i) {
        at(static_cast<double>(i) * 10);
        audio.play(tick);
        audio.setVolume(Channel{3}, 0.5);
    }
    audio.play(last);
    EXPECT_EQ(audio.events().size(), kRecordedAudioLimit);
    EXPECT_EQ(audio.events().back().kind, AudioEvent::Kind::Play);
    EXPECT_EQ(audio.events().back().path, "sfx/long.wav");
    const Strings played = audio.takePlayed();
    // The plays have a limit of their own: the volume changes fill up the events but push no play
    // out of this list.
    ASSERT_EQ(played.size(), kRecordedAudioLimit);
    EXPECT_EQ(played.front(), "sfx/short.wav");
    EXPECT_EQ(played.back(), "sfx/long.wav");
    EXPECT_TRUE(audio.takePlayed().empty());
}

TEST(Latest, DropsTheOldestPastItsLimit) {
    const struct {
        std::size_t limit;
        int pushed;
        std::vector<int> kept;
    } rows[] = {
        {3, 0, {}},
        {3, 2, {1, 2}},
        {3, 3, {1, 2, 3}},
        {3, 5, {3, 4, 5}},
        {0, 2, {2}},  // a limit of 0 still keeps the newest
    };
    for (const auto& row : rows) {
        Latest<int> latest(row.limit);
        for (int i = 1; i <= row.pushed; ++i) latest.push(i);
        EXPECT_EQ(std::vector<int>(latest.items().begin(), latest.items().end()), row.kept) << row.pushed;
        // take hands over the items and leaves the list empty, so a second call would return
        // nothing.
        EXPECT_EQ(latest.take(), row.kept);
        EXPECT_EQ(latest.size(), 0u);
    }
}

TEST_F(AudioTest, ASampleLastsWhileAChannelPlaysIt) {
    Sound s = audio.loadSound("sfx/long.wav");
    const Channel c = audio.play(s);
    // From here the playing channel alone keeps the sample loaded. It ends at 1000, and the update
    // at that time lets it go.
    s.reset();
    at(500);
    EXPECT_TRUE(audio.playing(c));
    EXPECT_EQ(audio.loadedCount(), 1u);
    at(1000);
    EXPECT_FALSE(audio.playing(c));
    EXPECT_EQ(audio.loadedCount(), 0u);

    // Held by a handle only: kept while the handle is, freed after.
    Sound kept = audio.loadSound("sfx/short.wav");
    at(2000);
    EXPECT_EQ(audio.loadedCount(), 1u);
    kept = Sound{};
    at(2001);
    EXPECT_EQ(audio.loadedCount(), 0u);
}

TEST_F(AudioTest, ReloadingAPlayingPathSharesItWithoutACut) {
    Sound first = audio.loadSound("sfx/long.wav");
    const Channel c = audio.play(first, {.loops = -1});
    first.reset();
    at(100);
    // No handle is left at this point, but the channel still holds the sample, so loading the path
    // again joins it instead of reading a second copy.
    const Sound again = audio.loadSound("sfx/long.wav");
    const Sound twice = audio.loadSound("sfx/long.wav");
    at(200);
    EXPECT_TRUE(audio.playing(c));
    EXPECT_EQ(audio.loadedCount(), 1u);
    audio.stop(c);
    at(300);
    EXPECT_EQ(audio.loadedCount(), 1u);  // the new handles still hold it
    EXPECT_EQ(audio.play(twice), Channel{3});
    // The same path as a stream is a different thing.
    EXPECT_TRUE(audio.loadStream("sfx/long.wav").isStream());
}

TEST_F(AudioTest, SdlBackendPlaysAndSwitchesMusicWithoutWaiting) {
    // The last argument of 0 keeps a driver already chosen in the environment; otherwise SDL's
    // dummy driver lets the test run without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    std::unique_ptr<Audio> sdl = openSdlAudio(assets, error);
    if (!sdl) GTEST_SKIP() << "no audio device: " << error;
    // SDL_mixer has to decode these, so they are real waves, unlike the text files that stand for
    // music in the fixture.
    writeWav(root / "music/a.wav", {3000, "", false});
    writeWav(root / "music/b.wav", {3000, "", false});

    const Sound s = sdl->loadSound("sfx/long.wav");
    ASSERT_TRUE(s) << (said.empty() ? "" : said.front());
    const Channel c = sdl->play(s);
    EXPECT_EQ(c, Channel{3});
    EXPECT_TRUE(sdl->playing(c));
    sdl->stop(c);
    EXPECT_FALSE(sdl->playing(c));

    const Sound a = sdl->loadStream("music/a.wav");
    const Sound b = sdl->loadStream("music/b.wav");
    ASSERT_TRUE(a && b);
    sdl->setVolume(Channel{1}, 0.5);
    ASSERT_EQ(sdl->play(a, {1, -1}), Channel{1});
    sdl->fadeOut(Channel{1}, 2000);
    sdl->update(0);
    sdl->update(1000);
    // An argument of -1 asks for the music volume without changing it. Halfway through the fade
    // that is 0.5 * 0.5 of SDL_mixer's maximum of 128, so 32; the new music returns to 0.5 * 128 =
    // 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    EXPECT_EQ(sdl->play(b, {1, -1}), Channel{1});
    EXPECT_TRUE(sdl->playing(Channel{1}));
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    // The cancelled fade would have reached its end at 2000, so an update beyond that has to leave
    // the new music alone.
    sdl->update(3000);
    EXPECT_TRUE(sdl->playing(Channel{1}));
}

}  // namespace
}  // namespace qv
