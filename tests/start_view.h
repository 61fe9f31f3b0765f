// What a start on a data folder would find, and copies of the folder at each moment a kill could
// fall on: for the tests that show an action reaches both stores at one commit point.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/file_events.h"
#include "engine/core/record.h"
#include "engine/core/sqlite.h"
#include "engine/core/value.h"
#include "shell/database.h"
#include "shell_fixture.h"

namespace qv::test {

// The save keys and the rows a start would read from the data folder, found as the start finds
// them (the database's journal played back, the keys of an action whose save file was not
// written yet applied), without starting a game. It reads a copy made by FolderMoments, or a
// folder no game has open.
struct StartView {
    std::map<std::string, Value, std::less<>> keys;
    std::vector<std::string> items, clues;  // in table order
    bool readable = true;                   // the database could be read

    Value key(std::string_view k) const {
        const auto it = keys.find(k);
        return it == keys.end() ? Value() : it->second;
    }
    static int count(const std::vector<std::string>& rows, std::string_view name) {
        int n = 0;
        for (const std::string& r : rows) n += r == name;
        return n;
    }
    int held(std::string_view item) const { return count(items, item); }
    int pages(std::string_view clue) const { return count(clues, clue); }
    bool operator==(const StartView&) const = default;
};

inline std::vector<std::string> columnOf(Database& d, const char* sql, const char* column) {
    std::vector<std::string> out;
    for (const auto& row : d.rows(sql)) out.push_back(row.at(column).toString());
    return out;
}

inline StartView startView(const std::filesystem::path& dir) {
    StartView v;
    const Record record(dir / kSaveFileName);
    v.keys = record.values();
    Database d;
    if (!d.open(dir / kDatabaseFileName)) {
        v.readable = false;
        return v;
    }
    for (const auto& row : d.rows("SELECT key, value FROM actionKeys WHERE saveFile = ?;", {Value(record.fileDigest())})) {
        const Value& value = row.at("value");
        if (value.none()) v.keys.erase(row.at("key").toString());
        else v.keys.insert_or_assign(row.at("key").toString(), value);
    }
    v.items = columnOf(d, "SELECT item FROM pockets ORDER BY id;", "item");
    v.clues = columnOf(d, "SELECT clue FROM clues ORDER BY id;", "clue");
    v.readable = d.lastError().empty();
    return v;
}

// While this lives, just before each durable file event the data folder's files are copied as
// they are, into one folder per event: each is what a kill at that moment would leave.
class FolderMoments {
public:
    FolderMoments(std::filesystem::path dataDir, std::filesystem::path into)
        : dataDir_(std::move(dataDir)), into_(std::move(into)) {
        std::filesystem::create_directories(into_);
        file_events::watch([this](std::uint64_t) { copy(); });
    }
    ~FolderMoments() { stop(); }
    FolderMoments(const FolderMoments&) = delete;
    FolderMoments& operator=(const FolderMoments&) = delete;

    void stop() { file_events::watch({}); }
    // Also the moment after the last event.
    void copyNow() { copy(); }
    const std::vector<std::filesystem::path>& copies() const { return copies_; }

private:
    void copy() {
        const std::filesystem::path to = into_ / std::to_string(copies_.size() + 1);
        std::filesystem::create_directories(to);
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dataDir_, ec))
            if (e.is_regular_file()) std::filesystem::copy_file(e.path(), to / e.path().filename(), ec);
        copies_.push_back(to);
    }
    std::filesystem::path dataDir_, into_;
    std::vector<std::filesystem::path> copies_;
};

// One save key and both tables as a start would find them.
struct KeyAndRows {
    Value key;
    std::vector<std::string> items, clues;
    bool operator==(const KeyAndRows&) const = default;
};
inline KeyAndRows keyAndRows(const std::filesystem::path& folder, std::string_view key) {
    const StartView v = startView(folder);
    return {v.key(key), v.items, v.clues};
}
inline std::string describe(const KeyAndRows& k) {
    std::string out = "key " + k.key.literal() + ", items";
    for (const auto& i : k.items) out += " [" + i + "]";
    out += ", clues";
    for (const auto& c : k.clues) out += " [" + c + "]";
    return out;
}

// What a kill just before each durable file event of `action` would leave of the data folder,
// as a start would find it, in the order of the events.
template <class Action>
std::vector<StartView> startViewsDuring(const std::filesystem::path& dataDir, Action&& action) {
    DataDir scratch;
    std::vector<std::filesystem::path> copies;
    {
        FolderMoments moments(dataDir, scratch.path);
        action();
        copies = moments.copies();
    }
    std::vector<StartView> out;
    for (const auto& c : copies) out.push_back(startView(c));
    return out;
}
// The same, of one save key and both tables.
template <class Action>
std::vector<KeyAndRows> killMoments(const std::filesystem::path& dataDir, std::string_view key, Action&& action) {
    std::vector<KeyAndRows> out;
    for (const StartView& v : startViewsDuring(dataDir, std::forward<Action>(action)))
        out.push_back({v.key(key), v.items, v.clues});
    return out;
}

// An action watched for kills: the key and both tables before and after it, and what a kill at
// each of its durable file events would leave.
struct KillRun {
    KeyAndRows before, after;
    std::vector<KeyAndRows> moments;
};
template <class Action>
KillRun killRun(const std::filesystem::path& dataDir, std::string_view key, Action&& action) {
    KillRun r;
    r.before = keyAndRows(dataDir, key);
    r.moments = killMoments(dataDir, key, std::forward<Action>(action));
    r.after = keyAndRows(dataDir, key);
    return r;
}
// The action takes the key from `from` to `to`, and a kill anywhere in it leaves it undone or
// done, never half of it.
inline void expectUndoneOrDone(const KillRun& r, int from, int to) {
    EXPECT_EQ(r.before.key, Value(from));
    EXPECT_EQ(r.after.key, Value(to));
    EXPECT_NE(r.before, r.after);
    ASSERT_FALSE(r.moments.empty());
    for (std::size_t i = 0; i < r.moments.size(); ++i)
        EXPECT_TRUE(r.moments[i] == r.before || r.moments[i] == r.after)
            << "moment " << i << ": " << describe(r.moments[i]);
}

}  // namespace qv::test
