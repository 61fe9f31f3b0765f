#include "engine/sdl/renderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/placeholder_label.h"
#include "engine/sdl/surface_triangles.h"

namespace qv {

namespace {

// Text textures not drawn for this many frames are freed.
constexpr std::uint64_t kKeepFrames = 5;
constexpr double kLabelSize = 9;
// Placeholder names: this many pixels high where they fit, never fewer than the least.
constexpr int kPlaceholderLabelPixels = 18;
constexpr int kLeastLabelPixels = 11;
constexpr int kLargestPlaceholder = 4096;  // pixels a side; larger ones are stretched
constexpr std::uint8_t kLabelInk = 20;
constexpr double kLabelPlate = 0.85;  // the opacity behind a translucent placeholder's name
// Corners run top-left, top-right, bottom-left, bottom-right; split along the top-left to
// bottom-right diagonal, the order SDL's software renderer recognises as a plain rectangle.
constexpr int kQuadIndices[6] = {0, 1, 3, 0, 3, 2};
// The other diagonal: drawn as two triangles, never turned into a copy. The software renderer
// makes a temporary surface for every turned copy and every stretched copy over the edge.
constexpr int kTriangleIndices[6] = {0, 1, 2, 1, 3, 2};
// The largest textured triangle drawn at once, in pixels a side.
constexpr float kTilePixels = 256;

std::uint8_t toByte(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

SDL_Color vertexColor(Color c, double alpha) { return {c.r, c.g, c.b, toByte(c.a * alpha * 255)}; }

Color scaled(Color c, double k) { return {toByte(c.r * k), toByte(c.g * k), toByte(c.b * k), c.a}; }

void destroy(SDL_Texture*& t) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
}

// Blended glyphs come as ARGB8888 today; convert anything else so the copy below holds.
SDL_Surface* asArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

// Merge a white line's coverage into the white text surface: lines that touch keep the
// stronger ink instead of darkening each other.
void mergeCoverage(SDL_Surface* dst, const SDL_Surface* line, int left, int top) {
    for (int y = 0; y < line->h; ++y) {
        const int dy = top + y;
        if (dy < 0 || dy >= dst->h) continue;
        const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(line->pixels) +
                                                                 y * line->pitch);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int x = 0; x < line->w; ++x) {
            const int dx = left + x;
            if (dx < 0 || dx >= dst->w) continue;
            const std::uint32_t a = std::max(src[x] >> 24, out[dx] >> 24);
            out[dx] = (a << 24) | 0x00FFFFFFu;
        }
    }
}

SDL_Rect pixelBox(int left, int top, int right, int bottom) { return {left, top, right - left, bottom - top}; }

std::uint32_t mapped(const SDL_Surface* s, Color c, double opacity) {
    return SDL_MapRGBA(s->format, c.r, c.g, c.b, toByte(opacity * 255));
}

std::size_t textureBytes(SDL_Texture* t) {
    int w = 0, h = 0;
    if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) return 0;
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const Assets& assets, const FontLibrary* fonts)
    : renderer_(renderer), assets_(assets), fonts_(fonts) {}

SdlCanvas::~SdlCanvas() {
    for (auto& [path, e] : pictures_) {
        destroy(e.normal);
        destroy(e.doubled);
        for (Placeholder& ph : e.placeholders) destroy(ph.texture);
    }
    for (auto& [key, e] : texts_) destroy(e.texture);
    for (auto& [key, e] : hotspotLabels_) destroy(e.texture);
    destroy(puff_);
}

std::size_t SdlCanvas::heldTextureBytes() const {
    std::size_t bytes = pictureBytes_ + textureBytes(puff_);
    for (const auto& [key, e] : texts_) bytes += textureBytes(e.texture);
    for (const auto& [key, e] : hotspotLabels_) bytes += textureBytes(e.texture);
    return bytes;
}

