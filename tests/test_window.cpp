// The desktop window on SDL's offscreen video driver: events in, engine input and system events out.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/letterbox.h"
#include "engine/core/platform.h"
#include "engine/core/text_field.h"
#include "engine/headless/offscreen.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/window.h"
#include "engine/sdl/x11_window.h"

namespace {

// SDL's video driver loads system libraries (the GL stack under the offscreen driver) and
// unloads them at shutdown, before the leak report, and the blocks they still hold then look
// leaked. Pinning every library loaded so far keeps those blocks reachable to the end, so leak
// detection stays on for the whole binary and a leak of ours is still reported.
void keepLoadedLibrariesMapped() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name && info->dlpi_name[0] == '/')
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names) {
        if (void* handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
    }
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window = qv::SdlWindow::open({960, 640, false, "test"}, assets, error);
        if (!window) GTEST_SKIP() << error;
        platform.onSystemEvent([this](qv::SystemEvent e) { events.push_back(e); });
    }
    void TearDown() override { keepLoadedLibrariesMapped(); }

    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.windowID = SDL_GetWindowID(window->window());
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
            e.button.windowID = SDL_GetWindowID(window->window());
        }
        push(e);
    }
    void keyDown(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.windowID = SDL_GetWindowID(window->window());
        push(e);
    }
    // F11 as the player presses it, and the frame drawn after it; whether full screen is on then.
    bool pressF11() {
        keyDown(SDLK_F11);
        EXPECT_TRUE(window->pump(engine, platform));
        window->present(engine);
        return (SDL_GetWindowFlags(window->window()) & SDL_WINDOW_FULLSCREEN) != 0;
    }
    // The canvas draws at the renderer's output size: the content area at its shape, as large as fits.
    void expectScaleFollowsOutput(const char* what) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(window->renderer(), &w, &h);
        const qv::Letterbox box = qv::Letterbox::fit(w, h);
        EXPECT_DOUBLE_EQ(window->canvas().scaleX(), box.w / 480.0) << what;
        EXPECT_DOUBLE_EQ(window->canvas().scaleY(), box.h / 320.0) << what;
        EXPECT_NEAR(window->canvas().scaleX(), window->canvas().scaleY(), 0.01) << what;
    }
    // The window opened again on SDL's software renderer, whose frame reads back as drawn.
    void reopenOnSoftwareRenderer() {
        keepLoadedLibrariesMapped();  // closing the first window would unload them
        window.reset();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        std::string error;
        window = qv::SdlWindow::open({960, 640, false, "test"}, assets, error);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
        ASSERT_TRUE(window) << error;
    }
    void windowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.windowID = SDL_GetWindowID(window->window());
        push(e);
    }

    qv::Assets assets;
    qv::Engine engine;
    qv::Platform platform{std::filesystem::temp_directory_path()};
    std::unique_ptr<qv::SdlWindow> window;
    std::vector<qv::SystemEvent> events;
};

TEST_F(WindowTest, MouseIsFingerOneInContentPoints) {
    std::vector<qv::Touch> touches;
    int taps = 0;
    double tapX = 0, tapY = 0;
    auto spot = engine.stage().hotspot(0, 0, 480, 320);
    spot->onTouch = [&](const qv::Touch& t) { touches.push_back(t); return true; };
    spot->onTap = [&](const qv::Tap& t) { ++taps; tapX = t.x; tapY = t.y; return true; };
    SDL_SetWindowSize(window->window(), 960, 640);
    mouse(SDL_MOUSEBUTTONDOWN, 200, 100);
    mouse(SDL_MOUSEMOTION, 204, 102);
    mouse(SDL_MOUSEBUTTONUP, 204, 102);
    ASSERT_TRUE(window->pump(engine, platform));
    engine.step(0);
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].phase, qv::TouchPhase::Began);
    EXPECT_DOUBLE_EQ(touches[0].x, 100);  // the window is twice the content area
    EXPECT_DOUBLE_EQ(touches[0].y, 50);
    EXPECT_EQ(touches[1].phase, qv::TouchPhase::Moved);
    EXPECT_EQ(touches[2].phase, qv::TouchPhase::Ended);
    EXPECT_EQ(touches[2].finger, 1);
    EXPECT_EQ(taps, 1);
    EXPECT_DOUBLE_EQ(tapX, 102);
    EXPECT_DOUBLE_EQ(tapY, 51);
    window->present(engine);  // draws an empty stage without trouble
}

