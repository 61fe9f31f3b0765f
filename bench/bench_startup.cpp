// Start-up cost. In process: from making the runtime on a data folder to the first frame drawn
// off-screen, on a first launch (empty folder) and on a second one (a save and a game database
// to load), with SDL kept up between launches. Whole process: build/quorvane started headless
// on a one-line replay that writes its first frame, beside a minimal SDL program that draws and
// writes one frame the same way; each pair is exec, library loading, SDL start and exit too.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/runtime.h"
#include "engine/core/platform.h"
#include "engine/core/record.h"
#include "engine/core/sqlite.h"
#include "engine/core/time.h"
#include "engine/headless/offscreen.h"
#include "engine/sdl/sdl_session.h"
#include "shell/database.h"
#include "shell/game.h"

#include "paired.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrameW = 960, kFrameH = 640;
constexpr int kSaveKeys = 300;
constexpr int kRowsPerTable = 30;

// A save of every value kind, as a game some hours in would have.
bool writeSave(const fs::path& file) {
    qv::Record save(file);
    for (int i = 0; i < kSaveKeys; ++i) {
        const std::string key = "key" + std::to_string(i);
        switch (i % 3) {
            case 0: save.set(key, qv::Value(i)); break;
            case 1: save.set(key, qv::Value(i + 0.25)); break;
            default: save.set(key, qv::Value("text for " + key)); break;
        }
    }
    return save.save();
}

// The backpack and the notepad as the game makes them, 30 rows each.
bool writeDatabase(const fs::path& file) {
    qv::Database db;
    if (!db.open(file)) return false;
    bool ok = db.exec(qv::kCreatePockets) && db.exec(qv::kCreateClues) && db.exec("BEGIN");
    for (int i = 0; ok && i < kRowsPerTable; ++i) {
        ok = db.exec(qv::kAddItemRow, {qv::Value("item" + std::to_string(i))}) &&
             db.exec(qv::kAddClueRow, {qv::Value("clue" + std::to_string(i))});
    }
    return ok && db.exec("COMMIT");
}

// The folders of the run: an empty asset tree, the data folder of each launch, and a played
// data folder that a second launch starts from. Removed at exit.
class Folders {
public:
    Folders() {
        std::random_device seed;
        root_ = fs::temp_directory_path() / ("quorvane-bench-startup-" + std::to_string(seed()));
        std::error_code ec;
        fs::create_directories(assets(), ec);
        if (!ec) fs::create_directories(played(), ec);
        ready_ = !ec && writeSave(played() / qv::kSaveFileName) && writeDatabase(played() / qv::kDatabaseFileName);
    }
    ~Folders() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;

    fs::path assets() const { return root_ / "assets"; }
    fs::path data() const { return root_ / "data"; }
    fs::path played() const { return root_ / "played"; }
    // False when the played folder could not be written.
    bool ready() const { return ready_; }

    // No data folder at all, or a copy of the played one; false when the disk refused.
    bool resetData(bool secondLaunch) const {
        std::error_code ec;
        fs::remove_all(data(), ec);
        if (!ec && secondLaunch) fs::copy(played(), data(), fs::copy_options::recursive, ec);
        return !ec;
    }
    // The data folder as a run left it becomes the played one.
    bool keepAsPlayed() const {
        std::error_code ec;
        fs::remove_all(played(), ec);
        if (!ec) fs::copy(data(), played(), fs::copy_options::recursive, ec);
        return !ec;
    }

private:
    fs::path root_;
    bool ready_ = false;
};

const Folders& folders() {
    static const Folders f;
    return f;
}

// One launch to its first frame.
struct Launch {
    std::unique_ptr<qv::Runtime> runtime;
    std::unique_ptr<qv::Game> game;
    std::unique_ptr<qv::OffscreenFrame> frame;
    void run(const Folders& f) {
        runtime = std::make_unique<qv::Runtime>(f.data(), f.assets());
        game = std::make_unique<qv::Game>(runtime->services());
        runtime->step(qv::kFrameMs);
        frame = std::make_unique<qv::OffscreenFrame>(kFrameW, kFrameH, runtime->assets());
        frame->render(runtime->engine().stage());
    }
    // The frame before the runtime, as the replay driver ends a run.
    void end() {
        frame.reset();
        game.reset();
        runtime.reset();
    }
};

void startUp(benchmark::State& state, bool secondLaunch) {
    const Folders& f = folders();
    if (!f.ready()) {
        state.SkipWithError("the played data folder could not be written");
        return;
    }
    qv::SdlSession sdl;  // the libraries stay up between launches, as they would in one process
    Launch launch;
    // One run first writes the game's own defaults beside the played keys, as a real later
    // launch finds them.
    if (secondLaunch && !f.resetData(true)) return state.SkipWithError("the data folder could not be reset");
    if (secondLaunch) {
        launch.run(f);
        launch.end();
        if (!f.keepAsPlayed()) return state.SkipWithError("the played data folder could not be kept");
    }
    std::size_t keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        launch.end();
        const bool reset = f.resetData(secondLaunch);
        state.ResumeTiming();
        if (!reset) {
            state.SkipWithError("the data folder could not be reset");
            break;
        }
        launch.run(f);
        benchmark::DoNotOptimize(launch.frame->surface()->pixels);
        state.PauseTiming();
        keys = launch.runtime->record().values().size();
        const bool ok = launch.runtime->ok() && launch.frame->ok();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the launch failed");
            break;
        }
    }
    launch.end();
    state.counters["save_keys"] = static_cast<double>(keys);
}

void BM_FirstLaunch(benchmark::State& state) { startUp(state, false); }
BENCHMARK(BM_FirstLaunch)->Unit(benchmark::kMillisecond);

void BM_SecondLaunch(benchmark::State& state) { startUp(state, true); }
BENCHMARK(BM_SecondLaunch)->Unit(benchmark::kMillisecond);

extern "C" char** environ;

// Runs a program to its end with its output thrown away; true when it exited with status 0.
bool runQuietly(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A first launch of the whole game (a fresh data folder each time) to its first frame written,
// beside the minimal SDL program doing the same.
void BM_ProcessStartOverPlain(benchmark::State& state) {
    const Folders& f = folders();
    const fs::path script = f.played().parent_path() / "first-frame.replay";
    std::ofstream(script) << "screenshot first.png\n";
    const fs::path shots = f.played().parent_path() / "shots";
    fs::create_directories(shots);
    const std::vector<std::string> game = {QUORVANE_EXE, "--headless", "--replay", script.string(),
                                           "--screenshots", shots.string()};
    const std::vector<std::string> plain = {PLAIN_SDL_START_EXE, (shots / "plain.png").string()};
    bool gameOk = true, plainOk = true;
    bench::timePaired(
        state, [&] { gameOk = runQuietly(game) && gameOk; }, [&] { plainOk = runQuietly(plain) && plainOk; });
    if (!gameOk || !fs::exists(shots / "first.png")) state.SkipWithError("the game did not write its first frame");
    if (!plainOk || !fs::exists(shots / "plain.png")) state.SkipWithError("the plain program failed");
}
// The time is spent in the children: the run is measured in wall time.
BENCHMARK(BM_ProcessStartOverPlain)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

}  // namespace
