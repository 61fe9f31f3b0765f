// The layers include one way only: app on the shell, the shell on the engine core, and only
// the engine's SDL and headless backends on SDL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = QUORVANE_SOURCE_DIR;

// Every "#include" line of the sources under `folder` that names one of `forbidden`.
std::vector<std::string> forbiddenIncludes(const std::string& folder, const std::vector<std::string>& forbidden) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const auto at = line.find_first_not_of(" \t");
            if (at == std::string::npos || line.compare(at, 8, "#include") != 0) continue;
            for (const std::string& f : forbidden) {
                if (line.find(f, at) != std::string::npos) {
                    found.push_back(fs::relative(entry.path(), kRoot).string() + ":" + std::to_string(number) +
                                    ": " + line);
                }
            }
        }
    }
    return found;
}

TEST(Layering, NoLayerIncludesOneAboveItOrSdlWhereItMustNot) {
    const std::vector<std::string> sdl = {"<SDL", "\"engine/sdl/", "\"engine/headless/"};
    const struct {
        const char* folder;
        std::vector<std::string> forbidden;
    } rows[] = {
        {"engine", {"\"app/", "\"shell/"}},
        {"engine/core", sdl},
        {"shell", {"\"app/"}},
        {"shell", sdl},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(fs::is_directory(kRoot / row.folder)) << row.folder;
        const auto found = forbiddenIncludes(row.folder, row.forbidden);
        std::string list;
        for (const auto& f : found) list += "\n  " + f;
        EXPECT_TRUE(found.empty()) << row.folder << " includes what lies above it:" << list;
    }
}

}  // namespace
