#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/assets.h"

namespace qv {

// A game channel number; 0 is "no channel" (stopping it does nothing).
struct Channel {
    int number = 0;
    explicit operator bool() const { return number > 0; }
    friend bool operator==(Channel, Channel) = default;
};

// Where and how often to play: channel 0 takes any free one; loops -1 repeats until stopped.
struct PlayOptions {
    int channel = 0;
    int loops = 0;
};

namespace detail {
// What a Sound handle names; the mixer counts the handles through it.
struct SoundData {
    std::string path;
    bool stream = false;
    bool loaded = false;
};
}  // namespace detail

// A handle to a loaded sample or stream; copies share it. Empty when the file is missing,
// but it still names its path so a play request can be told apart.
class Sound {
public:
    Sound() = default;
    // Loaded and playable.
    explicit operator bool() const { return data_ && data_->loaded; }
    // The game path it was loaded from (empty for a default handle).
    const std::string& path() const;
    // Music streamed from the file rather than a sample held whole.
    bool isStream() const { return data_ && data_->stream; }
    // Let go of it; the sample goes once nothing plays it either.
    void reset() { data_.reset(); }

private:
    friend class ChannelAudio;
    explicit Sound(std::shared_ptr<const detail::SoundData> d) : data_(std::move(d)) {}
    std::shared_ptr<const detail::SoundData> data_;
};

// Short sounds and music on numbered channels (1 is the music, 1 and 2 are reserved).
class Audio {
public:
    static constexpr int kChannels = 32;
    static constexpr int kMusicChannel = 1;

    virtual ~Audio();
    // A sample held whole, loaded once per path and shared.
    virtual Sound loadSound(const std::string& gamePath) = 0;
    // Music, streamed from the file.
    virtual Sound loadStream(const std::string& gamePath) = 0;
    // The channel used, or none.
    virtual Channel play(const Sound& s, PlayOptions o = {}) = 0;
    // Silence a channel at once; no channel or one out of range is ignored.
    virtual void stop(Channel c) = 0;
    // Lower a channel's sound to nothing over `ms`, then stop it.
    virtual void fadeOut(Channel c, double ms) = 0;
    // A channel's volume, clamped to 0..1; applies at once, also to what plays.
    virtual void setVolume(Channel c, double v) = 0;
    virtual double volume(Channel c) const = 0;
    // Channels 1..n are never chosen for a play without a channel.
    virtual void reserveChannels(int n) = 0;
    // Whether something sounds on the channel.
    virtual bool playing(Channel c) const = 0;
    // Once per frame: fades, finished channels, freeing unused samples.
    virtual void update(double nowMs) = 0;
};

// The channel rules every backend shares: free channel choice, reserved channels, volumes,
// fades, what plays where and which samples are still needed. A backend only says how a
// channel sounds and whether it still does.
class ChannelAudio : public Audio {
public:
    // A loaded file as the backend holds it; destroying it frees it.
    struct Body {
        virtual ~Body() = default;
    };

    explicit ChannelAudio(const Assets& assets);
    ~ChannelAudio() override;
    ChannelAudio(const ChannelAudio&) = delete;
    ChannelAudio& operator=(const ChannelAudio&) = delete;

    Sound loadSound(const std::string& gamePath) override { return load(gamePath, false); }
    Sound loadStream(const std::string& gamePath) override { return load(gamePath, true); }
    Channel play(const Sound& s, PlayOptions o = {}) override;
    void stop(Channel c) override;
    void fadeOut(Channel c, double ms) override;
    void setVolume(Channel c, double v) override;
    double volume(Channel c) const override;
    void reserveChannels(int n) override;
    bool playing(Channel c) const override;
    void update(double nowMs) override;

    // The level a channel sounds at now: its volume lowered by a fade in progress.
    double level(Channel c) const;
    // Samples and streams held (by a handle or by a channel playing them).
    std::size_t loadedCount() const { return loaded_[0].size() + loaded_[1].size(); }

protected:
    // Load a file whole or open it as a stream; null with a reason when it cannot be read.
    virtual std::unique_ptr<Body> open(const std::filesystem::path& file, bool stream, std::string& error) = 0;
    // Start a body on a game channel (streams only ever on channel 1); false if it failed.
    virtual bool start(int channel, Body& body, int loops) = 0;
    // Silence a game channel.
    virtual void halt(int channel) = 0;
    // The volume a game channel sounds at from now on, 0..1.
    virtual void output(int channel, double volume) = 0;
    // Whether the backend still sounds the channel.
    virtual bool sounding(int channel) const = 0;

    // Halt every channel and free every body; a backend calls it before closing its device.
    void shutdown();

private:
    struct Entry {
        std::shared_ptr<detail::SoundData> handle;  // one count is ours; more are the game's
        std::unique_ptr<Body> body;
        int users = 0;  // channels playing it
    };
    struct Slot {
        Entry* entry = nullptr;
        double volume = 1;
        double fadeMs = 0;       // > 0 while fading
        double fadeFrom = 1;     // the level the fade started at
        double fadeStart = -1;   // set by the first update after fadeOut()
        double fadeLevel = 1;    // the level reached so far
    };

    Sound load(const std::string& gamePath, bool stream);
    Entry* entryOf(const Sound& s);
    int freeChannel() const;
    void release(int channel);
    void freeUnused();
    void sayOnce(const std::string& gamePath, const std::string& line);
    static bool valid(Channel c) { return c.number >= 1 && c.number <= kChannels; }

    const Assets& assets_;
    std::array<std::map<std::string, Entry, std::less<>>, 2> loaded_;  // samples, streams
    std::array<Slot, kChannels + 1> slots_;                              // by game channel; 0 unused
    std::set<std::string, std::less<>> said_;
    int reserved_ = 2;
};

}  // namespace qv
