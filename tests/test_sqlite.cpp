/*
 * Runs the SQLite wrapper against real files in the temporary folder, from bound values and
 * statement lifetime to integrity checks and moving a damaged file aside. SqliteTest hands its
 * tests an open database with one table. SqliteFileTest hands out only a folder, so its tests can
 * put raw bytes on disk before opening them. Failures show up as return values plus an error text
 * held by the database or the statement, so many checks read both, in that order.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/aside.h"
#include "engine/core/sqlite.h"
#include "engine/core/value.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

class SqliteTest : public ::testing::Test {
protected:
    fs::path dir;
    Database db;

    void SetUp() override {
        // The test's name and the process id go into the folder name, so test processes running at
        // once do not share files.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("qv-sqlite-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        // A leftover folder from a run that broke off could still hold a pockets table, and the
        // CREATE TABLE below would then fail.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // closed database.
        ASSERT_TRUE(db.open(dir / "game.db")) << db.lastError();
        // The item column has no declared type, so SQLite converts nothing and keeps the kind each
        // value was bound with.
        ASSERT_TRUE(db.exec("CREATE TABLE pockets (id INTEGER PRIMARY KEY, item)")) << db.lastError();
    }
    void TearDown() override {
        // The db member outlives TearDown, so it is closed here before its file is deleted.
        db.close();
        fs::remove_all(dir);
    }

    // Asks the schema table instead of pockets itself, so a dropped table gives a count of 0, not
    // a failed query. The size is tested first because a failed query returns no rows and found[0]
    // would not exist.
    bool pocketsExist() {
        auto found = db.rows("SELECT count(*) AS n FROM sqlite_master WHERE type = 'table' AND name = ?", {"pockets"});
        return found.size() == 1 && found[0]["n"] == Value(1);
    }
};

TEST_F(SqliteTest, HostileItemNamesComeBackByteForByte) {
    // The nul case passes its length, 5 + 1 + 3 = 9, because a string built from the bare literal
    // would stop after "rusty".
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"quotes", "it's a \"key\""},
        {"injection", "'); DROP TABLE pockets;--"},
        {"huge", std::string(100000, 'k')},
        {"nonAscii", "llave ñ 鍵 🔑"},
        {"nul", std::string("rusty\0key", 9)},
        {"empty", ""},
        {"placeholder", "?1 :name $x"},
    };
    int id = 0;
    for (const auto& [name, item] : cases) {
        SCOPED_TRACE(name);
        ++id;
        ASSERT_TRUE(db.exec("INSERT INTO pockets (id, item) VALUES (?, ?)", {id, item})) << db.lastError();
        auto got = db.rows("SELECT item FROM pockets WHERE id = ?", {id});
        ASSERT_EQ(got.size(), 1u) << db.lastError();
        const Value& back = got[0]["item"];
        // Matters most for the empty name, which must come back as text of length zero and not as
        // NULL.
        EXPECT_TRUE(back.isText());
        EXPECT_EQ(back.text(), item);

        // Found again when the name itself is the bound key.
        auto byName = db.rows("SELECT id FROM pockets WHERE item = ?", {item});
        ASSERT_EQ(byName.size(), 1u);
        EXPECT_EQ(byName[0]["id"], Value(id));
        // Checked inside the loop, so a name that ran as SQL is reported under its own case.
        EXPECT_TRUE(pocketsExist());
    }
}

TEST_F(SqliteTest, RowsComeInIdOrderWithTheirKinds) {
    // Inserted out of order, so the ascending ids below have to come from the sorted query.
    for (int id : {3, 1, 2})
        ASSERT_TRUE(db.exec("INSERT INTO pockets VALUES (?, ?)", {id, "item" + std::to_string(id)}));
    auto got = db.rows("SELECT id, item FROM pockets ORDER BY id");
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got[static_cast<std::size_t>(i)]["id"].type(), Value::Type::Whole);
        EXPECT_EQ(got[static_cast<std::size_t>(i)]["id"], Value(i + 1));
        EXPECT_EQ(got[static_cast<std::size_t>(i)]["item"], Value("item" + std::to_string(i + 1)));
    }

    // One literal for each of SQLite's five storage kinds. 2.0 has no fractional part but must
    // still read as Fraction.
    Statement st = db.prepare("SELECT 7 AS whole, 2.0 AS fraction, NULL AS hole, x'00ff' AS blob, 'hi' AS text");
    ASSERT_TRUE(st.valid()) << st.error();
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.columns(), 5);
    EXPECT_EQ(st.columnName(3), "blob");
    // Columns count from 0 to 4 here; an index past the end gives an empty name.
    EXPECT_EQ(st.columnName(9), "");
    EXPECT_EQ(st.column("whole").type(), Value::Type::Whole);
    EXPECT_EQ(st.column("fraction").type(), Value::Type::Fraction);
    EXPECT_TRUE(st.column("hole").none());
    // A blob compares equal to a string Value of the same bytes. The length 2 is needed because
    // the first byte is zero.
    EXPECT_EQ(st.column("blob"), Value(std::string("\0\xff", 2)));
    EXPECT_EQ(st.column("text"), Value("hi"));
    // An absent column reads as none, just like the NULL in "hole", so none() alone cannot tell
    // the two apart.
    EXPECT_TRUE(st.column("absent").none());
    EXPECT_TRUE(st.column(5).none());
    // step() returns false both at the end of the rows and on failure; the empty error is what
    // marks this as the end.
    EXPECT_FALSE(st.step());
    EXPECT_TRUE(st.error().empty());
}

TEST_F(SqliteTest, NoneBindsNullAndBindingsSurviveReset) {
    Statement ins = db.prepare("INSERT INTO pockets (item) VALUES (?)");
    ASSERT_TRUE(ins.bind(1, Value()));
    // An INSERT yields no row, so false is the normal result here. The two rows counted below show
    // that both steps did insert.
    EXPECT_FALSE(ins.step());
    // Rewinds the statement so it can run again, keeping the bound value.
    ins.reset();
    EXPECT_FALSE(ins.step());  // the same NULL again
    // Parameters count from 1 and this statement has one, so index 2 is out of range.
    EXPECT_FALSE(ins.bind(2, 1));
    EXPECT_FALSE(ins.error().empty());

    auto got = db.rows("SELECT item FROM pockets");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0]["item"].none());
    EXPECT_TRUE(got[1]["item"].none());
}

TEST_F(SqliteTest, ErrorsAreReportedNotThrown) {
    EXPECT_FALSE(db.exec("SELEC nonsense"));
    EXPECT_FALSE(db.lastError().empty());
    // The first statement is valid and the second is not; one bad statement makes the whole script
    // report failure.
    EXPECT_FALSE(db.exec("CREATE TABLE IF NOT EXISTS t (a); SELEC oops;"));
    EXPECT_NE(db.lastError().find("syntax error"), std::string::npos) << db.lastError();

    // A failed query returns the same empty list as one that matches nothing, so only lastError()
    // separates them.
    EXPECT_TRUE(db.rows("SELECT * FROM no_such_table").empty());
    EXPECT_NE(db.lastError().find("no_such_table"), std::string::npos);

    Statement bad = db.prepare("SELECT FROM WHERE");
    EXPECT_FALSE(bad.valid());
    EXPECT_FALSE(bad.error().empty());
    // A statement that failed to compile can still be stepped and bound; each call just returns
    // false.
    EXPECT_FALSE(bad.step());
    EXPECT_FALSE(bad.bind(1, 1));

    EXPECT_FALSE(db.exec("INSERT INTO pockets VALUES (?, ?)", {1}));  // too few parameters
    EXPECT_FALSE(db.lastError().empty());
    // Parameters together with a script of two statements are refused, and the table surviving
    // shows the DROP never ran.
    EXPECT_FALSE(db.exec("INSERT INTO pockets VALUES (1, 'a'); DROP TABLE pockets", {1}));
    EXPECT_TRUE(pocketsExist());

    // Also shows that the refused script inserted nothing, since a row with id 1 would make this
    // insert fail.
    ASSERT_TRUE(db.exec("INSERT INTO pockets VALUES (1, 'a')"));
    EXPECT_FALSE(db.exec("INSERT INTO pockets VALUES (1, 'b')"));  // the key is taken
    EXPECT_FALSE(db.lastError().empty());
    // A successful call clears the error left by the one before, so lastError() describes the
    // latest call.
    EXPECT_TRUE(db.exec("SELECT 1"));
    EXPECT_TRUE(db.lastError().empty());
}

TEST_F(SqliteTest, ScriptsRunEveryStatement) {
    // Comments stand between the statements and after the last one; the tail holds nothing to run
    // and must not count as an error.
    EXPECT_TRUE(db.exec("INSERT INTO pockets VALUES (1, 'a'); -- first\n"
                        "CREATE TABLE later (x); INSERT INTO later VALUES (5); /* done */"))
        << db.lastError();
    EXPECT_EQ(db.rows("SELECT x FROM later").size(), 1u);
    // A script without a single statement is a failure, unlike a trailing comment after real ones.
    EXPECT_FALSE(db.exec("  ; -- nothing\n"));
}

