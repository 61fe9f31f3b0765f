// The save store and the game database as the game uses them: defaults, reset, the matches.
#include <gtest/gtest.h>

#include "shell/database.h"
#include "shell/main.h"
#include "shell_fixture.h"

namespace {

using qv::db;
using qv::myData;
using qv::Value;

class Stores : public qv::test::ShellTest {
protected:
    std::vector<std::string> pockets() {
        std::vector<std::string> items;
        for (const auto& r : db.rows("SELECT id, item FROM pockets ORDER BY id;")) items.push_back(r.at("item").text());
        return items;
    }
    std::int64_t count(const char* table) {
        return db.rows(std::string("SELECT COUNT(*) AS n FROM ") + table + ";")[0].at("n").whole().value_or(-1);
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

TEST_F(Stores, AMissingKeyEqualsNoNumberAndNoText) {
    const Value& v = myData.get("never_written");
    EXPECT_NE(v, Value(0));
    EXPECT_NE(v, Value(1));
    EXPECT_NE(v, Value(""));
    EXPECT_FALSE(myData.has("never_written"));
}

TEST_F(Stores, SetDefaultKeepsAStoredZero) {
    myData.set("C1R1_mailBoxCount", 0);
    EXPECT_FALSE(myData.setDefault("C1R1_mailBoxCount", 5));
    EXPECT_EQ(myData.get("C1R1_mailBoxCount"), Value(0));
}

TEST_F(Stores, LaterLaunchesKeepEveryStoredValue) {
    myData.set("options_volumeMusic", 7);
    myData.set("main_currentScene", "sceneC1R6_foyer");
    myData.save();
    quit();
    launch();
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
    quit();
    launch();
    EXPECT_EQ(myData.get("C1R1_mailBoxCount"), Value(3));
    EXPECT_EQ(pockets(), (std::vector<std::string>{"front door key"}));
}

TEST_F(Stores, TheExitEventClosesTheDatabase) {
    act([&] { runtime->platform().raise(qv::SystemEvent::Exit); });
    EXPECT_FALSE(runtime->database().isOpen());
}

TEST_F(Stores, ResetKeepsOnlyTheOptionsAndEmptiesBothTables) {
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
    qv::ResetGameCompletely();
    const std::vector<std::string> statements = {"DROP TABLE pockets;", "DROP TABLE clues;", qv::kCreatePockets,
                                                 qv::kCreateClues};
    EXPECT_EQ(consoleLines, statements);

    std::map<std::string, Value, std::less<>> expected{{"main_currentScene", Value("sceneC1R1_driveway")},
                                                       {"options_setLanguage", Value("french")},
                                                       {"options_volumeFX", Value(10)},
                                                       {"options_volumeMusic", Value(0)}};
    EXPECT_EQ(runtime->record().values(), expected);
    EXPECT_EQ(count("pockets"), 0);
    EXPECT_EQ(count("clues"), 0);
    // What is in the file is what is in memory.
    quit();
    qv::Record reread(dir.path / "myData2");
    EXPECT_EQ(reread.values(), expected);
}

TEST_F(Stores, MakeSureWeHaveMatchesLeavesExactlyOneInTheLastSlot) {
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
        EXPECT_EQ(after.size(), 1 + std::count_if(items.begin(), items.end(), [](auto& s) { return s != "matches"; }));
    }
    EXPECT_TRUE(saidOnConsole("DELETE FROM pockets WHERE item = ?;  -- \"matches\""));
}

}  // namespace
