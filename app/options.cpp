/*
 * Turns the command-line words into an Options value or a single error message, and prints nothing
 * itself. parseOptions first reads the words from left to right, stopping at the first mistake,
 * and only then checks which options need each other, so their order does not matter to those
 * checks. The file system is consulted last, and only for a given assets folder.
 */
#include "app/options.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace qv {

// The size limits and the default size stand here as plain text, so a change to the constants or
// to the defaults in Options has to be made here too.
const char* const kUsage =
    "usage: quorvane [--data-dir DIR] [--assets DIR] [--window WxH] [--fullscreen] [--verbose]\n"
    "       quorvane --headless --replay FILE [--data-dir DIR] [--screenshots DIR] [--hotspots] [--verbose]\n"
    "       quorvane --help | --version\n"
    "\n"
    "  --data-dir DIR     folder of the save file and the game database (default:\n"
    "                     $XDG_DATA_HOME/quorvane or ~/.local/share/quorvane; a replay\n"
    "                     without it starts on a fresh folder, as a first launch)\n"
    "  --assets DIR       folder of the pictures, sounds and phrase tables (default: the\n"
    "                     assets folder of the source tree the program was built in)\n"
    "  --window WxH       window size in pixels, 48x32 to 16384x16384 (default 960x640)\n"
    "  --fullscreen       start in full screen\n"
    "  --headless         open no window and no audio device (with --replay)\n"
    "  --replay FILE      play a replay script in virtual time; exit 1 on the first failure\n"
    "  --screenshots DIR  with --replay: folder for the files of its screenshot lines, and\n"
    "                     failure-line-N.png, the frame at a failing line\n"
    "  --hotspots         with --replay: screenshots show the tap areas' outlines and names\n"
    "  --verbose          name every missing picture and sound on the console (without it,\n"
    "                     one line per kind says how many of the listed files are missing)\n"
    "  --help             this text\n"
    "  --version          the game's title and version\n"
    "\n"
    "Keys in the window: F11 toggles full screen; H toggles the outlines and names of the\n"
    "tap areas (on by themselves while a scene's background picture is missing).\n"
    "\n"
    "Exit status: 0 done, 1 a replay line failed or the game could not start,\n"
    "2 a mistake on the command line, 3 no display to open the window on.\n";

namespace {

// Splits at the first 'x' and wants both numbers to fill their side completely: "960x640" gives
// 960 and 640, while "960x640px" and "960 x640" are refused. w and h may already be overwritten
// when it returns false.
bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    // Without an 'x' the position is npos, and the pointer sums below would leave the string.
    if (x == 0 || x == std::string::npos) return false;
    const char* end = s.data() + s.size();
    auto r1 = std::from_chars(s.data(), s.data() + x, w);
    auto r2 = std::from_chars(s.data() + x + 1, end, h);
    // A number too large for an int fails through ec; a negative one parses but falls below the
    // minimum.
    return r1.ec == std::errc{} && r1.ptr == s.data() + x && r2.ec == std::errc{} && r2.ptr == end &&
           w >= kMinWindowWidth && h >= kMinWindowHeight && w <= kMaxWindowSide && h <= kMaxWindowSide;
}

// Built from the constants parseSize checks, so the error message follows them.
std::string windowSizeRange() {
    const std::string most = std::to_string(kMaxWindowSide);
    return "between " + std::to_string(kMinWindowWidth) + "x" + std::to_string(kMinWindowHeight) + " and " + most +
           "x" + most;
}

// Why the assets folder cannot be used, or "" when it is a folder.
std::string assetsFolderProblem(const std::string& dir) {
    // The error_code form reports a failed lookup through the returned status instead of throwing.
    // Links are followed, so a link to a folder passes.
    std::error_code ec;
    const auto status = std::filesystem::status(dir, ec);
    if (std::filesystem::is_directory(status)) return {};
    if (!std::filesystem::exists(status)) return "--assets: no folder '" + dir + "'";
    return "--assets: '" + dir + "' is not a folder";
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    bool help = false, version = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only noted here, so a mistake later on the line is still reported: "--help --bogus" is
        // an error.
        if (arg == "--help" || arg == "-h") { help = true; continue; }
        if (arg == "--version") { version = true; continue; }
        if (arg == "--fullscreen") { o.fullscreen = true; continue; }
        if (arg == "--headless") { o.headless = true; continue; }
        if (arg == "--hotspots") { o.hotspots = true; continue; }
        if (arg == "--verbose") { o.verbose = true; continue; }
        if (arg == "--data-dir" || arg == "--assets" || arg == "--replay" || arg == "--screenshots" ||
            arg == "--window") {
            // The next word is taken as the value even if it looks like an option: "--data-dir
            // --verbose" names a folder "--verbose". An empty value is refused because an empty
            // field in Options means the option was not given.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "missing value for '" + arg + "'";
                return std::nullopt;
            }
            const std::string& value = args[++i];
            // An option given twice keeps its last value.
            if (arg == "--data-dir") o.dataDir = value;
            if (arg == "--assets") o.assetsDir = value;
            if (arg == "--replay") o.replayFile = value;
            if (arg == "--screenshots") o.screenshotsDir = value;
            if (arg == "--window" && !parseSize(value, o.windowWidth, o.windowHeight)) {
                error = "--window: expected WxH " + windowSizeRange() + ", got '" + value + "'";
                return std::nullopt;
            }
            continue;
        }
        error = "unknown option '" + arg + "'";
        return std::nullopt;
    }
    // Help wins over version, and both return before the checks below, so "--headless --help"
    // still shows the usage text.
    if (help) { o.mode = Options::Mode::Help; return o; }
    if (version) { o.mode = Options::Mode::Version; return o; }
    if (o.headless && o.replayFile.empty()) {
        error = "--headless needs --replay FILE";
        return std::nullopt;
    }
    if (!o.screenshotsDir.empty() && o.replayFile.empty()) {
        error = "--screenshots needs --replay FILE";
        return std::nullopt;
    }
    if (o.hotspots && o.replayFile.empty()) {
        error = "--hotspots needs --replay FILE";
        return std::nullopt;
    }
    if (!o.assetsDir.empty()) {
        error = assetsFolderProblem(o.assetsDir);
        if (!error.empty()) return std::nullopt;
    }
    // The replay file alone selects this mode; --headless is not required for it.
    if (!o.replayFile.empty()) o.mode = Options::Mode::Replay;
    return o;
}

}  // namespace qv
