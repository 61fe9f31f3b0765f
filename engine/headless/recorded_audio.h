#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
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

// The latest entries of a run that may be long: past `limit`, each new one drops the oldest.
template <class T>
class Latest {
public:
    explicit Latest(std::size_t limit) : limit_(std::max<std::size_t>(limit, 1)) {}

    T& push(T v) {
        if (items_.size() == limit_) items_.pop_front();
        return items_.emplace_back(std::move(v));
    }
    // Oldest first.
    const std::deque<T>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    void clear() { items_.clear(); }
    // Everything kept, oldest first, leaving none.
    std::vector<T> take() {
        std::vector<T> out(std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()));
        items_.clear();
        return out;
    }

private:
    std::size_t limit_;
    std::deque<T> items_;
};

// How many requests the recorder keeps of each kind it keeps: far more than one replay line
// asks for between two sound checks, and a bound for a window that runs for hours.
inline constexpr std::size_t kRecordedAudioLimit = 4096;

// A WAV file's playing time from its RIFF header, or 0 when it is missing or unreadable.
double wavLengthMs(const std::filesystem::path& file);

// Audio without a device: records the latest requests and times each channel by its sound's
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

    // The latest requests (at most kRecordedAudioLimit), oldest first.
    const std::deque<AudioEvent>& events() const { return events_.items(); }
    // The paths of the play requests since the last call (the latest kRecordedAudioLimit),
    // missing files included.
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
    Latest<AudioEvent> events_{kRecordedAudioLimit};
    Latest<std::string> played_{kRecordedAudioLimit};
};

}  // namespace qv
