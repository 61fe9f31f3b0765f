#include "shell/database.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "engine/core/aside.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/record.h"
#include "engine/core/sqlite.h"
#include "shell/game.h"
#include "shell/main.h"

namespace qv {

SaveStore myData;
GameDatabase db;

namespace {

// The action that runs: the keys it wrote, and what they held before it.
struct OpenAction {
    std::map<std::string, Value, std::less<>> written;
    std::map<std::string, Value, std::less<>> before;
};
std::optional<OpenAction> action_;

void noteWrite(const std::string& key, const Value& was) {
    if (!action_) return;
    action_->before.try_emplace(key, was);
    action_->written.insert_or_assign(key, Game::current().record.get(key));
}

Record& record() { return Game::current().record; }
Database& database() { return Game::current().database; }

// The statement as it runs, with the values bound to it.
void say(std::string_view sql, std::initializer_list<Value> params) {
    std::string line(sql);
    const char* sep = "  -- ";
    for (const Value& v : params) {
        line += sep + printableValue(v);
        sep = ", ";
    }
    console(line);
}

// A statement that did not run says so with SQLite's reason; its result passes through.
bool saidIfFailed(bool ok) {
    if (!ok) console("database: the statement failed: " + printable(database().lastError()));
    return ok;
}

// One of the game's tables as the game makes it: "id INTEGER PRIMARY KEY" and one column.
struct TableShape {
    const char* name;
    const char* column;
};
constexpr TableShape kTables[] = {{"pockets", "item"}, {"clues", "clue"}};

// A check that could not run is said; the file is then used as it is, never moved for it.
bool uncheckable(const Database& d, std::string_view why) {
    if (why.empty()) return false;
    console("database: cannot check " + d.file().string() + ": " + printable(why));
    return true;
}

// Why an existing table cannot serve as the game's, "" when it can (or is not there yet).
std::string shapeProblem(Database& d, const TableShape& t) {
    const auto kinds = d.rows("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE;", {t.name});
    if (uncheckable(d, d.lastError()) || kinds.empty()) return {};
    const Value& kind = kinds.front().at("type");
    if (kind != Value("table")) return std::string(t.name) + " is a " + kind.toString() + ", not a table";
    const auto columns = d.rows("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid;", {t.name});
    if (uncheckable(d, d.lastError())) return {};
    const auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const bool right = columns.size() == 2 && lower(columns[0].at("name").toString()) == "id" &&
                       lower(columns[0].at("type").toString()) == "integer" && columns[0].at("pk") == Value(1) &&
                       lower(columns[1].at("name").toString()) == t.column;
    if (right) return {};
    std::string found;
    for (const auto& c : columns) {
        if (!found.empty()) found += ", ";
        found += c.at("name").toString();
        if (const std::string type = c.at("type").toString(); !type.empty()) found += " " + type;
    }
    return "table " + std::string(t.name) + " has the columns (" + found + "), not (id INTEGER PRIMARY KEY, " +
           t.column + ")";
}

// Why the open file cannot serve as the game database, "" when it can. A check that could not
// run at all (the file locked by another program) is said, and the file is used as it is.
std::string unusableBecause(Database& d) {
    const Integrity integrity = d.checkIntegrity();
    if (integrity.verdict == Integrity::Verdict::Damaged) return integrity.reason;
    if (integrity.verdict == Integrity::Verdict::Unchecked) {
        uncheckable(d, integrity.reason);
        return {};
    }
    for (const TableShape& t : kTables)
        if (std::string problem = shapeProblem(d, t); !problem.empty()) return problem;
    return {};
}

// A damaged game database is kept under a new name, and the game goes on with an empty one.
void keepDamagedDatabaseAside(Database& d) {
    const std::string problem = unusableBecause(d);
    if (problem.empty()) return;
    const std::filesystem::path file = d.file();
    const std::filesystem::path aside = asideName(file, kDatabaseCompanions);
    const std::string what = "database: " + file.string() + " is not a usable game database (" + printable(problem) + ")";
    if (d.moveAside(aside)) {
        console(what + "; moved it to " + aside.string() + " and started an empty one");
    } else {
        console(what + " and cannot be moved aside: " + printable(d.lastError()) + "; the backpack and notepad stay empty");
    }
}

// Runs `body` as one transaction, so its writes reach the disk with one commit's syncs: kept
// when `body` reports success, rolled back otherwise. A commit that fails is rolled back too, so
// no later statement joins a transaction that never ends. Where none can begin, `body` runs as
// it is.
bool asOneTransaction(const std::function<bool()>& body) {
    if (!db.exec("BEGIN;")) return body();
    const bool done = body();
    if (done && db.exec("COMMIT;")) return true;
    db.exec("ROLLBACK;");
    return false;
}

}  // namespace

const Value& SaveStore::get(std::string_view key) const { return record().get(key); }
void SaveStore::set(std::string key, Value v) {
    const Value was = action_ ? record().get(key) : Value();
    record().set(key, std::move(v));
    noteWrite(key, was);
}
bool SaveStore::setDefault(std::string key, Value v) {
    const bool written = record().setDefault(key, std::move(v));
    if (written) noteWrite(key, Value());
    return written;
}
bool SaveStore::has(std::string_view key) const { return record().has(key); }
bool SaveStore::save() { return record().save(); }
bool SaveStore::saveNow() { return record().saveNow(); }
void SaveStore::wipe() { record().wipe(); }
std::string SaveStore::allPairs() const { return record().allPairs(); }

bool GameDatabase::exec(std::string_view sql, std::initializer_list<Value> params) {
    say(sql, params);
    return saidIfFailed(database().exec(sql, params));
}

std::vector<DbRow> GameDatabase::rows(std::string_view sql, std::initializer_list<Value> params) {
    say(sql, params);
    std::vector<DbRow> found = database().rows(sql, params);
    saidIfFailed(database().lastError().empty());
    return found;
}

int GameDatabase::count(std::string_view sql) {
    const std::vector<DbRow> found = rows(sql);
    if (found.empty() || found[0].empty()) return 0;
    return static_cast<int>(found[0].begin()->second.whole().value_or(0));
}

std::vector<std::string> GameDatabase::texts(std::string_view sql, std::string_view column) {
    std::vector<std::string> out;
    for (const DbRow& row : rows(sql)) {
        auto it = row.find(column);
        out.push_back(it != row.end() ? it->second.toString() : std::string());
    }
    return out;
}

void GameDatabase::close() { database().close(); }

bool commitAction(const std::function<bool()>& body) {
    if (action_) return body();
    Record& r = record();
    // The keys reach the save file only after the commit, whatever the body saves.
    r.holdSaves();
    action_.emplace();
    const bool own = !database().inTransaction();
    bool done = (!own || db.exec("BEGIN;")) && body();
    if (done) {
        const Value saveFile(r.fileDigest());
        // Keys of earlier actions whose save file has been written since are done with.
        done = db.exec("DELETE FROM actionKeys WHERE saveFile IS NOT ?;", {saveFile});
        for (const auto& [key, v] : action_->written)
            done = done && db.exec("INSERT OR REPLACE INTO actionKeys (key, value, saveFile) VALUES (?, ?, ?);",
                                   {Value(key), v, saveFile});
    }
    if (done && own) done = db.exec("COMMIT;");
    if (!done) {
        if (own && database().inTransaction()) db.exec("ROLLBACK;");
        for (auto& [key, was] : action_->before) r.set(key, was);
    }
    action_.reset();
    r.releaseSaves();
    return done;
}

void loadDatabase(Game& game) {
    action_.reset();
    // The runtime has opened the record and the database file; the tables are ours to make.
    keepDamagedDatabaseAside(game.database);
    // The tables in one commit: a first launch flushes the database once, not once a table.
    asOneTransaction([] {
        const bool pockets = db.exec(kCreatePockets);
        const bool clues = db.exec(kCreateClues);
        const bool keys = db.exec(kCreateActionKeys);
        return pockets && clues && keys;
    });
    // The table is the game's own and holds only the last action's keys: one of another shape
    // (an older or a foreign file) is made anew, or every action would be refused.
    if (!game.database.exec("SELECT key, value, saveFile FROM actionKeys LIMIT 0;")) {
        console("database: the table actionKeys is not the game's (" + printable(game.database.lastError()) +
                "); made it anew");
        db.exec("DROP TABLE IF EXISTS actionKeys;");
        db.exec(kCreateActionKeys);
    }
    // An action committed while its save file was not written yet: its keys go into the record
    // now, before anything reads it. Writing the file changes its fingerprint, so they are
    // applied once; should the write fail, the next start applies them again.
    const std::vector<DbRow> unsaved =
        db.rows("SELECT key, value FROM actionKeys WHERE saveFile = ? ORDER BY key;", {Value(game.record.fileDigest())});
    for (const DbRow& row : unsaved) game.record.set(row.at("key").toString(), row.at("value"));
    if (!unsaved.empty()) {
        console("database: the last action's " + std::to_string(unsaved.size()) +
                " save key(s) had not reached the save file; written now");
        game.record.saveNow();
    }
    game.main.exitListener = game.platform.onSystemEvent([](SystemEvent e) {
        if (e == SystemEvent::Exit) db.close();
    });
}

void ResetGameCompletely() {
    const Value music = myData.get(kKeyVolumeMusic);
    const Value fx = myData.get(kKeyVolumeFX);
    const Value language = myData.get(kKeyLanguage);
    // One action: the tables emptied and every key removed but the three options, so that a
    // crash leaves the old game or the new one, never the old backpack in a new game.
    const bool done = commitAction([&] {
        db.exec("DROP TABLE pockets;");
        db.exec("DROP TABLE clues;");
        const bool pockets = db.exec(kCreatePockets);
        const bool clues = db.exec(kCreateClues);
        std::vector<std::string> keys;
        for (const auto& [key, v] : record().values()) keys.push_back(key);
        for (std::string& key : keys) myData.set(std::move(key), Value());
        myData.setDefault(kKeyCurrentScene, "sceneC1R1_driveway");
        myData.setDefault(kKeyVolumeMusic, music);
        myData.setDefault(kKeyVolumeFX, fx);
        myData.setDefault(kKeyLanguage, language);
        myData.save();
        return pockets && clues;
    });
    if (!done) console("reset: the database refused it, so the game was not reset");
}

void MakeSureWeHaveMatches() {
    // One change: an insert that fails must not leave the matches deleted.
    commitAction([] {
        return db.exec("DELETE FROM pockets WHERE item = ?;", {"matches"}) && db.exec(kAddItemRow, {"matches"});
    });
}

}  // namespace qv
