#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/sdl/sdl_session.h"

namespace qv {

namespace {

bool deviceOpen = false;  // SDL_mixer has one set of channels, so one mixer at a time

// Closing SDL's audio after a device failed to open waits for its device-watching thread, up to
// a tenth of a second, in the middle of the start. The failed session is kept instead, to the
// end of the process; a later open shares it.
void keepFailed(std::unique_ptr<SdlSession> session) {
    static std::unique_ptr<SdlSession> kept;
    if (!kept) kept = std::move(session);
}

// A chunk held whole or a music stream kept open while it is needed.
struct Loaded : ChannelAudio::Body {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    ~Loaded() override {
        if (chunk) Mix_FreeChunk(chunk);
        if (music) Mix_FreeMusic(music);
    }
};

int mixerVolume(double v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

// Game channel 1 is Mix_Music; game channel n > 1 is mixer channel n - 1. Every volume
// change and fade goes through output(), never Mix_FadeOutMusic: a music play waits on
// the calling thread while one of those runs.
class SdlAudio final : public ChannelAudio {
public:
    SdlAudio(const Assets& assets, std::unique_ptr<SdlSession> session)
        : ChannelAudio(assets), session_(std::move(session)) {
        deviceOpen = true;
    }
    ~SdlAudio() override {
        shutdown();
        Mix_CloseAudio();
        Mix_Quit();
        deviceOpen = false;
    }

protected:
    std::unique_ptr<Body> open(const std::filesystem::path& file, bool stream, std::string& error) override {
        auto body = std::make_unique<Loaded>();
        const std::string name = file.string();
        if (stream) {
            body->music = Mix_LoadMUS(name.c_str());
        } else {
            body->chunk = Mix_LoadWAV(name.c_str());
        }
        if (!body->music && !body->chunk) {
            error = Mix_GetError();
            return nullptr;
        }
        return body;
    }

    bool start(int channel, Body& body, int loops) override {
        auto& loaded = static_cast<Loaded&>(body);
        if (channel == kMusicChannel) return loaded.music && Mix_PlayMusic(loaded.music, loops < 0 ? -1 : loops + 1) == 0;  // the mixer counts music plays, not repeats
        return loaded.chunk && Mix_PlayChannel(channel - 1, loaded.chunk, loops) >= 0;
    }

    void halt(int channel) override {
        if (channel == kMusicChannel) {
            Mix_HaltMusic();
        } else {
            Mix_HaltChannel(channel - 1);
        }
    }

    void output(int channel, double volume) override {
        if (channel == kMusicChannel) {
            Mix_VolumeMusic(mixerVolume(volume));
        } else {
            Mix_Volume(channel - 1, mixerVolume(volume));
        }
    }

    bool sounding(int channel) const override {
        return channel == kMusicChannel ? Mix_PlayingMusic() != 0 : Mix_Playing(channel - 1) != 0;
    }

private:
    std::unique_ptr<SdlSession> session_;
};

}  // namespace

std::unique_ptr<Audio> openSdlAudio(const Assets& assets, std::string& error) {
    if (deviceOpen) {
        error = "the audio device is open already";
        return nullptr;
    }
    auto session = std::make_unique<SdlSession>(SDL_INIT_AUDIO);
    if (!session->ok()) {
        error = session->error();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);  // without MP3 support music files are said unreadable, nothing worse
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        keepFailed(std::move(session));
        return nullptr;
    }
    if (Mix_AllocateChannels(Audio::kChannels) < Audio::kChannels) {
        error = "too few mixer channels";
        Mix_CloseAudio();
        Mix_Quit();
        return nullptr;
    }
    Mix_Volume(-1, MIX_MAX_VOLUME);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    return std::make_unique<SdlAudio>(assets, std::move(session));
}

}  // namespace qv
