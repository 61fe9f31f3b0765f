// Quorvane command-line entry point.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"

#ifndef QUORVANE_VERSION
#define QUORVANE_VERSION "1.1.5"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = qv::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "quorvane: %s\ntry --help\n", error.c_str());
        return 2;
    }
    switch (options->mode) {
        case qv::Options::Mode::Help: std::fputs(qv::kUsage, stdout); return 0;
        case qv::Options::Mode::Version: std::puts("Quorvane " QUORVANE_VERSION); return 0;
        case qv::Options::Mode::Replay: return qv::runReplayFile(*options, qv::theGame());
        case qv::Options::Mode::Window: return qv::runWindow(*options, qv::theGame());
    }
    return 1;
}
