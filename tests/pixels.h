// Reading colours back from a drawn frame, for the tests that check what reached the pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace qv::test {

struct Rgb {
    int r, g, b;
};

// The colour at (x, y) of a 32-bit surface.
inline Rgb pixel(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    std::uint32_t value = 0;
    std::memcpy(&value, row + x * 4, 4);
    std::uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

// Every channel within `tolerance` of the other's: scaling and blending round.
inline bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string show(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace qv::test
