// Drawing cost: a full frame of 40 screen-sized pictures through the engine and the canvas,
// beside the same textures copied with plain SDL_RenderCopy into the same kind of surface.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/headless/offscreen.h"
#include "engine/sdl/sdl_session.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPictures = 40;
constexpr int kFrameW = 960, kFrameH = 640;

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

void BM_FullFrame(benchmark::State& state) {
    EngineFrame f;
    for (auto _ : state) {
        f.run();
        benchmark::DoNotOptimize(f.frame.surface()->pixels);
    }
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

void BM_PlainRenderCopy(benchmark::State& state) {
    PlainCopy p;
    for (auto _ : state) {
        p.run();
        benchmark::DoNotOptimize(p.surface->pixels);
    }
}
BENCHMARK(BM_PlainRenderCopy)->Unit(benchmark::kMillisecond);

// Both in turn, so the ratio compares like with like on the same machine state.
void BM_FrameOverBaseline(benchmark::State& state) {
    EngineFrame f;
    PlainCopy p;
    using Clock = std::chrono::steady_clock;
    double frameMs = 0, plainMs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        f.run();
        const auto t1 = Clock::now();
        p.run();
        const auto t2 = Clock::now();
        frameMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        plainMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameMs / n;
    state.counters["baseline_ms"] = plainMs / n;
    state.counters["ratio"] = plainMs > 0 ? frameMs / plainMs : 0;
}
BENCHMARK(BM_FrameOverBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
