#pragma once

#include <cstdint>
#include <functional>

namespace qv {

// The durable file events of a run: every write, flush, rename and removal that the save record
// and the game database make on their files, counted in the order they happen. A crash can only
// fall between two of them, so a test that looks at the files before each event (or ends the run
// there, as a kill would) sees every state a crash could leave.
namespace file_events {

// Called just before the event, with its number (1 for the first of the run); the files are as
// the events before it left them.
using Watcher = std::function<void(std::uint64_t event)>;

// Counts the event that is about to happen and tells the watcher, if one is set; returns the
// errno it is to fail with (see failFrom), 0 when it may happen.
int before();
// Events counted so far.
std::uint64_t count();
// From now on the watcher hears every event; an empty one stops watching. The count starts again.
void watch(Watcher watcher);
// Whether flushes reach the disk. A run that only models kills may turn them off: a killed
// process leaves what the system holds, flushed or not, so nothing a test can see changes.
bool flushes();
void setFlushes(bool on);
// From the `n`th event after this call on, every event fails with `error` (ENOSPC: a disk that
// filled up; EROFS: one that turned read-only), as the system would fail it; 0 lifts it.
void failFrom(std::uint64_t n, int error);
// A watcher that ends the process at once before event `n`, leaving the files as they are (no
// destructor, no buffered output), with exit status `status`.
Watcher stopBefore(std::uint64_t n, int status);

}  // namespace file_events
}  // namespace qv
