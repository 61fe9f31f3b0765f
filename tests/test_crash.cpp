// A crash at any durable file event of a chapter: the whole chapter replay is played with the
// data folder's files read just before each of its durable file events (what a kill there
// leaves), and each distinct state is then started as a relaunch would start it, in four parts
// that run side by side. Every item and clue page the chapter hands out must exist exactly once,
// held or still to be had, and a used item must be gone. A fixed sample of the same moments is
// also reached the hard way: the game binary stopped before its Nth event, then relaunched.
// Chapter one and chapter two each have a replay and a table of what they hand out.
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
#include <string_view>
#include <tuple>
#include <vector>

#include "app/replay.h"
#include "app/run.h"
#include "app/runtime.h"
#include "engine/core/file_events.h"
#include "engine/core/log.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/names.h"
#include "shell_fixture.h"
#include "start_view.h"

namespace {

namespace fs = std::filesystem;
namespace item = qv::item;
namespace clue = qv::clue;
using Keys = std::map<std::string, qv::Value, std::less<>>;

const fs::path kReplays = fs::path(QUORVANE_SOURCE_DIR) / "tests/replays";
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

// An item of a chapter: where it lies and what uses it up. An item without a place is one the
// replay hands over (`give`): no key says whether it reached the disk before a kill, so it is held
// at most once, and not at all once its lock is used.
// An item that is traded in one action for what it holds (`becomes`) counts with it as one: the
// pair is held exactly once from the take until the held one is used up.
struct ItemFate {
    const char* item;
    std::function<Where(const Keys&)> where;
    std::function<bool(const Keys&)> used;
    const char* becomes = nullptr;
};

// A clue page and the key that says it was given; a page without one is handed over by the
// replay (`giveclue`), held at most once.
struct PageFate {
    const char* page;
    std::function<bool(const Keys&)> given;
};

bool never(const Keys&) { return false; }

// Every item of chapter one: where it lies and what uses it up.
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
         never},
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
const std::vector<PageFate>& chapterOnePages() {
    static const std::vector<PageFate> pages = {
        {clue::code2256, [](const Keys& k) { return whole(k, qv::key::C1R9_notepadOnTable, 1) == 0; }},
        {clue::teletype, [](const Keys& k) { return is1(k, qv::key::C1R10_machineHasPaper); }},
        {clue::date, [](const Keys& k) { return is1(k, "C1R12b_gotDateClue"); }},
        {clue::lamp, [](const Keys& k) { return is1(k, "C1R14_lampShadeOn"); }},
        {clue::flowers, [](const Keys& k) { return is1(k, "C1R16b_gotTilesClue"); }},
    };
    return pages;
}

