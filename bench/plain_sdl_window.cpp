// The least an SDL program does to show a first frame in a window: start SDL's video, open a
// 960 x 640 window as the game does (resizable, high-DPI allowed), draw a cleared frame with the
// renderer the game would choose there and show it. It prints the monotonic clock at that
// present, as the game does with QUORVANE_FIRST_PRESENT=1, and quits. Arguments: `software`
// draws with SDL's software renderer straight into the window (the game's choice on a software
// GL), anything else with SDL's first accelerated renderer.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <ctime>

int main(int argc, char** argv) {
    const bool software = argc > 1 && std::strcmp(argv[1], "software") == 0;
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 640,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::printf("first present %lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
