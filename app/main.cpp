// Quorvane command-line entry point.
#include <cstdio>
#include <cstring>
#include <string_view>

#ifndef QUORVANE_VERSION
#define QUORVANE_VERSION "1.1.5"
#endif

namespace {

constexpr const char* kUsage =
    "usage: quorvane [--data-dir DIR] [--assets DIR] [--window WxH] [--fullscreen]\n"
    "       quorvane --headless --replay FILE [--data-dir DIR] [--screenshots DIR]\n"
    "       quorvane --help | --version\n";

int usage_error(const char* what, std::string_view arg) {
    std::fprintf(stderr, "quorvane: %s '%.*s'\ntry --help\n", what,
                 static_cast<int>(arg.size()), arg.data());
    return 2;
}

bool is_size(std::string_view s) {
    const auto x = s.find('x');
    if (x == 0 || x == std::string_view::npos || x + 1 == s.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i != x && (s[i] < '0' || s[i] > '9')) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::puts("Quorvane " QUORVANE_VERSION);
            return 0;
        }
        if (arg == "--fullscreen" || arg == "--headless") continue;
        if (arg == "--data-dir" || arg == "--assets" || arg == "--replay" ||
            arg == "--screenshots" || arg == "--window") {
            if (i + 1 >= argc) return usage_error("missing value for", arg);
            ++i;
            if (arg == "--window" && !is_size(argv[i])) {
                return usage_error("expected WxH, got", argv[i]);
            }
            continue;
        }
        return usage_error("unknown option", arg);
    }
    std::fputs("quorvane: this build has no window, sound or replay driver; only the engine core and its tests are built\n", stderr);
    return 1;
}
