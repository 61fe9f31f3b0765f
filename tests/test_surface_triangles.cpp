// The canvas draws turned and stretched textures into a software frame itself: every pixel must
// come out as SDL's software renderer would draw it from the same call, so frames (and the
// replays' screenshots) are unchanged by it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/display.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/sdl_session.h"
#include "engine/sdl/surface_triangles.h"

namespace qv {
namespace {

// Also the extent that paint() walks whatever size the target was made with, so a target that is
// to be painted must be at least this large.
constexpr int kW = 160, kH = 120;

// A target surface with its own software renderer, filled with a pattern of varied opacity.
struct Target {
    // Declared before the renderer because members are initialised in this order, and the renderer
    // is created on the finished surface.
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    explicit Target(Uint32 format, int w = kW, int h = kH)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~Target() {
        // The renderer draws into the surface, so it goes first and the surface it points at is
        // freed after it.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // The pattern depends only on the seed and the position, so two targets painted with one seed
    // start out equal, and a later difference can only come from the drawing. It writes straight
    // to the pixels, so commands still queued in the renderer must be flushed before it runs.
    void paint(std::uint32_t seed) {
        for (int y = 0; y < kH; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < kW; ++x) row[x] = (seed * 2654435761u) ^ static_cast<std::uint32_t>(x * 40503 + y * 9176);
            // This format has no alpha and leaves the top byte unused, but differing() compares
            // whole 32-bit pixels. Clearing the byte gives the comparison a known start.
            if (surface->format->format == SDL_PIXELFORMAT_RGB888)
                for (int x = 0; x < kW; ++x) row[x] &= 0x00FFFFFFu;
        }
    }
};

// A streaming texture of random texels, some clear, some opaque, as the canvas makes them.
SDL_Texture* randomTexture(SDL_Renderer* r, int w, int h, std::mt19937& rng) {
    // Takes exactly one number from rng per texel, so two generators in the same state fill two
    // textures alike and end in the same state.
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    // A lock is for writing only and does not promise the old contents, so the loop below sets
    // every texel. Rows are stepped by pitch, in bytes, which may be more than w * 4.
    SDL_LockTexture(t, nullptr, &pixels, &pitch);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = rng();
            // The low two bits choose the kind: 0 makes the texel clear, 1 makes it opaque, 2 and
            // 3 keep the random alpha. A clear texel keeps its random colour, which still reaches
            // the frame when blending is off.
            const int kind = static_cast<int>(v % 4);
            if (kind == 0) v &= 0x00FFFFFFu;
            if (kind == 1) v |= 0xFF000000u;
            row[x] = v;
        }
    }
    SDL_UnlockTexture(t);
    return t;
}

// Counts rows that differ, not pixels: 0 means equal frames, and a row with one wrong pixel counts
// as much as a row that is all wrong. Both surfaces must have the same size and four bytes per
// pixel.
int differing(const SDL_Surface* a, const SDL_Surface* b) {
    int n = 0;
    // With SHOW_DIFF set in the environment, each differing pixel is printed with its place and
    // both values. The result stays the same.
    if (std::getenv("SHOW_DIFF"))
        for (int y = 0; y < a->h; ++y)
            for (int x = 0; x < a->w; ++x) {
                const auto pa = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch)[x];
                const auto pb = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch)[x];
                if (pa != pb) std::printf("%d,%d sdl %08x us %08x\n", x, y, pa, pb);
            }
    for (int y = 0; y < a->h; ++y)
        n += std::memcmp(static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch,
                         static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0;
    return n;
}

struct FormatCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* what;
    Uint32 format;
};

class SurfaceTriangles : public ::testing::TestWithParam<FormatCase> {
protected:
    // Built before a test body runs and destroyed after it, so the targets and textures local to
    // the body are gone before the session ends.
    SdlSession session_;
};

