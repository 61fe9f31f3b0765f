// The command line: what it accepts, and what it refuses with a clear reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/options.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Gives each test real paths to point --assets at: an empty assets folder and a plain file. The
// folder name can come from the running test because the framework builds a new fixture object
// once that test is current.
class OptionsTest : public ::testing::Test {
protected:
    // One folder a test: ctest runs the tests of this fixture side by side.
    fs::path dir = fs::temp_directory_path() /
                   ("quorvane-options-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        // Clears what an earlier run left behind if it died before TearDown; remove_all reports no
        // error when the folder is absent.
        fs::remove_all(dir);
        fs::create_directories(dir / "assets");
        // The temporary stream closes at the end of the statement, so the file exists before the
        // test body starts.
        std::ofstream(dir / "a file") << "not a folder";
    }
    void TearDown() override { fs::remove_all(dir); }
};

// Both ends of the size range are inclusive: 48x32 and 16384x16384 pass here, while the next test
// refuses 47, 31 and 16385.
TEST_F(OptionsTest, AcceptsEachForm) {
    std::string error;
    const auto window = qv::parseOptions({"--window", "48x32", "--assets", (dir / "assets").string()}, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->mode, qv::Options::Mode::Window);
    EXPECT_EQ(window->windowWidth, 48);
    EXPECT_EQ(window->windowHeight, 32);
    const auto largest = qv::parseOptions({"--window", "16384x16384"}, error);
    ASSERT_TRUE(largest) << error;
    EXPECT_EQ(largest->windowWidth, 16384);

    // No test creates r.replay, so parsing must take the name without opening the file.
    const auto replay =
        qv::parseOptions({"--headless", "--replay", "r.replay", "--screenshots", "shots", "--hotspots"}, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->mode, qv::Options::Mode::Replay);
    EXPECT_TRUE(replay->hotspots);
    // Hotspots stay off unless asked for, and --replay is accepted without --headless.
    EXPECT_FALSE(qv::parseOptions({"--replay", "r.replay"}, error)->hotspots);
    EXPECT_FALSE(replay->verbose);
    EXPECT_TRUE(qv::parseOptions({"--verbose"}, error)->verbose);
    EXPECT_TRUE(qv::parseOptions({"--headless", "--replay", "r.replay", "--verbose"}, error)->verbose);
}

TEST_F(OptionsTest, RefusesMistakesSayingWhy) {
    const std::string file = (dir / "a file").string();
    const std::string missing = (dir / "no such folder").string();
    // Each row holds a fragment the message must contain. The width 99999999999 does not fit 32
    // bits, so it must end in the range message and not wrap round to a size that passes.
    const struct {
        Args args;
        std::string says;
    } rows[] = {
        {{"--window", "99999x99999"}, "--window: expected WxH between 48x32 and 16384x16384, got '99999x99999'"},
        {{"--window", "47x32"}, "between 48x32 and 16384x16384"},
        {{"--window", "48x31"}, "between 48x32 and 16384x16384"},
        {{"--window", "16385x640"}, "between 48x32 and 16384x16384"},
        {{"--window", "99999999999x640"}, "between 48x32 and 16384x16384"},
        {{"--window", "960by640"}, "expected WxH"},
        {{"--window", "x640"}, "expected WxH"},
        {{"--window"}, "missing value for '--window'"},
        {{"--assets", missing}, "--assets: no folder '" + missing + "'"},
        {{"--assets", file}, "--assets: '" + file + "' is not a folder"},
        {{"--headless", "--replay", "r.replay", "--assets", missing}, "--assets: no folder"},
        {{"--hotspots"}, "--hotspots needs --replay FILE"},
        {{"--headless"}, "--headless needs --replay FILE"},
        {{"--sound"}, "unknown option '--sound'"},
    };
    // A new error string for each row keeps an earlier message from satisfying a later one.
    for (const auto& row : rows) {
        std::string error;
        EXPECT_FALSE(qv::parseOptions(row.args, error)) << row.says;
        EXPECT_NE(error.find(row.says), std::string::npos) << "said: " << error;
    }
}

TEST(Usage, NamesTheWindowKeysAndTheHotspotFlag) {
    const std::string usage = qv::kUsage;
    for (const char* word : {"F11", "H toggles", "--hotspots", "--verbose", "48x32 to 16384x16384"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

}  // namespace
