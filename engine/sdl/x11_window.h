#pragma once

struct SDL_Window;

namespace qv {

// The pixel size of the window's drawable as the X server has it. SDL takes the screen's size
// as the window's in full screen even when no window manager made it so; the server does not.
// False when the window is not on X11 or the server cannot say.
bool x11DrawableSize(SDL_Window* window, int& width, int& height);

// Whether the window's X server can hand the GPU to its clients (the DRI3 or DRI2 extension).
// A server without either (Xvfb, a remote display) gives OpenGL only on the processor.
// True when the window is not on X11: then nothing is known from here.
bool x11MayHaveGpu(SDL_Window* window);

}  // namespace qv
