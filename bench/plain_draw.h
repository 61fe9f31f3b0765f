// The plain-SDL reference for a drawn frame: copy() walks a stage once, untimed, and writes
// down each thing it draws as the one SDL call a hand-written program would make for it (a
// texture copy per picture and text, a filled rectangle per rectangle side, a quad per line
// segment); draw() then makes exactly those calls into an off-screen surface of the same kind
// the game draws into headless. Pictures found in the asset tree are loaded from their files;
// the others (and texts) get one texture each, of their drawn size, made the first time seen.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/display.h"
#include "engine/core/geometry.h"
#include "engine/sdl/sdl_session.h"

namespace bench {

// Turns one walk over a stage into a flat list of SDL calls that can be replayed many times.
// copy() empties the list and hands this object to the stage as its canvas; the draw overrides
// convert each item from stage units to pixels and append calls. draw() then replays the list in
// order without touching the stage. The list holds raw pointers to cached textures, which stay
// alive until the destructor, so a list remains valid between copies. Check ok() before either
// step, since both use the renderer.
class PlainFrame final : public qv::Canvas {
public:
    PlainFrame(int pixelWidth, int pixelHeight, const qv::Assets& assets)
        : assets_(assets),
          surface_(SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr),
          sx_(pixelWidth / qv::kContentWidth),
          sy_(pixelHeight / qv::kContentHeight) {}
    // Textures go before the renderer that made them, and the renderer before the surface it draws
    // into. The SDL session, being a member, ends after this body has run.
    ~PlainFrame() override {
        for (auto& [key, t] : textures_) {
            if (t) SDL_DestroyTexture(t);
        }
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    // The surface, renderer and textures are owned as raw pointers, so a copied object would free
    // them a second time.
    PlainFrame(const PlainFrame&) = delete;
    PlainFrame& operator=(const PlainFrame&) = delete;

    // Covers the surface too: the renderer is not created when the surface is null.
    bool ok() const { return renderer_ != nullptr; }
    SDL_Surface* surface() const { return surface_; }
    // Calls of the last copied frame, and how many of them copy a texture.
    std::size_t calls() const { return calls_.size(); }
    std::size_t textureCopies() const {
        return static_cast<std::size_t>(
            std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.kind == Call::Kind::Copy; }));
    }

    void copy(const qv::Stage& stage) {
        calls_.clear();
        stage.render(*this);
    }

    void draw() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const Call& c : calls_) {
            switch (c.kind) {
                case Call::Kind::Copy:
                    // Blend, colour and alpha are state of the texture, and several calls may
                    // share one cached texture, so they are set again before each copy.
                    SDL_SetTextureBlendMode(c.texture, c.blend);
                    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                    SDL_SetTextureAlphaMod(c.texture, c.color.a);
                    if (c.angle == 0) {
                        SDL_RenderCopyF(renderer_, c.texture, nullptr, &c.dst);
                    } else {
                        SDL_RenderCopyExF(renderer_, c.texture, nullptr, &c.dst, c.angle, &c.pivot, SDL_FLIP_NONE);
                    }
                    break;
                case Call::Kind::Fill:
                    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
                    SDL_RenderFillRectF(renderer_, &c.dst);
                    break;
                case Call::Kind::Quad: {
                    // Two triangles sharing the diagonal from corner 0 to corner 3, in the corner
                    // order that drawLine() stores: start and end on one side, then start and end
                    // on the other.
                    static constexpr int kIndices[6] = {0, 1, 3, 0, 3, 2};
                    SDL_RenderGeometry(renderer_, nullptr, c.quad, 4, kIndices, 6);
                    break;
                }
            }
        }
        // SDL may queue render commands; without the flush the surface might not yet hold the
        // frame when draw() returns.
        SDL_RenderFlush(renderer_);
    }

    void drawPicture(const qv::Picture& p, const qv::Affine& world, double alpha) override {
        const SDL_BlendMode blend = p.blend == qv::Picture::Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        copyTexture(p.path, world, p.localBox(), color(p.tint, alpha), blend);
    }
    void drawText(const qv::Text& t, const qv::Affine& world, double alpha) override {
        // The prefix keeps a text apart from a picture whose path reads the same. Colour is not
        // part of the key, because it is applied when the texture is copied.
        copyTexture("text:" + t.text(), world, t.localBox(), color(t.color, alpha), SDL_BLENDMODE_BLEND);
    }
    void drawRect(const qv::Rect& r, const qv::Affine& world, double alpha) override {
        const qv::Box b = r.localBox();
        if (r.fill.a > 0) fill(world, b, color(r.fill, alpha));
        if (r.strokeWidth <= 0 || r.stroke.a <= 0) return;
        // The outline straddles the box edge, half its width on each side. The top and bottom
        // strips take the corners and the side strips fit between them, so a translucent stroke is
        // not blended twice there. For a box 0,0 to 100,50 with width 4, the top strip spans x -2
        // to 102 and y -2 to 2, and the left one y 2 to 48.
        const double h = r.strokeWidth / 2;
        const SDL_Color c = color(r.stroke, alpha);
        fill(world, {b.left - h, b.top - h, b.right + h, b.top + h}, c);
        fill(world, {b.left - h, b.bottom - h, b.right + h, b.bottom + h}, c);
        fill(world, {b.left - h, b.top + h, b.left + h, b.bottom - h}, c);
        fill(world, {b.right - h, b.top + h, b.right + h, b.bottom - h}, c);
    }
    void drawLine(const qv::Line& l, const qv::Affine& world, double alpha) override {
        const SDL_Color c = color(l.color, alpha);
        const double half = l.strokeWidth / 2;
        for (std::size_t i = 1; i < l.points.size(); ++i) {
            const qv::Point a = l.points[i - 1], b = l.points[i];
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            // A repeated point has no direction, and going on would divide by zero.
            if (len <= 0) continue;
            // The segment's normal, scaled to half the width. From (0,0) to (10,0) with width 4 it
            // is (0,2), giving corners (0,2), (10,2), (0,-2) and (10,-2).
            const double nx = -(b.y - a.y) / len * half, ny = (b.x - a.x) / len * half;
            const qv::Point corners[4] = {
                {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}};
            Call call{Call::Kind::Quad};
            for (int k = 0; k < 4; ++k) {
                const qv::Point px = world.apply(corners[k]);
                call.quad[k] = {{static_cast<float>(px.x * sx_), static_cast<float>(px.y * sy_)}, c, {0, 0}};
            }
            calls_.push_back(call);
        }
    }

