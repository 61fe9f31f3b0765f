/*
 * Installs three callbacks on the platform that forward to SDL, and clears them again. Connecting
 * also runs the screen-saver callback once. The facts callback keeps the raw window, renderer and
 * canvas pointers, so disconnect before any of them is destroyed.
 */
#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/sdl/renderer.h"

namespace qv {

void connectSdlPlatform(Platform& platform, SDL_Window* window, SDL_Renderer* renderer, const SdlCanvas* canvas) {
    platform.urlOpener = [](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        console(std::string("the address could not be opened: ") + SDL_GetError());
        return false;
    };
    platform.screenSaver = [](bool enabled) {
        if (enabled) SDL_EnableScreenSaver();
        else SDL_DisableScreenSaver();
    };
    platform.rendererFacts = [window, renderer, canvas](DeviceFacts& facts) {
        facts.platformName = SDL_GetPlatform();
        if (canvas) facts.textureMemoryUsed = static_cast<std::int64_t>(canvas->heldTextureBytes());
        if (window) {
            const char* title = SDL_GetWindowTitle(window);
            if (title && *title) facts.model = std::string("Desktop (") + title + ")";
        }
        // Whatever can't be learned leaves its field in facts as the caller set it; without a
        // renderer, the texture limit and scale stay untouched.
        if (!renderer) return;
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0) {
            // The smaller side counts, so a square texture of this size fits: limits of 8192 by
            // 4096 give 4096.
            facts.maxTextureSize = std::min(info.max_texture_width, info.max_texture_height);
        }
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0) {
            facts.contentScale = std::min(w / kContentWidth, h / kContentHeight);
        }
    };
    // SDL starts with the screen saver disabled, so the current setting is applied now.
    platform.screenSaver(platform.idleTimerEnabled());
}

void disconnectSdlPlatform(Platform& platform) {
    platform.urlOpener = nullptr;
    platform.screenSaver = nullptr;
    platform.rendererFacts = nullptr;
}

}  // namespace qv
