#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv {

// What the command line asks for.
struct Options {
    enum class Mode { Window, Replay, Help, Version };
    Mode mode = Mode::Window;
    std::string dataDir;      // empty: the user's data directory
    std::string assetsDir;    // empty: the assets folder found beside the program
    std::string replayFile;
    std::string screenshotsDir;
    int windowWidth = 960, windowHeight = 640;
    bool fullscreen = false;
    bool headless = false;
    bool hotspots = false;    // replay screenshots draw the tap areas' outlines
    bool verbose = false;     // the console names every missing picture and sound
};

// The window sizes the command line accepts, in pixels.
inline constexpr int kMinWindowWidth = 48, kMinWindowHeight = 32;
inline constexpr int kMaxWindowSide = 16384;

// The usage text printed by --help.
extern const char* const kUsage;

// Parses the arguments after the program name; on a mistake (an --assets folder that is not
// there included) returns nothing and sets `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace qv