void SdlCanvas::beginFrame(int pixelWidth, int pixelHeight) {
    targetW_ = pixelWidth;
    targetH_ = pixelHeight;
    sx_ = pixelWidth / kContentWidth;
    sy_ = pixelHeight / kContentHeight;
    ++frame_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const auto evict = [this](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.lastFrame + kKeepFrames < frame_) {
                destroy(it->second.texture);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    evict(texts_);
    evict(hotspotLabels_);
    checkLooks();
    std::erase_if(sizes_, [this](const auto& seen) { return seen.second.lastFrame + kKeepFrames < frame_; });
    if (pictureBytes_ > pictureBudget_) freeUnusedPictures();
}

// Over the budget, the pictures and placeholders drawn longest ago go first; those of the last
// few frames stay. A freed file is loaded again when it is next drawn.
void SdlCanvas::freeUnusedPictures() {
    struct Old {
        std::uint64_t lastFrame;
        PictureEntry* entry;
        std::size_t placeholder;  // kFile for the picture's files
    };
    static constexpr std::size_t kFile = static_cast<std::size_t>(-1);
    std::vector<Old> old;
    for (auto& [path, e] : pictures_) {
        if ((e.normal || e.doubled) && e.lastFrame + kKeepFrames < frame_) old.push_back({e.lastFrame, &e, kFile});
        for (std::size_t i = 0; i < e.placeholders.size(); ++i)
            if (e.placeholders[i].lastFrame + kKeepFrames < frame_) old.push_back({e.placeholders[i].lastFrame, &e, i});
    }
    std::sort(old.begin(), old.end(), [](const Old& a, const Old& b) { return a.lastFrame < b.lastFrame; });
    for (const Old& o : old) {
        if (pictureBytes_ <= pictureBudget_) break;
        if (o.placeholder == kFile) {
            pictureBytes_ -= textureBytes(o.entry->normal) + textureBytes(o.entry->doubled);
            destroy(o.entry->normal);
            destroy(o.entry->doubled);
            o.entry->normalTried = o.entry->doubledTried = false;
        } else {
            SDL_Texture*& t = o.entry->placeholders[o.placeholder].texture;
            pictureBytes_ -= textureBytes(t);
            destroy(t);
        }
    }
    for (auto& [path, e] : pictures_)
        std::erase_if(e.placeholders, [](const Placeholder& ph) { return ph.texture == nullptr; });
}

// ---------------------------------------------------------------- geometry

Point SdlCanvas::toPixels(const Affine& world, Point local) const {
    const Point p = world.apply(local);
    return {p.x * sx_, p.y * sy_};
}

Affine SdlCanvas::toPixelMap(const Affine& world) const {
    return {world.a * sx_, world.b * sy_, world.c * sx_, world.d * sy_, world.tx * sx_, world.ty * sy_};
}

void SdlCanvas::texturedQuad(SDL_Texture* tex, const Affine& world, const Box& b, Color c, double alpha,
                             SDL_BlendMode blend, Turned turned) {
    const SDL_Color color = vertexColor(c, alpha);
    SDL_SetTextureBlendMode(tex, blend);
    const Affine px = toPixelMap(world);
    // An upright, unflipped map is a plain copy, which renderers do fastest; in software only
    // while the copy is not stretched over the target's edge.
    if (px.b == 0 && px.c == 0 && px.a > 0 && px.d > 0) {
        const SDL_FRect dst{static_cast<float>(px.tx + px.a * b.left), static_cast<float>(px.ty + px.d * b.top),
                            static_cast<float>(px.a * (b.right - b.left)), static_cast<float>(px.d * (b.bottom - b.top))};
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        const bool unscaled = std::lround(dst.w) == tw && std::lround(dst.h) == th;
        const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= static_cast<float>(targetW_) &&
                            dst.y + dst.h <= static_cast<float>(targetH_);
        if (unscaled || inside) {
            SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(tex, color.a);
            // (SDL cuts the size to whole pixels: a copy taken for unscaled may still stretch.)
            if (!copyStretchedInto(renderer_, target_, tex, blend, color, dst)) SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
            return;
        }
    }
    const double det = px.a * px.d - px.b * px.c;
    const bool noSkew = det > 0 && std::abs(px.a * px.c + px.b * px.d) < 1e-9 * std::abs(det);
    if (turned == Turned::Copy && noSkew) {
        const double kx = std::hypot(px.a, px.b), ky = std::hypot(px.c, px.d);
        const SDL_FRect dst{static_cast<float>(px.tx + kx * b.left), static_cast<float>(px.ty + ky * b.top),
                            static_cast<float>(kx * (b.right - b.left)), static_cast<float>(ky * (b.bottom - b.top))};
        const SDL_FPoint pivot{static_cast<float>(-kx * b.left), static_cast<float>(-ky * b.top)};
        const double degrees = std::atan2(px.b, px.a) * 180.0 / std::numbers::pi;
        SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(tex, color.a);
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, degrees, &pivot, SDL_FLIP_NONE);
        return;
    }
    const Point corners[4] = {{b.left, b.top}, {b.right, b.top}, {b.left, b.bottom}, {b.right, b.bottom}};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Point p = px.apply(corners[i]);
        v[i] = {{static_cast<float>(p.x), static_cast<float>(p.y)}, color, uv[i]};
    }
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    const float left = std::min({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
    const float right = std::max({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
    const float top = std::min({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
    const float bottom = std::max({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
    if (right - left <= kTilePixels && bottom - top <= kTilePixels) {
        // The software renderer takes an upright or quarter-turned quad for a copy whatever the
        // order: a corner moved by a thousandth of a pixel keeps it two triangles.
        if (v[0].position.x == v[1].position.x || v[0].position.y == v[1].position.y) v[3].position.x += 1.0f / 1024;
        drawTriangles(tex, blend, v, 4, kTriangleIndices, 6);
        return;
    }
    // SDL's software renderer overflows on large textured triangles and reads outside the
    // texture: a large quad is drawn tile by tile, cut to the target.
    const SDL_Vertex outline[4] = {v[0], v[1], v[3], v[2]};
    const float x0 = std::max(left, 0.0f), x1 = std::min(right, static_cast<float>(targetW_));
    const float y0 = std::max(top, 0.0f), y1 = std::min(bottom, static_cast<float>(targetH_));
    for (float ty = y0; ty < y1; ty += kTilePixels)
        for (float tx = x0; tx < x1; tx += kTilePixels)
            drawClipped(tex, outline, {tx, ty, std::min(tx + kTilePixels, x1), std::min(ty + kTilePixels, y1)});
}

namespace {

// One pass of cutting a convex polygon by a half-plane: keeps the side where `inside` holds,
// with positions, texture coordinates and colours interpolated on the cut.
template <class Inside, class Cut>
int cutPolygon(const SDL_Vertex* in, int n, SDL_Vertex* out, Inside inside, Cut cutAt) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % n];
        const bool ina = inside(a), inb = inside(b);
        if (ina) out[m++] = a;
        if (ina != inb) {
            const float t = cutAt(a, b);
            SDL_Vertex c = a;
            c.position = {a.position.x + t * (b.position.x - a.position.x), a.position.y + t * (b.position.y - a.position.y)};
            c.tex_coord = {a.tex_coord.x + t * (b.tex_coord.x - a.tex_coord.x),
                           a.tex_coord.y + t * (b.tex_coord.y - a.tex_coord.y)};
            out[m++] = c;
        }
    }
    return m;
}

}  // namespace

void SdlCanvas::drawClipped(SDL_Texture* tex, const SDL_Vertex (&quad)[4], const Box& tile) {
    // A convex quad cut by four edges has at most eight corners.
    SDL_Vertex a[8], b[8];
    std::copy(std::begin(quad), std::end(quad), a);
    int n = 4;
    const auto along = [](float from, float to, double at) { return (static_cast<float>(at) - from) / (to - from); };
    n = cutPolygon(a, n, b, [&](const SDL_Vertex& p) { return p.position.x >= tile.left; },
                   [&](const SDL_Vertex& p, const SDL_Vertex& q) { return along(p.position.x, q.position.x, tile.left); });
    n = cutPolygon(b, n, a, [&](const SDL_Vertex& p) { return p.position.x <= tile.right; },
                   [&](const SDL_Vertex& p, const SDL_Vertex& q) { return along(p.position.x, q.position.x, tile.right); });
    n = cutPolygon(a, n, b, [&](const SDL_Vertex& p) { return p.position.y >= tile.top; },
                   [&](const SDL_Vertex& p, const SDL_Vertex& q) { return along(p.position.y, q.position.y, tile.top); });
    n = cutPolygon(b, n, a, [&](const SDL_Vertex& p) { return p.position.y <= tile.bottom; },
                   [&](const SDL_Vertex& p, const SDL_Vertex& q) { return along(p.position.y, q.position.y, tile.bottom); });
    if (n < 3) return;
    int fan[18];
    for (int i = 1; i + 1 < n; ++i) {
        fan[3 * (i - 1)] = 0;
        fan[3 * (i - 1) + 1] = i;
        fan[3 * (i - 1) + 2] = i + 1;
    }
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex, &blend);
    drawTriangles(tex, blend, a, n, fan, 3 * (n - 2));
}

void SdlCanvas::drawTriangles(SDL_Texture* tex, SDL_BlendMode blend, const SDL_Vertex* v, int count,
                              const int* indices, int indexCount) {
    if (!drawTrianglesInto(renderer_, target_, tex, blend, v, count, indices, indexCount))
        SDL_RenderGeometry(renderer_, tex, v, count, indices, indexCount);
}

SDL_Texture* SdlCanvas::upload(SDL_Surface* s) const {
    if (!target_ || s->format->format != SDL_PIXELFORMAT_ARGB8888) return SDL_CreateTextureFromSurface(renderer_, s);
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
    if (!t) return SDL_CreateTextureFromSurface(renderer_, s);
    SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void SdlCanvas::fillQuad(const Affine& world, const Point (&corners)[4], Color c, double alpha) {
    const SDL_Color color = vertexColor(c, alpha);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Point p = toPixels(world, corners[i]);
        v[i] = {{static_cast<float>(p.x), static_cast<float>(p.y)}, color, {0, 0}};
    }
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kQuadIndices, 6);
}

void SdlCanvas::fillBox(const Affine& world, const Box& b, Color c, double alpha) {
    if (b.right <= b.left || b.bottom <= b.top) return;
    const Point corners[4] = {{b.left, b.top}, {b.right, b.top}, {b.left, b.bottom}, {b.right, b.bottom}};
    fillQuad(world, corners, c, alpha);
}

void SdlCanvas::strokeBox(const Affine& world, const Box& b, double width, Color c, double alpha) {
    // Centred on the edge, as four bands that never overlap, so a translucent stroke is even.
    const double h = width / 2;
    const Box out{b.left - h, b.top - h, b.right + h, b.bottom + h};
    const Box in{b.left + h, b.top + h, b.right - h, b.bottom - h};
    if (in.right <= in.left || in.bottom <= in.top) {
        fillBox(world, out, c, alpha);
        return;
    }
    fillBox(world, {out.left, out.top, out.right, in.top}, c, alpha);
    fillBox(world, {out.left, in.bottom, out.right, out.bottom}, c, alpha);
    fillBox(world, {out.left, in.top, in.left, in.bottom}, c, alpha);
    fillBox(world, {in.right, in.top, out.right, in.bottom}, c, alpha);
}

// ---------------------------------------------------------------- pictures

Color SdlCanvas::placeholderColor(std::string_view path) {
    std::uint32_t h = 2166136261u;  // FNV-1a: stable across runs and platforms
    for (const char ch : path) {
        h ^= static_cast<unsigned char>(ch);
        h *= 16777619u;
    }
    const auto channel = [h](int shift) { return static_cast<std::uint8_t>(70 + ((h >> shift) & 0xFF) % 130); };
    return {channel(0), channel(8), channel(16), 1};
}

SDL_Texture* SdlCanvas::loadPicture(const std::string& gamePath) {
    const auto file = assets_.find(gamePath);
    if (!file) return nullptr;
    SDL_Surface* s = IMG_Load(file->c_str());
    if (!s) {
        console("picture " + printable(gamePath) + " cannot be read: " + IMG_GetError());
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!t) console("picture " + printable(gamePath) + " cannot be uploaded: " + SDL_GetError());
    return t;
}

SdlCanvas::PictureEntry& SdlCanvas::entry(const std::string& path) {
    auto it = pictures_.find(path);
    if (it == pictures_.end()) it = pictures_.emplace(path, PictureEntry{}).first;
    return it->second;
}

SDL_Texture* SdlCanvas::fileTexture(PictureEntry& e, const std::string& path) {
    if (std::min(sx_, sy_) >= 2) {
        if (!e.doubledTried) {
            e.doubledTried = true;
            if (Assets::safe(path)) e.doubled = loadPicture(Assets::twin2x(path));
            pictureBytes_ += textureBytes(e.doubled);
        }
        if (e.doubled) {
            e.lastFrame = frame_;
            return e.doubled;
        }
    }
    if (!e.normalTried) {
        e.normalTried = true;
        e.normal = loadPicture(path);
        pictureBytes_ += textureBytes(e.normal);
        if (!e.normal) assets_.missing(AssetKind::Picture, path, "picture missing: " + printable(path));
    }
    if (e.normal) e.lastFrame = frame_;
    return e.normal;
}

bool SdlCanvas::isMissing(const std::string& path) { return fileTexture(entry(path), path) == nullptr; }

int SdlCanvas::placeholderPixels(double pixels) {
    if (!(pixels >= 1)) return 1;
    const int n = static_cast<int>(std::lround(std::min(pixels, static_cast<double>(kLargestPlaceholder))));
    // Sixteen sizes an octave: 960, 640, 200 and 80 are their own size, 86 and 83 share 88 and 84.
    int step = 1;
    while (step * 32 <= n) step *= 2;
    return std::max(1, (n + step / 2) / step * step);
}

void SdlCanvas::drawPicture(const Picture& p, const Affine& world, double alpha) {
    drawPictureAs(p, world, alpha, false);
}

void SdlCanvas::drawBackground(const Picture& p, const Affine& world, double alpha) {
    drawPictureAs(p, world, alpha, true);
}

void SdlCanvas::drawPictureAs(const Picture& p, const Affine& world, double alpha, bool background) {
    PictureEntry& e = entry(p.path);
    SDL_Texture* tex = fileTexture(e, p.path);
    const bool missing = tex == nullptr;
    Box box = p.localBox();
    if (missing) tex = placeholderTexture(e, p, world, background, box);
    if (!tex) return;
    SDL_BlendMode blend = p.blend == Picture::Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // An opaque panel drawn at full opacity covers what is beneath: copying it is cheapest.
    if (missing && background && blend == SDL_BLENDMODE_BLEND && alpha * p.tint.a >= 1) blend = SDL_BLENDMODE_NONE;
    // Art turns as a copy, like plain SDL calls; placeholders, as triangles, allocate nothing.
    texturedQuad(tex, world, box, p.tint, alpha, blend, missing ? Turned::Triangles : Turned::Copy);
}

// A placeholder at rest gets a texture of its size on the screen, shared by every picture of its
// path at that size; of one larger than the window and upright, only the part the window shows
// (a pixel more each side) of the whole made at its exact size. A picture whose size changes
// from frame to frame (a zoom), or that moves while larger than the window, is drawn with a
// texture of the whole panel up to twice smaller, stretched, and one is made only when there is
// none: of the size it has when it grows, of half of it when it shrinks, so a zoom from three
// times the screen down to it makes three; the frame after it holds still it is at rest again.
// A first drawing of a turned picture larger than the window is taken for the start of a zoom.
// No texture is larger than the picture shows; those left unused go when the budget is reached.
SDL_Texture* SdlCanvas::placeholderTexture(PictureEntry& e, const Picture& p, const Affine& world, bool background,
                                           Box& drawn) {
    const PlaceholderLook& look = lookOf(e, p.path);
    if (look.role == PlaceholderLook::Role::Puff) {
        drawn = p.localBox();
        return puffTexture();
    }
    const Affine px = toPixelMap(world);
    const Box b = p.localBox();
    const double pw = std::hypot(px.a, px.b) * (b.right - b.left);
    const double ph = std::hypot(px.c, px.d) * (b.bottom - b.top);
    const double x0 = px.tx + px.a * b.left + px.c * b.top, y0 = px.ty + px.b * b.left + px.d * b.top;
    int w = placeholderPixels(pw), h = placeholderPixels(ph);
    const bool over = pw > targetW_ || ph > targetH_;
    auto [seen, fresh] = sizes_.try_emplace(&p);
    Motion& m = seen->second;
    const bool drawnBefore = !fresh && m.lastFrame + 1 >= frame_ && m.lastFrame < frame_;
    const bool resized = drawnBefore && (m.w != pw || m.h != ph);
    const bool moving = resized || (drawnBefore && over && (m.x != x0 || m.y != y0));
    const bool shrinking = resized && (pw < m.w || ph < m.h);
    if (m.lastFrame != frame_) m = {pw, ph, x0, y0, frame_};
    SDL_Rect crop{0, 0, w, h};
    const bool upright = px.b == 0 && px.c == 0 && px.a > 0 && px.d > 0;
    if (over && upright) {
        // Made at its exact size, the part is copied unscaled; its pixels land where SDL puts
        // them, from the copy's truncated corner.
        w = std::min(kLargestPlaceholder, static_cast<int>(std::lround(pw)));
        h = std::min(kLargestPlaceholder, static_cast<int>(std::lround(ph)));
        const int left = static_cast<int>(x0), top = static_cast<int>(y0);
        crop.x = std::clamp(-left - 1, 0, w);
        crop.y = std::clamp(-top - 1, 0, h);
        crop.w = std::clamp(targetW_ - left + 1, 0, w) - crop.x;
        crop.h = std::clamp(targetH_ - top + 1, 0, h) - crop.y;
        if (crop.w <= 0 || crop.h <= 0) return nullptr;  // none of it on the screen
    }
    const bool cut = crop.w != w || crop.h != h;
    const auto part = [&](const Placeholder& made) {
        if (made.cropW == made.w && made.cropH == made.h) return b;
        const double kx = (b.right - b.left) / made.w, ky = (b.bottom - b.top) / made.h;
        return Box{b.left + made.cropX * kx, b.top + made.cropY * ky, b.left + (made.cropX + made.cropW) * kx,
                   b.top + (made.cropY + made.cropH) * ky};
    };
    Placeholder* best = nullptr;
    for (Placeholder& made : e.placeholders) {
        if (made.background != background) continue;
        const bool whole = made.cropW == made.w && made.cropH == made.h;
        if (!moving && made.w == w && made.h == h && made.cropX == crop.x && made.cropY == crop.y &&
            made.cropW == crop.w && made.cropH == crop.h) {
            made.lastFrame = frame_;
            drawn = part(made);
            return made.texture;
        }
        const bool stretches = made.w <= w && w <= 2 * made.w && made.h <= h && h <= 2 * made.h;
        if (moving && whole && stretches && (!best || made.w > best->w)) best = &made;
    }
    if (best) {
        best->lastFrame = frame_;
        return best->texture;
    }
    int makeW = w, makeH = h;
    if (shrinking || (moving && over)) {
        // Half its size, rounded up: it stretches to twice that.
        makeW = std::max(1, (w + 1) / 2);
        makeH = std::max(1, (h + 1) / 2);
    } else if (!drawnBefore && over && !cut) {
        // Turned: quick, as it may be the first frame shown, and no larger than the window.
        const double k = std::min({0.5, targetW_ / pw, targetH_ / ph});
        makeW = placeholderPixels(pw * k);
        makeH = placeholderPixels(ph * k);
    }
    const bool makeCut = cut && makeW == w && makeH == h;
    if (!makeCut) crop = {0, 0, makeW, makeH};
    SDL_Texture* t = makePlaceholder(p.path, look, makeW, makeH, background, makeCut ? &crop : nullptr);
    if (!t) return nullptr;
    pictureBytes_ += textureBytes(t);
    e.placeholders.push_back({makeW, makeH, crop.x, crop.y, crop.w, crop.h, background, t, frame_});
    drawn = part(e.placeholders.back());
    return t;
}

const PlaceholderLook& SdlCanvas::lookOf(PictureEntry& e, const std::string& path) {
    if (!e.lookKnown) {
        const auto& looks = assets_.placeholderLooks();
        e.look = looks ? looks->look(path) : PlaceholderLook{};
        e.lookKnown = true;
    }
    return e.look;
}

void SdlCanvas::checkLooks() {
    const PlaceholderLooks* looks = assets_.placeholderLooks().get();
    const std::uint64_t revision = looks ? looks->revision() : 0;
    if (looks == looksSeen_ && revision == looksRevision_) return;
    looksSeen_ = looks;
    looksRevision_ = revision;
    for (auto& [path, e] : pictures_) {
        for (Placeholder& ph : e.placeholders) {
            pictureBytes_ -= textureBytes(ph.texture);
            destroy(ph.texture);
        }
        e.placeholders.clear();
        e.lookKnown = false;
    }
}

// A soft round puff of white, made once: tinted and faded like the particle it stands for.
SDL_Texture* SdlCanvas::puffTexture() {
    if (puff_) return puff_;
    constexpr int kSide = 64;
    // The puff fills the middle of the particle's square, so that even a large one stays small.
    constexpr double kRadius = 0.45 * kSide / 2;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) return nullptr;
    SDL_LockSurface(sheet);
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(sheet->pixels) + y * sheet->pitch);
        for (int x = 0; x < kSide; ++x) {
            const double dx = (x + 0.5 - kSide / 2.0) / kRadius, dy = (y + 0.5 - kSide / 2.0) / kRadius;
            const double r2 = dx * dx + dy * dy;
            const double k = r2 < 1 ? (1 - r2) * (1 - r2) : 0;
            row[x] = (static_cast<std::uint32_t>(toByte(kPuffPeak * k * 255)) << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(sheet);
    puff_ = upload(sheet);
    SDL_FreeSurface(sheet);
    return puff_;
}

// The placeholder's look in one texture. With a crop, only that part is kept: the sheet is drawn
// through a clip of it, into rows of the whole width that hold no more than the crop's height.
SDL_Texture* SdlCanvas::makePlaceholder(const std::string& path, const PlaceholderLook& look, int w, int h,
                                        bool background, const SDL_Rect* crop) const {
    std::unique_ptr<std::uint32_t[]> rows;
    SDL_Surface* sheet = nullptr;
    if (crop) {
        // Left as it comes: only the clip is written, and only it is read.
        rows.reset(new (std::nothrow) std::uint32_t[static_cast<std::size_t>(w) * static_cast<std::size_t>(crop->h)]);
        if (!rows) return nullptr;
        // The whole sheet's first row lies crop->y rows before the kept ones; nothing outside the
        // clip is ever read or written.
        const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(rows.get()) -
                                     static_cast<std::uintptr_t>(crop->y) * static_cast<std::uintptr_t>(w) * 4;
        sheet = SDL_CreateRGBSurfaceWithFormatFrom(reinterpret_cast<void*>(first), w, h, 32, w * 4,
                                                   SDL_PIXELFORMAT_ARGB8888);
        if (sheet) SDL_SetClipRect(sheet, crop);
    } else {
        sheet = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    if (!sheet) return nullptr;
    // Painting goes through fills and blits only, which keep to the clip.
    paintPlaceholder(sheet, path, look, background, fonts_);
    SDL_Texture* t = nullptr;
    if (!crop) {
        t = upload(sheet);
    } else if (SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormatFrom(rows.get() + crop->x, crop->w, crop->h, 32,
                                                                       w * 4, SDL_PIXELFORMAT_ARGB8888)) {
        t = upload(kept);
        SDL_FreeSurface(kept);
    }
    SDL_FreeSurface(sheet);
    return t;
}

namespace {

// The largest label size at which the whole text fits, else the least size with what fits; the
// lines centred in `room` on a plate of the panel's colour. A caption may be drawn larger than
// a file name, since it is what the player reads instead of the picture.
void paintLabel(SDL_Surface* sheet, const FontLibrary& fonts, const std::string& text, bool caption,
                const SDL_Rect& room, Color panel, double plateOpacity) {
    constexpr int kPad = 3;
    constexpr int kLargestCaptionPixels = 32;
    const int roomW = room.w - 2 * kPad, roomH = room.h - 2 * kPad;
    if (roomW < kLeastLabelPixels || roomH < kLeastLabelPixels) return;
    TTF_Font* font = nullptr;
    FittedLabel fitted;
    std::string scratch;
    const int largest = caption ? kLargestCaptionPixels : kPlaceholderLabelPixels;
    for (int size = largest; size >= kLeastLabelPixels; --size) {
        TTF_Font* f = fonts.font("", size);
        if (!f) return;
        const auto width = [f, &scratch](std::string_view piece) {
            scratch.assign(piece);
            int pw = 0, ph = 0;
            return TTF_SizeUTF8(f, scratch.c_str(), &pw, &ph) == 0 ? static_cast<double>(pw) : 0.0;
        };
        font = f;
        const int lines = roomH / TTF_FontLineSkip(f);
        fitted = caption ? fitCaption(text, roomW, lines, width) : fitLabel(text, roomW, lines, width);
        if (!fitted.cut && !fitted.lines.empty()) break;
    }
    if (fitted.lines.empty()) return;
    std::vector<SDL_Surface*> lines;
    int blockW = 0;
    for (const std::string& line : fitted.lines) {
        SDL_Surface* r = line.empty() ? nullptr
                                      : asArgb(TTF_RenderUTF8_Blended(font, line.c_str(), {kLabelInk, kLabelInk, kLabelInk, 255}));
        if (r) blockW = std::max(blockW, r->w);
        lines.push_back(r);
    }
    const int skip = TTF_FontLineSkip(font);
    const int blockH = skip * static_cast<int>(lines.size());
    const int middleX = room.x + room.w / 2;
    const int left = middleX - blockW / 2, top = room.y + (room.h - blockH) / 2;
    const SDL_Rect plate = pixelBox(std::max(room.x, left - kPad), std::max(room.y, top - kPad / 2),
                                    std::min(room.x + room.w, left + blockW + kPad),
                                    std::min(room.y + room.h, top + blockH + kPad / 2));
    SDL_FillRect(sheet, &plate, mapped(sheet, panel, plateOpacity));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* r = lines[i];
        if (!r) continue;
        SDL_SetSurfaceBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_Rect at{middleX - r->w / 2, top + static_cast<int>(i) * skip, r->w, r->h};
        SDL_BlitSurface(r, nullptr, sheet, &at);
        SDL_FreeSurface(r);
    }
}

}  // namespace

// The panel, a darker outline and the name (or the caption) on a plate of the panel's colour. A
// narrow panel leaves the sides of the sheet clear.
void SdlCanvas::paintPlaceholder(SDL_Surface* sheet, const std::string& path, const PlaceholderLook& look,
                                 bool background, const FontLibrary* fonts) {
    SDL_FillRect(sheet, nullptr, 0);
    if (look.role == PlaceholderLook::Role::Puff) return;
    const int w = sheet->w, h = sheet->h;
    const double share = std::clamp(look.panelWidth, 0.0, 1.0);
    const int panelW = std::max(1, static_cast<int>(std::lround(w * share)));
    const int x0 = (w - panelW) / 2;
    const bool opaque = background || look.role == PlaceholderLook::Role::Cover;
    const Color panel = placeholderColor(path);
    const int border = std::min(panelW, h) >= 24 ? 2 : 1;
    const SDL_Rect outer{x0, 0, panelW, h};
    SDL_FillRect(sheet, &outer, mapped(sheet, scaled(panel, 0.55), 1));
    const SDL_Rect inner = pixelBox(x0 + border, border, x0 + panelW - border, h - border);
    if (inner.w > 0 && inner.h > 0) SDL_FillRect(sheet, &inner, mapped(sheet, panel, opaque ? 1 : kTranslucentPanel));
    if (!fonts || inner.w <= 0 || inner.h <= 0) return;
    const bool caption = !look.caption.empty();
    // A caption is what the player reads in place of the picture: nothing shows through its plate.
    paintLabel(sheet, *fonts, caption ? look.caption : path, caption, inner, panel, opaque || caption ? 1 : kLabelPlate);
}

// ---------------------------------------------------------------- text

void SdlCanvas::renderTextTexture(TextEntry& e) const {
    destroy(e.texture);
    e.w = e.h = 0;
    if (!fonts_ || e.text.empty()) return;
    TTF_Font* font = fonts_->font(e.font, std::max(1, static_cast<int>(std::lround(e.size * e.pixelScale))));
    if (!font) return;
    const std::vector<TextLine> lines = fonts_->layout(e.text, e.font, e.size, e.wrapWidth);
    const int skip = TTF_FontLineSkip(font);

    std::vector<SDL_Surface*> rendered(lines.size(), nullptr);
    int width = 0, height = 0;
    std::string piece;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].end == lines[i].begin) continue;
        piece.assign(e.text, lines[i].begin, lines[i].end - lines[i].begin);
        rendered[i] = asArgb(TTF_RenderUTF8_Blended(font, piece.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!rendered[i]) continue;
        width = std::max(width, rendered[i]->w);
        height = std::max(height, static_cast<int>(i) * skip + rendered[i]->h);
    }
    height = std::max(height, static_cast<int>(lines.size()) * skip);

    SDL_Surface* sheet = width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                                   : nullptr;
    if (sheet) {
        SDL_FillRect(sheet, nullptr, 0x00FFFFFFu);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const SDL_Surface* line = rendered[i];
            if (!line) continue;
            const int slack = width - line->w;
            const int left = e.align == Text::Align::Left ? 0 : e.align == Text::Align::Right ? slack : slack / 2;
            mergeCoverage(sheet, line, left, static_cast<int>(i) * skip);
        }
        e.texture = upload(sheet);
        SDL_FreeSurface(sheet);
    }
    for (SDL_Surface* s : rendered) SDL_FreeSurface(s);
    if (!e.texture) return;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    e.w = width;
    e.h = height;
}

