/*
 * Each call to before() numbers one file event, lets the single process-wide watcher see it or end
 * the run, and only then says whether it must fail.
 */
#include "engine/core/file_events.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace qv::file_events {

namespace {

std::uint64_t count_ = 0;
Watcher watcher_;
bool flushes_ = true;
std::uint64_t failFrom_ = 0;
int failError_ = 0;

}  // namespace

int before() {
    // What the watcher itself writes (a test's copies) is not the run's.
    static bool watching = false;
    if (watching) return 0;
    ++count_;
    if (watcher_) {
        watching = true;
        watcher_(count_);
        watching = false;
    }
    return failError_ != 0 && count_ >= failFrom_ ? failError_ : 0;
}

void failFrom(std::uint64_t n, int error) {
    // With 5 events counted, n = 2 gives 7: event 6 passes, 7 onward fail. Call watch() first, as
    // it restarts the count but leaves this number standing.
    failFrom_ = count_ + n;
    failError_ = error;
}

std::uint64_t count() { return count_; }

void watch(Watcher watcher) {
    watcher_ = std::move(watcher);
    count_ = 0;
}

bool flushes() { return flushes_; }

void setFlushes(bool on) { flushes_ = on; }

Watcher stopBefore(std::uint64_t n, int status) {
    return [n, status](std::uint64_t event) {
        if (event != n) return;
        // Goes straight to descriptor 2, since _Exit may leave stdio buffers unwritten.
        const std::string line = "stopped before file event " + std::to_string(n) + "\n";
        (void)!::write(2, line.data(), line.size());
        std::_Exit(status);
    };
}

}  // namespace qv::file_events
