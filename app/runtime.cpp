#include "app/runtime.h"

#include <span>
#include <string_view>

#include "engine/core/aside.h"
#include "engine/core/log.h"
#include "engine/headless/recorded_audio.h"

namespace qv {

namespace {

// Makes the data folder and locks it; error says why the run cannot have it.
FolderLock claimDataFolder(const std::filesystem::path& dir, std::string& error) {
    if (!Platform::prepareDataDir(dir, error)) return {};
    FolderLock lock(dir, kLockFileName);
    if (lock.state() == FolderLock::State::InUse)
        error = dataFolderInUse(dir);
    else if (lock.state() == FolderLock::State::Unlocked)
        console("the data folder is not locked (" + lock.problem() + "); a second game on it would not be noticed");
    return lock;
}

std::unique_ptr<Audio> makeBackend(const Runtime::AudioFactory& make, const Assets& assets, Engine& engine) {
    auto clock = [e = &engine] { return e->now(); };
    std::unique_ptr<Audio> audio = make ? make(assets, clock) : nullptr;
    if (!audio) audio = std::make_unique<RecordedAudio>(assets, clock);
    return audio;
}

// A folder, pipe or device under the name of the database or of its journal can never be used
// as one (and is not opened, so a pipe cannot hang the start): it is kept aside for a fresh file,
// as a damaged database is. What the game then has differs: the database itself starts empty,
// while one of its journals only makes way, and the database keeps its rows.
void keepAsideUnlessAFile(const std::filesystem::path& file, std::span<const std::string_view> companions,
                          bool journal) {
    std::error_code ec;
    const auto found = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(found) || std::filesystem::is_regular_file(found)) return;
    const std::filesystem::path aside = asideName(file, companions);
    const std::string what = "database: " + file.string() + " is not a usable " +
                             (journal ? "journal of the game database" : "game database file") + " (not a regular file)";
    std::filesystem::rename(file, aside, ec);
    const std::string then = journal ? "; the database keeps its rows" : " and started an empty one";
    console(what + (ec ? " and cannot be moved aside: " + ec.message() : "; moved it to " + aside.string() + then));
}

bool openGameDatabase(Database& database, const std::filesystem::path& file) {
    keepAsideUnlessAFile(file, kDatabaseCompanions, false);
    for (std::string_view companion : kDatabaseCompanions) {
        std::filesystem::path journal = file;
        journal += std::string(companion);
        keepAsideUnlessAFile(journal, {}, true);
    }
    return database.open(file);
}

}  // namespace

std::string dataFolderInUse(const std::filesystem::path& dir) {
    return "another game is running on the data folder " + dir.string();
}

Runtime::Runtime(const std::filesystem::path& dataDir, const std::filesystem::path& assetsDir,
                 const AudioFactory& makeAudio)
    : dataDir_(dataDir),
      lock_(claimDataFolder(dataDir_, error_)),
      assets_(assetsDir),
      engine_(std::make_unique<Engine>()),
      platform_(std::make_unique<Platform>(dataDir)),
      // Without the folder the record stays in memory: another game's file is never touched.
      record_(std::make_unique<Record>(ok() ? dataDir / kSaveFileName : std::filesystem::path())),
      audio_(makeBackend(makeAudio, assets_, *engine_)),
      services_{*engine_, assets_, *audio_, *platform_, *record_, database_} {
    // The saves of one handler become one write when it returns.
    // Pictures are asked for through the display tree, sounds through the mixer: one observer hears both.
    engine_->stage().setPictureObserver([&a = assets_](const std::string& path) { a.asked(AssetKind::Picture, path); });
    engine_->setOuterCallbackHooks([r = record_.get()] { r->holdSaves(); },
                                   [r = record_.get()] { r->releaseSaves(); });
    if (!ok()) return;
    if (!openGameDatabase(database_, dataDir_ / kDatabaseFileName)) {
        error_ = "cannot open the game database in " + dataDir_.string() + ": " + database_.lastError();
    }
}

Runtime::~Runtime() {
    // The engine goes first: scenes and timers may still hold sounds and handles.
    engine_.reset();
    database_.close();
}

void Runtime::step(double ms) {
    engine_->step(ms);
    audio_->update(engine_->now());
}

}  // namespace qv
