// The save store and the game database as the game uses them: defaults, reset, the matches,
// saving on a disk that fails or a folder that another game holds, damaged database files and
// failed statements.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/options.h"
#include "app/run.h"
#include "engine/core/sqlite.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/main.h"
#include "shell/notepad.h"
#include "shell_fixture.h"
#include "start_view.h"
#include "sync_counter.h"

namespace {

namespace fs = std::filesystem;
using qv::db;
using qv::myData;
using qv::Value;

// Reads in binary, so files can be compared byte for byte. A file that cannot be opened gives an
// empty string, just as an empty file does.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A lock of its own on the folder's lock file, as a second game process would take it.
class OtherGame {
public:
    // An flock belongs to the open file, not to the process, so this separate open() conflicts
    // with the running game's lock even inside one test process. Opening takes no lock yet. If the
    // open fails, fd_ is -1 and lock() answers false.
    explicit OtherGame(const fs::path& dataDir)
        : fd_(::open((dataDir / qv::kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {}
    ~OtherGame() { letGo(); }
    // A copy would close the same descriptor a second time, and the first close would already drop
    // the lock for both.
    OtherGame(const OtherGame&) = delete;
    OtherGame& operator=(const OtherGame&) = delete;

    // Whether it could take the lock (it keeps it).
    bool lock() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
    // Closing the descriptor is what releases the lock. Setting fd_ to -1 lets the destructor run
    // after an explicit call without closing a number that may belong to another file by then.
    void letGo() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

class Stores : public qv::test::ShellTest {
protected:
    // SQLite gives a new row an id above the highest one present, so ordering by id lists the
    // items as they were added, the newest last.
    std::vector<std::string> pockets() {
        std::vector<std::string> items;
        for (const auto& r : db.rows("SELECT id, item FROM pockets ORDER BY id;")) items.push_back(r.at("item").text());
        return items;
    }
    std::int64_t count(const char* table) {
        // A table name cannot be bound as a value, so it is pasted into the text; callers pass
        // literals. An answer that is no whole number becomes -1, which no count can equal.
        return db.rows(std::string("SELECT COUNT(*) AS n FROM ") + table + ";")[0].at("n").whole().value_or(-1);
    }
    // Counts the lines that contain the part, where saidOnConsole only tells whether there is one.
    // Tests use it for messages that must come exactly once.
    long linesSaying(const std::string& part) const {
        return std::count_if(consoleLines.begin(), consoleLines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    fs::path saveFile() const { return dir.path / qv::kSaveFileName; }
    // A handler's write, saved at once, as every scene does it.
    void saveKey(const char* key, int value) {
        act([&] {
            myData.set(key, value);
            myData.save();
        });
    }
};

TEST_F(Stores, FirstLaunchWritesTheDefaultsAndMakesEmptyTables) {
    EXPECT_TRUE(std::filesystem::exists(dir.path / "myData2"));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "data.db"));
    EXPECT_EQ(myData.get("options_volumeMusic"), Value(2));
    EXPECT_EQ(myData.get("options_volumeFX"), Value(8));
    EXPECT_EQ(myData.get("options_setLanguage"), Value("english"));
    EXPECT_EQ(myData.get("main_currentScene"), Value("sceneStoryElement1"));
    EXPECT_EQ(myData.get("currentChapter"), Value(0));
    EXPECT_EQ(myData.get("notepad_notepadPage"), Value(1));
    EXPECT_EQ(myData.get("playedForFirstTime"), Value(0));
    EXPECT_EQ(count("pockets"), 0);
    EXPECT_EQ(count("clues"), 0);
    // Both tables are made with statements written to the console first.
    EXPECT_TRUE(saidOnConsole("CREATE TABLE IF NOT EXISTS pockets (id INTEGER PRIMARY KEY, item);"));
    EXPECT_TRUE(saidOnConsole("CREATE TABLE IF NOT EXISTS clues (id INTEGER PRIMARY KEY, clue);"));
}

TEST_F(Stores, ALaunchFlushesToDiskOnlyWhatChanged) {
    struct Case {
        const char* what;
        bool emptyFolder;
        std::uint64_t syncs;
    };
    const Case cases[] = {
        // One commit of both tables (the journal, its folder and the database file), then the
        // save file and its folder.
        {"first launch", true, 6},
        {"second launch", false, 0},
        {"third launch", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        quit();
        if (c.emptyFolder)
            for (const auto& entry : fs::directory_iterator(dir.path)) fs::remove_all(entry.path());
        // Taken after quit(), so the flushes of the run that ends are left out and the difference
        // belongs to launch() alone. The second and third launches find their defaults and tables
        // in place and must flush nothing.
        const std::uint64_t before = qv::test::syncs();
        launch();
        EXPECT_EQ(qv::test::syncs() - before, c.syncs);
        EXPECT_EQ(myData.get("options_volumeMusic"), Value(2));
    }
}

TEST_F(Stores, AMissingKeyEqualsNoNumberAndNoText) {
    const Value& v = myData.get("never_written");
    EXPECT_NE(v, Value(0));
    EXPECT_NE(v, Value(1));
    EXPECT_NE(v, Value(""));
    // Asked after the get() above: reading a missing key must not create it.
    EXPECT_FALSE(myData.has("never_written"));
}

TEST_F(Stores, SetDefaultKeepsAStoredZero) {
    myData.set("C1R1_mailBoxCount", 0);
    // The default goes by whether the key exists, not by its value. The stored 0 counts as set, so
    // 5 is turned down and the call returns false.
    EXPECT_FALSE(myData.setDefault("C1R1_mailBoxCount", 5));
    EXPECT_EQ(myData.get("C1R1_mailBoxCount"), Value(0));
}

TEST_F(Stores, LaterLaunchesKeepEveryStoredValue) {
    myData.set("options_volumeMusic", 7);
    myData.set("main_currentScene", "sceneC1R6_foyer");
    myData.save();
    quit();
    launch();
    // Start-up fills in defaults for missing keys only: the stored 7 stays and is not replaced by
    // the default 2.
    EXPECT_EQ(myData.get("options_volumeMusic"), Value(7));
    EXPECT_EQ(myData.get("main_currentScene"), Value("sceneC1R6_foyer"));
}

TEST_F(Stores, QuittingRightAfterAnActionKeepsIt) {
    // A handler's writes, saved at once; the run then ends with the exit event.
    act([] {
        myData.set("C1R1_mailBoxCount", 3);
        myData.save();
        db.exec("INSERT INTO pockets (item) VALUES (?);", {"front door key"});
    });
    // No step() lies between the action and the end of the run, so nothing that waits for a later
    // frame could save these writes.
    quit();
    launch();
    EXPECT_EQ(myData.get("C1R1_mailBoxCount"), Value(3));
    EXPECT_EQ(pockets(), (std::vector<std::string>{"front door key"}));
}

TEST_F(Stores, TheExitEventClosesTheDatabase) {
    // Raised directly instead of through quit(), so the runtime is still there to be asked about
    // its database.
    act([&] { runtime->platform().raise(qv::SystemEvent::Exit); });
    EXPECT_FALSE(runtime->database().isOpen());
}

TEST_F(Stores, ResetKeepsOnlyTheOptionsAndEmptiesBothTables) {
    // A stored 0 has to come through the reset as 0, not turn into the default 2.
    myData.set("options_volumeMusic", 0);
    myData.set("options_volumeFX", 10);
    myData.set("options_setLanguage", "french");
    myData.set("C1R1_mailBoxCount", 2);
    myData.set("fogColor", "Red");
    myData.save();
    db.exec("INSERT INTO pockets (item) VALUES (?);", {"axe"});
    db.exec("INSERT INTO clues (clue) VALUES (?);", {"clue 2256"});
    EXPECT_EQ(pockets(), (std::vector<std::string>{"axe"}));  // a finished query locks nothing

    consoleLines.clear();
    const qv::test::StartView before = qv::test::startView(dir.path);
    std::vector<std::string> said;
    const auto moments = qv::test::startViewsDuring(dir.path, [&] {
        qv::ResetGameCompletely();
        // Copied inside the callback, so lines that reach the console after the reset are not
        // taken for its statements.
        said = consoleLines;
    });
    const qv::test::StartView after = qv::test::startView(dir.path);
    // One action with one commit, which also keeps the keys it removes and writes.
    const std::vector<std::string> statements = {"BEGIN;", "DROP TABLE pockets;", "DROP TABLE clues;", qv::kCreatePockets,
                                                 qv::kCreateClues};
    // At least seven lines are needed: the five statements, one or more about actionKeys, and the
    // final COMMIT.
    ASSERT_GT(said.size(), statements.size() + 1);
    EXPECT_EQ(std::vector<std::string>(said.begin(), said.begin() + 5), statements);
    EXPECT_EQ(said.back(), "COMMIT;");
    // Starts behind the five statements and stops before the last line, so whatever lies between
    // them and COMMIT must be about the kept keys.
    for (std::size_t i = statements.size(); i + 1 < said.size(); ++i)
        EXPECT_NE(said[i].find("actionKeys"), std::string::npos) << said[i];
    // A kill at any moment of it leaves the old game or the new one, keys and rows alike.
    ASSERT_FALSE(moments.empty());
    // If the two views were equal, the check of the moments below would pass without proving
    // anything.
    EXPECT_NE(before, after);
    for (std::size_t i = 0; i < moments.size(); ++i) EXPECT_TRUE(moments[i] == before || moments[i] == after) << "moment " << i;

    // The map is compared whole, so fogColor or any other leftover key fails the test. The scene
    // is the driveway, not sceneStoryElement1, with which a first launch begins.
    std::map<std::string, Value, std::less<>> expected{{"main_currentScene", Value("sceneC1R1_driveway")},
                                                       {"options_setLanguage", Value("french")},
                                                       {"options_volumeFX", Value(10)},
                                                       {"options_volumeMusic", Value(0)}};
    EXPECT_EQ(runtime->record().values(), expected);
    EXPECT_EQ(count("pockets"), 0);
    EXPECT_EQ(count("clues"), 0);
    // What is in the file is what is in memory.
    quit();
    // Read with a Record of its own instead of a new launch, which would add the missing defaults
    // and hide what the reset wrote.
    qv::Record reread(dir.path / "myData2");
    EXPECT_EQ(reread.values(), expected);
}

// An action whose rows committed while the save file could not be written: the next start
// writes its keys into the file before anything reads them, once. A key changed and saved after
// that is never taken back by a later start, nor one the file got with the action itself.
TEST_F(Stores, TheNextStartWritesAnActionsKeysOnceWhenItsSaveFileWasNotWritten) {
    // The function is asked at the steps of writing the file and answers with 0 to go on or an
    // errno to fail. Failing at Create stops the save before there is a new file, so the old one
    // stays.
    runtime->record().injectFaults([](qv::Record::FileStep step) { return step == qv::Record::FileStep::Create ? ENOSPC : 0; });
    bool done = false;
    act([&] {
        done = qv::commitAction([] {
            myData.set("C1R1_mailBoxCount", 3);
            myData.save();
            // The result of the body decides: true commits the rows together with the keys, false
            // refuses the action, as the test of the refused action shows.
            return db.exec(qv::kAddItemRow, {"front door key"});
        });
    });
    // The action counts as done once its rows are committed, even though the save file was not
    // written.
    ASSERT_TRUE(done);
    // A separate Record reads what is on disk; myData would answer with the 3 it has in memory.
    EXPECT_EQ(qv::Record(saveFile()).get("C1R1_mailBoxCount"), Value());  // the file did not get it
    quit();
    consoleLines.clear();
    launch();
    EXPECT_EQ(myData.get("C1R1_mailBoxCount"), Value(3));
    EXPECT_EQ(qv::Record(saveFile()).get("C1R1_mailBoxCount"), Value(3));
    EXPECT_EQ(linesSaying("had not reached the save file"), 1);
    EXPECT_EQ(pockets(), (std::vector<std::string>{"front door key"}));

    // The key moves on to 4 after the action's 3 has been written. A start that applied the
    // action's keys a second time would bring the 3 back, which the two starts below would show.
    saveKey("C1R1_mailBoxCount", 4);
    for (int start = 0; start < 2; ++start) {
        quit();
        consoleLines.clear();
        launch();
        EXPECT_EQ(myData.get("C1R1_mailBoxCount"), Value(4));
        EXPECT_EQ(linesSaying("had not reached the save file"), 0);
    }
}

// A table of that name but of another shape would refuse every action: it is made anew.
TEST_F(Stores, AnActionKeysTableOfAnotherShapeIsMadeAnew) {
    quit();
    {
        // The inner block ends this connection before the game opens the same file.
        qv::Database d;
        ASSERT_TRUE(d.open(dir.path / qv::kDatabaseFileName));
        ASSERT_TRUE(d.exec("DROP TABLE actionKeys; CREATE TABLE actionKeys (a, b);"));
    }
    launch();
    EXPECT_TRUE(saidOnConsole("the table actionKeys is not the game's"));
    bool done = false;
    // Picking up an item is an action like any other, so it succeeds only if the table for its
    // keys can be used again.
    act([&] { done = qv::pickupItem("rope"); });
    EXPECT_TRUE(done);
    EXPECT_EQ(pockets(), (std::vector<std::string>{"rope"}));
}

// A refused action leaves the keys it wrote as they were, in memory and in the file.
TEST_F(Stores, ARefusedActionPutsItsKeysBack) {
    // Saves 2 to memory and file first, which gives the refused action a known state to go back
    // to.
    saveKey("C1R1_mailBoxCount", 2);
    bool done = true;
    act([&] {
        done = qv::commitAction([] {
            myData.set("C1R1_mailBoxCount", 3);
            myData.set("C1R1_newKey", 1);
            // There is no table called nowhere, so exec returns false and the whole action is
            // refused.
            return db.exec("INSERT INTO nowhere (item) VALUES (?);", {"front door key"});
        });
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(myData.get("C1R1_mailBoxCount"), Value(2));
    // A key that did not exist before the action has to be gone again, not left with an empty
    // value.
    EXPECT_FALSE(myData.has("C1R1_newKey"));
    EXPECT_EQ(qv::Record(saveFile()).get("C1R1_mailBoxCount"), Value(2));
    // No keys of the refused action stay in the database, where the next start would otherwise
    // find them and write them into the save file.
    EXPECT_EQ(count("actionKeys"), 0);
}

TEST_F(Stores, AFailedSaveIsSaidOnceKeepsTheFileAndTheGameGoesOn) {
    const std::string good = readAll(saveFile());
    // The folder turns read-only under the running game. As root chmod stops no write, so the
    // record's writer is told to fail as a read-only disk would.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    // Tries a real write instead of asking for the user: it fails where the permissions are
    // enforced and succeeds for root.
    const bool chmodHolds = !std::ofstream(dir.path / "probe").good();
    int attempts = 0;
    if (!chmodHolds) {
        fs::permissions(dir.path, fs::perms::owner_all);
        // Other steps pass, so the counter goes up once for each save that is tried. The two
        // saveKey calls below make 2, and frames and timers in between must add nothing.
        runtime->record().injectFaults([&](qv::Record::FileStep step) {
            if (step != qv::Record::FileStep::Create) return 0;
            ++attempts;
            return EROFS;
        });
    }
    consoleLines.clear();
    step(2000);
    saveKey("C1R1_mailBoxCount", 3);
    step(5000);  // some hundred callbacks: frames, timers, the atmosphere
    saveKey("C1R1_mailBoxCount", 4);
    step(2000);
    // Two saves fail, for 3 and for 4, but only the first is reported. Steady failure must not
    // fill the console.
    EXPECT_EQ(linesSaying("cannot save"), 1);
    EXPECT_TRUE(saidOnConsole(saveFile().string()));
    // The reason depends on how the failure was made: a folder without write permission gives
    // EACCES, the injected fault EROFS.
    EXPECT_TRUE(saidOnConsole(std::strerror(chmodHolds ? EACCES : EROFS)));
    if (!chmodHolds) {
        EXPECT_EQ(attempts, 2) << "tried at each save the game asked for, and only then";
    }
    EXPECT_EQ(readAll(saveFile()), good);
    EXPECT_EQ(myData.get("C1R1_mailBoxCount"), Value(4));  // the game goes on with it

    // The folder is writable again: the next save keeps everything, said once.
    fs::permissions(dir.path, fs::perms::owner_all);
    // An empty function takes the fault away again.
    runtime->record().injectFaults({});
    // A save writes the whole store, not just the key that changed. Saving this other key
    // therefore also brings the 4 to disk, which the relaunch below reads back.
    saveKey("C1R2_other", 1);
    step(1000);
    EXPECT_EQ(linesSaying("saved " + saveFile().string() + " again"), 1);
    EXPECT_EQ(linesSaying("cannot save"), 1);
    quit();
    launch();
    EXPECT_EQ(myData.get("C1R1_mailBoxCount"), Value(4));
    EXPECT_EQ(myData.get("C1R2_other"), Value(1));
}

TEST_F(Stores, ASaveFileThatCannotBeReadIsMovedAsideAndTheGameStartsAfresh) {
    // Each case puts something unreadable under the save file's name; type is what must be found
    // under the new name, to show that the thing itself was moved and not a copy of its content.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        fs::file_type type;
    } cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, fs::file_type::directory},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, fs::file_type::fifo},
        {"too large",
         [](const fs::path& f) {
             std::ofstream(f) << "{}";
             // One byte above the limit. The file grows by zero bytes, so its size has to be
             // checked before its content is of interest.
             fs::resize_file(f, qv::Record::kMaxFileBytes + 1);
         },
         fs::file_type::regular},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        quit();
        // Also clears away myData2.corrupt from the case before, so the name checked below is free
        // again, and the database, so the launch is a first one.
        for (const auto& e : fs::directory_iterator(dir.path)) fs::remove_all(e.path());
        c.make(saveFile());
        consoleLines.clear();
        launch();
        ASSERT_TRUE(runtime->ok()) << runtime->error();
        EXPECT_EQ(linesSaying("moved it to"), 1);
        // symlink_status looks at the entry without opening it; opening the pipe to read would
        // wait for a writer.
        EXPECT_EQ(fs::symlink_status(dir.path / "myData2.corrupt").type(), c.type);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(saveFile())));
        EXPECT_EQ(myData.get("main_currentScene"), Value("sceneStoryElement1"));  // a first launch
        EXPECT_EQ(qv::Record(saveFile()).get("options_volumeFX"), Value(8));
    }
}

TEST_F(Stores, OneGameAtATimeOnADataFolder) {
    OtherGame other(dir.path);
    EXPECT_FALSE(other.lock()) << "the running game holds its folder";
    {
        // Games one process makes side by side (tests) share the folder as they always did.
        qv::Runtime alongside(dir.path, {});
        EXPECT_TRUE(alongside.ok()) << alongside.error();
    }
    // The second runtime has ended by now. Its end must not release the lock that the first one in
    // this process still needs.
    EXPECT_FALSE(other.lock());
    quit();
    // From here this object keeps the lock until letGo() near the end of the test, so the starts
    // in between meet a folder in use.
    ASSERT_TRUE(other.lock()) << "the folder is free once the game ends";

    // A second game finds a corrupt save and a leftover temporary: it must touch neither.
    std::ofstream(saveFile(), std::ios::binary) << "not json";
    // A start that owns the folder moves the corrupt save aside and removes such a temporary, as
    // the end of this test shows. That makes both files good signs of whether a refused start
    // touched anything.
    std::ofstream(dir.path / "myData2.tmp-abcdef") << "{";
    consoleLines.clear();
    {
        qv::Runtime second(dir.path, {});
        EXPECT_FALSE(second.ok());
        // Separates a held folder from other failed starts, so the callers below can end with a
        // status of its own.
        EXPECT_TRUE(second.folderInUse());
        EXPECT_NE(second.error().find(dir.path.string()), std::string::npos) << second.error();
        // A refused runtime still has a record object. Its save() has to return false, or it would
        // write over the file of the game that holds the folder.
        EXPECT_FALSE(second.record().save());
    }
    EXPECT_FALSE(saidOnConsole("moved it"));
    EXPECT_EQ(readAll(saveFile()), "not json");

    // From the command line: one line and its own exit status.
    qv::test::DataDir scripts;
    // The script lies in a second folder, so the held data folder contains nothing but what is
    // checked.
    std::ofstream(scripts.path / "short.replay") << "wait 100\n";
    qv::Options options;
    options.mode = qv::Options::Mode::Replay;
    options.headless = true;
    options.replayFile = (scripts.path / "short.replay").string();
    options.dataDir = dir.path.string();
    ::testing::internal::CaptureStderr();
    const int status = qv::runReplayFile(options, qv::theGame());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, qv::kDataFolderInUse);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("another game"), std::string::npos) << said;
    EXPECT_EQ(readAll(saveFile()), "not json");
    EXPECT_TRUE(fs::exists(dir.path / "myData2.tmp-abcdef"));
    EXPECT_FALSE(fs::exists(dir.path / "myData2.corrupt"));

