#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/sdl/sdl_session.h"

struct SDL_Window;
struct SDL_Renderer;

namespace qv {

class Assets;
class Engine;
class FontLibrary;
class Platform;
class SdlCanvas;

// The desktop window: the 480 x 320 content area at its shape, as large as fits, the mouse
// as finger 1 and touch screens as more fingers, F11 for full screen, H for the hotspot
// outlines, and the window's life as the system's suspend, resume and exit events.
class SdlWindow {
public:
    struct Config {
        int width = 960, height = 640;
        bool fullscreen = false;
        std::string title = "Quorvane";
    };
    // Opens a window; null with a reason when there is no display to open it on.
    static std::unique_ptr<SdlWindow> open(const Config& config, const Assets& assets, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Hands the waiting window events to the engine and the platform; false once the window
    // was closed (the exit event has then been raised).
    bool pump(Engine& engine, Platform& platform);
    // Draws the stage and shows it.
    void present(Engine& engine);

    // The display's refresh rate in Hz; 0 when it does not say.
    int refreshHz() const;
    // The renderer drawing the window ("software", "opengl" ...).
    const std::string& rendererName() const { return rendererName_; }

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    FontLibrary& fonts() { return *fonts_; }
    SdlCanvas& canvas() { return *canvas_; }

private:
    SdlWindow() = default;
    // Window pixels to content points.
    void toContent(double px, double py, double& x, double& y) const;
    void key(int sym, Engine& engine);
    void toggleFullscreen();
    // Right after a full-screen request: when the X server shows it was not honoured, leaves it
    // and makes the window cover the display by itself.
    void coverDisplayUnlessFullscreenHonoured();
    bool overlayWanted(Engine& engine) const;
    // A touch-screen finger's number: 2 up, the lowest free one (the mouse is finger 1).
    int fingerNumber(std::int64_t id, bool down);

    std::unique_ptr<SdlSession> session_;
    std::string rendererName_;
    bool software_ = false;  // SDL's software renderer, drawing into the window's own surface
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SdlCanvas> canvas_;
    int windowedW_ = 0, windowedH_ = 0;  // the size before full screen
    int windowedX_ = 0, windowedY_ = 0;  // and its place
    bool coversDisplay_ = false;  // full screen made by hand: borderless at the display's bounds
    int overlay_ = -1;       // -1 automatic (on while the scene's art is missing), 0 off, 1 on
    bool suspended_ = false;
    bool textInput_ = false;
    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_;  // touch-screen finger ids to finger numbers
};

}  // namespace qv
