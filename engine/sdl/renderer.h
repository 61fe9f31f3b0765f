#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include <vector>

#include "engine/core/assets.h"
#include "engine/core/display.h"
#include "engine/core/input.h"
#include "engine/sdl/fonts.h"

namespace qv {

// Draws the display tree into an SDL renderer (a window's or a surface's), stretching the
// content area over the whole target. Pictures and text textures are made once and cached.
// A picture whose file is missing draws as a placeholder of its size, made once into a texture
// (panel, outline and its file name, or the caption the game gives it) and cached like a
// picture: a screen's background and a cover opaque, every other one translucent, so that
// nothing stacked on top hides what lies beneath; a particle's picture is one shared soft puff.
class SdlCanvas : public Canvas {
public:
    // Null fonts draw no text. The renderer, assets and fonts must outlive the canvas.
    SdlCanvas(SDL_Renderer* renderer, const Assets& assets, const FontLibrary* fonts);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Start a frame on a target of this many pixels; frees text textures left unused.
    void beginFrame(int pixelWidth, int pixelHeight);
    // The surface a software renderer draws into, when the canvas may draw turned and stretched
    // textures into it itself (as SDL would, only faster); null: SDL draws everything.
    void drawInto(SDL_Surface* target) { target_ = target; }
    SDL_Surface* drawingInto() const { return target_; }

    void drawPicture(const Picture& p, const Affine& world, double alpha) override;
    void drawBackground(const Picture& p, const Affine& world, double alpha) override;
    void drawRect(const Rect& r, const Affine& world, double alpha) override;
    void drawText(const Text& t, const Affine& world, double alpha) override;
    void drawLine(const Line& l, const Affine& world, double alpha) override;

    // Outline, with its name, every listener that would take a gesture now but draws nothing.
    void drawHotspotOverlay(const Input& input);

    // Whether a picture path draws as a placeholder at the current scale.
    bool isMissing(const std::string& path);
    // The panel colour of a missing picture: the same for a path on every run.
    static Color placeholderColor(std::string_view path);
    // The pixel size a placeholder's texture is made at for a picture of `pixels` on the target:
    // near sizes share one, so pictures that grow or differ a little make no new textures.
    static int placeholderPixels(double pixels);
    // The opacity of a placeholder's panel that is not a screen's background.
    static constexpr double kTranslucentPanel = 0.4;
    // The opacity at the middle of a missing particle's puff; it fades to nothing at its edge.
    static constexpr double kPuffPeak = 0.1;
    // Paint a placeholder's look into a sheet of its pixel size: what a placeholder shows. Null
    // fonts paint no words.
    static void paintPlaceholder(SDL_Surface* sheet, const std::string& path, const PlaceholderLook& look,
                                 bool background, const FontLibrary* fonts);

    // Target pixels per content point, as the last beginFrame set them.
    double scaleX() const { return sx_; }
    double scaleY() const { return sy_; }

    // Texts currently holding a texture (for tests of the cache).
    std::size_t cachedTexts() const { return texts_.size(); }
    // Bytes of picture textures held, and the most held before pictures not drawn lately are freed.
    std::size_t pictureBytes() const { return pictureBytes_; }
    // Bytes of every texture held: pictures, placeholders, texts and hotspot names.
    std::size_t heldTextureBytes() const;
    // Over the budget, at each frame's start, the picture and placeholder textures drawn longest
    // ago are freed until the rest fits (those of the last few frames stay).
    void setPictureBudget(std::size_t bytes) { pictureBudget_ = bytes; }
    static constexpr std::size_t kDefaultPictureBudget = std::size_t{32} << 20;

private:
    struct Placeholder {
        int w = 0, h = 0;                              // the whole panel's pixels
        int cropX = 0, cropY = 0, cropW = 0, cropH = 0;  // the part the texture holds
        bool background = false;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
    };
    // The size a picture wanted at its last drawing, to tell a zoom from a picture at rest.
    struct Motion {
        double w = 0, h = 0;  // in pixels, unrounded
        double x = 0, y = 0;  // its first corner
        std::uint64_t lastFrame = 0;
    };
    struct PictureEntry {
        SDL_Texture* normal = nullptr;
        SDL_Texture* doubled = nullptr;  // the @2x twin
        bool normalTried = false, doubledTried = false;
        std::uint64_t lastFrame = 0;  // the last frame that drew its file
        std::vector<Placeholder> placeholders;  // by pixel size, while the file is missing
        PlaceholderLook look;                   // as the game described it, while lookKnown
        bool lookKnown = false;
    };
    struct TextEntry {
        std::string text, font;
        double size = 0, wrapWidth = 0, pixelScale = 0;
        Text::Align align = Text::Align::Left;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastFrame = 0;
    };