    // A window game finds the folder held before it opens its window: even without a display
    // (which would end it with its own status) it says so and ends with the lock's status.
    qv::Options window;
    window.dataDir = dir.path.string();
    ::testing::internal::CaptureStderr();
    const int windowStatus = qv::runWindow(window, qv::theGame());
    const std::string windowSaid = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(windowStatus, qv::kDataFolderInUse) << windowSaid;
    EXPECT_NE(windowSaid.find("another game"), std::string::npos) << windowSaid;

    // Once the other game has ended, the folder is the next game's.
    other.letGo();
    // The same options now play to the end with status 0, and this start does the repairs that the
    // refused ones left alone.
    EXPECT_EQ(qv::runReplayFile(options, qv::theGame()), 0);
    EXPECT_EQ(readAll(dir.path / "myData2.corrupt"), "not json");
    EXPECT_FALSE(fs::exists(dir.path / "myData2.tmp-abcdef"));
    OtherGame after(dir.path);
    EXPECT_TRUE(after.lock()) << "the replay let go of the folder";
}

#ifdef QUORVANE_BINARY
// Two replays started together on a folder that is not there yet: the folder is made before its
// lock is taken, so the one that comes second always finds the first one's lock and ends with
// the lock's status, never with a failed start.
TEST(ReplayLock, TwoReplaysStartedTogetherOnANewFolderLeaveOneToPlay) {
    qv::test::DataDir scripts;
    // A long wait keeps the first replay in its folder for a while, so that the second has a
    // chance to meet its lock.
    std::ofstream(scripts.path / "short.replay") << "wait 20000\n";
    int second = 0;
    for (int pair = 0; pair < 20; ++pair) {
        // Both "new-N" and "data" are missing for each pair, so the replays also race to make the
        // folders.
        const fs::path folder = scripts.path / ("new-" + std::to_string(pair)) / "data";
        const std::string one = "'" + std::string(QUORVANE_BINARY) + "' --headless --replay '" +
                                (scripts.path / "short.replay").string() + "' --data-dir '" + folder.string() +
                                "' >/dev/null 2>&1";
        // Each subshell writes its replay's status to a file of its own. The final wait returns
        // when both are done and gives 0, so the assertion below checks the shell's work and not
        // the replays' results.
        const std::string both = "(" + one + "; echo $? > '" + (scripts.path / "a").string() + "') & (" + one +
                                 "; echo $? > '" + (scripts.path / "b").string() + "') & wait";
        ASSERT_EQ(std::system(both.c_str()), 0);
        std::vector<int> codes;
        for (const char* f : {"a", "b"}) codes.push_back(std::stoi(readAll(scripts.path / f)));
        // Either replay may win, so the codes are sorted to bring the 0 to the front. Two zeros
        // are accepted as well: the first had then finished before the second asked for the lock.
        std::sort(codes.begin(), codes.end());
        EXPECT_TRUE(codes == (std::vector<int>{0, 0}) || codes == (std::vector<int>{0, qv::kDataFolderInUse}))
            << "pair " << pair << ": " << codes[0] << " and " << codes[1];
        second += codes[1] == qv::kDataFolderInUse;
    }
    EXPECT_GT(second, 0) << "no pair overlapped, so the trials proved little";
}
#endif

