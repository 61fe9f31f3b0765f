#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

namespace qv {

class Game;

// The save record's file and the game database's file, in the data folder.
inline constexpr const char* kSaveFileName = "myData2";
inline constexpr const char* kDatabaseFileName = "data.db";

// The persistent key-value record of the run ("myData2"). A missing key reads as no value,
// which equals no number and no text.
class SaveStore {
public:
    // The value, or no value.
    const Value& get(std::string_view key) const;
    // Write a value in memory.
    void set(std::string key, Value v);
    // Write only if the key has no value yet; true if written.
    bool setDefault(std::string key, Value v);
    // Whether the key has a value.
    bool has(std::string_view key) const;
    // Write the whole record to its file now.
    bool save();
    // Write the whole record now, even inside a callback whose saves wait for its end.
    bool saveNow();
    // Delete the file and start empty under the same name.
    void wipe();
    // Every pair as text, one a line.
    std::string allPairs() const;
};

// One row of a query, by column name.
using DbRow = std::map<std::string, Value, std::less<>>;

// The game database ("data.db"): tables pockets (the backpack) and clues (the notepad). Every
// statement is written to the console before it runs, its values escaped, and a failure after
// it with SQLite's reason; values go in only as bound parameters.
class GameDatabase {
public:
    // Run one statement; false when it failed.
    bool exec(std::string_view sql, std::initializer_list<Value> params = {});
    // Every row of a query, in its order.
    std::vector<DbRow> rows(std::string_view sql, std::initializer_list<Value> params = {});
    // The first column of a one-row query as a whole number (a count); 0 when there is none.
    int count(std::string_view sql);
    // One column of every row as text, in the query's order ("" where it holds nothing).
    std::vector<std::string> texts(std::string_view sql, std::string_view column);
    // Close the connection (the exit event).
    void close();
};

// The save store.
extern SaveStore myData;
// The game database.
extern GameDatabase db;

inline constexpr const char* kCreatePockets = "CREATE TABLE IF NOT EXISTS pockets (id INTEGER PRIMARY KEY, item);";
inline constexpr const char* kCreateClues = "CREATE TABLE IF NOT EXISTS clues (id INTEGER PRIMARY KEY, clue);";
// One row at the end of each table: an item held, a clue page collected.
inline constexpr const char* kAddItemRow = "INSERT INTO pockets (item) VALUES (?);";
inline constexpr const char* kAddClueRow = "INSERT INTO clues (clue) VALUES (?);";

// The save keys that one action wrote, kept by the transaction that changed its rows, with the
// fingerprint of the save file as it was then (see commitAction).
inline constexpr const char* kCreateActionKeys =
    "CREATE TABLE IF NOT EXISTS actionKeys (key TEXT PRIMARY KEY, value, saveFile TEXT);";

// One action over both stores, with one commit point. `body` changes the rows (through db) and
// writes save keys (through myData); it reports whether everything it asked for was done. Its
// rows and the keys it wrote are committed together in one transaction, the keys also into
// actionKeys, beside the save file's fingerprint as it stood. The save file is written as
// usual afterwards (at the end of the callback). A start that finds the save file still
// holding that fingerprint (the game stopped before the file was written) writes those keys
// into it before anything reads it; a file written since has them already. So a crash at any
// moment leaves the action undone or done, both stores alike. When the body fails or the
// commit does, the rows are rolled back and the keys it wrote are as they were: false.
// Inside another action the body simply joins it.
bool commitAction(const std::function<bool()>& body);

// Start-up: a damaged database file kept aside for an empty one, the two tables, the keys of an
// action whose save file was not written yet, and the exit event closing the database.
void loadDatabase(Game& game);
// Empty the save store and both tables, keeping the three options: one action (commitAction).
void ResetGameCompletely();
// Leave exactly one "matches" in the backpack, in its last slot.
void MakeSureWeHaveMatches();

}  // namespace qv