// Random turned, stretched and shrunk quads, partly off the target, in every blend and colour:
// drawn by SDL and by us from one list, the frames are equal to the bit.
TEST_P(SurfaceTriangles, DrawEveryPixelAsSdlDoes) {
    ASSERT_TRUE(session_.ok()) << session_.error();
    Target bySdl(GetParam().format), byUs(GetParam().format);
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> pos(-40, kW + 40), size(1, 250), turn(0, 6.2832f);
    const SDL_BlendMode blends[] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_NONE};
    // Corners run top-left, top-right, bottom-left, bottom-right: split along either diagonal;
    // upright ones along the first are copied by SDL as rectangles, and must stay so.
    const int splits[2][6] = {{0, 1, 2, 1, 3, 2}, {0, 1, 3, 0, 3, 2}};
    int drawn = 0;
    for (int round = 0; round < 300; ++round) {
        const unsigned most = round % 10 == 0 ? 900 : 70;  // now and then a texture larger than the quad
        const int tw = 1 + static_cast<int>(rng() % most), th = 1 + static_cast<int>(rng() % most);
        // Copied before the first texture draws from rng, so that both textures get the same
        // texels. Only rng itself goes on to the later choices.
        std::mt19937 again = rng;
        SDL_Texture* a = randomTexture(bySdl.renderer, tw, th, rng);
        SDL_Texture* b = randomTexture(byUs.renderer, tw, th, again);
        const SDL_BlendMode blend = blends[round % 3];
        SDL_SetTextureBlendMode(a, blend);
        SDL_SetTextureBlendMode(b, blend);
        const std::uint32_t c = rng();
        // Every fifth round is plain white at full alpha, which leaves the texels unmodulated. The
        // others take all four channels from the bytes of one random number.
        const SDL_Color color = round % 5 == 0 ? SDL_Color{255, 255, 255, 255}
                                               : SDL_Color{static_cast<Uint8>(c), static_cast<Uint8>(c >> 8),
                                                           static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 24)};
        const int* indices = splits[round % 2];
        const bool upright = round % 3 == 1;
        const float cx = std::round(pos(rng)), cy = std::round(pos(rng)), hw = size(rng) / 2, hh = size(rng) / 2;
        const float angle = upright ? 0 : turn(rng);
        const float ux = std::cos(angle), uy = std::sin(angle);
        // Some rounds show only part of the texture's width: round 4 starts at a quarter, round 7
        // ends at 0.6, and round 28 does both.
        const float u0 = round % 4 == 0 ? 0.25f : 0, u1 = round % 7 == 0 ? 0.6f : 1;
        SDL_Vertex v[4];
        const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
        const float uv[4][2] = {{u0, 0}, {u1, 0}, {u0, 1}, {u1, 1}};
        for (int k = 0; k < 4; ++k) {
            // Turns the corner about the centre. At a quarter turn ux is 0 and uy is 1, so the
            // corner (-hw, -hh) lands at (cx + hh, cy - hw).
            v[k].position = {cx + corners[k][0] * ux - corners[k][1] * uy, cy + corners[k][0] * uy + corners[k][1] * ux};
            v[k].color = color;
            v[k].tex_coord = {uv[k][0], uv[k][1]};
        }
        bySdl.paint(static_cast<std::uint32_t>(round));
        byUs.paint(static_cast<std::uint32_t>(round));
        SDL_RenderGeometry(bySdl.renderer, a, v, 4, indices, 6);
        // SDL queues its drawing, so without the flush the surface would not yet hold the quad
        // when it is compared.
        SDL_RenderFlush(bySdl.renderer);
        // False means the call was declined, and SDL then draws the quad here as well. Such a
        // round compares SDL with itself, which is why the rounds really drawn are counted and
        // checked at the end.
        if (drawTrianglesInto(byUs.renderer, byUs.surface, b, blend, v, 4, indices, 6)) {
            ++drawn;
        } else {
            SDL_RenderGeometry(byUs.renderer, b, v, 4, indices, 6);
            SDL_RenderFlush(byUs.renderer);
        }
        EXPECT_EQ(differing(bySdl.surface, byUs.surface), 0) << "round " << round << ", texture " << tw << " x " << th;
        SDL_DestroyTexture(a);
        SDL_DestroyTexture(b);
        // Stops at the first bad round, after its textures are released, so that one fault does
        // not fill the log with hundreds of failures.
        if (HasFailure()) break;
    }
    EXPECT_GT(drawn, 280) << "nearly every quad is ours to draw";
}