TEST_F(Stores, MakeSureWeHaveMatchesLeavesExactlyOneInTheLastSlot) {
    // No items, just the matches, several of them mixed with others, and none among others.
    const std::vector<std::vector<std::string>> before = {
        {}, {"matches"}, {"matches", "axe", "matches", "rope", "matches"}, {"axe", "rope"}};
    for (const auto& items : before) {
        db.exec("DELETE FROM pockets;");
        for (const auto& i : items) db.exec("INSERT INTO pockets (item) VALUES (?);", {i});
        qv::MakeSureWeHaveMatches();
        const auto after = pockets();
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.back(), "matches");
        EXPECT_EQ(std::count(after.begin(), after.end(), "matches"), 1) << items.size() << " items before";
        // Other items must survive. With matches, axe, matches, rope, matches there are two
        // others, so 1 + 2 = 3 rows remain.
        EXPECT_EQ(after.size(), 1 + std::count_if(items.begin(), items.end(), [](auto& s) { return s != "matches"; }));
    }
    EXPECT_TRUE(saidOnConsole("DELETE FROM pockets WHERE item = ?;  -- \"matches\""));
}

namespace fs = std::filesystem;

// A data folder whose data.db is prepared between two runs.
class DamagedDatabase : public Stores {
protected:
    fs::path file() const { return dir.path / "data.db"; }
    static std::string read(const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the next launch opens it.
    static void write(const fs::path& f, const std::string& bytes) { std::ofstream(f, std::ios::binary) << bytes; }
    // Replaces data.db by one that a script made.
    void makeDatabase(const std::string& script) {
        // Opening an existing file would keep its tables, and the script's CREATE TABLE would then
        // fail.
        fs::remove(file());
        qv::Database made;
        ASSERT_TRUE(made.open(file()));
        ASSERT_TRUE(made.exec(script)) << made.lastError();
    }
    // Quits, lets `prepare` change the folder, and starts again with a clean console.
    template <class F>
    void relaunchAfter(F&& prepare) {
        // The order matters: quitting closes the database before its file is changed, and clearing
        // the console afterwards leaves only what the new launch says.
        quit();
        prepare();
        consoleLines.clear();
        launch();
    }
    // Proves two things at once: both tables accept a row, and both were empty before, since
    // exactly one row is there afterwards. A second call on the same database would count 2 and
    // return false.
    bool tablesReady() {
        return db.exec("INSERT INTO pockets (item) VALUES (?);", {"rope"}) &&
               db.exec("INSERT INTO clues (clue) VALUES (?);", {"clue 2256"}) && count("pockets") == 1 &&
               count("clues") == 1;
    }
};

TEST_F(DamagedDatabase, AnUnusableFileIsKeptAsideAndAnEmptyOneTakesItsPlace) {
    std::string rows = "BEGIN; CREATE TABLE pockets (id INTEGER PRIMARY KEY, item); CREATE TABLE clues (id INTEGER PRIMARY KEY, clue);";
    // Enough rows to spread over several database pages, so cutting the file in half below takes
    // away pages that the rest still refers to.
    for (int i = 0; i < 300; ++i) rows += "INSERT INTO pockets (item) VALUES ('item " + std::to_string(i) + " of many, many rows');";
    rows += "COMMIT;";
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* reason;  // part of the console's words
    };
    const std::vector<Case> cases = {
        {"not SQLite, with a stale journal",
         [&] {
             write(file(), "{\"this is\": \"not a database\"}");
             // SQLite looks for a journal by the database's name. Left in place, this one would
             // lie beside the new data.db as if it belonged to it.
             write(dir.path / "data.db-journal", std::string(600, 'j'));
         },
         "not a database"},
        {"truncated",
         [&] {
             makeDatabase(rows);
             fs::resize_file(file(), fs::file_size(file()) / 2);
         },
         "malformed"},
        {"pockets with other columns", [&] { makeDatabase("CREATE TABLE pockets (name, amount);"); },
         "table pockets has the columns (name, amount), not (id INTEGER PRIMARY KEY, item)"},
        {"clues without an id", [&] { makeDatabase("CREATE TABLE clues (clue);"); }, "table clues has the columns (clue)"},
        {"pockets keyed by text", [&] { makeDatabase("CREATE TABLE pockets (id TEXT PRIMARY KEY, item);"); },
         "(id TEXT, item)"},
        {"clues a view", [&] { makeDatabase("CREATE VIEW clues AS SELECT 1 AS id, 'x' AS clue;"); },
         "clues is a view, not a table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string before;
        relaunchAfter([&] {
            c.prepare();
            // Read after the damage and before the launch, while the bytes are still under their
            // first name.
            before = read(file());
        });
        const fs::path aside = dir.path / "data.db.corrupt";
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(read(aside), before) << "kept byte for byte";
        EXPECT_TRUE(saidOnConsole("is not a usable game database")) << testing::PrintToString(consoleLines);
        EXPECT_TRUE(saidOnConsole(c.reason)) << testing::PrintToString(consoleLines);
        EXPECT_TRUE(saidOnConsole("moved it to " + aside.string()));
        EXPECT_FALSE(fs::exists(dir.path / "data.db-journal")) << "no old journal beside the new file";
        EXPECT_TRUE(tablesReady());
        // The game's own reading of the bag sees the new table: just the rope that tablesReady()
        // put in, followed by a line break.
        EXPECT_EQ(qv::getStringOfBag(), "rope\n");
        quit();
        // Frees the name data.db.corrupt for the next case, which would otherwise be moved to a
        // name with a number.
        for (const auto& entry : fs::directory_iterator(dir.path))
            if (entry.path().filename().string().starts_with("data.db.corrupt")) fs::remove(entry.path());
        // relaunchAfter() begins with quit(), so each case has to leave a running game behind.
        launch();
    }
}

TEST_F(DamagedDatabase, ANameThatIsNoFileIsKeptAsideAndTheGameStarts) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a folder", [&] { fs::create_directory(file()); write(file() / "inside", "kept"); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0); }},
    };
    for (const auto& [what, prepare] : cases) {
        SCOPED_TRACE(what);
        relaunchAfter([&] {
            // The usable database goes first, since a folder or pipe cannot be made under a name
            // that is taken.
            fs::remove(file());
            prepare();
        });
        const fs::path aside = dir.path / "data.db.corrupt";
        ASSERT_TRUE(runtime->ok()) << runtime->error();
        EXPECT_TRUE(saidOnConsole("moved it to " + aside.string())) << testing::PrintToString(consoleLines);
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));
        EXPECT_TRUE(fs::is_regular_file(file()));
        EXPECT_TRUE(tablesReady());
        quit();
        // remove_all, because the folder that was moved aside still has its file inside.
        fs::remove_all(aside);
        launch();
    }
    EXPECT_TRUE(fs::is_regular_file(file()));
}

