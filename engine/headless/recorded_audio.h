#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/audio.h"

namespace qv {

// One audio request as the game made it.
struct AudioEvent {
    enum class Kind : std::uint8_t { Load, Play, Stop, Fade, Volume, Reserve };
    double atMs = 0;
    Kind kind = Kind::Load;
    int channel = 0;  // the one used by a play (0: none), else the one asked for
    std::string path;
    int loops = 0;
    double value = 0;  // fade ms, volume as applied, reserved count
    bool stream = false;
    bool missing = false;  // the file could not be loaded
};

// A WAV file's playing time from its RIFF header, or 0 when it is missing or unreadable.
double wavLengthMs(const std::filesystem::path& file);

// Audio without a device: records every request and times each channel by its sound's
// length, so replays and tests see the same channel choices a real mixer would make.
class RecordedAudio : public ChannelAudio {
public:
    RecordedAudio(const Assets& assets, std::function<double()> clock);
    ~RecordedAudio() override;

    Sound loadSound(const std::string& gamePath) override;
    Sound loadStream(const std::string& gamePath) override;
    Channel play(const Sound& s, PlayOptions o = {}) override;
    void stop(Channel c) override;
    void fadeOut(Channel c, double ms) override;
    void setVolume(Channel c, double v) override;
    void reserveChannels(int n) override;

    // Everything asked so far, oldest first.
    const std::vector<AudioEvent>& events() const { return events_; }
    // The paths of every play request since the last call, missing files included.
    std::vector<std::string> takePlayed();

protected:
    std::unique_ptr<Body> open(const std::filesystem::path& file, bool stream, std::string& error) override;
    bool start(int channel, Body& body, int loops) override;
    void halt(int channel) override;
    void output(int, double) override {}
    bool sounding(int channel) const override;

private:
    double now() const { return clock_ ? clock_() : 0; }
    // Append an event stamped with the clock; the caller fills in the rest.
    AudioEvent& note(AudioEvent::Kind kind, int channel);

    std::function<double()> clock_;
    std::array<double, kChannels + 1> endsAt_{};  // game ms a channel falls silent
    std::vector<AudioEvent> events_;
    std::vector<std::string> played_;
};

}  // namespace qv