    PictureEntry& entry(const std::string& path);
    SDL_Texture* fileTexture(PictureEntry& e, const std::string& path);
    SDL_Texture* loadPicture(const std::string& gamePath);
    void drawPictureAs(const Picture& p, const Affine& world, double alpha, bool background);
    // The texture, and the part of the picture's box (in its own points) it is drawn into.
    SDL_Texture* placeholderTexture(PictureEntry& e, const Picture& p, const Affine& world, bool background,
                                    Box& drawn);
    SDL_Texture* makePlaceholder(const std::string& path, const PlaceholderLook& look, int w, int h, bool background,
                                 const SDL_Rect* crop = nullptr) const;
    const PlaceholderLook& lookOf(PictureEntry& e, const std::string& path);
    // Placeholders made with looks the game has since changed are made again.
    void checkLooks();
    SDL_Texture* puffTexture();
    void renderTextTexture(TextEntry& e) const;
    using LabelCache = std::unordered_map<std::string, TextEntry>;
    TextEntry& label(LabelCache& cache, const std::string& key, std::string_view shown);
    void drawLabel(const TextEntry& e, const Affine& world, const Box& within, Color c, double alpha);
    void freeUnusedPictures();
    Affine toPixelMap(const Affine& world) const;

    Point toPixels(const Affine& world, Point local) const;
    // How a turned texture is drawn: as a turned copy, which the software renderer does fastest
    // for art, or as two triangles, which allocate nothing.
    enum class Turned : std::uint8_t { Copy, Triangles };
    void texturedQuad(SDL_Texture* tex, const Affine& world, const Box& local, Color c, double alpha,
                      SDL_BlendMode blend, Turned turned = Turned::Triangles);
    // Draw the part of a textured quad (corners in turn) that lies in `tile`, in pixels.
    void drawClipped(SDL_Texture* tex, const SDL_Vertex (&quad)[4], const Box& tile);
    void fillQuad(const Affine& world, const Point (&corners)[4], Color c, double alpha);
    void fillBox(const Affine& world, const Box& b, Color c, double alpha);
    void strokeBox(const Affine& world, const Box& b, double width, Color c, double alpha);

    // A texture of a surface's pixels; on a software target one the canvas can read back.
    SDL_Texture* upload(SDL_Surface* s) const;
    void drawTriangles(SDL_Texture* tex, SDL_BlendMode blend, const SDL_Vertex* v, int count, const int* indices,
                       int indexCount);

    SDL_Renderer* renderer_;
    SDL_Surface* target_ = nullptr;
    const Assets& assets_;
    const FontLibrary* fonts_;
    double sx_ = 1, sy_ = 1;
    int targetW_ = 0, targetH_ = 0;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, PictureEntry> pictures_;
    std::size_t pictureBytes_ = 0;
    std::size_t pictureBudget_ = kDefaultPictureBudget;
    std::unordered_map<const Picture*, Motion> sizes_;
    std::unordered_map<const Text*, TextEntry> texts_;
    LabelCache hotspotLabels_;  // hotspot names
    std::vector<Input::LiveSpot> spots_;  // reused by the overlay
    const PlaceholderLooks* looksSeen_ = nullptr;
    std::uint64_t looksRevision_ = 0;
    SDL_Texture* puff_ = nullptr;  // every missing particle's, made once
    std::vector<Point> labelSizes_;
    std::vector<Box> labelBoxes_;
};

}  // namespace qv
