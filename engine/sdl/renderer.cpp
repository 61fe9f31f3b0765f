#include "engine/sdl/renderer.h"

#include <cmath>
#include <numbers>

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"

namespace qv {

namespace {

// Text textures not drawn for this many frames are freed.
constexpr std::uint64_t kKeepFrames = 5;
constexpr double kLabelSize = 9;
// Corners run top-left, top-right, bottom-left, bottom-right; split along the top-left to
// bottom-right diagonal, the order SDL's software renderer recognises as a plain rectangle copy.
constexpr int kQuadIndices[6] = {0, 1, 3, 0, 3, 2};

std::uint8_t toByte(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

SDL_Color vertexColor(Color c, double alpha) { return {c.r, c.g, c.b, toByte(c.a * alpha * 255)}; }

Color scaled(Color c, double k) { return {toByte(c.r * k), toByte(c.g * k), toByte(c.b * k), c.a}; }

// The tint multiplies the colour; its opacity multiplies the opacity.
Color modulate(Color c, Color tint) {
    return {toByte(c.r * tint.r / 255.0), toByte(c.g * tint.g / 255.0), toByte(c.b * tint.b / 255.0),
            c.a * tint.a};
}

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
    }
    for (auto& [key, e] : texts_) destroy(e.texture);
    for (auto& [key, e] : fileLabels_) destroy(e.texture);
    for (auto& [key, e] : hotspotLabels_) destroy(e.texture);
}

void SdlCanvas::beginFrame(int pixelWidth, int pixelHeight) {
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
    evict(fileLabels_);
    evict(hotspotLabels_);
    if (pictureBytes_ > pictureBudget_) freeUnusedPictures();
}

// Over the budget, the pictures drawn longest ago go first; those of the last few frames stay.
void SdlCanvas::freeUnusedPictures() {
    std::vector<std::pair<std::uint64_t, const std::string*>> old;
    for (const auto& [path, e] : pictures_) {
        if ((e.normal || e.doubled) && e.lastFrame + kKeepFrames < frame_) old.emplace_back(e.lastFrame, &path);
    }
    std::sort(old.begin(), old.end());
    for (const auto& [_, path] : old) {
        if (pictureBytes_ <= pictureBudget_) break;
        auto it = pictures_.find(*path);
        pictureBytes_ -= textureBytes(it->second.normal) + textureBytes(it->second.doubled);
        destroy(it->second.normal);
        destroy(it->second.doubled);
        pictures_.erase(it);
    }
}

// ---------------------------------------------------------------- geometry

Point SdlCanvas::toPixels(const Affine& world, Point local) const {
    const Point p = world.apply(local);
    return {p.x * sx_, p.y * sy_};
}

void SdlCanvas::texturedQuad(SDL_Texture* tex, const Affine& world, const Box& b, Color c, double alpha,
                             SDL_BlendMode blend) {
    const SDL_Color color = vertexColor(c, alpha);
    SDL_SetTextureBlendMode(tex, blend);
    // In pixels; a map without skew is a plain (turned) copy, which renderers do fastest.
    const Affine px{world.a * sx_, world.b * sy_, world.c * sx_, world.d * sy_, world.tx * sx_, world.ty * sy_};
    const double det = px.a * px.d - px.b * px.c;
    if (det > 0 && std::abs(px.a * px.c + px.b * px.d) < 1e-9 * std::abs(det)) {
        const double kx = std::hypot(px.a, px.b), ky = std::hypot(px.c, px.d);
        const SDL_FRect dst{static_cast<float>(px.tx + kx * b.left), static_cast<float>(px.ty + ky * b.top),
                            static_cast<float>(kx * (b.right - b.left)), static_cast<float>(ky * (b.bottom - b.top))};
        SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(tex, color.a);
        if (px.b == 0 && px.a > 0) {
            SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
        } else {
            const SDL_FPoint pivot{static_cast<float>(-kx * b.left), static_cast<float>(-ky * b.top)};
            const double degrees = std::atan2(px.b, px.a) * 180.0 / std::numbers::pi;
            SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, degrees, &pivot, SDL_FLIP_NONE);
        }
        return;
    }
    const Point corners[4] = {{b.left, b.top}, {b.right, b.top}, {b.left, b.bottom}, {b.right, b.bottom}};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Point p = toPixels(world, corners[i]);
        v[i] = {{static_cast<float>(p.x), static_cast<float>(p.y)}, color, uv[i]};
    }
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(renderer_, tex, v, 4, kQuadIndices, 6);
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