TEST_F(DamagedDatabase, AJournalNameThatIsNoFileIsKeptAsideAndTheRowsStay) {
    ASSERT_TRUE(qv::db.exec(qv::kAddItemRow, {qv::Value("axe")}));
    // The names are those SQLite itself uses beside a database; the second value chooses a pipe
    // instead of a folder.
    const std::pair<const char*, bool> cases[] = {{"-journal", false}, {"-wal", false}, {"-shm", true}};
    for (const auto& [companion, pipe] : cases) {
        SCOPED_TRACE(companion);
        const fs::path journal = dir.path / (std::string("data.db") + companion);
        relaunchAfter([&] {
            if (pipe) ASSERT_EQ(::mkfifo(journal.c_str(), 0644), 0);
            else fs::create_directory(journal);
        });
        const fs::path aside = dir.path / (std::string("data.db") + companion + ".corrupt");
        // Said as it is: the journal made way, and the database kept its rows.
        EXPECT_TRUE(saidOnConsole("moved it to " + aside.string() + "; the database keeps its rows"))
            << testing::PrintToString(consoleLines);
        EXPECT_FALSE(saidOnConsole("started an empty one"));
        EXPECT_TRUE(pipe ? fs::is_fifo(aside) : fs::is_directory(aside));
        // The axe added before the first case is still the only row, so the database was neither
        // replaced nor emptied.
        EXPECT_EQ(qv::db.count("SELECT COUNT(item) AS n FROM pockets;"), 1);
        EXPECT_TRUE(qv::db.exec(qv::kAddItemRow, {qv::Value("rope")}));
        // Adding and removing the rope shows that the database can be written again, and leaves
        // one row for the next case to count.
        EXPECT_TRUE(qv::db.exec("DELETE FROM pockets WHERE item = ?;", {qv::Value("rope")}));
    }
}