// A window of another shape shows the content at its shape between bars, and a click maps
// through them: on a bar it lies off the content area.
TEST_F(WindowTest, OtherShapesAreLetterboxedAndClicksMapThroughTheBars) {
    struct Case {
        int w, h;
        qv::Letterbox box;
        int px, py;
        double x, y;
    };
    const Case cases[] = {
        {960, 640, {0, 0, 960, 640}, 200, 100, 100, 50},     // the content's own shape: no bars
        {1200, 640, {120, 0, 960, 640}, 120, 0, 0, 0},       // wider: bars left and right
        {1200, 640, {120, 0, 960, 640}, 60, 320, -30, 160},  // on the left bar
        {960, 900, {0, 130, 960, 640}, 480, 450, 240, 160},  // taller: bars above and below
        {480, 500, {0, 90, 480, 320}, 479, 409, 479, 319},
    };
    for (const Case& c : cases) {
        const qv::Letterbox box = qv::Letterbox::fit(c.w, c.h);
        EXPECT_EQ(box.x, c.box.x) << c.w << "x" << c.h;
        EXPECT_EQ(box.y, c.box.y) << c.w << "x" << c.h;
        EXPECT_EQ(box.w, c.box.w) << c.w << "x" << c.h;
        EXPECT_EQ(box.h, c.box.h) << c.w << "x" << c.h;
        const qv::Point p = box.toContent(c.px, c.py);
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.w << "x" << c.h << " at " << c.px << "," << c.py;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.w << "x" << c.h << " at " << c.px << "," << c.py;
    }

    // The window itself, on the software renderer, whose frame can be read back as drawn (the
    // offscreen driver's GL surface keeps its first size): a click beside the bars lands where
    // the picture shows it.
    ASSERT_NO_FATAL_FAILURE(reopenOnSoftwareRenderer());
    double tapX = -1, tapY = -1;
    auto panel = engine.stage().rect(0, 0, 480, 320);
    panel->fill = {255, 255, 255, 255};
    auto spot = engine.stage().hotspot(0, 0, 480, 320);
    spot->onTap = [&](const qv::Tap& t) { tapX = t.x; tapY = t.y; return true; };
    SDL_SetWindowSize(window->window(), 1200, 640);
    ASSERT_TRUE(window->pump(engine, platform));
    window->present(engine);
    expectScaleFollowsOutput("a wide window");
    EXPECT_DOUBLE_EQ(window->canvas().scaleX(), 2);
    // The white content stands between black bars.
    const auto pixel = [&](int x, int y) {
        Uint32 p = 0;
        const SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(window->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        return p & 0xFFFFFFu;
    };
    EXPECT_EQ(pixel(60, 320), 0u) << "the left bar";
    EXPECT_EQ(pixel(119, 0), 0u) << "the left bar's edge";
    EXPECT_EQ(pixel(1140, 320), 0u) << "the right bar";
    EXPECT_EQ(pixel(120, 0), 0xFFFFFFu) << "the content's corner";
    EXPECT_EQ(pixel(1079, 639), 0xFFFFFFu) << "the content's other corner";
    mouse(SDL_MOUSEBUTTONDOWN, 320, 100);
    mouse(SDL_MOUSEBUTTONUP, 320, 100);
    ASSERT_TRUE(window->pump(engine, platform));
    engine.step(0);
    EXPECT_DOUBLE_EQ(tapX, 100);
    EXPECT_DOUBLE_EQ(tapY, 50);
}

// On SDL's software renderer the window's frame is drawn as an off-screen one is: turned and
// faded placeholders by the canvas itself, into the window's own pixels, to the same pixels.
TEST_F(WindowTest, TheSoftwareWindowDrawsItsFrameAsTheOffscreenFrameDoes) {
    ASSERT_NO_FATAL_FAILURE(reopenOnSoftwareRenderer());
    for (int i = 0; i < 6; ++i) {
        qv::Ref<qv::Picture> p = engine.stage().picture("images/particles/test smoke " + std::to_string(i) + ".png",
                                                        200, 160, 80.0 + 60 * i, 100.0 + 25 * i);
        p->rotation = 17.0 * i + 5;
        p->alpha = 0.4 + 0.1 * i;
    }
    qv::Ref<qv::Picture> wide = engine.stage().picture("images/rooms/test stretched.png", 300, 90, 240, 260);
    wide->rotation = 33;
    window->present(engine);
    SDL_Surface* drawn = window->canvas().drawingInto();
    ASSERT_NE(drawn, nullptr) << "the canvas draws into the window's pixels";
    EXPECT_EQ(drawn, SDL_GetWindowSurface(window->window()));

    qv::OffscreenFrame frame(960, 640, assets);
    ASSERT_TRUE(frame.ok()) << frame.error();
    frame.render(engine.stage());
    std::vector<Uint32> shown(960 * 640), offscreen(960 * 640);
    ASSERT_EQ(SDL_RenderReadPixels(window->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), 960 * 4), 0);
    ASSERT_EQ(SDL_ConvertPixels(960, 640, frame.surface()->format->format, frame.surface()->pixels,
                                frame.surface()->pitch, SDL_PIXELFORMAT_ARGB8888, offscreen.data(), 960 * 4),
              0);
    int differing = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) differing += (shown[i] & 0xFFFFFFu) != (offscreen[i] & 0xFFFFFFu);
    EXPECT_EQ(differing, 0);
}

