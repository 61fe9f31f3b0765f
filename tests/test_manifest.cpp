// Every picture and sound path a game asks for is in the asset list: without art a misspelled
// path draws the same placeholder as a correct one, so only this check sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/replay.h"
#include "app/run.h"
#include "app/runtime.h"
#include "app/scenes.h"
#include "engine/core/log.h"
#include "manifest_check.h"
#include "shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using qv::manifest::expand;
using qv::manifest::Manifest;

using Asked = std::vector<std::pair<qv::AssetKind, std::string>>;

TEST(ManifestPatterns, ExpandAsWritten) {
    struct Case {
        std::string line;
        std::vector<std::string> paths;
    };
    const std::vector<Case> cases = {
        {"audio/sounds/DOOR_2.WAV", {"audio/sounds/DOOR_2.WAV"}},
        {"h_{language}.png", {"h_english.png", "h_spanish.png", "h_french.png"}},
        {"c{1..2}{5..6}.png", {"c15.png", "c16.png", "c25.png", "c26.png"}},
        {"f_{02..03}.png", {"f_02.png", "f_03.png"}},
        {"{Red,Blue}/bg.jpg", {"Red/bg.jpg", "Blue/bg.jpg"}},
        {"g/{scene}{1..2}.png", {"g/{scene}1.png", "g/{scene}2.png"}},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(expand(c.line, error), c.paths) << c.line;
        EXPECT_EQ(error, "") << c.line;
    }
    // Malformed lines: a brace left open, a range that runs down, a brace that is neither range
    // nor list, and a range end that is no number. Each must give no paths and a message; error is
    // new in each round, so an older message cannot satisfy the check.
    for (const std::string bad : {"a{1..", "a{3..1}", "a{x}", "a{1..b}"}) {
        std::string error;
        EXPECT_TRUE(expand(bad, error).empty()) << bad;
        EXPECT_NE(error, "") << bad;
    }
}

TEST(ManifestPatterns, SceneWildcardTakesOneSceneName) {
    qv::test::DataDir dir;
    std::ofstream(dir.path / "m.txt") << "# list\n[shell]\ng/{scene}{1..3}.png\n";
    std::string error;
    const auto m = Manifest::load(dir.path / "m.txt", error);
    ASSERT_TRUE(m) << error;
    // In the first path {scene} takes sceneC1R1_driveway and the range takes the 2. The others
    // fail because the scene part is empty, because it would have to span a slash, and because 4
    // lies outside 1..3.
    for (const auto& [path, listed] : std::vector<std::pair<std::string, bool>>{
             {"g/sceneC1R1_driveway2.png", true}, {"g/2.png", false}, {"g/a/b1.png", false}, {"g/x4.png", false}})
        EXPECT_EQ(m->lists(path), listed) << path;
}

// Pictures are asked for when made or shown from another file; sounds and music when loaded.
TEST(AssetRequests, TheObserverHearsPicturesAndSounds) {
    qv::test::DataDir dir;
    qv::Runtime runtime(dir.path, dir.path);
    Asked asked;
    runtime.assets().setObserver([&](qv::AssetKind k, const std::string& p) { asked.emplace_back(k, p); });
    qv::Group& stage = runtime.engine().stage();
    auto pic = stage.picture("a.png", 10, 10);
    pic->setPath("b.png");
    // Setting the path it already has is not a new request, so b.png stands once in the expected
    // list.
    pic->setPath("b.png");
    stage.picture("", 10, 10);  // a name that named no file: nothing asked for
    runtime.audio().loadSound("audio/s.wav");
    runtime.audio().loadStream("audio/m.mp3");
    const Asked expected = {{qv::AssetKind::Picture, "a.png"},
                            {qv::AssetKind::Picture, "b.png"},
                            {qv::AssetKind::Sound, "audio/s.wav"},
                            {qv::AssetKind::Music, "audio/m.mp3"}};
    EXPECT_EQ(asked, expected);
}

// A file that cannot be opened gives an empty text here, so the caller only learns of it through
// parsing.
std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every replay, played through the game's own driver, asks only for listed paths.
TEST(Manifest, EveryReplayAsksOnlyForListedPaths) {
    std::string error;
    const auto manifest = Manifest::load(qv::manifest::defaultManifestFile(), error);
    ASSERT_TRUE(manifest) << error;

    qv::setConsoleSink([](std::string_view) {});
    qv::test::DataDir shots;
    qv::manifest::RequestLog log;
    std::vector<fs::path> replays;
    for (const auto& entry : fs::directory_iterator(fs::path(QUORVANE_SOURCE_DIR) / "tests" / "replays"))
        if (entry.path().extension() == ".replay") replays.push_back(entry.path());
    // directory_iterator promises no order; sorting makes the runs follow the same sequence on
    // every machine.
    std::sort(replays.begin(), replays.end());
    // Without this check an empty folder would pass, having tested nothing.
    ASSERT_FALSE(replays.empty());
    for (const fs::path& file : replays) {
        const auto script = qv::parseReplay(readAll(file), error);
        ASSERT_TRUE(script) << file << ": " << error;
        std::ostringstream out;
        const qv::ReplayConfig config{{}, fs::path(QUORVANE_SOURCE_DIR) / "assets", shots.path, false};
        // One log collects the requests of all replays, tagged with the replay's file name. A
        // non-zero result is an EXPECT failure, so the remaining replays still run, and the
        // driver's output is printed only then.
        EXPECT_EQ(qv::runReplay(*script, config, log.recording(qv::theGame(), file.filename().string()), out), 0)
            << file << ": " << out.str();
    }
    qv::setConsoleSink({});

    // One failure per path, so a single run names all the missing entries.
    for (const std::string& line : qv::manifest::unlisted(*manifest, log)) ADD_FAILURE() << "not in the manifest: " << line;

    // This engine plays nothing; it only supplies the registry that tells which scenes are built.
    // The result is printed for information and cannot fail the test.
    qv::Engine engine;
    qv::registerScenes(engine.registry());
    const auto unasked = manifest->builtButNotAsked(engine.registry(), log.paths());
    std::cout << unasked.size() << " listed paths of built scenes that no replay asked for:\n";
    for (const std::string& path : unasked) std::cout << "  " << path << "\n";
}

}  // namespace
