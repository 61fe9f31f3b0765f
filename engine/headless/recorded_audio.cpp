/*
 * Stands in for a sound device by arithmetic on a clock. Each request goes to ChannelAudio first
 * and is logged afterwards, so an event can hold the outcome, such as the channel used. The file's
 * length found by open() becomes an end time in start(), and sounding() compares that time with
 * the clock.
 */
#include "engine/headless/recorded_audio.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

namespace qv {

namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

std::uint32_t le32(const unsigned char* p) {
    // Each byte is widened before its shift. Bytes 10 B1 02 00 (hex) give 0x0002B110, or 176400.
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

bool readBytes(std::ifstream& in, unsigned char* out, std::size_t n) {
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    return static_cast<std::size_t>(in.gcount()) == n;
}

// What the recorder keeps of a file: only how long it plays.
struct Timed : ChannelAudio::Body {
    explicit Timed(double ms) : lengthMs(ms) {}
    double lengthMs;
};

}  // namespace

// Walks the chunks until "data", whose byte count divided by the byte rate gives the time. The
// "fmt " chunk has to come first, since it supplies the rate.
double wavLengthMs(const std::filesystem::path& file) {
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(file, ec);
    if (ec) return 0;
    std::ifstream in(file, std::ios::binary);
    unsigned char head[12];
    if (!readBytes(in, head, sizeof head) || !std::equal(head, head + 4, "RIFF") ||
        !std::equal(head + 8, head + 12, "WAVE")) {
        return 0;
    }
    std::uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (readBytes(in, chunk, sizeof chunk)) {
        const std::uint32_t size = le32(chunk + 4);
        // Taken before the chunk's body is read, so the seek below starts from the same place
        // whether or not "fmt " consumed bytes.
        const auto at = static_cast<std::uintmax_t>(in.tellg());
        if (std::equal(chunk, chunk + 4, "fmt ")) {
            unsigned char fmt[16];
            if (size < sizeof fmt || !readBytes(in, fmt, sizeof fmt)) return 0;
            byteRate = le32(fmt + 8);
        } else if (std::equal(chunk, chunk + 4, "data")) {
            if (byteRate == 0) return 0;
            // Streamed writers leave the size unset; the file's end bounds it.
            const std::uintmax_t bytes = std::min<std::uintmax_t>(size, fileSize - std::min(at, fileSize));
            // With a size of 0xFFFFFFFF, data starting at 44 and a file of 176444 bytes, 176400
            // bytes count; at 176400 bytes a second that is 1000 ms.
            return static_cast<double>(bytes) * 1000.0 / byteRate;
        }
        in.seekg(static_cast<std::streamoff>(at + size + (size & 1)));  // chunks are padded to even sizes
    }
    return 0;
}

RecordedAudio::RecordedAudio(const Assets& assets, std::function<double()> clock)
    : ChannelAudio(assets), clock_(std::move(clock)) {
    // Minus infinity keeps an unused channel silent whatever the clock reads, even zero or less.
    endsAt_.fill(-kForever);
}

// Shut down here, while virtual calls still reach this class's overrides; from the base destructor
// they no longer would.
RecordedAudio::~RecordedAudio() { shutdown(); }

AudioEvent& RecordedAudio::note(AudioEvent::Kind kind, int channel) {
    AudioEvent& e = events_.push({});
    e.atMs = now();
    e.kind = kind;
    e.channel = channel;
    return e;
}

Sound RecordedAudio::loadSound(const std::string& gamePath) {
    Sound s = ChannelAudio::loadSound(gamePath);
    AudioEvent& e = note(AudioEvent::Kind::Load, 0);
    e.path = gamePath;
    e.missing = !s;
    return s;
}

Sound RecordedAudio::loadStream(const std::string& gamePath) {
    Sound s = ChannelAudio::loadStream(gamePath);
    AudioEvent& e = note(AudioEvent::Kind::Load, 0);
    e.path = gamePath;
    e.stream = true;
    e.missing = !s;
    return s;
}

Channel RecordedAudio::play(const Sound& s, PlayOptions o) {
    const Channel used = ChannelAudio::play(s, o);
    AudioEvent& e = note(AudioEvent::Kind::Play, used.number);
    e.path = s.path();
    e.loops = o.loops;
    e.stream = s.isStream();
    e.missing = !s;
    if (!s.path().empty()) played_.push(s.path());
    return used;
}

void RecordedAudio::stop(Channel c) {
    ChannelAudio::stop(c);
    note(AudioEvent::Kind::Stop, c.number);
}

void RecordedAudio::fadeOut(Channel c, double ms) {
    ChannelAudio::fadeOut(c, ms);
    note(AudioEvent::Kind::Fade, c.number).value = ms;
}

void RecordedAudio::setVolume(Channel c, double v) {
    ChannelAudio::setVolume(c, v);
    // Reads the volume back after the base has set it, so the event holds the applied value.
    note(AudioEvent::Kind::Volume, c.number).value = volume(c);
}

void RecordedAudio::reserveChannels(int n) {
    ChannelAudio::reserveChannels(n);
    note(AudioEvent::Kind::Reserve, 0).value = n;
}

// Drains only the paths; events() keeps its entries.
std::vector<std::string> RecordedAudio::takePlayed() { return played_.take(); }

std::unique_ptr<ChannelAudio::Body> RecordedAudio::open(const std::filesystem::path& file, bool stream,
                                                        std::string&) {
    // Streams run until stopped, so only a sample's length matters.
    return std::make_unique<Timed>(stream ? kForever : wavLengthMs(file));
}

// Expects a Timed, as open() makes. `loops` counts repeats after the first play: 500 ms started at
// 1000 with two loops ends at 2500.
bool RecordedAudio::start(int channel, Body& body, int loops) {
    const double length = static_cast<Timed&>(body).lengthMs;
    endsAt_[channel] = loops < 0 ? kForever : now() + length * (loops + 1);
    return true;
}

void RecordedAudio::halt(int channel) { endsAt_[channel] = -kForever; }

// The end itself is already silent, so a file of length 0 never sounds.
bool RecordedAudio::sounding(int channel) const { return now() < endsAt_[channel]; }

}  // namespace qv
