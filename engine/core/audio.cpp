/*
 * Keeps the books for sounds and channels: loading fills one table per kind with entries that own
 * the backend's body, play ties an entry to a channel's slot, and update advances fades, releases
 * ended channels and frees entries nobody needs. Slots hold raw pointers into the tables, so an
 * entry must stay while a slot uses it; its user count ensures that. Fades move only in update, so
 * it has to be called regularly.
 */
#include "engine/core/audio.h"

#include <algorithm>

#include "engine/core/log.h"

namespace qv {

const std::string& Sound::path() const {
    // The function returns a reference, so a default handle needs a string that outlives the call.
    static const std::string none;
    return data_ ? data_->path : none;
}

Audio::~Audio() = default;

ChannelAudio::ChannelAudio(const Assets& assets) : assets_(assets) {}

ChannelAudio::~ChannelAudio() = default;

Sound ChannelAudio::load(const std::string& gamePath, bool stream) {
    assets_.asked(stream ? AssetKind::Music : AssetKind::Sound, gamePath);
    auto& table = loaded_[stream ? 1 : 0];
    if (auto it = table.find(gamePath); it != table.end()) return Sound(it->second.handle);

    std::unique_ptr<Body> body;
    std::string error;
    if (auto file = assets_.find(gamePath)) {
        body = open(*file, stream, error);
        if (!body) sayOnce(gamePath, "Sound unreadable: " + printable(gamePath) + (error.empty() ? "" : " (" + printable(error) + ")"));
    } else {
        if (said_.insert(gamePath).second)
            assets_.missing(stream ? AssetKind::Music : AssetKind::Sound, gamePath, "Sound not found: " + printable(gamePath));
    }
    auto data = std::make_shared<detail::SoundData>(detail::SoundData{gamePath, stream, body != nullptr});
    // Only a successful load is stored. A failed path is looked up again on the next request,
    // while said_ keeps its message from repeating.
    if (body) table.emplace(gamePath, Entry{data, std::move(body), 0});
    return Sound(std::move(data));
}

ChannelAudio::Entry* ChannelAudio::entryOf(const Sound& s) {
    if (!s) return nullptr;
    auto& table = loaded_[s.isStream() ? 1 : 0];
    auto it = table.find(s.path());
    // A handle from another mixer, or one outliving a shutdown, names nothing here.
    if (it == table.end() || it->second.handle.get() != s.data_.get()) return nullptr;
    return &it->second;
}

Channel ChannelAudio::play(const Sound& s, PlayOptions o) {
    Entry* entry = entryOf(s);
    if (!entry) return {};
    int channel = o.channel;
    if (s.isStream()) {
        channel = kMusicChannel;  // there is one music, and it is channel 1
    } else if (channel == kMusicChannel) {
        console("Sound " + printable(s.path()) + ": channel 1 plays only music");
        return {};
    } else if (channel == 0) {
        channel = freeChannel();
    }
    // Catches a requested number outside 1..32 as well as the 0 freeChannel returns when every
    // channel it may choose is busy.
    if (!valid(Channel{channel})) return {};

    // Releasing first also resets the fade, so the new sound starts at the slot's plain volume.
    // The user count may drop to 0 here when a sound restarts on its own channel, but entry stays
    // valid because unused entries are swept only in update.
    release(channel);
    Slot& slot = slots_[channel];
    output(channel, slot.volume);
    if (!start(channel, *entry->body, std::max(o.loops, -1))) {
        console("Sound " + printable(s.path()) + " could not start on channel " + std::to_string(channel));
        return {};
    }
    slot.entry = entry;
    ++entry->users;
    return Channel{channel};
}

int ChannelAudio::freeChannel() const {
    // With the default reservation of 2 the search starts at channel 3; with 0 it starts at 2, as
    // channel 1 stays the music's.
    for (int ch = std::max(reserved_, kMusicChannel) + 1; ch <= kChannels; ++ch) {
        // A channel whose sound has ended counts as free even before update() notices.
        if (!slots_[ch].entry || !sounding(ch)) return ch;
    }
    return 0;
}

void ChannelAudio::release(int channel) {
    Slot& slot = slots_[channel];
    if (!slot.entry) return;
    halt(channel);  // harmless on a silent channel; asks nothing of the clock, which may be gone
    --slot.entry->users;
    slot.entry = nullptr;
    slot.fadeMs = 0;
    slot.fadeFrom = 1;
    slot.fadeStart = -1;
    slot.fadeLevel = 1;
}

void ChannelAudio::stop(Channel c) {
    if (valid(c)) release(c.number);
}

void ChannelAudio::fadeOut(Channel c, double ms) {
    if (!playing(c)) return;
    // Written as a negation so that NaN, like zero or a negative time, stops the sound at once.
    if (!(ms > 0)) {
        release(c.number);
        return;
    }
    Slot& slot = slots_[c.number];
    slot.fadeFrom = slot.fadeLevel;  // a second fade goes on from where the first got to
    slot.fadeMs = ms;
    slot.fadeStart = -1;
}

void ChannelAudio::setVolume(Channel c, double v) {
    if (!valid(c)) return;
    Slot& slot = slots_[c.number];
    slot.volume = v >= 0 ? std::min(v, 1.0) : 0.0;  // NaN lands on 0 too
    // A fade in progress is multiplied in, so changing the volume does not make a fading sound
    // jump back up.
    output(c.number, slot.volume * slot.fadeLevel);
}

double ChannelAudio::volume(Channel c) const { return valid(c) ? slots_[c.number].volume : 0; }

double ChannelAudio::level(Channel c) const {
    if (!playing(c)) return 0;
    const Slot& slot = slots_[c.number];
    return slot.volume * slot.fadeLevel;
}

void ChannelAudio::reserveChannels(int n) { reserved_ = std::clamp(n, 0, kChannels); }

bool ChannelAudio::playing(Channel c) const {
    return valid(c) && slots_[c.number].entry && sounding(c.number);
}

void ChannelAudio::update(double nowMs) {
    for (int ch = 1; ch <= kChannels; ++ch) {
        Slot& slot = slots_[ch];
        if (!slot.entry) continue;
        if (slot.fadeMs > 0) {
            if (slot.fadeStart < 0) slot.fadeStart = nowMs;
            // For a 1000 ms fade from level 1 whose first update comes at 5000, an update at 5250
            // gives done 0.25 and level 0.75; with volume 0.8 the output is 0.6.
            const double done = (nowMs - slot.fadeStart) / slot.fadeMs;
            if (done >= 1) {
                release(ch);
                continue;
            }
            slot.fadeLevel = slot.fadeFrom * (1 - done);
            output(ch, slot.volume * slot.fadeLevel);
        }
        if (!sounding(ch)) release(ch);
    }
    freeUnused();
}

void ChannelAudio::freeUnused() {
    for (auto& table : loaded_) {
        std::erase_if(table, [](const auto& item) {
            // A use count of 1 means only the table's own handle is left. Both tests are needed: a
            // sound still playing after the game dropped its handle has users above 0. Erasing
            // from a map leaves pointers to the other entries valid.
            return item.second.users == 0 && item.second.handle.use_count() == 1;
        });
    }
}

void ChannelAudio::shutdown() {
    // Channels go first, since their slots point into the entries cleared next. This cannot wait
    // for the base destructor, where the backend's halt no longer exists.
    for (int ch = 1; ch <= kChannels; ++ch) release(ch);
    for (auto& table : loaded_) table.clear();
}

void ChannelAudio::sayOnce(const std::string& gamePath, const std::string& line) {
    if (said_.insert(gamePath).second) console(line);
}

}  // namespace qv
