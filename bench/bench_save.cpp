// One save of a realistic 300-key record beside a bare write-fsync-rename of the same bytes,
// so the ratio shows what the record itself adds.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/record.h"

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

void BM_RecordSave(benchmark::State& state) {
    qv::Record record(scratch() / "myData2");
    fill(record);
    for (auto _ : state) benchmark::DoNotOptimize(record.save());
    state.counters["bytes"] = static_cast<double>(fs::file_size(record.file()));
    state.counters["keys"] = static_cast<double>(record.values().size());
}
BENCHMARK(BM_RecordSave)->Unit(benchmark::kMicrosecond);

void BM_PlainWriteFsyncRename(benchmark::State& state) {
    // The very bytes a record save writes.
    qv::Record record(scratch() / "plainSource");
    fill(record);
    record.save();
    std::ifstream in(record.file(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const fs::path file = scratch() / "plain";
    const fs::path tmp = scratch() / "plain.tmp";

    for (auto _ : state) {
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            state.SkipWithError("cannot create the temporary");
            break;
        }
        const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                        ::fsync(fd) == 0;
        ::close(fd);
        if (!ok || std::rename(tmp.c_str(), file.c_str()) != 0) {
            state.SkipWithError("write or rename failed");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PlainWriteFsyncRename)->Unit(benchmark::kMicrosecond);

}  // namespace
