#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/display.h"
#include "engine/core/input.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/sdl_session.h"

namespace qv {

// A frame drawn in memory with SDL's software renderer: screenshots and tests, no display needed.
class OffscreenFrame {
public:
    // Null fonts: the frame opens its own over the same assets.
    OffscreenFrame(int pixelWidth, int pixelHeight, const Assets& assets, const FontLibrary* fonts = nullptr);
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    // False when SDL or the surface could not be set up; error() says why.
    bool ok() const { return canvas_ != nullptr; }
    const std::string& error() const { return error_; }

    // Clear to black and draw the stage; with an input, the outlines of its live hotspots on top,
    // as the window's H key shows them.
    void render(const Stage& stage, const Input* hotspots = nullptr);
    // Write the frame as a PNG file.
    bool savePng(const std::string& file, std::string& error) const;

    SDL_Surface* surface() const { return surface_; }
    SdlCanvas& canvas() { return *canvas_; }
    const FontLibrary& fonts() const { return *fonts_; }

private:
    SdlSession session_;
    std::string error_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FontLibrary> ownFonts_;
    const FontLibrary* fonts_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace qv
