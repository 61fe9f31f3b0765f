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

#include <time.h>

#include <cerrno>
#include <cstdlib>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/runtime.h"
#include "app/scenes.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/record.h"
#include "engine/core/sqlite.h"
#include "engine/core/time.h"
#include "engine/core/display.h"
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
        qv::setConsoleSink([](std::string_view) {});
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

// The repository's asset tree: its phrase tables and no pictures, as the game runs from it.
fs::path repositoryAssets() { return fs::path(QUORVANE_SOURCE_DIR) / "assets"; }

// One launch to its first frame: every scene registered, the first one (the main menu) drawn.
struct Launch {
    std::unique_ptr<qv::Runtime> runtime;
    std::unique_ptr<qv::Game> game;
    std::unique_ptr<qv::OffscreenFrame> frame;
    void run(const Folders& f) {
        runtime = std::make_unique<qv::Runtime>(f.data(), repositoryAssets());
        qv::registerScenes(runtime->engine().registry());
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

// Writes down each picture a stage draws as "x y w h name" in pixels of a 960 x 640 frame.
class PanelList final : public qv::Canvas {
public:
    explicit PanelList(std::ostream& out) : out_(out) {}
    void drawPicture(const qv::Picture& p, const qv::Affine& world, double) override { write(p, world); }
    void drawText(const qv::Text&, const qv::Affine&, double) override {}
    void drawRect(const qv::Rect&, const qv::Affine&, double) override {}
    void drawLine(const qv::Line&, const qv::Affine&, double) override {}

private:
    void write(const qv::Picture& p, const qv::Affine& world) {
        const qv::Box b = p.localBox();
        const qv::Point a = world.apply({b.left, b.top}), c = world.apply({b.right, b.bottom});
        const double sx = kFrameW / qv::kContentWidth, sy = kFrameH / qv::kContentHeight;
        const long w = std::lround((c.x - a.x) * sx), h = std::lround((c.y - a.y) * sy);
        if (w <= 0 || h <= 0) return;
        out_ << std::lround(a.x * sx) << ' ' << std::lround(a.y * sy) << ' ' << std::min(w, 4096L) << ' '
             << std::min(h, 4096L) << ' ' << fs::path(p.path).stem().string() << '\n';
    }
    std::ostream& out_;
};

// A first launch of the whole game (a fresh data folder each time) to its first frame written,
// beside plain_headless_start doing the same work by hand: the libraries and the font, the three
// phrase tables, the database's two tables, the first launch's save file written whole and
// flushed, and the first frame's pictures (taken once from the game's own first frame) drawn as
// labelled panels and written as PNG. Each side is the whole process: exec, library loading, exit.
void BM_ProcessStartOverPlain(benchmark::State& state) {
    const Folders& f = folders();
    const fs::path root = f.played().parent_path();
    const fs::path script = root / "first-frame.replay";
    std::ofstream(script) << "screenshot first.png\n";
    const fs::path shots = root / "shots";
    fs::create_directories(shots);
    // What the plain side draws and writes: the game's own first frame and first save.
    const fs::path panels = root / "first-frame.panels", save = root / "first-save.json";
    {
        if (!f.resetData(false)) return state.SkipWithError("the data folder could not be reset");
        Launch launch;
        qv::SdlSession sdl;
        launch.run(f);
        std::ofstream out(panels);
        PanelList list(out);
        launch.runtime->engine().stage().render(list);
        launch.end();
        std::error_code ec;
        fs::copy_file(f.data() / qv::kSaveFileName, save, fs::copy_options::overwrite_existing, ec);
        if (ec) return state.SkipWithError("the first launch wrote no save file");
    }
    const std::vector<std::string> game = {QUORVANE_EXE, "--headless", "--replay", script.string(),
                                           "--screenshots", shots.string()};
    const fs::path plainData = root / "plain-data";
    const std::vector<std::string> plain = {PLAIN_HEADLESS_START_EXE, repositoryAssets().string(), plainData.string(),
                                            save.string(), panels.string(), (shots / "plain.png").string()};
    bool gameOk = true, plainOk = true;
    bench::timePaired(
        state, [&] { gameOk = runQuietly(game) && gameOk; },
        [&] {
            std::error_code ec;
            fs::remove_all(plainData, ec);
            fs::create_directories(plainData, ec);
            plainOk = runQuietly(plain) && plainOk;
        });
    if (!gameOk || !fs::exists(shots / "first.png")) state.SkipWithError("the game did not write its first frame");
    if (!plainOk || !fs::exists(shots / "plain.png")) state.SkipWithError("the plain program failed");
}
// The time is spent in the children: the run is measured in wall time.
BENCHMARK(BM_ProcessStartOverPlain)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

// Runs a program with extra environment settings until it prints "first present NS" (the
// monotonic clock at its first shown frame) and exits; the milliseconds from the spawn to that
// present, or a negative number when it never said.
double msToFirstPresent(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp, argv;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    timespec t0{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        said.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    if (spawned != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const std::size_t at = said.find("first present ");
    if (at == std::string::npos) return -1;
    const long long ns = std::atoll(said.c_str() + at + 14);
    return static_cast<double>(ns - (static_cast<long long>(t0.tv_sec) * 1000000000LL + t0.tv_nsec)) / 1e6;
}

// The whole game to its first frame shown in a 960 x 640 window (a first launch on a fresh data
// folder, or with 1 a later one on the played folder with nothing to write; the main menu's first
// frame), beside plain_sdl_window opening the same window with the
// renderer the game chose there and showing a cleared frame. Both from the spawn to the present,
// warm, interleaved, the order flipping every run. Skipped without a display.
void BM_WindowFirstPresentOverPlain(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no display (set DISPLAY, e.g. to an Xvfb server)");
    const Folders& f = folders();
    const bool later = state.range(0) == 1;
    if (later) {
        // The played folder as the game itself leaves it after a run, so a later launch writes nothing.
        if (!f.resetData(true)) return state.SkipWithError("the data folder could not be reset");
        const std::vector<std::string> args = {QUORVANE_EXE, "--data-dir", f.data().string()};
        if (msToFirstPresent(args, {"QUORVANE_FIRST_PRESENT=1"}) < 0 || !f.keepAsPlayed())
            return state.SkipWithError("the played data folder could not be kept");
    }
    const std::vector<std::string> game = {QUORVANE_EXE, "--data-dir", f.data().string()};
    // The plain side draws with the renderer the game takes on this display.
    std::vector<std::string> plain = {PLAIN_SDL_WINDOW_EXE};
    {
        // The game names its renderer on the console; the plain program follows it.
        if (!f.resetData(later)) return state.SkipWithError("the data folder could not be reset");
        const std::string command = "QUORVANE_FIRST_PRESENT=1 '" + std::string(QUORVANE_EXE) + "' --data-dir '" +
                                    f.data().string() + "' 2>&1 >/dev/null | grep -q \"SDL's software renderer\"";
        if (std::system(command.c_str()) == 0) plain.push_back("software");
    }
    const std::vector<std::string> asked = {"QUORVANE_FIRST_PRESENT=1"};
    bool failed = false;
    const auto ours = [&] {
        failed = !f.resetData(later) || failed;
        const double ms = msToFirstPresent(game, asked);
        failed = failed || ms < 0;
        return ms;
    };
    const auto reference = [&] {
        const double ms = msToFirstPresent(plain, {});
        failed = failed || ms < 0;
        return ms;
    };
    const bench::PairedMs total = bench::runPaired(state, ours, reference);
    if (failed) return state.SkipWithError("a run showed no first frame");
    bench::countPaired(state, total);
    state.counters["plain_software"] = plain.size() > 1 ? 1 : 0;
}
BENCHMARK(BM_WindowFirstPresentOverPlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace
