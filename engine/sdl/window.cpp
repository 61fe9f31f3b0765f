#include "engine/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/letterbox.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/text_field.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/x11_window.h"

namespace qv {

namespace {

// The first picture drawn in the showing scene: its background.
const Picture* firstPicture(const DisplayObject& o) {
    if (o.kind() == DisplayObject::Kind::Picture) return static_cast<const Picture*>(&o);
    if (o.kind() != DisplayObject::Kind::Group) return nullptr;
    for (const auto& child : static_cast<const Group&>(o).children()) {
        if (const Picture* p = firstPicture(*child)) return p;
    }
    return nullptr;
}

bool renderDriverChosen() {
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return chosen && *chosen;
}

// Whether the renderer is OpenGL drawn by the processor: the GL's own name for itself says so.
bool onSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    const std::string_view name = info.name;
    if (name.substr(0, 6) != "opengl") return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* raw = getString ? getString(kGlRenderer) : nullptr;
    if (!raw) return false;
    const std::string gl(reinterpret_cast<const char*>(raw));
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"})
        if (gl.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const Config& config, const Assets& assets, std::string& error) {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    const bool chosen = driver && *driver;
    if (!chosen && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->session_ = std::make_unique<SdlSession>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!w->session_->ok()) {
        error = "no display to open a window on (" + w->session_->error() + ")";
        return nullptr;
    }
    // SDL falls back to drivers that show nothing; only a real display counts, unless asked for.
    const std::string used = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!chosen && (used == "offscreen" || used == "dummy")) {
        error = "no display to open a window on (only SDL's " + used + " video driver is available)";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    std::uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.width, config.height, flags);
    if (!w->window_) {
        error = std::string("no window could be opened (") + SDL_GetError() + ")";
        return nullptr;
    }
    // A window started in full screen leaves it for the size asked for.
    w->windowedW_ = config.width;
    w->windowedH_ = config.height;
    w->windowedX_ = w->windowedY_ = SDL_WINDOWPOS_CENTERED;
    // A GPU's renderer draws fastest; an OpenGL one on a software GL (Mesa's llvmpipe, as under
    // Xvfb) draws a frame on several cores and holds every texture twice, where SDL's own
    // software renderer draws the same frame on one: then that one is used. An X server that
    // gives no GPU to its clients is known before any GL is loaded; elsewhere the GL names
    // itself. SDL_RENDER_DRIVER still chooses when it is set.
    const bool chooseForUs = !renderDriverChosen();
    if (!chooseForUs || x11MayHaveGpu(w->window_))
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (w->renderer_ && chooseForUs && onSoftwareGl(w->renderer_)) {
        SDL_DestroyRenderer(w->renderer_);
        w->renderer_ = nullptr;
    }
    if (!w->renderer_) {
        // Straight into the window's own pixels: SDL would otherwise try an OpenGL texture for them.
        if (chooseForUs) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->renderer_) {
        error = std::string("no renderer for the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0 && info.name) w->rendererName_ = info.name;
    w->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Only now: making the renderer may make the window anew.
    if (config.fullscreen) w->coverDisplayUnlessFullscreenHonoured();
    SDL_StopTextInput();  // some platforms start it with the video subsystem
    w->fonts_ = std::make_unique<FontLibrary>(assets);
    w->canvas_ = std::make_unique<SdlCanvas>(w->renderer_, assets, w->fonts_.get());
    // The canvas draws turned and stretched textures into the window's pixels itself, as it does
    // off-screen; the textures it makes from now on can be read for that.
    if (w->software_) w->canvas_->drawInto(SDL_GetWindowSurface(w->window_));
    return w;
}

SdlWindow::~SdlWindow() {
    if (textInput_) SDL_StopTextInput();
    canvas_.reset();
    fonts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    session_.reset();
}

int SdlWindow::fingerNumber(std::int64_t id, bool down) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    if (!down) return 0;
    int n = 2;
    for (const auto& [_, used] : fingers_) n = std::max(n, used + 1);
    for (int candidate = 2; candidate < n; ++candidate) {
        bool taken = false;
        for (const auto& [_, used] : fingers_) taken = taken || used == candidate;
        if (!taken) { n = candidate; break; }
    }
    fingers_[id] = n;
    return n;
}

void SdlWindow::toContent(double px, double py, double& x, double& y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    const Point p = Letterbox::fit(w, h).toContent(px, py);
    x = p.x;
    y = p.y;
}

void SdlWindow::key(int sym, Engine& engine) {
    Keyboard& keyboard = engine.keyboard();
    if (keyboard.focused()) {
        if (sym == SDLK_BACKSPACE) engine.invoke([&] { keyboard.backspace(); });
        if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) engine.invoke([&] { keyboard.submit(); });
        return;  // other keys are text
    }
    if (sym == SDLK_F11) toggleFullscreen();
    if (sym == SDLK_h) overlay_ = overlayWanted(engine) ? 0 : 1;
}

// Without a window manager nobody honours a full-screen request: the X window keeps its size
// while SDL takes it for the screen's, and frames would be drawn too large into it. Then the
// window covers the display itself, borderless, which such a server allows at once. Leaving
// full screen sets the earlier size (and place) again in either case.
void SdlWindow::toggleFullscreen() {
    if (coversDisplay_) {
        coversDisplay_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full) {
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        coverDisplayUnlessFullscreenHonoured();
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    if (windowedW_ > 0 && windowedH_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
}

void SdlWindow::coverDisplayUnlessFullscreenHonoured() {
    int sdlW = 0, sdlH = 0, realW = 0, realH = 0;
    SDL_GetWindowSize(window_, &sdlW, &sdlH);
    // A window manager may take a moment; SDL has waited a little already.
    const Uint64 giveUp = SDL_GetTicks64() + 250;
    while (x11DrawableSize(window_, realW, realH) && (realW != sdlW || realH != sdlH)) {
        if (SDL_GetTicks64() >= giveUp) {
            SDL_Rect bounds{};
            if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0) bounds = {0, 0, sdlW, sdlH};
            SDL_SetWindowFullscreen(window_, 0);
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
            coversDisplay_ = true;
            console("window: full screen was not honoured (no window manager?); the window covers the display instead");
            return;
        }
        SDL_Delay(10);
    }
}

bool SdlWindow::pump(Engine& engine, Platform& platform) {
    Input& input = engine.input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        double x = 0, y = 0;
        switch (e.type) {
            case SDL_QUIT:
                engine.invoke([&] { platform.raise(SystemEvent::Exit); });
                return false;
            case SDL_WINDOWEVENT: {
                const auto id = e.window.event;
                const bool away = id == SDL_WINDOWEVENT_MINIMIZED || id == SDL_WINDOWEVENT_FOCUS_LOST;
                const bool back = id == SDL_WINDOWEVENT_RESTORED || id == SDL_WINDOWEVENT_FOCUS_GAINED;
                if (away && !suspended_) {
                    suspended_ = true;
                    engine.invoke([&] { platform.raise(SystemEvent::Suspend); });
                } else if (back && suspended_) {
                    suspended_ = false;
                    engine.invoke([&] { platform.raise(SystemEvent::Resume); });
                }
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                toContent(e.button.x, e.button.y, x, y);
                mouseDown_ = true;
                SDL_CaptureMouse(SDL_TRUE);  // the release counts wherever the pointer is
                input.press(x, y, 1);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                toContent(e.motion.x, e.motion.y, x, y);
                input.move(x, y, 1);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                toContent(e.button.x, e.button.y, x, y);
                mouseDown_ = false;
                SDL_CaptureMouse(SDL_FALSE);
                input.release(x, y, 1);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const int finger = fingerNumber(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (finger == 0) break;
                int w = 1, h = 1;
                SDL_GetWindowSize(window_, &w, &h);
                toContent(e.tfinger.x * w, e.tfinger.y * h, x, y);
                if (e.type == SDL_FINGERDOWN) input.press(x, y, finger);
                if (e.type == SDL_FINGERMOTION) input.move(x, y, finger);
                if (e.type == SDL_FINGERUP) {
                    input.release(x, y, finger);
                    fingers_.erase(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
                if (!e.key.repeat || e.key.keysym.sym == SDLK_BACKSPACE) key(e.key.keysym.sym, engine);
                break;
            case SDL_TEXTINPUT:
                if (engine.keyboard().focused()) {
                    const std::string text = e.text.text;
                    engine.invoke([&] { engine.keyboard().type(text); });
                }
                break;
            default: break;
        }
    }
    // The system keyboard is up while a field has the focus.
    const bool wantText = engine.keyboard().focused() != nullptr;
    if (wantText != textInput_) {
        textInput_ = wantText;
        if (wantText) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    return true;
}

bool SdlWindow::overlayWanted(Engine& engine) const {
    if (overlay_ >= 0) return overlay_ == 1;
    Scene* scene = engine.scenes().scene(engine.scenes().current());
    if (!scene) return false;
    const Picture* background = firstPicture(scene->view());
    return !background || canvas_->isMissing(background->path);
}

int SdlWindow::refreshHz() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0) return mode.refresh_rate;
    return 0;
}

void SdlWindow::present(Engine& engine) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_RenderSetViewport(renderer_, nullptr);  // the whole output, whatever size SDL last assumed
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the bars
    // After a resize the window has a new surface, which the renderer took up in the clear.
    if (software_) canvas_->drawInto(SDL_GetWindowSurface(window_));
    const Letterbox box = Letterbox::fit(w, h);
    const SDL_Rect content{box.x, box.y, box.w, box.h};
    SDL_RenderSetViewport(renderer_, &content);
    canvas_->beginFrame(box.w, box.h);
    engine.stage().render(*canvas_);
    if (overlayWanted(engine)) canvas_->drawHotspotOverlay(engine.input());
    SDL_RenderPresent(renderer_);
}

}  // namespace qv