void SdlCanvas::drawText(const Text& t, const Affine& world, double alpha) {
    if (!fonts_) return;
    const double wrap = t.wraps() ? t.width : 0;
    auto it = texts_.find(&t);
    if (it == texts_.end()) it = texts_.emplace(&t, TextEntry{}).first;
    TextEntry& e = it->second;
    e.lastFrame = frame_;
    // The colour is applied when drawing, so only what changes the glyphs redraws them.
    if (e.text != t.text() || e.font != t.font() || e.size != t.fontSize() || e.wrapWidth != wrap ||
        e.align != t.align || e.pixelScale != sy_) {
        e.text = t.text();
        e.font = t.font();
        e.size = t.fontSize();
        e.wrapWidth = wrap;
        e.align = t.align;
        e.pixelScale = sy_;
        renderTextTexture(e);
    }
    if (!e.texture) return;
    const Box b = t.localBox();
    const double w = e.w / sy_, h = e.h / sy_;
    const double left = t.align == Text::Align::Left    ? b.left
                        : t.align == Text::Align::Right ? b.right - w
                                                        : (b.left + b.right - w) / 2;
    texturedQuad(e.texture, world, {left, b.top, left + w, b.top + h}, t.color, alpha, SDL_BLENDMODE_BLEND);
}