// Chapter two: what its scenes hand out (the house, the paths, the town and the workshop) and what
// the replay gives for places not built yet (the green and purple tubes), with the locks that use
// it up. The replay starts from chapter one's end by giving the notepad and its five pages; the
// pry bar, the axe, the matches and the wooden mallet are kept through the chapter.
const std::vector<ItemFate>& chapterTwoItems() {
    static const std::vector<ItemFate> items = [] {
        std::vector<ItemFate> all = {
            {item::matches, [](const Keys& k) { return byKey(k, "C2R3_kitchenMatchesOnTable", 1, 1, {0}); }, never},
            {item::crankHandle, [](const Keys& k) { return byKey(k, "C2R5_crankInIce", 1, 1, {0}); },
             [](const Keys& k) { return is1(k, qv::key::C2R36b_crankOn); }},
            // Solved, the cryptex is traded for the odd little key, which opens the music box.
            {qv::kItemCryptex, [](const Keys& k) { return byKey(k, "C2R5_cryptexInIce", 1, 1, {0}); },
             [](const Keys& k) { return is1(k, "C2R8_musicBoxOpen"); }, item::oddLittleKey},
            {item::notepad, {}, never},
            {item::pryBar, [](const Keys& k) { return byKey(k, qv::key::C1R10_prybarInCan, 1, 1, {0}); }, never},
            {item::boltCutters, [](const Keys& k) { return byKey(k, "C2R31_boltCuttersOnCounter", 1, 1, {0}); },
             [](const Keys& k) { return is1(k, "C2R14_doorOpen"); }},
            {item::cattleProd, [](const Keys& k) { return byKey(k, "C2R32_cattleProdOnCounter", 1, 1, {0}); },
             [](const Keys& k) { return is1(k, "C2R6_doorBedroom2Open"); }},
            {item::pipeWrench, [](const Keys& k) { return byKey(k, "sceneC2R34_wrenchVisible", 1, 1, {0}); },
             [](const Keys& k) { return whole(k, "C2R9_keyInSink", 1) == 0; }},
            {item::axe, [](const Keys& k) { return byKey(k, "C2R35_axeInStore", 1, 1, {0}); }, never},
            {item::longSkeletonKey, [](const Keys& k) { return byKey(k, "C2R9_keyInSink", 1, 1, {0}); },
             [](const Keys& k) { return is1(k, "C2R4_doorUnlocked"); }},
            {item::musicScroll, [](const Keys& k) { return byKey(k, "C2R10_scrollInDrawer", 1, 1, {0}); },
             [](const Keys& k) { return is1(k, qv::key::C2R36b_scrollOn); }},
            {item::longSilverKey, [](const Keys& k) { return byKey(k, "C2R17_keyOnTable", 1, 1, {0}); },
             [](const Keys& k) { return is1(k, "C2R1b_frontDoorOpen"); }},
            // The xylophone lock only needs it in hand.
            {item::woodenMallet, [](const Keys& k) { return byKey(k, "C2R19b_malletInDrawer", 1, 1, {0}); }, never},
        };
        // A tube is fitted when its burnt one's key goes from 1 to 0. The blue one lies in the
        // general store's shelf box, the red one in the player piano's drawer, the yellow one in
        // the music box's drawer, the orange one behind workshop room 1's drawing (its nook key
        // turns 1 once it is taken); the replay gives the green and the purple.
        const char* const tubes[6] = {item::blueTube,  item::redTube,    item::yellowTube,
                                      item::greenTube, item::purpleTube, item::orangeTube};
        for (std::size_t i = 0; i < 6; ++i) {
            const char* key = qv::key::C2R13b_burnt[i];
            std::function<Where(const Keys&)> where;
            if (std::string_view(tubes[i]) == item::blueTube)
                where = [](const Keys& k) { return byKey(k, "C2R35b_tubeInBox", 1, 1, {0}); };
            else if (std::string_view(tubes[i]) == item::redTube)
                where = [](const Keys& k) { return byKey(k, qv::key::C2R36d_TubeInDrawer, 1, 1, {0}); };
            else if (std::string_view(tubes[i]) == item::yellowTube)
                where = [](const Keys& k) { return byKey(k, "C2R8_tubeInDrawer", 1, 1, {0}); };
            else if (std::string_view(tubes[i]) == item::orangeTube)
                where = [](const Keys& k) { return byKey(k, "C2R17_NookVisible", 0, 0, {1}); };
            all.push_back({tubes[i], where, [key](const Keys& k) { return whole(k, key, 1) == 0; }});
        }
        return all;
    }();
    return items;
}

