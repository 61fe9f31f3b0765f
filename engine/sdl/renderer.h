#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/assets.h"
#include "engine/core/display.h"
#include "engine/sdl/fonts.h"

namespace qv {

// Draws the display tree into an SDL renderer (a window's or a surface's), stretching the
// content area over the whole target. Pictures and text textures are made once and cached.
class SdlCanvas : public Canvas {
public:
    // Null fonts draw no text. The renderer, assets and fonts must outlive the canvas.
    SdlCanvas(SDL_Renderer* renderer, const Assets& assets, const FontLibrary* fonts);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Start a frame on a target of this many pixels; frees text textures left unused.
    void beginFrame(int pixelWidth, int pixelHeight);

    void drawPicture(const Picture& p, const Affine& world, double alpha) override;
    void drawRect(const Rect& r, const Affine& world, double alpha) override;
    void drawText(const Text& t, const Affine& world, double alpha) override;
    void drawLine(const Line& l, const Affine& world, double alpha) override;

    // Outline, with its name, every object that takes input but draws nothing.
    void drawHotspotOverlay(const Stage& stage);

    // Whether a picture path draws as a placeholder at the current scale.
    bool isMissing(const std::string& path);
    // The panel colour of a missing picture: the same for a path on every run.
    static Color placeholderColor(std::string_view path);

    // Texts currently holding a texture (for tests of the cache).
    std::size_t cachedTexts() const { return texts_.size(); }
    // Bytes of picture textures held, and the most held before pictures not drawn lately are freed.
    std::size_t pictureBytes() const { return pictureBytes_; }
    void setPictureBudget(std::size_t bytes) { pictureBudget_ = bytes; }

private:
    struct PictureEntry {
        SDL_Texture* normal = nullptr;
        SDL_Texture* doubled = nullptr;  // the @2x twin
        bool normalTried = false, doubledTried = false;
        std::uint64_t lastFrame = 0;  // the last frame that drew it
    };
    struct TextEntry {
        std::string text, font;
        double size = 0, wrapWidth = 0, pixelScale = 0;
        Text::Align align = Text::Align::Left;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastFrame = 0;
    };

    SDL_Texture* pictureTexture(const std::string& path);
    SDL_Texture* loadPicture(const std::string& gamePath);
    void renderTextTexture(TextEntry& e) const;
    using LabelCache = std::unordered_map<std::string, TextEntry>;
    TextEntry& label(LabelCache& cache, const std::string& key, std::string_view shown);
    void drawLabel(const TextEntry& e, const Affine& world, const Box& within, Color c, double alpha);
    void drawPlaceholder(const Picture& p, const Affine& world, double alpha);
    void drawHotspots(const DisplayObject& o, const Affine& parent, double alpha, bool shown);
    void freeUnusedPictures();

    Point toPixels(const Affine& world, Point local) const;
    void texturedQuad(SDL_Texture* tex, const Affine& world, const Box& local, Color c, double alpha,
                      SDL_BlendMode blend);
    void fillQuad(const Affine& world, const Point (&corners)[4], Color c, double alpha);
    void fillBox(const Affine& world, const Box& b, Color c, double alpha);
    void strokeBox(const Affine& world, const Box& b, double width, Color c, double alpha);

    SDL_Renderer* renderer_;
    const Assets& assets_;
    const FontLibrary* fonts_;
    double sx_ = 1, sy_ = 1;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, PictureEntry> pictures_;
    std::size_t pictureBytes_ = 0;
    std::size_t pictureBudget_ = std::size_t{512} << 20;
    std::unordered_map<const Text*, TextEntry> texts_;
    LabelCache fileLabels_;     // placeholder names, by picture path
    LabelCache hotspotLabels_;  // hotspot names
};

}  // namespace qv