// Stretched upright copies inside the target, in every blend and colour, the same way.
TEST_P(SurfaceTriangles, StretchEveryPixelAsSdlDoes) {
    ASSERT_TRUE(session_.ok()) << session_.error();
    Target bySdl(GetParam().format), byUs(GetParam().format);
    std::mt19937 rng(9);
    const SDL_BlendMode blends[] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_NONE};
    int drawn = 0;
    for (int round = 0; round < 300; ++round) {
        const unsigned most = round % 10 == 0 ? 600 : 90;
        const int tw = 1 + static_cast<int>(rng() % most), th = 1 + static_cast<int>(rng() % most);
        std::mt19937 again = rng;
        SDL_Texture* a = randomTexture(bySdl.renderer, tw, th, rng);
        SDL_Texture* b = randomTexture(byUs.renderer, tw, th, again);
        const SDL_BlendMode blend = blends[round % 3];
        const std::uint32_t c = rng();
        const SDL_Color color = round % 4 == 0 ? SDL_Color{255, 255, 255, 255}
                                               : SDL_Color{static_cast<Uint8>(c), static_cast<Uint8>(c >> 8),
                                                           static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 24)};
        // SDL_RenderCopyF takes its colour and alpha from the texture, unlike the geometry call,
        // where each vertex carries them. Both textures get the same settings, because the second
        // may be drawn by SDL too.
        for (SDL_Texture* t : {a, b}) {
            SDL_SetTextureBlendMode(t, blend);
            SDL_SetTextureColorMod(t, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(t, color.a);
        }
        // Sizes go in eighths of a pixel, up to 150.875 wide and 110.875 high, so edges often fall
        // between pixels.
        const float w = 1 + static_cast<float>(rng() % 150) + static_cast<float>(rng() % 8) / 8;
        const float h = 1 + static_cast<float>(rng() % 110) + static_cast<float>(rng() % 8) / 8;
        // The modulus leaves room for the size: a width of 100.5 gives 60, so x runs from 0.25 to
        // 59.25. It cannot reach zero, since even the largest size leaves 10.
        const SDL_FRect dst{static_cast<float>(rng() % static_cast<unsigned>(kW - w + 1)) + 0.25f,
                            static_cast<float>(rng() % static_cast<unsigned>(kH - h + 1)) + 0.5f, w, h};
        bySdl.paint(static_cast<std::uint32_t>(round));
        byUs.paint(static_cast<std::uint32_t>(round));
        SDL_RenderCopyF(bySdl.renderer, a, nullptr, &dst);
        SDL_RenderFlush(bySdl.renderer);
        if (copyStretchedInto(byUs.renderer, byUs.surface, b, blend, color, dst)) {
            ++drawn;
        } else {
            SDL_RenderCopyF(byUs.renderer, b, nullptr, &dst);
            SDL_RenderFlush(byUs.renderer);
        }
        EXPECT_EQ(differing(bySdl.surface, byUs.surface), 0)
            << "round " << round << ", texture " << tw << " x " << th << " to " << dst.w << " x " << dst.h;
        SDL_DestroyTexture(a);
        SDL_DestroyTexture(b);
        if (HasFailure()) break;
    }
    EXPECT_GT(drawn, 200) << "most stretched copies are ours to draw";
}

INSTANTIATE_TEST_SUITE_P(Formats, SurfaceTriangles,
                         ::testing::Values(FormatCase{"argb", SDL_PIXELFORMAT_ARGB8888},
                                           FormatCase{"xrgb", SDL_PIXELFORMAT_RGB888}),
                         [](const auto& param) { return std::string(param.param.what); });