TEST_F(SqliteTest, DropTableWorksRightAfterAPartlySteppedQuery) {
    // Five rows, so one step leaves the reader below unfinished.
    for (int id = 1; id <= 5; ++id) ASSERT_TRUE(db.exec("INSERT INTO pockets VALUES (?, 'x')", {id}));

    ASSERT_TRUE(db.exec("CREATE TABLE spare (x)"));
    Statement reader = db.prepare("SELECT id FROM pockets ORDER BY id");
    ASSERT_TRUE(reader.step());
    EXPECT_EQ(reader.column(0), Value(1));
    EXPECT_FALSE(db.exec("DROP TABLE spare"));  // a reader still mid-way locks it
    EXPECT_FALSE(db.lastError().empty());
    // Ends the read and releases its lock while the statement itself stays usable.
    reader.reset();
    EXPECT_TRUE(db.exec("DROP TABLE spare")) << db.lastError();

    {
        // No reset here: leaving the scope destroys the statement in mid-query, and that alone
        // must release the lock for the DROP below.
        Statement scoped = db.prepare("SELECT id FROM pockets");
        ASSERT_TRUE(scoped.step());
    }
    EXPECT_TRUE(db.exec("DROP TABLE pockets")) << db.lastError();
    EXPECT_FALSE(pocketsExist());
}

