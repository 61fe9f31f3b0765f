#pragma once

struct SDL_Window;
struct SDL_Renderer;

namespace qv {

class Platform;
class SdlCanvas;

// Fills the platform's hooks from the window: URLs through the system browser, the idle timer
// as the screen saver, and the renderer's facts (with the texture memory the canvas holds, when
// given). The current idle-timer setting takes effect at once.
void connectSdlPlatform(Platform& platform, SDL_Window* window, SDL_Renderer* renderer,
                        const SdlCanvas* canvas = nullptr);

// Empties the hooks again; call before the window goes.
void disconnectSdlPlatform(Platform& platform);

}  // namespace qv
