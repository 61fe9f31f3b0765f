// Drawing cost: a full frame of 40 screen-sized pictures through the engine and the canvas,
// beside the same textures copied with plain SDL_RenderCopy into the same kind of surface;
// and a full frame of drifting fog (engine step, particle update, drawing) beside the same
// sprites drawn with plain SDL calls. Each pair is timed in one loop, both sides warm.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/particles.h"
#include "engine/headless/offscreen.h"
#include "engine/sdl/sdl_session.h"
#include "shell/lib_particleEffects_01.h"

#include "paired.h"
#include "plain_draw.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPictures = 40;
constexpr int kFrameW = 960, kFrameH = 640;

// The fog of the bench, as a scene would set it up.
constexpr const char* kFogPicture = "images/particles/smoke_whispery_bright.png";
constexpr const char* kFogEmitter = "MyEmitter";
constexpr int kFogPictureSize = 128;
constexpr double kFogSettleMs = 25000;  // longer than a particle's life: the count has levelled off

void startFog(qv::ParticleSystem& particles, qv::Group& layer) {
    particles.defineType(qv::particleTypes("images/particles/")[0]);
    particles.createEmitter(kFogEmitter, layer, 240, 160, 0, true);
    particles.moveEmitter(kFogEmitter, 0, 320);
    particles.rotateEmitter(kFogEmitter, 90);
    particles.attach(kFogEmitter, "Fog", 2, 10000);
}

// A soft grey puff with ragged edges, so the blend touches every pixel it covers.
void saveSmoke(const fs::path& file) {
    const int n = kFogPictureSize;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_LockSurface(s);
    for (int y = 0; y < n; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < n; ++x) {
            const double dx = (x + 0.5) / n * 2 - 1, dy = (y + 0.5) / n * 2 - 1;
            const double ripple = 0.15 * std::sin(x * 0.31) * std::cos(y * 0.23);
            const double falloff = std::clamp(1 - std::sqrt(dx * dx + dy * dy) + ripple, 0.0, 1.0);
            const auto a = static_cast<std::uint8_t>(std::lround(falloff * falloff * 255));
            row[x] = SDL_MapRGBA(s->format, 230, 232, 236, a);
        }
    }
    SDL_UnlockSurface(s);
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

// Real PNG files in a temporary asset tree, made once for the whole run.
class PictureTree {
public:
    PictureTree() : root_(fs::temp_directory_path() / ("quorvane-bench-render-" + std::to_string(SDL_GetTicks64()))) {
        fs::create_directories(root_ / "img");
        for (int i = 0; i < kPictures; ++i) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 480, 320, 32, SDL_PIXELFORMAT_ARGB8888);
            // Stripes of two colours, translucent, so blending does real work.
            const auto c = static_cast<std::uint8_t>(i * 6);
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c, 100, 200, 180));
            for (int y = 0; y < 320; y += 20) {
                SDL_Rect band{0, y, 480, 10};
                SDL_FillRect(s, &band, SDL_MapRGBA(s->format, 200, c, 60, 220));
            }
            IMG_SavePNG(s, (root_ / path(i)).c_str());
            SDL_FreeSurface(s);
        }
        fs::create_directories((root_ / kFogPicture).parent_path());
        saveSmoke(root_ / kFogPicture);
    }
    ~PictureTree() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    static std::string path(int i) { return "img/p" + std::to_string(i) + ".png"; }
    const fs::path& root() const { return root_; }

private:
    qv::SdlSession session_;
    fs::path root_;
};

const PictureTree& tree() {
    static const PictureTree t;
    return t;
}

// The engine with 40 full-screen pictures and an off-screen frame to draw them into.
struct EngineFrame {
    qv::Assets assets{tree().root()};
    qv::Engine engine;
    qv::OffscreenFrame frame{kFrameW, kFrameH, assets};
    EngineFrame() {
        for (int i = 0; i < kPictures; ++i) engine.stage().picture(PictureTree::path(i), 480, 320, 240, 160);
    }
    void run() {
        engine.step(1000.0 / 60);
        frame.render(engine.stage());
    }
};

// The same textures drawn with nothing but SDL.
struct PlainCopy {
    qv::SdlSession session;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<SDL_Texture*> textures;
    PlainCopy() {
        for (int i = 0; i < kPictures; ++i) {
            SDL_Texture* t = IMG_LoadTexture(renderer, (tree().root() / PictureTree::path(i)).c_str());
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            textures.push_back(t);
        }
    }
    ~PlainCopy() {
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void run() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (SDL_Texture* t : textures) SDL_RenderCopy(renderer, t, nullptr, nullptr);
        SDL_RenderFlush(renderer);
    }
};

// Both warm (textures loaded), in one loop: the ratio is ours over plain SDL.
void BM_FrameOverBaseline(benchmark::State& state) {
    EngineFrame f;
    PlainCopy p;
    bench::timePaired(state, [&] { f.run(); }, [&] { p.run(); });
    benchmark::DoNotOptimize(f.frame.surface()->pixels);
    benchmark::DoNotOptimize(p.surface->pixels);
}
// A frame takes a quarter of a second: a fixed count keeps the run short and still averages.
BENCHMARK(BM_FrameOverBaseline)->Unit(benchmark::kMillisecond)->Iterations(6);

// The engine with fog at steady state and an off-screen frame to draw it into.
struct FogFrame {
    qv::Assets assets{tree().root()};
    qv::Engine engine;
    qv::ParticleSystem particles{engine.random()};
    qv::Ref<qv::Group> layer = engine.stage().group();
    qv::FrameRef ticker = engine.onFrame([this] { particles.update(); });
    qv::OffscreenFrame frame{kFrameW, kFrameH, assets};
    FogFrame() {
        startFog(particles, *layer);
        for (double t = 0; t < kFogSettleMs; t += qv::kFrameMs) engine.step(qv::kFrameMs);
        frame.render(engine.stage());  // the texture is loaded before timing starts
    }
    void run() {
        engine.step(qv::kFrameMs);
        frame.render(engine.stage());
    }
};

// The fog beside plain SDL drawing, each frame, the very sprites the engine's frame drew.
void BM_FogOverBaseline(benchmark::State& state) {
    FogFrame f;
    bench::PlainFrame p(kFrameW, kFrameH, f.assets);
    double sprites = 0;
    bench::timePaired(
        state, [&] { f.run(); }, [&] { p.draw(); },
        [&] {
            p.copy(f.engine.stage());
            sprites += static_cast<double>(p.textureCopies());
        });
    benchmark::DoNotOptimize(p.surface()->pixels);
    state.counters["particles"] = static_cast<double>(f.particles.liveParticles());
    state.counters["sprites"] = sprites / static_cast<double>(state.iterations() + bench::kWarmRuns);
}
BENCHMARK(BM_FogOverBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
