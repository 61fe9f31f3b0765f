// One save of a realistic 300-key record beside a bare write-fsync-rename-fsync of the same
// bytes, timed in one loop, so the ratio shows what the record itself adds.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/record.h"

#include "paired.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder that is gone when the program ends.
struct ScratchFolder {
    fs::path path = fs::temp_directory_path() / ("qv-bench-save-" + std::to_string(::getpid()));
    ScratchFolder() { fs::create_directories(path); }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& scratch() {
    static ScratchFolder folder;
    return folder.path;
}

// Mostly flags and counters, some texts and fractions, named the way rooms name them.
void fill(qv::Record& r) {
    const char* things[] = {"drawerOpen", "keyTaken", "lampLit", "doorSeen", "talkCount"};
    int n = 0;
    for (int chapter = 1; n < 300; ++chapter) {
        for (int room = 1; room <= 12 && n < 300; ++room) {
            for (const char* thing : things) {
                if (n >= 300) break;
                const std::string key = "C" + std::to_string(chapter) + "R" + std::to_string(room) + "_" + thing;
                if (n % 10 == 7) {
                    r.set(key, "inventory slot " + std::to_string(n) + " \"brass key\"");
                } else if (n % 10 == 3) {
                    r.set(key, n * 0.137);
                } else {
                    r.set(key, n % 4);
                }
                ++n;
            }
        }
    }
}

// The same durability as a save: the bytes written and flushed, renamed over the old file, and
// the folder flushed so the rename itself is on disk.
bool plainSave(const std::string& bytes, const fs::path& tmp, const fs::path& file) {
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), file.c_str()) != 0) return false;
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) ::close(dir);
    return ok;
}

// A record save beside a plain write of the very bytes it writes, in one loop.
void BM_RecordSaveOverPlain(benchmark::State& state) {
    qv::Record record(scratch() / "myData2");
    fill(record);
    if (!record.save()) {
        state.SkipWithError("the record cannot be saved");
        return;
    }
    std::ifstream in(record.file(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const fs::path file = scratch() / "plain";
    const fs::path tmp = scratch() / "plain.tmp";
    bool saved = true, plainSaved = true;
    // Each save follows an action that changed a flag (as one of the same length, so the bytes
    // stay as many as the plain side's); a save of unchanged bytes would not write at all.
    int flag = 0;
    bench::timePaired(
        state,
        [&] {
            record.set("C1R1_drawerOpen", flag ^= 1);
            saved = record.save() && saved;
        },
        [&] { plainSaved = plainSave(bytes, tmp, file) && plainSaved; });
    if (!saved || !plainSaved) state.SkipWithError("a save failed");
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["keys"] = static_cast<double>(record.values().size());
}
// fsync times wander from one call to the next: a longer run steadies the ratio. Most of a
// save is spent waiting for the disk, so the run is measured in wall time.
BENCHMARK(BM_RecordSaveOverPlain)->Unit(benchmark::kMicrosecond)->MinTime(2)->UseRealTime();

}  // namespace