private:
    // Copy uses the texture, dst, angle, pivot, colour and blend; Fill reads dst and colour; Quad
    // reads just the four vertices, which carry their own colour.
    struct Call {
        enum class Kind : std::uint8_t { Copy, Fill, Quad };
        Kind kind;
        SDL_Texture* texture = nullptr;
        SDL_FRect dst{};
        double angle = 0;
        SDL_FPoint pivot{};
        SDL_Color color{};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Vertex quad[4]{};
    };

    static std::uint8_t byte(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
    // The two alphas are fractions and multiply: 0.5 and 0.5 give 63.75, rounded to 64.
    static SDL_Color color(qv::Color c, double alpha) { return {c.r, c.g, c.b, byte(c.a * alpha * 255)}; }

    // The box in pixels: its top-left corner, its size and its turn (no skew in a game frame).
    void place(const qv::Affine& world, const qv::Box& b, Call& call) const {
        const double a = world.a * sx_, bb = world.b * sy_, c = world.c * sx_, d = world.d * sy_;
        // Lengths of the transformed unit axes, which give the scale with the turn taken out.
        const double kx = std::hypot(a, bb), ky = std::hypot(c, d);
        call.dst = {static_cast<float>(world.tx * sx_ + kx * b.left), static_cast<float>(world.ty * sy_ + ky * b.top),
                    static_cast<float>(kx * (b.right - b.left)), static_cast<float>(ky * (b.bottom - b.top))};
        call.angle = std::atan2(bb, a) * 180.0 / std::numbers::pi;
        // The pivot is the item's local origin measured from dst's corner, as SDL expects. With kx
        // 2, a box from -10 to 10 and the origin at pixel 100, dst.x is 80, the width 40 and
        // pivot.x 20, so the turn is about 80 + 20 = 100.
        call.pivot = {static_cast<float>(-kx * b.left), static_cast<float>(-ky * b.top)};
    }

    void copyTexture(const std::string& key, const qv::Affine& world, const qv::Box& b, SDL_Color c,
                     SDL_BlendMode blend) {
        Call call{Call::Kind::Copy};
        // Must come before texture(), which takes the size of a made panel from dst.
        place(world, b, call);
        call.texture = texture(key, call.dst);
        call.color = c;
        call.blend = blend;
        if (call.texture) calls_.push_back(call);
    }

    void fill(const qv::Affine& world, const qv::Box& b, SDL_Color c) {
        // Drops empty boxes, such as the side strips of an outline whose box is no taller than the
        // stroke.
        if (b.right <= b.left || b.bottom <= b.top) return;
        Call call{Call::Kind::Fill};
        place(world, b, call);
        call.color = c;
        calls_.push_back(call);
    }

    // The first request for a key fixes its texture; a later one of another size gets the same
    // texture, stretched by the copy.
    SDL_Texture* texture(const std::string& key, const SDL_FRect& size) {
        auto it = textures_.find(key);
        if (it != textures_.end()) return it->second;
        SDL_Texture* t = nullptr;
        if (const auto file = assets_.find(key)) t = IMG_LoadTexture(renderer_, file->c_str());
        if (!t) {
            // A translucent panel of the drawn size, so the copy blends every pixel it covers.
            const int w = std::clamp(static_cast<int>(std::lround(size.w)), 1, 4096);
            // A height of 0.3 rounds to 0 and is raised to 1; 5000 is cut to 4096 and stretched
            // when copied.
            const int h = std::clamp(static_cast<int>(std::lround(size.h)), 1, 4096);
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (s) {
                SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 120, 140, 160, 200));
                t = SDL_CreateTextureFromSurface(renderer_, s);
                SDL_FreeSurface(s);
            }
        }
        // A null is stored as well, so a failed key is not tried again and copyTexture() keeps
        // skipping it.
        textures_.emplace(key, t);
        return t;
    }

    // Declared first so that SDL is started before the surface and renderer are made, and ends
    // after the other members.
    qv::SdlSession session_;
    // Held by reference: the assets must outlive this object, since copy() may look up new keys in
    // them.
    const qv::Assets& assets_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    double sx_, sy_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
    std::vector<Call> calls_;
};

}  // namespace bench
