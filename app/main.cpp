// Quorvane command-line entry point.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"
#include "engine/core/file_events.h"

#ifndef QUORVANE_VERSION
#define QUORVANE_VERSION "1.1.5"
#endif

namespace {

// QUORVANE_STOP_BEFORE_FILE_EVENT=N (tests): the run ends before its Nth durable file event as a
// kill would, with status 86, leaving the files as they are. Flushes are skipped in such a run:
// a kill keeps what the system holds, flushed or not.
void stopForTestIfAsked() {
    const char* n = std::getenv("QUORVANE_STOP_BEFORE_FILE_EVENT");
    if (!n || !*n) return;
    char* end = nullptr;
    const unsigned long long event = std::strtoull(n, &end, 10);
    if (*end != '\0' || event == 0) return;
    qv::file_events::setFlushes(false);
    qv::file_events::watch(qv::file_events::stopBefore(event, qv::kStoppedForTest));
}

}  // namespace

int main(int argc, char** argv) {
    stopForTestIfAsked();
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