TEST_F(DamagedDatabase, ASecondDamagedFileKeepsTheFirstOne) {
    relaunchAfter([&] { write(file(), "first"); });
    // The name data.db.corrupt is taken by the first file, so this one goes to data.db.corrupt-2
    // and nothing kept earlier is overwritten.
    relaunchAfter([&] { write(file(), "second"); });
    EXPECT_EQ(read(dir.path / "data.db.corrupt"), "first");
    EXPECT_EQ(read(dir.path / "data.db.corrupt-2"), "second");
    EXPECT_TRUE(saidOnConsole("moved it to " + (dir.path / "data.db.corrupt-2").string()));
    EXPECT_TRUE(tablesReady());
}

TEST_F(DamagedDatabase, UsableFilesAreKeptWithTheirRows) {
    const std::pair<const char*, const char*> cases[] = {
        {"declared types", "CREATE TABLE pockets (id INTEGER PRIMARY KEY, item TEXT); INSERT INTO pockets (item) VALUES ('axe');"},
        {"one table only", "CREATE TABLE pockets (id integer primary key, item); INSERT INTO pockets (item) VALUES ('axe');"},
        {"other tables beside", "CREATE TABLE pockets (id INTEGER PRIMARY KEY, item); CREATE TABLE notes (a, b, c);"
                                "INSERT INTO pockets (item) VALUES ('axe');"},
    };
    for (const auto& [what, script] : cases) {
        SCOPED_TRACE(what);
        // None of these scripts matches the game's own statements word for word. A declared type
        // on item, lower-case SQL and foreign tables are accepted, and the missing clues table is
        // added beside the rows.
        relaunchAfter([&] { makeDatabase(script); });
        EXPECT_FALSE(fs::exists(dir.path / "data.db.corrupt"));
        EXPECT_FALSE(saidOnConsole("not a usable"));
        EXPECT_EQ(pockets(), std::vector<std::string>{"axe"});
        EXPECT_EQ(count("clues"), 0);
    }
}

