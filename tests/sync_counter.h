// Counts every flush to disk the program asks for, whoever asks: the save record and SQLite
// (its journal, its database file and their folder). It replaces the C library's fsync and
// fdatasync by definitions in the executable, which the dynamic linker binds every library to,
// and makes the system call itself. Include it from one file only.
#pragma once

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace qv::test {

inline std::atomic<std::uint64_t> gSyncs{0};

// Flushes asked for so far, by any library and any thread.
inline std::uint64_t syncs() { return gSyncs.load(std::memory_order_relaxed); }

}  // namespace qv::test

extern "C" {

int fsync(int fd) {
    qv::test::gSyncs.fetch_add(1, std::memory_order_relaxed);
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

int fdatasync(int fd) {
    qv::test::gSyncs.fetch_add(1, std::memory_order_relaxed);
    return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

}  // extern "C"
