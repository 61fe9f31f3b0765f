#include "shell/database.h"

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

Record& record() { return Game::current().record; }
Database& database() { return Game::current().database; }

// The statement as it runs, with the values bound to it.
void say(std::string_view sql, std::initializer_list<Value> params) {
    std::string line(sql);
    const char* sep = "  -- ";
    for (const Value& v : params) {
        line += sep + v.literal();
        sep = ", ";
    }
    console(line);
}

}  // namespace

const Value& SaveStore::get(std::string_view key) const { return record().get(key); }
void SaveStore::set(std::string key, Value v) { record().set(std::move(key), std::move(v)); }
bool SaveStore::setDefault(std::string key, Value v) { return record().setDefault(std::move(key), std::move(v)); }
bool SaveStore::has(std::string_view key) const { return record().has(key); }
bool SaveStore::save() { return record().save(); }
void SaveStore::wipe() { record().wipe(); }
std::string SaveStore::allPairs() const { return record().allPairs(); }

bool GameDatabase::exec(std::string_view sql, std::initializer_list<Value> params) {
    say(sql, params);
    return database().exec(sql, params);
}

std::vector<DbRow> GameDatabase::rows(std::string_view sql, std::initializer_list<Value> params) {
    say(sql, params);
    return database().rows(sql, params);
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

void loadDatabase(Game& game) {
    // The runtime has opened the record and the database file; the tables are ours to make.
    db.exec(kCreatePockets);
    db.exec(kCreateClues);
    game.main.exitListener = game.platform.onSystemEvent([](SystemEvent e) {
        if (e == SystemEvent::Exit) db.close();
    });
}

void ResetGameCompletely() {
    const Value music = myData.get(kKeyVolumeMusic);
    const Value fx = myData.get(kKeyVolumeFX);
    const Value language = myData.get(kKeyLanguage);
    myData.wipe();
    db.exec("DROP TABLE pockets;");
    db.exec("DROP TABLE clues;");
    db.exec(kCreatePockets);
    db.exec(kCreateClues);
    myData.setDefault(kKeyCurrentScene, "sceneC1R1_driveway");
    myData.save();
    myData.setDefault(kKeyVolumeMusic, music);
    myData.save();
    myData.setDefault(kKeyVolumeFX, fx);
    myData.save();
    myData.setDefault(kKeyLanguage, language);
    myData.save();
}

void MakeSureWeHaveMatches() {
    db.exec("DELETE FROM pockets WHERE item = ?;", {"matches"});
    db.exec("INSERT INTO pockets (item) VALUES (?);", {"matches"});
}

}  // namespace qv
