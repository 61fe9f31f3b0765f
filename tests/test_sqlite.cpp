#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("qv-sqlite-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(db.open(dir / "game.db")) << db.lastError();
        ASSERT_TRUE(db.exec("CREATE TABLE pockets (id INTEGER PRIMARY KEY, item)")) << db.lastError();
    }
    void TearDown() override {
        db.close();
        fs::remove_all(dir);
    }

    bool pocketsExist() {
        auto found = db.rows("SELECT count(*) AS n FROM sqlite_master WHERE type = 'table' AND name = ?", {"pockets"});
        return found.size() == 1 && found[0]["n"] == Value(1);
    }
};

TEST_F(SqliteTest, HostileItemNamesComeBackByteForByte) {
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
        EXPECT_TRUE(back.isText());
        EXPECT_EQ(back.text(), item);

        // Found again when the name itself is the bound key.
        auto byName = db.rows("SELECT id FROM pockets WHERE item = ?", {item});
        ASSERT_EQ(byName.size(), 1u);
        EXPECT_EQ(byName[0]["id"], Value(id));
        EXPECT_TRUE(pocketsExist());
    }
}

TEST_F(SqliteTest, RowsComeInIdOrderWithTheirKinds) {
    for (int id : {3, 1, 2})
        ASSERT_TRUE(db.exec("INSERT INTO pockets VALUES (?, ?)", {id, "item" + std::to_string(id)}));
    auto got = db.rows("SELECT id, item FROM pockets ORDER BY id");
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got[static_cast<std::size_t>(i)]["id"].type(), Value::Type::Whole);
        EXPECT_EQ(got[static_cast<std::size_t>(i)]["id"], Value(i + 1));
        EXPECT_EQ(got[static_cast<std::size_t>(i)]["item"], Value("item" + std::to_string(i + 1)));
    }

    Statement st = db.prepare("SELECT 7 AS whole, 2.0 AS fraction, NULL AS hole, x'00ff' AS blob, 'hi' AS text");
    ASSERT_TRUE(st.valid()) << st.error();
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.columns(), 5);
    EXPECT_EQ(st.columnName(3), "blob");
    EXPECT_EQ(st.columnName(9), "");
    EXPECT_EQ(st.column("whole").type(), Value::Type::Whole);
    EXPECT_EQ(st.column("fraction").type(), Value::Type::Fraction);
    EXPECT_TRUE(st.column("hole").none());
    EXPECT_EQ(st.column("blob"), Value(std::string("\0\xff", 2)));
    EXPECT_EQ(st.column("text"), Value("hi"));
    EXPECT_TRUE(st.column("absent").none());
    EXPECT_TRUE(st.column(5).none());
    EXPECT_FALSE(st.step());
    EXPECT_TRUE(st.error().empty());
}

TEST_F(SqliteTest, NoneBindsNullAndBindingsSurviveReset) {
    Statement ins = db.prepare("INSERT INTO pockets (item) VALUES (?)");
    ASSERT_TRUE(ins.bind(1, Value()));
    EXPECT_FALSE(ins.step());
    ins.reset();
    EXPECT_FALSE(ins.step());  // the same NULL again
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
    EXPECT_FALSE(db.exec("CREATE TABLE IF NOT EXISTS t (a); SELEC oops;"));
    EXPECT_NE(db.lastError().find("syntax error"), std::string::npos) << db.lastError();

    EXPECT_TRUE(db.rows("SELECT * FROM no_such_table").empty());
    EXPECT_NE(db.lastError().find("no_such_table"), std::string::npos);

    Statement bad = db.prepare("SELECT FROM WHERE");
    EXPECT_FALSE(bad.valid());
    EXPECT_FALSE(bad.error().empty());
    EXPECT_FALSE(bad.step());
    EXPECT_FALSE(bad.bind(1, 1));

    EXPECT_FALSE(db.exec("INSERT INTO pockets VALUES (?, ?)", {1}));  // too few parameters
    EXPECT_FALSE(db.lastError().empty());
    EXPECT_FALSE(db.exec("INSERT INTO pockets VALUES (1, 'a'); DROP TABLE pockets", {1}));
    EXPECT_TRUE(pocketsExist());

    ASSERT_TRUE(db.exec("INSERT INTO pockets VALUES (1, 'a')"));
    EXPECT_FALSE(db.exec("INSERT INTO pockets VALUES (1, 'b')"));  // the key is taken
    EXPECT_FALSE(db.lastError().empty());
    EXPECT_TRUE(db.exec("SELECT 1"));
    EXPECT_TRUE(db.lastError().empty());
}

TEST_F(SqliteTest, ScriptsRunEveryStatement) {
    EXPECT_TRUE(db.exec("INSERT INTO pockets VALUES (1, 'a'); -- first\n"
                        "CREATE TABLE later (x); INSERT INTO later VALUES (5); /* done */"))
        << db.lastError();
    EXPECT_EQ(db.rows("SELECT x FROM later").size(), 1u);
    EXPECT_FALSE(db.exec("  ; -- nothing\n"));
}

TEST_F(SqliteTest, DropTableWorksRightAfterAPartlySteppedQuery) {
    for (int id = 1; id <= 5; ++id) ASSERT_TRUE(db.exec("INSERT INTO pockets VALUES (?, 'x')", {id}));

    ASSERT_TRUE(db.exec("CREATE TABLE spare (x)"));
    Statement reader = db.prepare("SELECT id FROM pockets ORDER BY id");
    ASSERT_TRUE(reader.step());
    EXPECT_EQ(reader.column(0), Value(1));
    EXPECT_FALSE(db.exec("DROP TABLE spare"));  // a reader still mid-way locks it
    EXPECT_FALSE(db.lastError().empty());
    reader.reset();
    EXPECT_TRUE(db.exec("DROP TABLE spare")) << db.lastError();

    {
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
    Statement moved = std::move(open);

    db.close();
    EXPECT_FALSE(db.isOpen());
    db.close();
    EXPECT_FALSE(moved.valid());
    EXPECT_FALSE(moved.step());
    EXPECT_FALSE(moved.error().empty());
    EXPECT_FALSE(db.exec("SELECT 1"));
    EXPECT_FALSE(db.prepare("SELECT 1").valid());

    ASSERT_TRUE(db.open(dir / "game.db"));  // the data lasted
    auto got = db.rows("SELECT item FROM pockets");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["item"], Value("lamp"));
}

TEST(SqliteOpenTest, OpeningInAMissingFolderFails) {
    Database db;
    EXPECT_FALSE(db.open(fs::temp_directory_path() / "qv-no-such-folder" / "x" / "game.db"));
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.lastError().empty());
}

}  // namespace
}  // namespace qv