TEST_F(SqliteTest, CloseFinalizesLiveStatementsAndIsSafeTwice) {
    ASSERT_TRUE(db.exec("INSERT INTO pockets VALUES (1, 'lamp')"));
    Statement open = db.prepare("SELECT item FROM pockets");
    ASSERT_TRUE(open.step());
    // close() has to reach the statement through the object that holds it now, not the one
    // prepare() filled.
    Statement moved = std::move(open);

    db.close();
    EXPECT_FALSE(db.isOpen());
    db.close();
    EXPECT_FALSE(moved.valid());
    EXPECT_FALSE(moved.step());
    EXPECT_FALSE(moved.error().empty());
    EXPECT_FALSE(db.exec("SELECT 1"));
    EXPECT_FALSE(db.prepare("SELECT 1").valid());

    // The same Database object can be opened again after close().
    ASSERT_TRUE(db.open(dir / "game.db"));  // the data lasted
    auto got = db.rows("SELECT item FROM pockets");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["item"], Value("lamp"));
}

TEST(SqliteOpenTest, OpeningInAMissingFolderFails) {
    Database db;
    // SQLite creates a missing file but not the folders above it.
    EXPECT_FALSE(db.open(fs::temp_directory_path() / "qv-no-such-folder" / "x" / "game.db"));
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.lastError().empty());
}

