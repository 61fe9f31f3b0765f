// Silent WAV files of a given length, for tests that need sounds that take time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace qv::test {

inline void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
inline void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

struct WavShape {
    double ms;
    std::string extraChunk;  // an odd-sized chunk before the data, to test padding
    bool sizeUnset;          // data size left at 0xffffffff, as streaming writers do
};

// A 16-bit mono 8 kHz PCM file of silence.
inline void writeWav(const std::filesystem::path& file, const WavShape& shape) {
    const std::uint32_t rate = 8000, byteRate = rate * 2;
    const auto bytes = static_cast<std::uint32_t>(shape.ms * byteRate / 1000);
    std::string body = "WAVEfmt ";
    put32(body, 16);
    put16(body, 1);
    put16(body, 1);
    put32(body, rate);
    put32(body, byteRate);
    put16(body, 2);
    put16(body, 16);
    if (!shape.extraChunk.empty()) {
        body += "LIST";
        put32(body, static_cast<std::uint32_t>(shape.extraChunk.size()));
        body += shape.extraChunk;
        if (shape.extraChunk.size() % 2) body += '\0';
    }
    body += "data";
    put32(body, shape.sizeUnset ? 0xffffffffu : bytes);
    body.append(bytes, '\0');
    std::string riff = "RIFF";
    put32(riff, static_cast<std::uint32_t>(body.size()));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << riff << body;
}

}  // namespace qv::test