SdlCanvas::TextEntry& SdlCanvas::label(LabelCache& cache, const std::string& key, std::string_view shown) {
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, TextEntry{}).first;
    TextEntry& e = it->second;
    e.lastFrame = frame_;
    if (e.text != shown || e.pixelScale != sy_) {
        e.text = shown;
        e.size = kLabelSize;
        e.pixelScale = sy_;
        renderTextTexture(e);
    }
    return e;
}

void SdlCanvas::drawLabel(const TextEntry& e, const Affine& world, const Box& within, Color c, double alpha) {
    if (!e.texture) return;
    // Shrunk to fit the box with a small margin; never grown.
    double w = e.w / sy_, h = e.h / sy_;
    const double roomX = std::max(0.0, within.right - within.left - 4);
    const double roomY = std::max(0.0, within.bottom - within.top - 2);
    const double k = std::min({1.0, roomX / w, roomY / h});
    w *= k;
    h *= k;
    const double cx = (within.left + within.right) / 2, cy = (within.top + within.bottom) / 2;
    texturedQuad(e.texture, world, {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2}, c, alpha, SDL_BLENDMODE_BLEND);
}

// ---------------------------------------------------------------- rects and lines

void SdlCanvas::drawRect(const Rect& r, const Affine& world, double alpha) {
    const Box b = r.localBox();
    if (r.fill.a > 0) fillBox(world, b, r.fill, alpha);
    if (r.strokeWidth > 0 && r.stroke.a > 0) strokeBox(world, b, r.strokeWidth, r.stroke, alpha);
}