// Files of the kinds a damaged data folder holds, checked and moved aside.
class SqliteFileTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("qv-sqlite-files-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static void write(const fs::path& file, const std::string& bytes) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a test opens it.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        // Copies the raw bytes, zeros included. A file that cannot be opened reads as an empty
        // string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The bytes of a real database with a few pages of rows.
    std::string databaseBytes() {
        const fs::path file = dir / "source.db";
        {
            // The inner scope ends the connection before the file is read back and removed.
            Database source;
            // EXPECT and not ASSERT, because GoogleTest's fatal checks need a function returning
            // void.
            EXPECT_TRUE(source.open(file));
            EXPECT_TRUE(source.exec("CREATE TABLE pockets (id INTEGER PRIMARY KEY, item)"));
            // One transaction around the loop spares 400 separate commits. The rows hold 400 x 40
            // = 16,000 bytes of text before SQLite's own overhead.
            EXPECT_TRUE(source.exec("BEGIN"));
            for (int i = 0; i < 400; ++i) EXPECT_TRUE(source.exec("INSERT INTO pockets (item) VALUES (?)", {std::string(40, 'k')}));
            EXPECT_TRUE(source.exec("COMMIT"));
        }
        std::string bytes = read(file);
        fs::remove(file);
        return bytes;
    }
};