TEST_F(WindowTest, FramesFollowTheOutputSizeAndF11ComesBack) {
    window->present(engine);
    expectScaleFollowsOutput("at the start");
    SDL_SetWindowSize(window->window(), 480, 320);
    ASSERT_TRUE(window->pump(engine, platform));
    window->present(engine);
    expectScaleFollowsOutput("after a resize");
    EXPECT_DOUBLE_EQ(window->canvas().scaleX(), 1);

    EXPECT_TRUE(pressF11());
    expectScaleFollowsOutput("in full screen");
    EXPECT_FALSE(pressF11());
    int w = 0, h = 0;
    SDL_GetWindowSize(window->window(), &w, &h);
    EXPECT_EQ(w, 480) << "the second F11 brings back the window's size";
    EXPECT_EQ(h, 320);
    expectScaleFollowsOutput("back from full screen");
}

// Started in full screen, the first F11 leaves it for the size asked for on the command line.
TEST_F(WindowTest, F11LeavesAFullScreenStartForTheAskedSize) {
    keepLoadedLibrariesMapped();  // closing the first window would unload them
    window.reset();
    std::string error;
    window = qv::SdlWindow::open({640, 400, true, "test"}, assets, error);
    ASSERT_TRUE(window) << error;
    window->present(engine);
    ASSERT_NE(SDL_GetWindowFlags(window->window()) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_FALSE(pressF11());
    int w = 0, h = 0;
    SDL_GetWindowSize(window->window(), &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 400);
    expectScaleFollowsOutput("back from a full-screen start");
}

TEST_F(WindowTest, MinimisingSuspendsOnceAndClosingExits) {
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(window->pump(engine, platform));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(window->pump(engine, platform));
    const std::vector<qv::SystemEvent> expected = {qv::SystemEvent::Suspend, qv::SystemEvent::Resume,
                                                   qv::SystemEvent::Exit};
    EXPECT_EQ(events, expected);
}

TEST_F(WindowTest, TypedTextGoesToTheFocusedFieldOnly) {
    qv::TextField field(engine.keyboard(), 10, 10, 200, 30);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "é\"", sizeof text.text.text);
    push(text);
    ASSERT_TRUE(window->pump(engine, platform));
    EXPECT_EQ(field.text(), "");  // nothing has the focus yet
    field.focus();
    push(text);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_BACKSPACE;
    push(back);
    ASSERT_TRUE(window->pump(engine, platform));
    EXPECT_EQ(field.text(), "é");
}

// A bare X server with no window manager: nobody honours a full-screen request, so SDL's own
// sizes would say full screen while the X window kept its size. Skipped without Xvfb.
class BareXServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        server = fork();
        ASSERT_GE(server, 0);
        if (server == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string number;  // Xvfb writes its display number once it takes connections
        char c = 0;
        while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (number.empty()) GTEST_SKIP() << "no Xvfb to start";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // The window on a private server has no business on a session bus, and libdbus keeps a
        // connection's buffer past SDL's shutdown, which the leak check would report.
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
        setenv("DISPLAY", (":" + number).c_str(), 1);
        std::string error;
        window = qv::SdlWindow::open({960, 640, false, "test"}, assets, error);
        if (!window) GTEST_SKIP() << error;
    }
    void TearDown() override {
        keepLoadedLibrariesMapped();
        window.reset();
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
    }
    void pressF11() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F11;
        e.key.windowID = SDL_GetWindowID(window->window());
        SDL_PushEvent(&e);
        ASSERT_TRUE(window->pump(engine, platform));
        window->present(engine);
    }
    // What the X server has, what SDL believes and what the frame is drawn at all agree.
    void expectSizes(int w, int h, const char* what) {
        int realW = 0, realH = 0, sdlW = 0, sdlH = 0;
        ASSERT_TRUE(qv::x11DrawableSize(window->window(), realW, realH)) << what;
        SDL_GetWindowSize(window->window(), &sdlW, &sdlH);
        EXPECT_EQ(realW, w) << what;
        EXPECT_EQ(realH, h) << what;
        EXPECT_EQ(sdlW, w) << what;
        EXPECT_EQ(sdlH, h) << what;
        const qv::Letterbox box = qv::Letterbox::fit(w, h);
        EXPECT_DOUBLE_EQ(window->canvas().scaleX(), box.w / 480.0) << what;
        EXPECT_DOUBLE_EQ(window->canvas().scaleY(), box.h / 320.0) << what;
    }

    pid_t server = -1;
    qv::Assets assets;
    qv::Engine engine;
    qv::Platform platform{std::filesystem::temp_directory_path()};
    std::unique_ptr<qv::SdlWindow> window;
};

TEST_F(BareXServerTest, F11CoversTheScreenAndComesBack) {
    window->present(engine);
    expectSizes(960, 640, "at the start");
    pressF11();
    expectSizes(1280, 1024, "after the first F11");
    int x = -1, y = -1;
    SDL_GetWindowPosition(window->window(), &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    pressF11();
    expectSizes(960, 640, "after the second F11");
}

}  // namespace
