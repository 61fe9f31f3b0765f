// Reading colours back from a drawn frame, and its reference image, for the tests that check what
// reached the pixels.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/headless/offscreen.h"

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

// The reference image `name` in tests/data as 32-bit pixels, into `want` (the caller frees it).
// With QUORVANE_WRITE_REFERENCE=1 the frame is written there instead and the test is skipped:
// the caller returns when IsSkipped().
inline void loadReference(const OffscreenFrame& frame, const std::string& name, SDL_Surface*& want) {
    const std::filesystem::path reference = std::filesystem::path(QUORVANE_TEST_DATA) / name;
    if (std::getenv("QUORVANE_WRITE_REFERENCE")) {
        std::string error;
        ASSERT_TRUE(frame.savePng(reference.string(), error)) << error;
        GTEST_SKIP() << "reference written to " << reference;
    }
    SDL_Surface* loaded = IMG_Load(reference.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    want = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
}

}  // namespace qv::test
