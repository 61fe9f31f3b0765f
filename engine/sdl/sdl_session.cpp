/*
 * Starts the shared libraries for the first session and stops them after the last, by a count. A
 * failed library start undoes what came before it and leaves the session uncounted.
 */
#include "engine/sdl/sdl_session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace qv {

namespace {
int libraryUsers = 0;  // sessions holding SDL, SDL_image and SDL_ttf
}

SdlSession::SdlSession(std::uint32_t subsystems) {
    if (libraryUsers == 0) {
        SDL_SetMainReady();
        if (SDL_Init(0) != 0) {
            error_ = SDL_GetError();
            return;
        }
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        if (TTF_Init() != 0) {
            error_ = TTF_GetError();
            IMG_Quit();
            SDL_Quit();
            return;
        }
    }
    // Counted before the subsystems start, so a session that fails there still gives up its hold
    // when destroyed.
    ++libraryUsers;
    held_ = true;
    if (subsystems != 0 && SDL_InitSubSystem(subsystems) != 0) {
        error_ = SDL_GetError();
        return;
    }
    subsystems_ = subsystems;
    ok_ = true;
}

SdlSession::~SdlSession() {
    if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
    if (!held_) return;
    if (--libraryUsers == 0) {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
}

}  // namespace qv