void SdlCanvas::drawLine(const Line& l, const Affine& world, double alpha) {
    if (l.strokeWidth <= 0 || l.color.a <= 0) return;
    const double half = l.strokeWidth / 2;
    for (std::size_t i = 1; i < l.points.size(); ++i) {
        const Point a = l.points[i - 1], b = l.points[i];
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (len <= 0) continue;
        const double nx = -dy / len * half, ny = dx / len * half;
        const Point corners[4] = {
            {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}};
        fillQuad(world, corners, l.color, alpha);
    }
}

// ---------------------------------------------------------------- hotspot overlay

namespace {

// Whether an object shows itself on screen: then it needs no outline.
bool drawsItself(const DisplayObject& o) {
    double alpha = o.alpha;
    for (const DisplayObject* p = o.parent(); p; p = p->parent()) alpha *= p->alpha;
    if (!o.shownInTree() || alpha <= 0) return false;
    if (o.kind() != DisplayObject::Kind::Rect) return true;
    const auto& r = static_cast<const Rect&>(o);
    return r.fill.a > 0 || (r.strokeWidth > 0 && r.stroke.a > 0);
}

}  // namespace

void SdlCanvas::drawHotspotOverlay(const Input& input) {
    constexpr Color kOutline{255, 220, 0, 1};
    input.liveSpots(spots_);
    for (const Input::LiveSpot& spot : spots_) {
        const DisplayObject& o = *spot.object;
        // A spot that shows itself (a painted button) needs no outline, but its name still says
        // what to tap.
        const bool outlined = !drawsItself(o);
        if (outlined) {
            const Affine world = o.worldTransform();
            const Box b = o.localBox();
            const Point local[5] = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}, {b.left, b.top}};
            SDL_FPoint outline[5];
            for (int i = 0; i < 5; ++i) {
                const Point p = toPixels(world, local[i]);
                outline[i] = {static_cast<float>(p.x), static_cast<float>(p.y)};
            }
            SDL_SetRenderDrawColor(renderer_, kOutline.r, kOutline.g, kOutline.b, 255);
            SDL_RenderDrawLinesF(renderer_, outline, 5);
        }
    }
    // The names, each where it hides no control above its spot and no other name.
    labelSizes_.clear();
    for (const Input::LiveSpot& spot : spots_) {
        const std::string& name = spot.object->name;
        const TextEntry* e = name.empty() ? nullptr : &label(hotspotLabels_, name, name);
        labelSizes_.push_back(e ? Point{e->w / sy_ + 2, e->h / sy_ + 1} : Point{0, 0});
    }
    input.placeLabels(spots_, labelSizes_, labelBoxes_);
    for (std::size_t i = 0; i < spots_.size(); ++i) {
        const std::string& name = spots_[i].object->name;
        if (name.empty()) continue;
        const TextEntry& e = label(hotspotLabels_, name, name);
        const Box& tag = labelBoxes_[i];
        fillBox(Affine{}, tag, {0, 0, 0, 0.6}, 1);
        drawLabel(e, Affine{}, {tag.left - 1, tag.top - 0.5, tag.right + 1, tag.bottom + 0.5}, kOutline, 1);
    }
}

}  // namespace qv