// The undertaker's book turns the coat-of-arms page into its second one, in the same action.
const std::vector<PageFate>& chapterTwoPages() {
    static const std::vector<PageFate> pages = {
        {clue::coatOfArms,
         [](const Keys& k) { return is1(k, qv::key::C2R7_gotClue) && !is1(k, "C2R33b_bookOpen"); }},
        {clue::coatOfArms2, [](const Keys& k) { return is1(k, "C2R33b_bookOpen"); }},
        {clue::statue, [](const Keys& k) { return is1(k, "C2R6_gotClue"); }},
        {clue::candleProjector, [](const Keys& k) { return is1(k, "C2R2_gotClue"); }},
        {clue::binary, [](const Keys& k) { return is1(k, "C2R10c_bookOpen"); }},
        {clue::chalkboardDate, [](const Keys& k) { return is1(k, "C2R19c_gotClue"); }},
        {clue::code2256, {}}, {clue::teletype, {}}, {clue::date, {}}, {clue::lamp, {}}, {clue::flowers, {}},
    };
    return pages;
}

// A chapter's replay and the table it is accounted by; `stops` are the events the game binary is
// stopped before.
struct Chapter {
    const char* name;
    const char* replay;
    const std::vector<ItemFate>& (*items)();
    const std::vector<PageFate>& (*pages)();
    std::uint64_t leastEvents;
    std::vector<std::uint64_t> stops;
};

const Chapter kChapterOne = {"ChapterOne", "chapter1.replay", chapterOneItems, chapterOnePages, 1000,
                             {3, 60, 245, 517, 733, 998, 1250, 1502, 1650, 1733}};
const Chapter kChapterTwo = {"ChapterTwo", "chapter2.replay", chapterTwoItems, chapterTwoPages, 2300,
                             {3, 265, 530, 795, 1060, 1325, 1590, 1855, 2120, 2380}};

int countOf(const std::vector<std::string>& rows, const std::string& name) {
    int n = 0;
    for (const auto& r : rows) n += r == name;
    return n;
}

// The given items an earlier state of the same replay held: once on the disk, a given item stays
// there until its lock uses it up.
using GivenSeen = std::set<std::string>;

// What is wrong with the stores as a start left them, one line a fault; "" when nothing is.
std::string account(const Chapter& chapter, const Keys& keys, const std::vector<std::string>& items,
                    const std::vector<std::string>& clues, GivenSeen* seen) {
    std::ostringstream out;
    for (const ItemFate& f : chapter.items()) {
        const int held = countOf(items, f.item) + (f.becomes ? countOf(items, f.becomes) : 0);
        const bool used = f.used(keys);
        if (!f.where) {
            if (used && held != 0)
                out << "  \"" << f.item << "\" was used but is held " << held << " time(s)\n";
            else if (held > 1)
                out << "  \"" << f.item << "\" was given once and is held " << held << " time(s)\n";
            else if (!used && held == 0 && seen && seen->count(f.item))
                out << "  \"" << f.item << "\" was held before and is lost, though its lock is not used\n";
            if (seen && held > 0) seen->insert(f.item);
            continue;
        }
        const Where where = f.where(keys);
        if (used && (held != 0 || where != Where::Taken))
            out << "  \"" << f.item << "\" was used but is held " << held << " time(s), or not taken\n";
        else if (!used && where == Where::Taken && held != 1)
            out << "  \"" << f.item << "\" was taken and is held " << held << " time(s)\n";
        else if (!used && where != Where::Taken && held != 0)
            out << "  \"" << f.item << "\" is still to be had and also held " << held << " time(s)\n";
    }
    for (const auto& [page, given] : chapter.pages()) {
        const int held = countOf(clues, page);
        if (!given) {
            if (held > 1) out << "  page \"" << page << "\" was given once and is held " << held << " time(s)\n";
        } else if (held != (given(keys) ? 1 : 0)) {
            out << "  page \"" << page << "\" is held " << held << " time(s) though its key says "
                << (given(keys) ? "given" : "not given") << "\n";
        }
    }
    for (const std::string& i : items) {
        bool known = i == item::matches;
        for (const ItemFate& f : chapter.items()) known = known || i == f.item || (f.becomes && i == f.becomes);
        if (!known) out << "  an unknown item \"" << i << "\" is held\n";
    }
    for (const std::string& c : clues) {
        bool known = false;
        for (const PageFate& p : chapter.pages()) known = known || c == p.page;
        if (!known) out << "  an unknown page \"" << c << "\" is held\n";
    }
    return out.str();
}