TEST_F(SqliteFileTest, TheCheckTellsSoundFromDamagedFiles) {
    using Verdict = Integrity::Verdict;
    const std::string real = databaseBytes();
    // More than 16,384 bytes, so the range overwritten next, 8,192 to 12,287, lies inside the
    // file.
    ASSERT_GT(real.size(), 4096u * 4);
    std::string scribbled = real;
    for (std::size_t i = 4096 * 2; i < 4096 * 3; ++i) scribbled[i] = '\x5A';  // a page of the table
    struct Case {
        const char* what;
        std::string bytes;
        Verdict verdict;
        const char* reason;  // part of SQLite's words
    };
    // SQLite takes a zero-length file for a new, empty database, hence Sound in the first case.
    const Case cases[] = {
        {"an empty file", "", Verdict::Sound, ""},
        {"a database with rows", real, Verdict::Sound, ""},
        {"a text file", std::string(3000, 't'), Verdict::Damaged, "not a database"},
        {"the first half", real.substr(0, real.size() / 2), Verdict::Damaged, "malformed"},
        {"only the header", real.substr(0, 100), Verdict::Damaged, ""},
        {"a scribbled page", scribbled, Verdict::Damaged, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / "game.db";
        write(file, c.bytes);
        Database db;
        // Opening succeeds even for the text file, since SQLite does not read the content until
        // first use; the check is what finds the damage.
        ASSERT_TRUE(db.open(file)) << db.lastError();
        const Integrity found = db.checkIntegrity();
        EXPECT_EQ(found.verdict, c.verdict) << found.reason;
        // An empty expected reason is found in any text, so those cases leave the wording open.
        EXPECT_NE(found.reason.find(c.reason), std::string::npos) << found.reason;
        // A reason is given exactly when the verdict is not Sound.
        EXPECT_EQ(found.verdict == Verdict::Sound, found.reason.empty()) << found.reason;
        db.close();
        fs::remove(file);
    }
}

TEST_F(SqliteFileTest, ALockedFileIsNotCalledDamaged) {
    const fs::path file = dir / "game.db";
    Database holder;
    ASSERT_TRUE(holder.open(file));
    ASSERT_TRUE(holder.exec("CREATE TABLE pockets (id INTEGER PRIMARY KEY, item)"));
    // The transaction is left open on purpose, so holder keeps its exclusive lock while the second
    // connection checks the file.
    ASSERT_TRUE(holder.exec("BEGIN EXCLUSIVE; INSERT INTO pockets (item) VALUES ('rope');"));
    Database db;
    ASSERT_TRUE(db.open(file));
    const Integrity found = db.checkIntegrity();
    // A check that could not read the file proves nothing about its content, so the verdict is
    // neither Sound nor Damaged.
    EXPECT_EQ(found.verdict, Integrity::Verdict::Unchecked);
    EXPECT_NE(found.reason.find("locked"), std::string::npos) << found.reason;
}

TEST_F(SqliteFileTest, MovingAsideTakesTheCompanionsAndLeavesAFreshDatabase) {
    const fs::path file = dir / "game.db";
    write(file, "not a database at all");
    // SQLite finds a journal or log by the database's name plus a suffix, so one left behind would
    // sit beside the fresh file as if it belonged to it.
    write(dir / "game.db-journal", "a journal of something else");
    write(dir / "game.db-wal", "a log of something else");
    Database db;
    ASSERT_TRUE(db.open(file));
    const fs::path aside = dir / "game.db.corrupt";
    ASSERT_TRUE(db.moveAside(aside)) << db.lastError();

    // Nothing is lost: every file is there under the new name, byte for byte.
    EXPECT_EQ(read(aside), "not a database at all");
    EXPECT_EQ(read(dir / "game.db.corrupt-journal"), "a journal of something else");
    EXPECT_EQ(read(dir / "game.db.corrupt-wal"), "a log of something else");
    // The fresh file is open, sound and empty, with no old companion beside it.
    EXPECT_TRUE(db.isOpen());
    // The database keeps its original path; only the old files carry the new name.
    EXPECT_EQ(db.file(), file);
    EXPECT_EQ(db.checkIntegrity().verdict, Integrity::Verdict::Sound);
    ASSERT_TRUE(db.exec("CREATE TABLE pockets (id INTEGER PRIMARY KEY, item)")) << db.lastError();
    ASSERT_TRUE(db.exec("INSERT INTO pockets (item) VALUES (?)", {"rope"})) << db.lastError();
    EXPECT_EQ(db.rows("SELECT item FROM pockets").size(), 1u);
    EXPECT_FALSE(fs::exists(dir / "game.db-wal"));
}

TEST_F(SqliteFileTest, AMoveThatFailsSaysWhyAndKeepsTheFileOpen) {
    const fs::path file = dir / "game.db";
    write(file, "not a database at all");
    Database db;
    ASSERT_TRUE(db.open(file));
    // The target folder does not exist, so the rename cannot succeed.
    EXPECT_FALSE(db.moveAside(dir / "no-such-folder" / "game.db.corrupt"));
    EXPECT_NE(db.lastError().find("cannot move"), std::string::npos) << db.lastError();
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(read(file), "not a database at all");
}

TEST_F(SqliteFileTest, AsideNamesCountOnPastTakenOnes) {
    const fs::path file = dir / "data.db";
    struct Case {
        std::vector<const char*> present;
        const char* expected;
    };
    // The plain name is tried first, then numbers from 2 up, and the first free one wins. With
    // "corrupt" and "corrupt-2" taken the answer is "corrupt-3"; with only "corrupt-2" taken the
    // plain name is still free.
    const Case cases[] = {
        {{}, "data.db.corrupt"},
        {{"data.db.corrupt"}, "data.db.corrupt-2"},
        {{"data.db.corrupt", "data.db.corrupt-2"}, "data.db.corrupt-3"},
        {{"data.db.corrupt-wal"}, "data.db.corrupt-2"},  // a companion alone takes the name too
        {{"data.db.corrupt-2"}, "data.db.corrupt"},
    };
    for (const Case& c : cases) {
        for (const char* name : c.present) write(dir / name, "x");
        EXPECT_EQ(asideName(file, kDatabaseCompanions), dir / c.expected);
        // Cleared after each case, or its names would count as taken in the next one.
        for (const char* name : c.present) fs::remove(dir / name);
    }
    write(dir / "data.db.corrupt-wal", "x");
    // The same lone "-wal" file pushed the name to "corrupt-2" above, when the companions were
    // passed in.
    EXPECT_EQ(asideName(file), dir / "data.db.corrupt") << "without companions only the name counts";
}

}  // namespace
}  // namespace qv
