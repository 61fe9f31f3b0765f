#pragma once

struct SDL_Window;

namespace qv {

// The pixel size of the window's drawable as the X server has it. SDL takes the screen's size
// as the window's in full screen even when no window manager made it so; the server does not.
// False when the window is not on X11 or the server cannot say.
bool x11DrawableSize(SDL_Window* window, int& width, int& height);

}  // namespace qv