// Starts the game on the folder as a relaunch does, and accounts for what the start found.
std::string relaunchAndAccount(const Chapter& chapter, const fs::path& folder, GivenSeen* given = nullptr) {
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
        faults += account(chapter, keys, items, clues, given);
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

qv::ReplayScript scriptOf(const Chapter& chapter) {
    std::ifstream in(kReplays / chapter.replay, std::ios::binary);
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

    ChapterMoments(const Chapter& chapter, int part) {
        const qv::ReplayScript script = scriptOf(chapter);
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

class ChapterPart : public ::testing::TestWithParam<std::tuple<const Chapter*, int>> {};

TEST_P(ChapterPart, KeepsEveryItemAndPageExactlyOnce) {
    const Chapter& played = *std::get<0>(GetParam());
    const ChapterMoments chapter(played, std::get<1>(GetParam()));
    ASSERT_EQ(chapter.replayStatus, 0) << chapter.replayOut;
    ASSERT_GT(chapter.events, played.leastEvents);
    int faulty = 0;
    GivenSeen seen;  // the states are kept in the replay's order
    for (const auto& [event, files] : chapter.kept) {
        qv::test::DataDir folder;
        for (const auto& [name, bytes] : files) std::ofstream(folder.path / name, std::ios::binary) << bytes;
        const std::string faults = relaunchAndAccount(played, folder.path, &seen);
        if (faults.empty()) continue;
        if (++faulty <= 10) ADD_FAILURE() << "a kill before file event " << event << " leaves:\n" << faults;
    }
    EXPECT_EQ(faulty, 0) << "of " << chapter.kept.size() << " states relaunched";
    std::cout << "[ moments  ] " << chapter.events << " durable file events, " << chapter.distinct
              << " distinct states, " << chapter.kept.size() << " of them relaunched here\n";
}

std::string partName(const ::testing::TestParamInfo<std::tuple<const Chapter*, int>>& info) {
    return std::get<0>(info.param)->name + std::string("Part") + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(CrashAtAnyFileEvent, ChapterPart,
                         ::testing::Combine(::testing::Values(&kChapterOne, &kChapterTwo), ::testing::Range(0, kParts)),
                         partName);

#ifdef QUORVANE_BINARY
// The same moments reached as a real crash would: the game stopped before its Nth durable file
// event, leaving its files as they are, then relaunched. A fixed sample spread over the chapter.
class StoppedChapter : public ::testing::TestWithParam<const Chapter*> {};

TEST_P(StoppedChapter, RelaunchesWithEveryItemAndPageExactlyOnce) {
    const Chapter& chapter = *GetParam();
    const fs::path replay = kReplays / chapter.replay;
    for (const std::uint64_t n : chapter.stops) {
        qv::test::DataDir data;
        const std::string command = "QUORVANE_STOP_BEFORE_FILE_EVENT=" + std::to_string(n) + " '" +
                                    std::string(QUORVANE_BINARY) + "' --headless --replay '" + replay.string() +
                                    "' --assets '" + kAssets.string() + "' --data-dir '" + data.path.string() +
                                    "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        const int code = WEXITSTATUS(status);
        EXPECT_EQ(code, qv::kStoppedForTest) << "event " << n;
        const std::string faults = relaunchAndAccount(chapter, data.path);
        EXPECT_EQ(faults, "") << "stopped before file event " << n;
    }
}

std::string chapterName(const ::testing::TestParamInfo<const Chapter*>& info) { return info.param->name; }

INSTANTIATE_TEST_SUITE_P(CrashAtAnyFileEvent, StoppedChapter, ::testing::Values(&kChapterOne, &kChapterTwo),
                         chapterName);
#endif

}  // namespace
