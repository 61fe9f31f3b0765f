// A crash at any durable file event of chapter one: the whole chapter replay is played with the
// data folder's files read just before each of its durable file events (what a kill there
// leaves), and each distinct state is then started as a relaunch would start it, in four parts
// that run side by side. Every item and clue page of the chapter must exist exactly once, held
// or still to be had, and a used item must be gone. A fixed sample of the same moments is also
// reached the hard way: the game binary stopped before its Nth event, then relaunched.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay.h"
#include "app/run.h"
#include "app/runtime.h"
#include "engine/core/file_events.h"
#include "engine/core/log.h"
#include "shell/database.h"
#include "shell/names.h"
#include "shell_fixture.h"
#include "start_view.h"

namespace {

namespace fs = std::filesystem;
namespace item = qv::item;
namespace clue = qv::clue;
using Keys = std::map<std::string, qv::Value, std::less<>>;

const fs::path kReplay = fs::path(QUORVANE_SOURCE_DIR) / "tests/replays/chapter1.replay";
const fs::path kAssets = fs::path(QUORVANE_SOURCE_DIR) / "assets";

// A key as a whole number; a missing key reads as the default its scene writes.
int whole(const Keys& k, const char* key, int fallback) {
    const auto it = k.find(key);
    if (it == k.end()) return fallback;
    return static_cast<int>(it->second.whole().value_or(-1000));
}

enum class Where { NotYet, Lying, Taken };

// Where an item is by its place's key: `lying` while it can be taken, one of `taken` once it was.
Where byKey(const Keys& k, const char* key, int fallback, int lying, std::initializer_list<int> taken) {
    const int v = whole(k, key, fallback);
    if (v == lying) return Where::Lying;
    for (int t : taken)
        if (v == t) return Where::Taken;
    return Where::NotYet;
}

bool is1(const Keys& k, const char* key) { return whole(k, key, 0) == 1; }

// Every item of chapter one: where it lies and what uses it up.
struct ItemFate {
    const char* item;
    std::function<Where(const Keys&)> where;
    std::function<bool(const Keys&)> used;
};

const std::vector<ItemFate>& chapterOneItems() {
    static const std::vector<ItemFate> items = {
        {item::frontDoorKey, [](const Keys& k) { return byKey(k, "C1R1_mailBoxCount", 1, 2, {3}); },
         [](const Keys& k) { return is1(k, "C1R2_frontDoorOpen"); }},
        {item::littleIronKey, [](const Keys& k) { return byKey(k, "C1R10_keyOnDesk", 1, 1, {0}); },
         [](const Keys& k) { return whole(k, "C1R4_trunkState", 0) >= 1; }},
        {item::rope, [](const Keys& k) { return byKey(k, "C1R4_trunkState", 0, 1, {2, 3}); },
         [](const Keys& k) { return is1(k, "C1R5_barnLoftOpen"); }},
        {item::oldBrassKey, [](const Keys& k) { return byKey(k, "C1R10_keyInCloset", 1, 1, {0}); },
         [](const Keys& k) { return is1(k, "C1R4_coopDoorOpen"); }},
        {item::lightBulb, [](const Keys& k) { return byKey(k, qv::key::C1R4_lightbulbInNest, 1, 1, {0}); },
         [](const Keys& k) { return is1(k, "C1R14_lightBulbOn"); }},
        {item::brassKey, [](const Keys& k) { return byKey(k, "C1R7b_keyInside", 1, 1, {0}); },
         [](const Keys& k) { return is1(k, "C1R8_libraryDoor"); }},
        {item::nail, [](const Keys& k) { return byKey(k, "C1R10_nailInCrate", 1, 1, {0}); },
         [](const Keys& k) { return is1(k, qv::key::C1R7c_bathroomDoorOpen); }},
        {item::lampShade, [](const Keys& k) { return byKey(k, "C1R9_lampshadeOnShelf", 1, 1, {0}); },
         [](const Keys& k) { return is1(k, "C1R14_lampShadeOn"); }},
        {item::pencil, [](const Keys& k) { return byKey(k, qv::key::C1R9_pencilOnTable, 1, 1, {0}); },
         [](const Keys& k) { return is1(k, "C1R9_clue"); }},
        {item::notepad, [](const Keys& k) { return byKey(k, qv::key::C1R9_notepadOnTable, 1, 1, {0}); },
         [](const Keys&) { return false; }},
        {item::smallRollOfPaper, [](const Keys& k) { return byKey(k, "C1R10_paperRollInCloset", 1, 1, {0}); },
         [](const Keys& k) { return is1(k, qv::key::C1R10_machineHasPaper); }},
        {item::pliers, [](const Keys& k) { return byKey(k, "C1R10_pliarsInCrate", 1, 1, {0}); },
         [](const Keys& k) { return is1(k, qv::key::C1R10_closetOpen); }},
        // The puzzle box: open with the dice, then open and empty.
        {item::dice,
         [](const Keys& k) {
             if (is1(k, "C1R13d_openEmpty")) return Where::Taken;
             return is1(k, "C1R13d_openFull") ? Where::Lying : Where::NotYet;
         },
         [](const Keys& k) { return is1(k, "C1R10_DiceInSafe"); }},
        {item::fancyKey, [](const Keys& k) { return byKey(k, "C1R10_KeyInSafe", 1, 1, {0}); },
         [](const Keys& k) { return is1(k, "C1R116c_GlassOpen"); }},
        // The book goes onto the shelf, which starts the bookcase, then the door puzzle's panel.
        {item::book, [](const Keys& k) { return byKey(k, "C1R116c_bookInDrawer", 1, 1, {0}); },
         [](const Keys& k) {
             return is1(k, qv::key::C1R13_BookCaseMoving) || is1(k, "C1R13_DoorPuzzleRevealed") ||
                    is1(k, "C1R13_SecretRoomOpen");
         }},
    };
    return items;
}

// Every clue page of chapter one and the key that says it was given.
const std::vector<std::pair<const char*, std::function<bool(const Keys&)>>>& chapterOnePages() {
    static const std::vector<std::pair<const char*, std::function<bool(const Keys&)>>> pages = {
        {clue::code2256, [](const Keys& k) { return whole(k, qv::key::C1R9_notepadOnTable, 1) == 0; }},
        {clue::teletype, [](const Keys& k) { return is1(k, qv::key::C1R10_machineHasPaper); }},
        {clue::date, [](const Keys& k) { return is1(k, "C1R12b_gotDateClue"); }},
        {clue::lamp, [](const Keys& k) { return is1(k, "C1R14_lampShadeOn"); }},
        {clue::flowers, [](const Keys& k) { return is1(k, "C1R16b_gotTilesClue"); }},
    };
    return pages;
}

int countOf(const std::vector<std::string>& rows, const std::string& name) {
    int n = 0;
    for (const auto& r : rows) n += r == name;
    return n;
}

// What is wrong with the stores as a start left them, one line a fault; "" when nothing is.
std::string account(const Keys& keys, const std::vector<std::string>& items, const std::vector<std::string>& clues) {
    std::ostringstream out;
    for (const ItemFate& f : chapterOneItems()) {
        const int held = countOf(items, f.item);
        const Where where = f.where(keys);
        const bool used = f.used(keys);
        if (used && (held != 0 || where != Where::Taken))
            out << "  \"" << f.item << "\" was used but is held " << held << " time(s), or not taken\n";
        else if (!used && where == Where::Taken && held != 1)
            out << "  \"" << f.item << "\" was taken and is held " << held << " time(s)\n";
        else if (!used && where != Where::Taken && held != 0)
            out << "  \"" << f.item << "\" is still to be had and also held " << held << " time(s)\n";
    }
    for (const auto& [page, given] : chapterOnePages()) {
        const int held = countOf(clues, page);
        if (held != (given(keys) ? 1 : 0))
            out << "  page \"" << page << "\" is held " << held << " time(s) though its key says "
                << (given(keys) ? "given" : "not given") << "\n";
    }
    for (const std::string& i : items) {
        bool known = i == "matches";
        for (const ItemFate& f : chapterOneItems()) known = known || i == f.item;
        if (!known) out << "  an unknown item \"" << i << "\" is held\n";
    }
    return out.str();
}

// Starts the game on the folder as a relaunch does, and accounts for what the start found.
std::string relaunchAndAccount(const fs::path& folder) {
    std::vector<std::string> said;
    qv::setConsoleSink([&](std::string_view l) { said.emplace_back(l); });
    std::string faults;
    {
        qv::Runtime runtime(folder, kAssets);
        if (!runtime.ok()) faults += "  the relaunch failed: " + runtime.error() + "\n";
        std::unique_ptr<qv::GameSession> session = qv::theGame()(runtime.services());
        runtime.step(0);
        const Keys keys = runtime.record().values();
        const auto items = qv::db.texts("SELECT item FROM pockets ORDER BY id;", "item");
        const auto clues = qv::db.texts("SELECT clue FROM clues ORDER BY id;", "clue");
        faults += account(keys, items, clues);
        runtime.engine().invoke([&] { runtime.platform().raise(qv::SystemEvent::Exit); });
        session.reset();
    }
    qv::setConsoleSink({});
    for (const std::string& l : said)
        if (l.find("moved it to") != std::string::npos || l.find("cannot read") != std::string::npos)
            faults += "  the start said: " + l + "\n";
    return faults;
}

// The data folder's files as they are now, by name (the lock file aside: it holds nothing).
using FolderBytes = std::map<std::string, std::string>;
FolderBytes filesOf(const fs::path& folder) {
    FolderBytes files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (!e.is_regular_file() || e.path().filename() == qv::kLockFileName) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}
std::string contentOf(const FolderBytes& files) {
    std::string all;
    for (const auto& [name, bytes] : files) all += name + '\0' + std::to_string(bytes.size()) + '\0' + bytes;
    return all;
}

qv::ReplayScript chapterOne() {
    std::ifstream in(kReplay, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto script = qv::parseReplay(text.str(), error);
    EXPECT_TRUE(script) << error;
    return script ? *script : qv::ReplayScript{};
}

struct FlushesOff {
    FlushesOff() { qv::file_events::setFlushes(false); }
    ~FlushesOff() { qv::file_events::setFlushes(true); }
};

// The distinct states a kill can leave are shared out among four parts, each playing the chapter
// itself, so that the parts run side by side.
constexpr int kParts = 4;

// The chapter once, the data folder's files read just before every durable file event and at
// the end; the distinct states of one part are kept, with the event they came before.
struct ChapterMoments {
    qv::test::DataDir data;
    std::vector<std::pair<std::uint64_t, FolderBytes>> kept;
    std::uint64_t events = 0;
    int distinct = 0;
    int replayStatus = -1;
    std::string replayOut;

    explicit ChapterMoments(int part) {
        const qv::ReplayScript script = chapterOne();
        FlushesOff fast;
        std::set<std::size_t> seen;  // the states' fingerprints: a flush changes no byte
        auto look = [&](std::uint64_t event) {
            FolderBytes files = filesOf(data.path);
            if (!seen.insert(std::hash<std::string>{}(contentOf(files))).second) return;
            if (distinct++ % kParts == part) kept.emplace_back(event, std::move(files));
        };
        std::ostringstream out;
        qv::setConsoleSink([](std::string_view) {});
        qv::file_events::watch(look);
        replayStatus = qv::runReplay(script, {data.path, kAssets, {}, false}, qv::theGame(), out);
        events = qv::file_events::count();
        qv::file_events::watch({});
        look(events + 1);
        qv::setConsoleSink({});
        replayOut = out.str();
    }
};

class ChapterOnePart : public ::testing::TestWithParam<int> {};

TEST_P(ChapterOnePart, KeepsEveryItemAndPageExactlyOnce) {
    const ChapterMoments chapter(GetParam());
    ASSERT_EQ(chapter.replayStatus, 0) << chapter.replayOut;
    ASSERT_GT(chapter.events, 1000u);
    int faulty = 0;
    for (const auto& [event, files] : chapter.kept) {
        qv::test::DataDir folder;
        for (const auto& [name, bytes] : files) std::ofstream(folder.path / name, std::ios::binary) << bytes;
        const std::string faults = relaunchAndAccount(folder.path);
        if (faults.empty()) continue;
        if (++faulty <= 10) ADD_FAILURE() << "a kill before file event " << event << " leaves:\n" << faults;
    }
    EXPECT_EQ(faulty, 0) << "of " << chapter.kept.size() << " states relaunched";
    std::cout << "[ moments  ] " << chapter.events << " durable file events, " << chapter.distinct
              << " distinct states, " << chapter.kept.size() << " of them relaunched here\n";
}

INSTANTIATE_TEST_SUITE_P(CrashAtAnyFileEvent, ChapterOnePart, ::testing::Range(0, kParts));

#ifdef QUORVANE_BINARY
// The same moments reached as a real crash would: the game stopped before its Nth durable file
// event, leaving its files as they are, then relaunched. A fixed sample spread over the chapter.
TEST(CrashAtAnyFileEvent, StoppedGameRelaunchesWithEveryItemAndPageExactlyOnce) {
    for (const std::uint64_t n : {3, 60, 245, 517, 733, 998, 1250, 1502, 1650, 1733}) {
        qv::test::DataDir data;
        const std::string command = "QUORVANE_STOP_BEFORE_FILE_EVENT=" + std::to_string(n) + " '" +
                                    std::string(QUORVANE_BINARY) + "' --headless --replay '" + kReplay.string() +
                                    "' --assets '" + kAssets.string() + "' --data-dir '" + data.path.string() +
                                    "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        const int code = WEXITSTATUS(status);
        EXPECT_EQ(code, qv::kStoppedForTest) << "event " << n;
        const std::string faults = relaunchAndAccount(data.path);
        EXPECT_EQ(faults, "") << "stopped before file event " << n;
    }
}
#endif

}  // namespace
