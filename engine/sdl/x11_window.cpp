/*
 * Asks the X server, over the connection SDL already holds, for a window's real size and its GPU
 * extensions; off X11, the answers leave window.cpp on its ordinary path.
 */
#include "engine/sdl/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>  // brings in Xlib when SDL was built with X11

#include <initializer_list>

namespace qv {

bool x11DrawableSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks this version and fails unless it is set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    XSync(display, False);  // requests SDL made a moment ago have taken effect
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    // Zero means failure; the size lands in locals first, so the caller's width and height stay
    // untouched whenever the result is false.
    if (!XGetGeometry(display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
#else
    (void)window, (void)width, (void)height;
    return false;
#endif
}

bool x11MayHaveGpu(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    int opcode = 0, event = 0, error = 0;
    // One extension is enough: a server with only DRI2 gives true on the second pass.
    for (const char* extension : {"DRI3", "DRI2"})
        if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return true;
    return false;
#else
    (void)window;
    return true;
#endif
}

}  // namespace qv
