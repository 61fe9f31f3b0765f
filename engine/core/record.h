#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace qv {

// One named key-value record kept as one JSON file in the data folder (the save is "myData2").
// Every value reads back with its kind; a non-finite fraction is refused, since JSON cannot hold it.
class Record {
public:
    // Loads the file if it is there; one that cannot be read is moved aside and the record starts empty.
    explicit Record(std::filesystem::path file);

    // The file this record lives in.
    const std::filesystem::path& file() const { return file_; }

    // The value of a key, or no value when absent.
    const Value& get(std::string_view key) const;
    // Sets a key; no value removes it. A non-finite fraction is refused with a console line.
    void set(std::string key, Value v);
    // Sets a key only when it has no value yet; true if it was written.
    bool setDefault(std::string key, Value v);
    // Whether a key has a value.
    bool has(std::string_view key) const;

    // Writes the whole record now (or only marks it while saves are held); false on failure.
    bool save();
    // From now on save() only marks the record dirty, until the matching releaseSaves().
    void holdSaves();
    // Ends one hold; the last one writes the record once if a save was asked for meanwhile.
    bool releaseSaves();

    // Deletes the file and empties this same record, which stays usable.
    void wipe();

    // Every pair as "key = literal", one a line, sorted by key.
    std::string allPairs() const;
    // Every pair, sorted by key.
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }
    // How many times the file was written.
    std::uint64_t fileWrites() const { return fileWrites_; }

private:
    void load();
    void moveAside(const std::string& why);
    // Copy the file aside as it is, saying why (some of it could not be read).
    void keepCopy(const std::string& why);
    // The next free "<file>.corrupt", "<file>.corrupt-2" ...
    std::filesystem::path asideName() const;
    bool accepts(const std::string& key, const Value& v) const;
    bool write();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    std::uint64_t fileWrites_ = 0;
    int holds_ = 0;
    bool dirty_ = false;
};

}  // namespace qv
