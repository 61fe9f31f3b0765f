/*
 * Sets up an SDL surface, a software renderer on it and a canvas over both, then draws stages
 * there and saves the pixels as PNG. The canvas is created last, so its presence marks a complete
 * setup; after a failed one, render does nothing.
 */
#include "engine/headless/offscreen.h"

#include <SDL_image.h>

namespace qv {

OffscreenFrame::OffscreenFrame(int pixelWidth, int pixelHeight, const Assets& assets, const FontLibrary* fonts) {
    if (!fonts) {
        ownFonts_ = std::make_unique<FontLibrary>(assets);
        fonts = ownFonts_.get();
    }
    fonts_ = fonts;
    if (!session_.ok()) {
        error_ = session_.error();
        return;
    }
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        error_ = "frame size must be positive";
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Catches both failures, since the renderer stays null when the surface could not be made.
    if (!renderer_) {
        error_ = SDL_GetError();
        return;
    }
    canvas_ = std::make_unique<SdlCanvas>(renderer_, assets, fonts_);
    canvas_->drawInto(surface_);
}

OffscreenFrame::~OffscreenFrame() {
    canvas_.reset();  // its textures belong to the renderer
    // The renderer draws into the surface, so it goes first; session_ is destroyed after this
    // body.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenFrame::render(const Stage& stage, const Input* hotspots) {
    if (!canvas_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    canvas_->beginFrame(surface_->w, surface_->h);
    stage.render(*canvas_);
    if (hotspots) canvas_->drawHotspotOverlay(*hotspots);
    // SDL may batch draw commands; flushing puts them in the surface before savePng reads it.
    SDL_RenderFlush(renderer_);
}

bool OffscreenFrame::savePng(const std::string& file, std::string& error) const {
    if (!surface_) {
        error = error_.empty() ? "no frame" : error_;
        return false;
    }
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace qv
