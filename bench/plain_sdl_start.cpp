// The least an SDL program does to reach a first frame headless: start SDL and SDL_image, draw
// into a 960 x 640 surface with the software renderer (as the game does without a window),
// write the frame as PNG and shut down.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: plain_sdl_start FRAME.png\n", stderr);
        return 2;
    }
    SDL_SetMainReady();
    if (SDL_Init(0) != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    int status = 1;
    if (renderer) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderFlush(renderer);
        status = IMG_SavePNG(surface, argv[1]) == 0 ? 0 : 1;
        SDL_DestroyRenderer(renderer);
    }
    if (surface) SDL_FreeSurface(surface);
    IMG_Quit();
    SDL_Quit();
    return status;
}