TEST_F(DamagedDatabase, AFileLockedByAnotherProgramIsUsedNotMoved) {
    quit();
    qv::Database holder;
    ASSERT_TRUE(holder.open(file()));
    // An exclusive transaction shuts out readers too, so the game can neither check the file nor
    // make its tables while it is open.
    ASSERT_TRUE(holder.exec("BEGIN EXCLUSIVE; INSERT INTO pockets (item) VALUES ('axe');"));
    consoleLines.clear();
    launch();
    // A locked file says nothing about damage, so it must stay where it is.
    EXPECT_FALSE(fs::exists(dir.path / "data.db.corrupt"));
    EXPECT_TRUE(saidOnConsole("cannot check")) << testing::PrintToString(consoleLines);
    EXPECT_TRUE(saidOnConsole("database: the statement failed: database is locked"));
    ASSERT_TRUE(holder.exec("COMMIT;"));
    holder.close();
    // The game's connection works as soon as the lock is gone, without a new launch, and sees the
    // row the other program committed.
    EXPECT_EQ(pockets(), std::vector<std::string>{"axe"});
}

TEST_F(Stores, FailedStatementsSayWhyAndNamesArePrintedEscapedAndCut) {
    // The trigger makes each insert into clues fail with a message that has a line break in it, so
    // the reason has to be escaped as well as the value.
    ASSERT_TRUE(runtime->database().exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON clues BEGIN SELECT RAISE(ABORT, 'no room\nforged'); END;"));
    consoleLines.clear();
    // Printed raw, this value would clear a terminal and put a second line on the console that
    // looks like the record's own message.
    EXPECT_FALSE(db.exec("INSERT INTO clues (clue) VALUES (?);", {"clue\x1b[2J\nrecord: saved"}));
    EXPECT_FALSE(db.exec("SELECT x FROM nowhere;"));
    // Two placeholders for one column: the statement is refused whatever values are given.
    EXPECT_FALSE(db.exec("INSERT INTO pockets (item) VALUES (?, ?);", {"a"}));
    // 1 << 20 is 1048576 bytes. The console shows the first 200 and the full size, while the row
    // gets the whole text.
    EXPECT_TRUE(db.exec("INSERT INTO pockets (item) VALUES (?);", {std::string(1 << 20, 'k')}));
    const std::vector<std::string> expected = {
        "INSERT INTO clues (clue) VALUES (?);  -- \"clue\\x1B[2J\\nrecord: saved\"",
        "database: the statement failed: no room\\nforged",
        "SELECT x FROM nowhere;",
        "database: the statement failed: no such table: nowhere",
        "INSERT INTO pockets (item) VALUES (?, ?);  -- \"a\"",
        "database: the statement failed: 2 values for 1 columns",
        "INSERT INTO pockets (item) VALUES (?);  -- \"" + std::string(200, 'k') + "...[cut; 1048576 bytes]\"",
    };
    // Comparing the full list also fixes the order, with each statement before its failure, and
    // shows that the last one, which succeeds, prints nothing more.
    EXPECT_EQ(consoleLines, expected);
    EXPECT_EQ(count("pockets"), 1) << "the long name itself goes in whole";
}

TEST_F(Stores, AClueTheTableRefusesMovesNoPencilAndKeepsThePage) {
    ASSERT_TRUE(db.exec("INSERT INTO clues (clue) VALUES (?);", {"clue 2256"}));
    // The second clue in the table takes the page to 2, the value that the refused clue must leave
    // alone. The trigger is made only after it.
    act([] { qv::drawClueInNotepad("clue teletype"); });
    step(3000);
    ASSERT_EQ(myData.get("notepad_notepadPage"), Value(2));
    ASSERT_TRUE(runtime->database().exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON clues BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    audio().takePlayed();
    consoleLines.clear();
    // Starts as true, so the false checked below has to come from the call.
    bool added = true;
    act([&] { added = qv::drawClueInNotepad("clue date"); });
    EXPECT_FALSE(added);
    // No timer may be waiting, or the pencil would start later for a clue that is not in the
    // table.
    EXPECT_FALSE(game->notepad.drawtimer.pending());
    step(800);
    EXPECT_FALSE(game->notepad.groupDraw->visible) << "no pencil animation";
    EXPECT_TRUE(audio().takePlayed().empty());
    EXPECT_EQ(myData.get("notepad_notepadPage"), Value(2));
    EXPECT_EQ(count("clues"), 2);
    EXPECT_TRUE(saidOnConsole("database: the statement failed: disk full"));
    EXPECT_TRUE(saidOnConsole("notepad: \"clue date\" was not added"));
}

TEST_F(Stores, MakeSureWeHaveMatchesThatCannotAddKeepsTheOldOnes) {
    for (const char* item : {"matches", "axe", "matches"}) ASSERT_TRUE(db.exec("INSERT INTO pockets (item) VALUES (?);", {item}));
    ASSERT_TRUE(runtime->database().exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON pockets BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    // The old matches are deleted and a new one is added as one unit. When the insert is refused
    // the delete is undone too, so all three rows stay in their order.
    qv::MakeSureWeHaveMatches();
    EXPECT_EQ(pockets(), (std::vector<std::string>{"matches", "axe", "matches"}));
    EXPECT_TRUE(saidOnConsole("database: the statement failed: disk full"));
    ASSERT_TRUE(runtime->database().exec("DROP TRIGGER refuse;"));
    // With the trigger gone the same call works: both old matches go and one new row lands behind
    // the axe.
    qv::MakeSureWeHaveMatches();
    EXPECT_EQ(pockets(), (std::vector<std::string>{"axe", "matches"})) << "no transaction was left open";
}

}  // namespace
