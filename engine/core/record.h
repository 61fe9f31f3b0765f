#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/value.h"

namespace qv {

// One named key-value record kept as one JSON file in the data folder.
// Every value reads back with its kind; a non-finite fraction is refused, since JSON cannot hold it.
// The record expects to be the only writer of its file (the app locks the folder).
class Record {
public:
    // Far above any real save (a few hundred keys): a larger file is kept aside, never read, and
    // a larger record is never written.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{16} << 20;

    // The steps of reading and writing the file, for a test to make one fail.
    enum class FileStep : std::uint8_t { Read, Create, Write, Sync, Rename, SyncFolder };
    // The errno a step is to fail with, or 0 to let it run.
    using FaultInjector = std::function<int(FileStep)>;

    // Loads the file if it is there; one that cannot be read (not a regular file, too large, a
    // read error, not JSON) is moved aside and the record starts empty. Temporaries that a killed
    // save left beside the file are removed. With an empty path the record lives in memory only
    // and every save fails.
    explicit Record(std::filesystem::path file, FaultInjector faults = {});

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
    // A record whose bytes are those this record last read from or wrote to its file, while the
    // file still holds them, is not written again. A failure leaves the last good file as it
    // was and is said once on the console (each cause once, until a save works); each later
    // save tries again, and the first to work says so.
    bool save();
    // Write now, even while saves are held: for a write that must reach the disk before the next
    // step of the same callback does.
    bool saveNow() { return write(); }
    // From now on save() only marks the record dirty, until the matching releaseSaves().
    void holdSaves();
    // Ends one hold; the last one writes the record once if a save was asked for meanwhile.
    bool releaseSaves();

    // Deletes the file and empties this same record, which stays usable.
    void wipe();

    // A short fingerprint of the bytes the file holds now, read from the disk: equal for equal
    // bytes, "" when there is no file. A store that commits beside this record keeps it, to
    // know at the next start whether the file was written since.
    std::string fileDigest() const;

    // Every pair as "key = literal", one a line, sorted by key.
    std::string allPairs() const;
    // Every pair, sorted by key.
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }
    // How many times the file was written (saves of unchanged bytes are not).
    std::uint64_t fileWrites() const { return fileWrites_; }
    // Why the last write failed; empty while saving works.
    const std::string& saveFailure() const { return saveFailure_; }

    // From now on the given steps fail as the injector says (tests: a full or read-only disk).
    void injectFaults(FaultInjector faults) { faults_ = std::move(faults); }

private:
    void load();
    void moveAside(const std::string& why);
    // Copy the file aside as it is, saying why (some of it could not be read).
    void keepCopy(const std::string& why);
    // The next free "<file>.corrupt", "<file>.corrupt-2" ...
    // Unlinks the temporaries of saves that never reached their rename.
    void removeStaleTemporaries() const;
    // Reads the whole file into text; why it cannot be read, empty when it was.
    std::string readFile(std::string& text) const;
    bool accepts(const std::string& key, const Value& v) const;
    // One attempt at writing the file: says a new failure, or the first success after one.
    bool write();
    // Whether the file already holds these bytes, as this record last read or wrote them.
    bool fileHolds(const std::string& text) const;
    // Temporary, write, sync, rename, folder sync; the cause of a failure, empty on success.
    std::string writeFile(const std::string& text);
    // The errno an injected fault gives this step, or 0.
    int fault(FileStep step) const { return faults_ ? faults_(step) : 0; }

    std::filesystem::path file_;
    FaultInjector faults_;
    std::string saveFailure_;
    // The causes said since saving last worked, so that two causes in turn are not said each time.
    std::set<std::string, std::less<>> saidFailures_;
    std::map<std::string, Value, std::less<>> values_;
    // The bytes last read from the file or written to it in full (renamed and its folder
    // flushed); none while that is not known, as after a failed save.
    std::optional<std::string> fileBytes_;
    std::uint64_t fileWrites_ = 0;
    int holds_ = 0;
    bool dirty_ = false;
};

}  // namespace qv