// What we cannot read, or triangles of shaded colours, are left to SDL.
TEST(SurfaceTrianglesRefuse, UnreadableTexturesAndMixedColours) {
    SdlSession session;
    ASSERT_TRUE(session.ok()) << session.error();
    Target t(SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* streaming = SDL_CreateTexture(t.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 8, 8);
    // SDL can lock only streaming textures, so the texels of a static one cannot be reached this
    // way.
    SDL_Texture* fixed = SDL_CreateTexture(t.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex upright[4] = {{{10, 10}, white, {0, 0}}, {{50, 10}, white, {1, 0}},
                                   {{10, 40}, white, {0, 1}}, {{50, 40}, white, {1, 1}}};
    const int diagonal[6] = {0, 1, 3, 0, 3, 2};
    SDL_Vertex turned[4];
    std::memcpy(turned, upright, sizeof turned);
    // Moves the bottom-right corner from x = 50 to 53, so the four corners no longer form a
    // rectangle.
    turned[3].position.x += 3;
    // The accepted case comes first. Each refusal below changes one thing from it, the texture or
    // a corner's colour, so the reason for the refusal is clear.
    EXPECT_TRUE(drawTrianglesInto(t.renderer, t.surface, streaming, SDL_BLENDMODE_BLEND, turned, 4, diagonal, 6));
    EXPECT_FALSE(drawTrianglesInto(t.renderer, t.surface, fixed, SDL_BLENDMODE_BLEND, turned, 4, diagonal, 6));
    // Corner 2 belongs only to the second triangle (0, 3, 2), while the first stays white
    // throughout. One odd corner must be enough to decline the whole call.
    turned[2].color.a = 10;
    EXPECT_FALSE(drawTrianglesInto(t.renderer, t.surface, streaming, SDL_BLENDMODE_BLEND, turned, 4, diagonal, 6))
        << "corners of different colours";
    SDL_DestroyTexture(streaming);
    SDL_DestroyTexture(fixed);
}

// A stage of placeholders turned, stretched, zoomed past the edge, faded and added, as fog,
// mist and zooming menu layers are: the canvas drawing into its frame itself and the canvas
// leaving everything to SDL give the same frame.
TEST(SurfaceTrianglesCanvas, FramesEqualSdlsOwn) {
    SdlSession session;
    ASSERT_TRUE(session.ok()) << session.error();
    const Assets assets;  // no files: every picture a placeholder
    Stage stage;
    Ref<Group> screen = stage.group();
    screen->screen = true;
    screen->picture("bg.png", 480, 320, 240, 160);
    std::mt19937 rng(5);
    for (int i = 0; i < 40; ++i) {
        // C++ leaves open the order in which these rng calls are evaluated, so the scene may
        // differ between compilers. Both canvases render this one stage, so the comparison does
        // not depend on it.
        Ref<Picture> p = stage.picture("puff" + std::to_string(i % 3) + ".png", 40 + rng() % 160, 40 + rng() % 160,
                                       static_cast<double>(rng() % 480), static_cast<double>(rng() % 320));
        p->rotation = static_cast<double>(rng() % 360);
        p->alpha = 0.2 + 0.1 * (rng() % 8);
        if (i % 4 == 0) p->blend = Picture::Blend::Add;
        if (i % 5 == 0) p->xScale = p->yScale = 1.03;  // stretched a little, upright
        // Overrides the random turn only after it was drawn, so the upright puffs take as many
        // numbers as the others.
        if (i % 5 == 0) p->rotation = 0;
    }
    Ref<Picture> layer = stage.picture("layer.png", 1440, 960, 720, -140);
    layer->xScale = layer->yScale = 0.77;
    layer->alpha = 0.6;

    constexpr int kFrameW = 960, kFrameH = 640;
    Target ours(SDL_PIXELFORMAT_ARGB8888, kFrameW, kFrameH), sdls(SDL_PIXELFORMAT_ARGB8888, kFrameW, kFrameH);
    SdlCanvas drawingItself(ours.renderer, assets, nullptr), leavingToSdl(sdls.renderer, assets, nullptr);
    // The only difference between the two canvases. It has to come before the frame is rendered.
    drawingItself.drawInto(ours.surface);
    for (auto [t, canvas] : {std::pair{&ours, &drawingItself}, std::pair{&sdls, &leavingToSdl}}) {
        // The clear gives both frames the same start, as paint() covers only kW by kH pixels and
        // would leave most of these larger ones untouched.
        SDL_SetRenderDrawColor(t->renderer, 0, 0, 0, 255);
        SDL_RenderClear(t->renderer);
        canvas->beginFrame(kFrameW, kFrameH);
        stage.render(*canvas);
        SDL_RenderFlush(t->renderer);
    }
    EXPECT_EQ(differing(ours.surface, sdls.surface), 0);
}

}  // namespace
}  // namespace qv