SDL_Texture* SdlCanvas::pictureTexture(const std::string& path) {
    auto it = pictures_.find(path);
    if (it == pictures_.end()) it = pictures_.emplace(path, PictureEntry{}).first;
    PictureEntry& e = it->second;
    e.lastFrame = frame_;
    if (std::min(sx_, sy_) >= 2) {
        if (!e.doubledTried) {
            e.doubledTried = true;
            if (Assets::safe(path)) e.doubled = loadPicture(Assets::twin2x(path));
            pictureBytes_ += textureBytes(e.doubled);
        }
        if (e.doubled) return e.doubled;
    }
    if (!e.normalTried) {
        e.normalTried = true;
        e.normal = loadPicture(path);
        pictureBytes_ += textureBytes(e.normal);
        if (!e.normal) console("picture missing: " + printable(path));
    }
    return e.normal;
}

bool SdlCanvas::isMissing(const std::string& path) { return pictureTexture(path) == nullptr; }

void SdlCanvas::drawPicture(const Picture& p, const Affine& world, double alpha) {
    SDL_Texture* tex = pictureTexture(p.path);
    if (!tex) {
        drawPlaceholder(p, world, alpha);
        return;
    }
    const SDL_BlendMode blend = p.blend == Picture::Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    texturedQuad(tex, world, p.localBox(), p.tint, alpha, blend);
}

void SdlCanvas::drawPlaceholder(const Picture& p, const Affine& world, double alpha) {
    const Box b = p.localBox();
    const Color panel = modulate(placeholderColor(p.path), p.tint);
    fillBox(world, b, panel, alpha);
    strokeBox(world, {b.left + 0.5, b.top + 0.5, b.right - 0.5, b.bottom - 0.5}, 1, scaled(panel, 0.55), alpha);
    const std::string_view name = std::string_view(p.path).substr(p.path.rfind('/') + 1);
    if (!name.empty()) drawLabel(label(fileLabels_, p.path, name), world, b, {20, 20, 20, panel.a}, alpha);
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
        e.texture = SDL_CreateTextureFromSurface(renderer_, sheet);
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

void SdlCanvas::drawHotspotOverlay(const Stage& stage) {
    for (const auto& c : stage.children()) drawHotspots(*c, Affine{}, 1.0, true);
}

void SdlCanvas::drawHotspots(const DisplayObject& o, const Affine& parent, double parentAlpha, bool parentShown) {
    const Affine world = parent * o.localTransform();
    const double alpha = parentAlpha * o.alpha;
    const bool shown = parentShown && o.visible;
    if (o.hitTestable) {
        bool drawn = shown && alpha > 0;
        if (drawn && o.kind() == DisplayObject::Kind::Rect) {
            const auto& r = static_cast<const Rect&>(o);
            drawn = r.fill.a > 0 || (r.strokeWidth > 0 && r.stroke.a > 0);
        }
        if (!drawn) {
            const Box b = o.localBox();
            const Point local[5] = {
                {b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}, {b.left, b.top}};
            SDL_FPoint outline[5];
            for (int i = 0; i < 5; ++i) {
                const Point p = toPixels(world, local[i]);
                outline[i] = {static_cast<float>(p.x), static_cast<float>(p.y)};
            }
            SDL_SetRenderDrawColor(renderer_, 255, 220, 0, 255);
            SDL_RenderDrawLinesF(renderer_, outline, 5);
            if (!o.name.empty()) {
                const TextEntry& e = label(hotspotLabels_, o.name, o.name);
                const Box on = world.bounds(b);
                const double w = e.w / sy_, h = e.h / sy_;
                const Box tag{on.left + 1, on.top + 1, on.left + 1 + w, on.top + 1 + h};
                fillBox(Affine{}, tag, {0, 0, 0, 0.6}, 1);
                drawLabel(e, Affine{}, {tag.left - 2, tag.top - 1, tag.right + 2, tag.bottom + 1}, {255, 220, 0, 1}, 1);
            }
        }
    }
    if (o.kind() == DisplayObject::Kind::Group)
        for (const auto& c : static_cast<const Group&>(o).children()) drawHotspots(*c, world, alpha, shown);
}

}  // namespace qv
