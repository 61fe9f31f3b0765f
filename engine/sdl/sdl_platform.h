#pragma once

struct SDL_Window;
struct SDL_Renderer;

namespace qv {

class Platform;

// Fills the platform's hooks from the window: URLs through the system browser, the idle timer
// as the screen saver, and the renderer's facts. The current idle-timer setting takes effect at once.
void connectSdlPlatform(Platform& platform, SDL_Window* window, SDL_Renderer* renderer);

// Empties the hooks again; call before the window goes.
void disconnectSdlPlatform(Platform& platform);

}  // namespace qv
