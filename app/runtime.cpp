#include "app/runtime.h"

#include "engine/headless/recorded_audio.h"

namespace qv {

namespace {

std::unique_ptr<Audio> makeBackend(const Runtime::AudioFactory& make, const Assets& assets, Engine& engine) {
    auto clock = [e = &engine] { return e->now(); };
    std::unique_ptr<Audio> audio = make ? make(assets, clock) : nullptr;
    if (!audio) audio = std::make_unique<RecordedAudio>(assets, clock);
    return audio;
}

}  // namespace

Runtime::Runtime(const std::filesystem::path& dataDir, const std::filesystem::path& assetsDir,
                 const AudioFactory& makeAudio)
    : dataDir_(dataDir),
      assets_(assetsDir),
      engine_(std::make_unique<Engine>()),
      platform_(std::make_unique<Platform>(dataDir)),
      record_(std::make_unique<Record>(dataDir / kSaveFileName)),
      audio_(makeBackend(makeAudio, assets_, *engine_)),
      services_{*engine_, assets_, *audio_, *platform_, *record_, database_} {
    // The saves of one handler become one write when it returns.
    engine_->setOuterCallbackHooks([r = record_.get()] { r->holdSaves(); },
                                   [r = record_.get()] { r->releaseSaves(); });
    if (!Platform::prepareDataDir(dataDir_, error_)) return;
    if (!database_.open(dataDir_ / kDatabaseFileName)) {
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
