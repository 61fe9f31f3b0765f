/*
 * Draws small scenes into an offscreen SDL frame and checks the result by reading pixels back,
 * along with the pure text layout, label fitting and font lookup beneath it. Most tests follow one
 * path: build a Stage, render it through an OffscreenFrame, then sample the frame's surface or ask
 * its canvas how many texture bytes it holds. Scenes are placed in a 480 x 320 content space, so a
 * 960 x 640 frame doubles every coordinate before a pixel is read. The shared fixture supplies the
 * SDL session, a temporary asset tree and a record of logged lines. The last test runs the whole
 * shell instead and taps its way through a puzzle scene.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/display.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/placeholder_label.h"
#include "engine/core/text_layout.h"
#include "engine/headless/offscreen.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_session.h"
#include "shell/bag.h"
#include "shell/cryptex.h"
#include "shell/database.h"
#include "shell/main.h"
#include "pixels.h"
#include "shell_fixture.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- text layout

// One unit per UTF-8 character, so widths read as character counts.
double charCount(std::string_view s) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80 for them
    // alone. Counting the other bytes counts characters: C3 B1 is two bytes but gives 1.
    return static_cast<double>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// One row of the wrapping table. The wrap width is in characters because charCount does the
// measuring, and 0 turns wrapping off, leaving newlines as the only breaks.
struct LayoutCase {
    const char* what;
    std::string text;
    double wrap;
    std::vector<std::string> lines;
};

TEST(TextLayout, BreaksLinesByTheRules) {
    const LayoutCase cases[] = {
        {"wraps at the last blank that fits", "hello big world", 10, {"hello big", "world"}},
        {"no width, no wrap", "hello big world", 0, {"hello big world"}},
        {"newline always breaks", "ab\ncd", 0, {"ab", "cd"}},
        {"newline inside a wrapped box", "ab cd\nef", 10, {"ab cd", "ef"}},
        {"trailing newline makes an empty line", "ab\n", 0, {"ab", ""}},
        {"four leading blanks kept", "    four five", 9, {"    four", "five"}},
        {"twelve leading blanks kept", "            x y", 14, {"            x", "y"}},
        {"indent after a newline kept", "a\n    b", 0, {"a", "    b"}},
        {"inner double blanks kept", "ab  cd ef", 6, {"ab  cd", "ef"}},
        {"long word breaks between characters", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"long word after a short one", "ab abcdefgh", 4, {"ab", "abcd", "efgh"}},
        {"blank that wraps at the end is dropped", "abc def ", 7, {"abc def"}},
        {"UTF-8 never split", "\xC3\xB1\xC3\xA9\xC3\xA7\xC3\xBC\xC3\xA0", 2,
         {"\xC3\xB1\xC3\xA9", "\xC3\xA7\xC3\xBC", "\xC3\xA0"}},
        {"narrower than one character still moves on", "\xE2\x82\xAC" "ab", 0.5, {"\xE2\x82\xAC", "a", "b"}},
        {"empty text is one empty line", "", 10, {""}},
    };
    // Each returned line is a half-open byte range into the source text, so the pieces are cut out
    // with substr before they are compared.
    for (const LayoutCase& c : cases) {
        const std::vector<TextLine> lines = layoutLines(c.text, c.wrap, charCount);
        std::vector<std::string> got;
        for (const TextLine& l : lines) {
            const std::string piece = c.text.substr(l.begin, l.end - l.begin);
            // The reported width has to match the piece itself. A blank dropped at a wrap must
            // therefore be missing from the width as well as from the range.
            EXPECT_DOUBLE_EQ(l.width, charCount(piece)) << c.what;
            got.push_back(piece);
        }
        EXPECT_EQ(got, c.lines) << c.what;
    }
}

TEST(TextLayout, StandInMetricsUseTheSameLayout) {
    const FontMetrics stand;
    // 0.55 em a character, 1.2 em a line: "hello big" / "world" at 10 points in a 50-point box.
    const Point wrapped = stand.measure("hello big world", "", 10, 50);
    // The wrapped width is the box's 50, not the 49.5 that the nine characters of "hello big" take
    // at 5.5 each. With " world" the line would need 82.5, hence two lines of 12.
    EXPECT_DOUBLE_EQ(wrapped.x, 50);
    EXPECT_DOUBLE_EQ(wrapped.y, 24);
    // Four leading blanks and two letters make six characters: the indent counts towards the
    // width.
    const Point single = stand.measure("    ab", "", 10, 0);
    EXPECT_DOUBLE_EQ(single.x, 6 * 5.5);
    EXPECT_DOUBLE_EQ(single.y, 12);
}

// ---------------------------------------------------------------- placeholder names

struct LabelCase {
    // Shown with a failed expectation, to tell which row of the table broke.
    const char* what;
    std::string path;
    double maxWidth;  // in characters
    // Zero is a legal limit: it gives no lines at all and still reports the name as cut.
    int maxLines;
    std::vector<std::string> lines;
    // True when part of the name was lost, whether to an ellipsis or because no line fitted.
    // Merely breaking a name over several lines does not set it.
    bool cut;
};

// Folders and the extension are dropped first, then the name is split into words and packed into
// lines. The ellipsis is one character to charCount, so "Cryp" plus the ellipsis exactly fills a
// width of 5. In the two-line smoke case the ellipsis takes the place of the last underscore,
// which keeps that line at 9.
TEST(PlaceholderLabel, FitsTheFileNameIntoItsBox) {
    const LabelCase cases[] = {
        {"short name on one line", "img/a/short.png", 20, 2, {"short"}, false},
        {"folder dots are not the extension", "img/v1.2/file", 20, 2, {"file"}, false},
        {"breaks between camel-case words", "images/menu/menuHomeButton.png", 6, 3, {"menu", "Home", "Button"}, false},
        {"packs words that fit together", "images/menu/menuHomeButton.png", 10, 3, {"menuHome", "Button"}, false},
        {"separators stay with the word before", "p/smoke_whispery_bright.png", 9, 3,
         {"smoke_", "whispery_", "bright"}, false},
        {"digits start a word", "images2/cryptex/CryptexLetters11.png", 9, 3, {"Cryptex", "Letters11"}, false},
        {"a word too wide is cut", "images2/cryptex/Cryptexkeyanmtn01.jpg", 5, 3, {"Cryp\xE2\x80\xA6", "01"}, true},
        {"lines past the last end in an ellipsis", "p/smoke_whispery_bright.png", 9, 2,
         {"smoke_", "whispery\xE2\x80\xA6"}, true},
        {"no room for a line", "p/x.png", 9, 0, {}, true},
        {"UTF-8 is cut between characters", "p/\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1.png", 3, 1,
         {"\xC3\xB1\xC3\xB1\xE2\x80\xA6"}, true},
    };
    for (const LabelCase& c : cases) {
        const FittedLabel got = fitLabel(c.path, c.maxWidth, c.maxLines, charCount);
        EXPECT_EQ(got.lines, c.lines) << c.what;
        EXPECT_EQ(got.cut, c.cut) << c.what;
    }
}

// Pixel sizes are rounded to a limited set of steps so that pictures of nearly the same size can
// use one texture. The sizes listed here must come through exactly, and a size below one pixel
// still gives 1 rather than an empty texture.
TEST(PlaceholderLabel, NearPixelSizesShareATexture) {
    EXPECT_EQ(SdlCanvas::placeholderPixels(960), 960);
    EXPECT_EQ(SdlCanvas::placeholderPixels(640), 640);
    EXPECT_EQ(SdlCanvas::placeholderPixels(200), 200);
    EXPECT_EQ(SdlCanvas::placeholderPixels(80), 80);
    EXPECT_EQ(SdlCanvas::placeholderPixels(0.2), 1);
    // A growing particle steps through few sizes, each within half a step of the size drawn.
    std::vector<int> sizes;
    // The loop asks for 600 sizes. The allowed error grows with the size: at 320 pixels it is 320
    // / 32 + 0.5, or 10.5.
    for (double px = 100; px < 400; px += 0.5) {
        const int got = SdlCanvas::placeholderPixels(px);
        EXPECT_NEAR(got, px, px / 32 + 0.5) << px;
        // Only a change from the previous size is recorded, so a size that came back later would
        // count again. The limit below thus catches steps that jump to and fro as well as too many
        // steps.
        if (sizes.empty() || sizes.back() != got) sizes.push_back(got);
    }
    EXPECT_LE(sizes.size(), 40u);
}

// ---------------------------------------------------------------- fixtures

bool takesTap(const Tap&) { return true; }

using test::near;
using test::pixel;
using test::Rgb;
using test::show;

// Pictures written into a fresh asset tree under a temporary folder.
class RenderTest : public ::testing::Test {
protected:
    // Starts capturing the log before anything else, so lines written during the rest of the setup
    // are recorded too. A fatal failure here keeps the test body from running, but TearDown still
    // follows.
    void SetUp() override {
        setConsoleSink([this](std::string_view line) { logged.emplace_back(line); });
        ASSERT_TRUE(session.ok()) << session.error();
        // The performance counter and the test's name together keep the folder apart from those of
        // other tests and earlier runs.
        base = fs::temp_directory_path() /
               ("quorvane-render-" + std::to_string(SDL_GetPerformanceCounter()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(base / "assets" / "img");
        assets.setRoot(base / "assets");
    }
    void TearDown() override {
        // The sink's lambda holds this fixture's address and appends to its log, so it has to be
        // replaced before the fixture is destroyed.
        setConsoleSink({});
        // With an error code the removal reports a failure instead of throwing, so a leftover file
        // does not turn a passing test into a failing one.
        std::error_code ec;
        fs::remove_all(base, ec);
    }

    // A solid picture of one colour.
    static void writePng(const fs::path& file, int w, int h, Rgb c) {
        // The ASSERT macros need a function returning void, and they leave only this helper: the
        // calling test goes on after a failure here. The alpha is full, so a sampled pixel shows
        // the colour without any blending.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                             static_cast<std::uint8_t>(c.b), 255));
        ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    // Declared first, so it is built before the other members and destroyed after them. The frames
    // are locals of the test bodies and are gone before it too.
    SdlSession session;
    fs::path base;
    Assets assets;
    // Console lines in the order they arrived since SetUp. Tests compare the whole list, so an
    // unexpected extra line fails them as well.
    std::vector<std::string> logged;
};

// ---------------------------------------------------------------- pictures

struct PictureCase {
    const char* what;
    // Frame size in pixels. Divided by 480 x 320 it gives the scale, which need not be the same in
    // both directions.
    int frameW, frameH;
    std::string path;
    Color tint;
    // What the canvas must answer for this path after drawing. A refused path counts as missing
    // just as an absent file does, although the file it names exists.
    bool missing;
    Rgb expected;  // for a placeholder: its own colour, tinted
};

TEST_F(RenderTest, PicturesPlaceholdersAndDoubleResolution) {
    writePng(base / "assets" / "img" / "a.png", 8, 8, {255, 0, 0});
    // The twin has another colour than the plain file, so the sampled pixel alone tells which of
    // the two was loaded.
    writePng(base / "assets" / "img" / "a@2x.png", 16, 16, {0, 255, 0});
    writePng(base / "assets" / "img" / "b.png", 8, 8, {0, 0, 255});
    writePng(base / "assets" / "img" / "white.png", 8, 8, {255, 255, 255});
    writePng(base / "x.png", 8, 8, {255, 255, 255});  // beside the tree, so only a refused path reaches it

    const Color white;
    // Works out a tinted placeholder the way a tint acts, channel by channel: a green of 200 under
    // a tint green of 128 becomes 200 * 128 / 255, about 100.
    const auto tinted = [](std::string_view path, Color t) {
        const Color c = SdlCanvas::placeholderColor(path);
        return Rgb{c.r * t.r / 255, c.g * t.g / 255, c.b * t.b / 255};
    };
    const Color orange{255, 128, 0, 1};
    // The twin is expected only when the smaller of the two stretches reaches 2. A 720 x 480 frame
    // has 1.5 both ways, and a 960 x 320 frame has 2 across but 1 down, so both stay with the
    // plain file.
    const PictureCase cases[] = {
        {"plain at scale 1", 480, 320, "img/a.png", white, false, {255, 0, 0}},
        {"twin at scale 2", 960, 640, "img/a.png", white, false, {0, 255, 0}},
        {"no twin at scale 1.5", 720, 480, "img/a.png", white, false, {255, 0, 0}},
        {"the smaller stretch decides", 960, 320, "img/a.png", white, false, {255, 0, 0}},
        {"no twin file at scale 2", 960, 640, "img/b.png", white, false, {0, 0, 255}},
        {"tint multiplies", 480, 320, "img/white.png", orange, false, {255, 128, 0}},
        {"missing file", 480, 320, "img/none.png", white, true, tinted("img/none.png", white)},
        {"missing at scale 2", 960, 640, "img/none.png", white, true, tinted("img/none.png", white)},
        {"missing and tinted", 480, 320, "img/none.png", orange, true, tinted("img/none.png", orange)},
        {"refused path", 480, 320, "../x.png", white, true, tinted("../x.png", white)},
        {"absolute path", 480, 320, (base / "x.png").string(), white, true,
         tinted((base / "x.png").string(), white)},
    };
    for (const PictureCase& c : cases) {
        OffscreenFrame frame(c.frameW, c.frameH, assets);
        ASSERT_TRUE(frame.ok()) << frame.error();
        Stage stage;
        Ref<Group> screen = stage.group();
        screen->screen = true;  // a background placeholder is opaque
        Ref<Picture> p = screen->picture(c.path, 100, 60, 240, 160);
        p->tint = c.tint;
        frame.render(stage);
        EXPECT_EQ(frame.canvas().isMissing(c.path), c.missing) << c.what;
        // Near the top-left corner: inside the border, clear of the placeholder's label.
        const double sx = c.frameW / 480.0, sy = c.frameH / 320.0;
        // The picture is centred on (240, 160) and 100 x 60 large, so it covers 190 to 290 across
        // and 130 to 190 down. The sample lies 6 points in from both edges, and at scale 2 it is
        // read at pixel (392, 272).
        const Rgb got = pixel(frame.surface(), static_cast<int>(196 * sx), static_cast<int>(136 * sy));
        EXPECT_TRUE(near(got, c.expected, 2)) << c.what << ": " << show(got) << " wanted " << show(c.expected);
        // Outside the picture stays black.
        EXPECT_TRUE(near(pixel(frame.surface(), static_cast<int>(185 * sx), static_cast<int>(160 * sy)), {0, 0, 0}, 0))
            << c.what;
    }
}

TEST_F(RenderTest, PlaceholderHasADarkerBorderAndDiffersByPath) {
    OffscreenFrame frame(480, 320, assets);
    ASSERT_TRUE(frame.ok()) << frame.error();
    Stage stage;
    // Centres at 120 and 360 with a width of 100 put the left edges at 70 and 310. The samples at
    // 76 and 316 are each 6 points in, on the panels, while the one at 70 is on the border. Each
    // picture gets its own screen group, which makes both of them opaque backgrounds.
    for (const auto& [path, x] : {std::pair{"img/one.png", 120}, std::pair{"img/two.png", 360}}) {
        Ref<Group> screen = stage.group();
        screen->screen = true;
        screen->picture(path, 100, 60, x, 160);
    }
    frame.render(stage);
    // The second frame meets the same two missing files again and must add nothing to the log.
    frame.render(stage);
    EXPECT_EQ(logged, (std::vector<std::string>{"picture missing: img/one.png", "picture missing: img/two.png"}))
        << "each missing file is reported once";
    const Rgb panel = pixel(frame.surface(), 76, 136), border = pixel(frame.surface(), 70, 160);
    // Compares brightness as the sum of the three channels; the border has to be more than 60
    // darker, so a barely visible outline fails.
    EXPECT_LT(border.r + border.g + border.b, panel.r + panel.g + panel.b - 60);
    EXPECT_FALSE(near(panel, pixel(frame.surface(), 316, 136), 4)) << "two paths, one colour";
}

TEST_F(RenderTest, AdditivePictureAddsToWhatIsBelow) {
    writePng(base / "assets" / "img" / "b.png", 8, 8, {0, 0, 255});
    OffscreenFrame frame(480, 320, assets);
    Stage stage;
    Ref<Rect> under = stage.rect(0, 0, 480, 320);
    under->fill = {200, 0, 0, 1};
    // The picture is opaque blue, so ordinary blending would leave {0, 0, 255}. Adding keeps the
    // red of 200 from beneath.
    stage.picture("img/b.png", 100, 100, 240, 160)->blend = Picture::Blend::Add;
    frame.render(stage);
    EXPECT_TRUE(near(pixel(frame.surface(), 240, 160), {200, 0, 255}, 2)) << show(pixel(frame.surface(), 240, 160));
}

// Plain, turned and skewed pictures take different drawing paths; each must land in its shape
// with its tint and alpha.
TEST_F(RenderTest, PlainTurnedAndSkewedPicturesLandInTheirShape) {
    writePng(base / "assets" / "img" / "w.png", 8, 8, {255, 255, 255});
    // The last two fields have defaults, so only the half-turn row has to name them.
    const struct {
        const char* what;
        double groupXScale, rotation;
        Point inside, outside;  // content points
        double groupYScale = 1, anchorX = 0.5;
    } rows[] = {
        // both scales -1 is a half turn; a left-edge anchor shows which way it went
        {"half turn by scale", -1, 0, {160, 160}, {240 + 10, 160}, -1, 0},
        {"plain", 1, 0, {240 + 45, 160 + 20}, {240 + 55, 160}},
        {"turned 90", 1, 90, {240 + 20, 160 + 45}, {240 + 45, 160 + 20}},
        // a group stretched 2x sideways with a child turned 45 degrees: a rhombus, not a rectangle
        {"skewed", 2, 45, {240, 160 + 30}, {240 + 45, 160 + 60}},
    };
    for (const auto& row : rows) {
        OffscreenFrame frame(480, 320, assets);
        Stage stage;
        Ref<Group> g = stage.group();
        // The group sits at the centre of the content and the picture at the group's origin, so
        // the rows can give their sample points as offsets from (240, 160).
        g->x = 240, g->y = 160, g->xScale = row.groupXScale, g->yScale = row.groupYScale;
        Ref<Picture> p = g->picture("img/w.png", 100, 50, 0, 0);
        p->anchorX = row.anchorX;
        p->rotation = row.rotation;
        p->tint = {255, 0, 0, 1};
        p->alpha = 0.5;
        frame.render(stage);
        const Rgb in = pixel(frame.surface(), static_cast<int>(row.inside.x), static_cast<int>(row.inside.y));
        const Rgb out = pixel(frame.surface(), static_cast<int>(row.outside.x), static_cast<int>(row.outside.y));
        // White tinted red is {255, 0, 0}; at half alpha over black the red comes to 127.5. A
        // drawing path that lost either the tint or the alpha would miss this.
        EXPECT_TRUE(near(in, {128, 0, 0}, 3)) << row.what << ": " << show(in);
        EXPECT_TRUE(near(out, {0, 0, 0}, 0)) << row.what << ": " << show(out);
    }
}

// Over the budget, pictures not drawn lately are freed; one drawn again comes back.
TEST_F(RenderTest, PicturesNotDrawnLatelyAreFreedOverTheBudget) {
    const Rgb colours[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (int i = 0; i < 3; ++i) writePng(base / "assets" / "img" / ("c" + std::to_string(i) + ".png"), 8, 8, colours[i]);
    OffscreenFrame frame(480, 320, assets);
    // Each picture is 8 x 8 at 4 bytes a pixel, 256 bytes, so the limit is 512 and the third
    // picture goes over it.
    frame.canvas().setPictureBudget(2 * 8 * 8 * 4);  // room for two
    Stage stage;
    Ref<Picture> shown = stage.picture("img/c0.png", 480, 320, 240, 160);
    for (int i = 0; i < 3; ++i) {
        shown->setPath("img/c" + std::to_string(i) + ".png");
        // Several frames with one picture shown let the earlier ones fall out of recent use before
        // the sizes are checked.
        for (int f = 0; f < 10; ++f) frame.render(stage);
    }
    EXPECT_LE(frame.canvas().pictureBytes(), std::size_t{2 * 8 * 8 * 4});
    EXPECT_TRUE(near(pixel(frame.surface(), 240, 160), colours[2], 0));
    // The first picture has gone undrawn the longest and is the one expected to have been freed. A
    // single frame must be enough to load and show it again.
    shown->setPath("img/c0.png");
    frame.render(stage);
    EXPECT_TRUE(near(pixel(frame.surface(), 240, 160), colours[0], 0)) << show(pixel(frame.surface(), 240, 160));
}

// A screen's background is an opaque panel; every other placeholder lets what is beneath show.
TEST_F(RenderTest, OnlyAScreensBackgroundPlaceholderIsOpaque) {
    // Stacks several layers and checks three points, each with a different set of layers beneath.
    // What is expected is computed from the placeholder colours, so the test holds whatever
    // colours the paths yield.
    OffscreenFrame frame(480, 320, assets);
    Stage stage;
    Ref<Rect> under = stage.rect(0, 0, 480, 320);
    under->fill = {250, 250, 250, 1};
    Ref<Group> screen = stage.group();
    screen->screen = true;
    Ref<Rect> behind = screen->rect(0, 0, 480, 320);  // not a picture: the background is still to come
    behind->fill = {0, 0, 0, 1};
    behind->visible = false;
    screen->picture("img/back.png", 480, 320, 240, 160);
    Ref<Rect> button = screen->rect(20, 20, 60, 60);
    button->fill = {255, 0, 0, 1};
    screen->picture("img/strip.png", 480, 320, 240, 160);  // on top of everything of the screen
    Ref<Group> layer = stage.group();  // not a screen: its first picture is no background
    layer->picture("img/icon.png", 100, 100, 400, 260);
    frame.render(stage);

    const Color back = SdlCanvas::placeholderColor("img/back.png"), strip = SdlCanvas::placeholderColor("img/strip.png");
    const double k = SdlCanvas::kTranslucentPanel;
    // Ordinary blending of one channel: the top weighted by the panel's opacity, the rest from
    // below. If the opacity were 0.5, 100 over 200 would come to 150.
    const auto over = [k](double top, double below) { return static_cast<int>(std::lround(top * k + below * (1 - k))); };
    // Only the strip and the background lie here. If the background let the 250 white beneath it
    // through, each channel would come out too bright.
    const Rgb onPanel = pixel(frame.surface(), 200, 40);
    EXPECT_TRUE(near(onPanel, {over(strip.r, back.r), over(strip.g, back.g), over(strip.b, back.b)}, 3))
        << "the background hides the white beneath: " << show(onPanel);
    const Rgb onButton = pixel(frame.surface(), 50, 50);
    EXPECT_TRUE(near(onButton, {over(strip.r, 255), over(strip.g, 0), over(strip.b, 0)}, 3))
        << "the button shows through the strip: " << show(onButton);
    const Color icon = SdlCanvas::placeholderColor("img/icon.png");
    // The icon covers 350 to 450 across and 210 to 310 down, so this is 5 points in from its
    // corner. What lies beneath is the strip over the background, already measured in onPanel, and
    // that value serves as the lower layer.
    const Rgb onIcon = pixel(frame.surface(), 355, 215);
    EXPECT_TRUE(near(onIcon, {over(icon.r, onPanel.r), over(icon.g, onPanel.g), over(icon.b, onPanel.b)}, 3))
        << show(onIcon);
}

// Small placeholders keep a name that can be read: the home button's, at 960 x 640.
TEST_F(RenderTest, SmallPlaceholderNamesStayReadable) {
    OffscreenFrame frame(960, 640, assets);
    Stage stage;
    // At scale 2 the 40-point button is 80 pixels wide and runs from pixel 4 to pixel 84, the
    // limits used for the left and right checks.
    stage.picture("images/menu/menuHomeButton.png", 40, 40, 22, 298);
    frame.render(stage);
    // Dark ink inside the button, well below the panel's own brightness.
    int top = 640, bottom = -1, left = 960, right = -1;
    for (int y = 258 * 2; y < 338 * 2 && y < 640; ++y)
        for (int x = 4 + 2; x < 80 - 2; ++x) {
            const Rgb p = pixel(frame.surface(), x, y);
            if (p.r + p.g + p.b > 3 * 40) continue;
            top = std::min(top, y), bottom = std::max(bottom, y);
            left = std::min(left, x), right = std::max(right, x);
        }
    ASSERT_GE(bottom, 0) << "no name written";
    EXPECT_GE(bottom - top, 3 * 11) << "three lines of at least 11 pixels";
    EXPECT_GE(left, 4) << "inside the button";
    EXPECT_LE(right, 84);
}

// The device facts of a support report tell the textures the canvas holds: pictures and texts.
TEST_F(RenderTest, ThePlatformReportsTheTextureMemoryInUse) {
    OffscreenFrame frame(480, 320, assets);
    Platform platform("unused");
    connectSdlPlatform(platform, nullptr, nullptr, &frame.canvas());
    // Nothing has been drawn yet. The report is asked for anew at each check below, since it has
    // to follow the canvas as textures are added.
    EXPECT_EQ(platform.device().textureMemoryUsed, 0);
    Stage stage;
    stage.picture("img/p0.png", 100, 100, 240, 160);
    frame.render(stage);
    const auto pictures = static_cast<std::int64_t>(frame.canvas().pictureBytes());
    EXPECT_GT(pictures, 0);
    EXPECT_EQ(platform.device().textureMemoryUsed, pictures);
    // Set before the text is made, so that the text is measured with the same fonts the frame
    // draws it with.
    stage.setMetrics(&frame.fonts());
    stage.text("Hello", 10, 10, 14);
    frame.render(stage);
    EXPECT_GT(platform.device().textureMemoryUsed, pictures);
    // The platform was given the address of the frame's canvas, so the link is cut while both
    // still exist.
    disconnectSdlPlatform(platform);
}

TEST_F(RenderTest, PlaceholderTexturesAreFreedOverTheBudget) {
    OffscreenFrame frame(480, 320, assets);
    // None of these files exists, so each path gets a placeholder of 100 x 100 x 4, 40,000 bytes.
    // Generated textures must obey the same limit as loaded pictures.
    frame.canvas().setPictureBudget(2 * 100 * 100 * 4);  // room for two
    Stage stage;
    Ref<Picture> shown = stage.picture("img/p0.png", 100, 100, 240, 160);
    for (int i = 0; i < 4; ++i) {
        shown->setPath("img/p" + std::to_string(i) + ".png");
        for (int f = 0; f < 10; ++f) frame.render(stage);
    }
    EXPECT_LE(frame.canvas().pictureBytes(), std::size_t{2 * 100 * 100 * 4});
    // The picture on show must keep its texture: emptying the store would satisfy the limit but
    // not this.
    EXPECT_GT(frame.canvas().pictureBytes(), 0u);
}

// The picture drawn longest ago goes first: one drawn again since is kept over one that was not.
TEST_F(RenderTest, OverTheBudgetThePictureDrawnLongestAgoGoesFirst) {
    OffscreenFrame frame(480, 320, assets);
    constexpr std::size_t kSmall = 10 * 10 * 4, kLarge = 20 * 20 * 4;
    // 400 and 1,600 bytes fill the limit of 2,000 exactly, so the first two pictures stay. The
    // third brings the total to 2,400. Freeing the small idle one would be enough to get back
    // under, but the large one has gone undrawn longer and must go, which leaves 800.
    frame.canvas().setPictureBudget(kSmall + kLarge);
    Stage stage;
    Ref<Picture> a = stage.picture("img/a.png", 10, 10, 100, 100);
    Ref<Picture> big = stage.picture("img/b.png", 20, 20, 200, 100);
    frame.render(stage);  // both drawn
    big->visible = false;
    frame.render(stage);  // the small one drawn again: the large one is now the oldest
    a->visible = false;
    Ref<Picture> c = stage.picture("img/c.png", 10, 10, 300, 100);
    for (int f = 0; f < 10; ++f) frame.render(stage);
    EXPECT_EQ(frame.canvas().pictureBytes(), 2 * kSmall) << "the large one went, the small one stayed";
    // No text was drawn, so the total of all textures equals that of the pictures.
    EXPECT_EQ(frame.canvas().heldTextureBytes(), 2 * kSmall);
}

// A picture at rest larger than the window holds only the part the window shows, drawn where the
// whole would be: its outline beyond the window, its panel at the window's corners.
TEST_F(RenderTest, APlaceholderLargerThanTheWindowHoldsOnlyWhatShows) {
    OffscreenFrame frame(480, 320, assets);
    Stage stage;
    Ref<Rect> under = stage.rect(0, 0, 480, 320);
    under->fill = {0, 0, 0, 1};
    stage.picture("img/huge.png", 1440, 960, 240, 160);
    frame.render(stage);
    // The second frame at an unchanged size is what puts the picture at rest.
    frame.render(stage);
    // The window plus one pixel on each side, 620,816 bytes. The whole picture would take 1440 x
    // 960 x 4, or 5,529,600.
    EXPECT_LE(frame.canvas().pictureBytes(), std::size_t{482 * 322 * 4});
    const Color panel = SdlCanvas::placeholderColor("img/huge.png");
    const double k = SdlCanvas::kTranslucentPanel;
    // Over black the lower layer adds nothing, so the blend shrinks to the panel's colour times
    // its opacity.
    const Rgb want{static_cast<int>(std::lround(panel.r * k)), static_cast<int>(std::lround(panel.g * k)),
                   static_cast<int>(std::lround(panel.b * k))};
    // A texture made as if the picture ended at the window would have its dark outline in these
    // corners. The plain panel colour shows that the outline stayed outside.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{479, 0}, std::pair{0, 319}, std::pair{479, 319}})
        EXPECT_TRUE(near(pixel(frame.surface(), x, y), want, 3)) << x << "," << y << ": " << show(pixel(frame.surface(), x, y));
}

// A picture that zooms from three times the screen into it is drawn with four textures, none larger
// than it shows, and the one at rest is made for its size; the rest are freed over the budget.
TEST_F(RenderTest, AZoomingPlaceholderReusesItsTexture) {
    OffscreenFrame frame(480, 320, assets);
    Stage stage;
    Ref<Picture> layer = stage.picture("img/layer.png", 1440, 960, 240, 160);
    std::size_t largest = 0;
    for (int f = 0; f <= 120; ++f) {
        // Runs evenly from 3 down to 1: frame 60 has 2, a picture of 960 x 640. The last frame is
        // exactly the window's size.
        const double k = 3 - 2 * f / 120.0;
        layer->width = 480 * k;
        layer->height = 320 * k;
        frame.render(stage);
        // Keeps the peak over the whole zoom, since a texture could be made and freed again before
        // the end.
        largest = std::max(largest, frame.canvas().pictureBytes());
    }
    frame.render(stage);  // at rest
    // The window's part at the first drawing, then half, a quarter of the start, and the one at rest:
    // against about a hundred sizes a texture each.
    EXPECT_LE(largest, std::size_t{(482 * 322 + 720 * 480 + 360 * 240 + 480 * 320) * 4});
    // Room for exactly the resting texture, so whatever is left from the zoom has to go while the
    // one in use stays.
    frame.canvas().setPictureBudget(480 * 320 * 4);
    for (int f = 0; f < 10; ++f) frame.render(stage);
    EXPECT_EQ(frame.canvas().pictureBytes(), std::size_t{480 * 320 * 4}) << "one texture of its size at rest";
}

// SDL's own allocations, counted while the test runs and handed on to its usual functions.
class SdlAllocations {
public:
    // The usual functions are fetched before the counting ones are installed, because those
    // forward to the saved pointers. Freeing passes straight through, so blocks from before,
    // during and after the count all go back to the function that matches them. Only one instance
    // may exist at a time: a second would save the counting functions as the usual ones, and they
    // would then call themselves.
    SdlAllocations() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        SDL_SetMemoryFunctions(&countMalloc, &countCalloc, &countRealloc, free_);
    }
    ~SdlAllocations() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    // A running total that is not set back to zero, so callers take the difference between two
    // readings.
    static std::uint64_t count() { return count_; }

private:
    // The comma operator adds to the count first and then yields the pointer from the usual
    // function.
    static void* countMalloc(std::size_t n) { return ++count_, malloc_(n); }
    static void* countCalloc(std::size_t n, std::size_t size) { return ++count_, calloc_(n, size); }
    static void* countRealloc(void* p, std::size_t n) { return ++count_, realloc_(p, n); }
    // SDL takes plain function pointers with no user data, so the saved functions and the count
    // have to be static.
    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
    static inline std::uint64_t count_ = 0;
};

// Once every placeholder has its texture, a frame allocates nothing, in our code or in SDL's:
// turned, faded, growing, stretched over the edge, a background, and the hotspot overlay.
// SDL's software renderer cannot take every large turned triangle: these crashed it.
TEST_F(RenderTest, LargeTurnedPlaceholdersDraw) {
    // The loops over turn and size check no pixels: getting through them is the test. At the
    // larger frame one point is 5 pixels high, so 1440 points scaled by 2.5 make a side of some
    // 18,000 pixels.
    for (const auto& [w, h] : {std::pair{960, 640}, std::pair{2560, 1600}}) {
        OffscreenFrame frame(w, h, assets);
        Stage stage;
        for (const double turn : {30.0, 120.0}) {
            for (const double size : {450.0, 1440.0}) {
                stage.clear();
                Ref<Picture> p = stage.picture("images/menu/layer.png", size, size, 240, 160);
                p->rotation = turn;
                frame.render(stage);
                p->xScale = p->yScale = 2.5;
                frame.render(stage);
            }
        }
        // Cut into tiles, a turned panel still covers the screen, its middle and its corners.
        stage.clear();
        // Turned by 30 degrees, the panel still reaches past every corner: the offset (240, 160)
        // lies about 288 and at most 259 from the centre along its sides, and half a side is 450.
        Ref<Picture> cover = stage.picture("images/menu/cover.png", 900, 900, 240, 160);
        cover->rotation = 30;
        frame.render(stage);
        for (const auto& [x, y] : {std::pair{w / 2, h / 2}, std::pair{1, 1}, std::pair{w - 2, h - 2}})
            EXPECT_FALSE(near(pixel(frame.surface(), x, y), {0, 0, 0}, 0)) << w << "x" << h << " at " << x << "," << y;
    }
}

TEST_F(RenderTest, AFrameOfPlaceholdersAllocatesNothingOnceWarm) {
    // Made before the frame and so destroyed after it: SDL's allocations are counted for the
    // frame's whole life.
    SdlAllocations sdl;
    OffscreenFrame frame(960, 640, assets);
    Stage stage;
    Input input(stage);
    Ref<Group> screen = stage.group();
    screen->screen = true;
    screen->picture("images/room/background.jpg", 480, 320, 240, 160);
    // The listener makes this a live hotspot that draws nothing, so the overlay has an outline and
    // a name to write on each frame.
    screen->hotspot(300, 200, 80, 60, "door")->onTap = takesTap;
    std::vector<Ref<Picture>> puffs;
    for (int i = 0; i < 12; ++i) {
        Ref<Picture> p = stage.picture("images/particles/smoke.png", 128, 128, 40.0 * i, 100 + 10.0 * i);
        p->rotation = 15.0 * i;  // quarter turns among them
        p->alpha = 0.3;
        puffs.push_back(p);
    }
    stage.picture("images/items/rope.png", 43.2, 41.6, 456, 48);  // a slot, stretched a little
    stage.picture("images/buttons/Xbutton1.png", 100, 100, 470, 300);  // over the edge
    stage.picture("images/menu/menuHomeButton.png", 40, 40, 22, 298);
    Ref<Picture> growing = stage.picture("images/particles/snow.png", 48, 48, 200, 250);
    const auto frameOnce = [&] {
        for (Ref<Picture>& p : puffs) p->rotation += 1;
        // Thirty frames add 0.003 to the scale, under a third of a pixel on a side of 96 pixels.
        // The picture changes on every frame without needing a new texture.
        growing->xScale = growing->yScale = growing->xScale + 0.0001;  // within one texture size
        frame.render(stage, &input);
    };
    // The first frames may allocate while they make textures and let buffers grow to size; only
    // what comes after them is measured.
    for (int i = 0; i < 10; ++i) frameOnce();
    // Both counters are read right before the measured frames, with no expectation inside the
    // loop, as the test framework's own work could add to the count.
    const std::uint64_t ours = allocs(), sdls = SdlAllocations::count();
    for (int i = 0; i < 20; ++i) frameOnce();
    EXPECT_EQ(allocs() - ours, 0u);
    EXPECT_EQ(SdlAllocations::count() - sdls, 0u);
}

// ---------------------------------------------------------------- lines

TEST_F(RenderTest, LinesAreQuadsOfTheirWidth) {
    // The pixel limits are inclusive and leave room for a line that straddles pixel rows: a width
    // of 2.5 at scale 2 is 5 pixels and may touch 6.
    struct Case {
        double width;
        int frameH;
        int minPixels, maxPixels;
    };
    const Case cases[] = {{1, 320, 1, 2}, {2.5, 320, 2, 4}, {3.33, 320, 3, 5}, {2.5, 640, 5, 6}};
    for (const Case& c : cases) {
        // Three halves of the height keeps the content's shape: 320 gives 480 and 640 gives 960,
        // so both directions share one scale.
        OffscreenFrame frame(c.frameH * 3 / 2, c.frameH, assets);
        Stage stage;
        Ref<Line> l = stage.line(40, 100, 440, 100, c.width);
        l->color.a = 0.5;
        frame.render(stage);
        // The middle column is at 240 points, far from the line's ends at 40 and 440, so only its
        // thickness is measured.
        const int column = frame.surface()->w / 2;
        int covered = 0, brightest = 0;
        for (int y = 0; y < frame.surface()->h; ++y) {
            const Rgb p = pixel(frame.surface(), column, y);
            if (p.r > 0) ++covered;
            brightest = std::max(brightest, p.r);
        }
        EXPECT_GE(covered, c.minPixels) << c.width;
        EXPECT_LE(covered, c.maxPixels) << c.width;
        // If the pieces of the quad overlapped, the shared pixels would be blended twice and reach
        // about 191 instead of 128.
        EXPECT_NEAR(brightest, 128, 2) << "half alpha over black";
    }
}

// ---------------------------------------------------------------- text

// Columns holding any lit pixel within rows [top, bottom).
struct Ink {
    // Both stay -1 when nothing is lit, so tests check the count before they rely on the edges.
    int left = -1, right = -1;
    int count = 0;
};

// Scans a half-open rectangle, first clipped to the surface, so callers may pass limits that reach
// beyond it.
Ink inkIn(SDL_Surface* s, int left, int top, int right, int bottom) {
    Ink ink;
    for (int y = std::max(0, top); y < std::min(s->h, bottom); ++y)
        for (int x = std::max(0, left); x < std::min(s->w, right); ++x) {
            const Rgb p = pixel(s, x, y);
            // A pixel counts from a channel sum of 300. That drops the faint edges of letters, and
            // also a pure blue fill, whose sum is only 255; the overlay tests below depend on
            // that.
            if (p.r + p.g + p.b < 3 * 100) continue;
            ++ink.count;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            ink.right = std::max(ink.right, x);
        }
    return ink;
}

TEST_F(RenderTest, SingleLineTextTakesItsMeasuredSize) {
    FontLibrary fonts(assets);
    // An empty name asks for the default font. Without it the sizes below would mean nothing, so
    // the test stops here.
    ASSERT_FALSE(fonts.fileFor("").empty()) << "DejaVu Sans is not installed";
    Stage stage;
    stage.setMetrics(&fonts);
    Ref<Text> t = stage.text("Hi", 10, 10, 14);
    const double shortWidth = t->width;
    // Changing the text must measure it again at once, without a frame being drawn. The new text
    // has 20 characters against 2, and the accented letters are two bytes each.
    t->setText("Hi there, caf\xC3\xA9 se\xC3\xB1or");
    EXPECT_GT(t->width, shortWidth * 3);
    EXPECT_DOUBLE_EQ(t->height, fonts.lineHeight("", 14));
    // Ties the height to the font size and not just to the library's own answer: 16.24 give or
    // take 2.5.
    EXPECT_NEAR(t->height, 14 * 1.16, 2.5);
    t->setText("two\nlines");
    EXPECT_DOUBLE_EQ(t->height, 2 * fonts.lineHeight("", 14));
}

TEST_F(RenderTest, UnknownFontNamesFallBackToTheDefault) {
    FontLibrary fonts(assets);
    const fs::path& fallback = fonts.fileFor("");
    ASSERT_FALSE(fallback.empty());
    // The last two names are written as paths. They get the default as well, even where such a
    // file exists, since a font is looked up by name.
    for (const char* name : {"NoSuchFont", "../DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"})
        EXPECT_EQ(fonts.fileFor(name), fallback) << name;
    // Depends on what is installed, so the check for a named font is made only where that file is
    // present.
    if (fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")) {
        EXPECT_EQ(fonts.fileFor("DejaVuSans-Bold").filename(), "DejaVuSans-Bold.ttf");
    }
    // Compares the returned fonts themselves: both names lead to the same file and size, so they
    // have to share one open font.
    EXPECT_EQ(fonts.font("NoSuchFont", 20), fonts.font("", 20)) << "one open font per file and size";
}

TEST_F(RenderTest, RightAlignedTextKeepsItsRightEdge) {
    OffscreenFrame frame(960, 640, assets);
    ASSERT_TRUE(frame.ok()) << frame.error();
    Stage stage;
    stage.setMetrics(&frame.fonts());
    Ref<Text> t = stage.text("Mm", 0, 0, 16);
    t->align = Text::Align::Right;
    // Pins the bottom-right corner to (400, 200), which is pixel (800, 400). The rows from 300 to
    // 400 scanned below are therefore those just above the anchor.
    t->placeBy(1, 1, 400, 200);
    frame.render(stage);
    const Ink before = inkIn(frame.surface(), 0, 300, 960, 400);
    t->setText("Much longer Mm");
    frame.render(stage);
    const Ink after = inkIn(frame.surface(), 0, 300, 960, 400);
    ASSERT_GT(before.count, 0);
    EXPECT_NEAR(after.right, before.right, 2);
    // The longer text has to grow to the left. If the anchor were forgotten when the text changes,
    // the left edge would stay and the right one would move.
    EXPECT_LT(after.left, before.left - 100);
    EXPECT_LE(after.right, 800) << "ink ends at the anchor";
}

TEST_F(RenderTest, WrappedBoxAlignsEachLine) {
    OffscreenFrame frame(480, 320, assets);
    Stage stage;
    stage.setMetrics(&frame.fonts());
    // Two short lines in a wide box: centred lines sit about the box's middle column.
    Ref<Text> t = stage.textBox("Abc\nAbcdefgh", 40, 40, 400, 0, 16);
    t->align = Text::Align::Center;
    frame.render(stage);
    const double lineHeight = frame.fonts().lineHeight("", 16);
    // The row where the second line starts. It splits the scan in two so that each line's edges
    // are found separately.
    const int split = static_cast<int>(40 + lineHeight);
    const Ink first = inkIn(frame.surface(), 0, 40, 480, split);
    const Ink second = inkIn(frame.surface(), 0, split, 480, static_cast<int>(40 + 2 * lineHeight));
    ASSERT_GT(first.count, 0);
    ASSERT_GT(second.count, 0);
    EXPECT_NEAR((first.left + first.right) / 2.0, 240, 3);
    EXPECT_NEAR((second.left + second.right) / 2.0, 240, 3);
    EXPECT_LT(second.left, first.left - 10);
}

TEST_F(RenderTest, TextTexturesAreKeptWhileDrawnAndFreedAfter) {
    OffscreenFrame frame(480, 320, assets);
    Stage stage;
    stage.setMetrics(&frame.fonts());
    Ref<Text> t = stage.text("Hello", 10, 10, 14);
    for (int i = 0; i < 10; ++i) frame.render(stage);
    // Ten frames with the same text must share one texture; a new one for each frame would show up
    // as a higher count.
    EXPECT_EQ(frame.canvas().cachedTexts(), 1u);
    t->visible = false;
    // No limit was set here: a text that stops being drawn is let go after some frames even when
    // memory is not short.
    for (int i = 0; i < 10; ++i) frame.render(stage);
    EXPECT_EQ(frame.canvas().cachedTexts(), 0u);
}

// ---------------------------------------------------------------- hotspot overlay

TEST_F(RenderTest, OverlayOutlinesOnlyLiveHotspotsThatDrawNothing) {
    OffscreenFrame frame(480, 320, assets);
    Stage stage;
    Input input(stage);
    // The cases form a grid of 100 x 50 boxes at columns 20, 200 and 340 and rows 20, 120 and 220.
    // Each is checked at the middle of its top edge, so this one is sampled at (70, 20).
    stage.hotspot(20, 20, 100, 50, "door")->onTap = takesTap;
    Ref<Rect> faded = stage.rect(20, 120, 100, 50);
    faded->hitTestable = true;
    faded->alpha = 0;
    faded->onTap = takesTap;
    Ref<Rect> shown = stage.rect(200, 20, 100, 50);
    shown->hitTestable = true;
    shown->fill = {0, 0, 255, 1};
    shown->onTap = takesTap;
    Ref<Rect> clear = stage.rect(200, 120, 100, 50);
    clear->hitTestable = true;
    clear->fill.a = 0;
    clear->onTap = takesTap;
    Ref<Rect> hiddenLeaf = stage.rect(340, 20, 100, 50);  // hidden, not hit-testable: takes nothing
    hiddenLeaf->visible = false;
    hiddenLeaf->onTap = takesTap;
    stage.hotspot(340, 120, 100, 50, "deaf");  // listens for nothing
    Ref<Group> closed = stage.group();  // a hidden layer: nothing in it takes input
    closed->visible = false;
    closed->hotspot(20, 220, 100, 50, "in hidden layer")->onTap = takesTap;
    stage.hotspot(200, 220, 100, 50, "gated")->onTap = takesTap;
    stage.hotspot(340, 220, 100, 50, "under a modal layer")->onTap = takesTap;
    // Added last and therefore on top. It covers 330 to 480 across and 210 to 320 down, which
    // takes in the whole hotspot beneath.
    Ref<Rect> modal = stage.rect(330, 210, 150, 110);  // swallows what lies beneath
    modal->fill = {0, 0, 0, 1};
    modal->onTap = takesTap;
    input.setGate([](const DisplayObject& o) { return o.name != "gated"; });

    const auto outlined = [&](int x, int y) { return near(pixel(frame.surface(), x, y), {255, 220, 0}, 2); };
    // Drawn without the input first, to show that the outline comes from the overlay and not from
    // the hotspot itself.
    frame.render(stage);
    EXPECT_FALSE(outlined(70, 20)) << "no overlay asked for";
    frame.render(stage, &input);
    EXPECT_TRUE(outlined(70, 20)) << "hidden hotspot";
    EXPECT_TRUE(outlined(70, 120)) << "fully transparent";
    EXPECT_TRUE(outlined(250, 120)) << "no fill";
    EXPECT_FALSE(outlined(250, 20)) << "drawn";
    EXPECT_FALSE(outlined(390, 20)) << "hidden, not hit-testable";
    EXPECT_FALSE(outlined(390, 120)) << "no listener";
    EXPECT_FALSE(outlined(70, 220)) << "inside a hidden layer";
    EXPECT_FALSE(outlined(250, 220)) << "shut out by the gate";
    EXPECT_FALSE(outlined(390, 220)) << "under a modal layer";
    // The scan starts one pixel inside the box, so the outline is not taken for letters.
    EXPECT_GT(inkIn(frame.surface(), 21, 21, 119, 40).count, 5) << "the name is written";
}

// A painted button (a spot that draws itself) gets no outline, but its name is written.
TEST_F(RenderTest, OverlayNamesASpotThatDrawsItself) {
    OffscreenFrame frame(480, 320, assets);
    Stage stage;
    Input input(stage);
    Ref<Rect> button = stage.rect(100, 100, 200, 60);
    button->hitTestable = true;
    // Blue sums to 255 and stays under the ink threshold of 300, so the scans below see only an
    // outline or a name.
    button->fill = {0, 0, 255, 1};
    button->onTouch = [](const Touch&) { return true; };
    const auto lit = [&] { return inkIn(frame.surface(), 95, 95, 305, 165).count; };
    // With no name yet, a lit pixel could only come from an outline; the scan reaches 5 pixels
    // past the button on every side to catch one.
    frame.render(stage, &input);
    EXPECT_EQ(lit(), 0) << "not outlined";
    button->name = "Options";
    frame.render(stage, &input);
    const Ink name = inkIn(frame.surface(), 95, 95, 305, 165);
    EXPECT_GT(name.count, 5) << "the name is written";
    EXPECT_LT(name.right, 200) << "at the top-left corner only";
}

// A name is written whole inside the frame, even for a spot that reaches over its edge.
TEST_F(RenderTest, OverlayLabelsStayInsideTheFrame) {
    OffscreenFrame frame(960, 640, assets);
    Stage stage;
    Input input(stage);
    // The lit pixels the name adds to the frame of the same spot without one.
    const auto lit = [](Rgb p) { return p.r + p.g + p.b >= 3 * 100; };
    // Draws the same spot without and with its name and counts the pixels lit only the second
    // time. The outline is in both frames and cancels out, which leaves the letters.
    const auto inkOfName = [&](double left, double top) {
        stage.clear();
        Ref<Rect> spot = stage.hotspot(left, top, 200, 60);
        spot->onTap = takesTap;
        frame.render(stage, &input);
        // The next render writes to the same surface, so the first frame has to be copied to be
        // compared.
        SDL_Surface* unnamed = SDL_DuplicateSurface(frame.surface());
        spot->name = "notepad hint";
        frame.render(stage, &input);
        int added = 0;
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 960; ++x) added += lit(pixel(frame.surface(), x, y)) && !lit(pixel(unnamed, x, y));
        SDL_FreeSurface(unnamed);
        return added;
    };
    // This spot lies well inside the frame, so its count is that of a complete name and serves as
    // the measure for the others.
    const int whole = inkOfName(100, 100);
    ASSERT_GT(whole, 20);
    const struct {
        const char* what;
        double left, top;
    } rows[] = {
        {"over the top-left corner", -10, -10},
        {"over the right edge", 450, 100},
        {"over the bottom edge", 100, 312},
    };
    // A name clipped by the frame would lose pixels. A tenth of the full count is allowed, because
    // letters placed elsewhere may meet the outline differently.
    for (const auto& row : rows) EXPECT_NEAR(inkOfName(row.left, row.top), whole, whole / 10) << row.what;
}

// ---------------------------------------------------------------- screenshot

// Four quarters of different colours, so a rotation shows.
void writeQuarters(const fs::path& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    const std::uint32_t colours[4] = {SDL_MapRGB(s->format, 230, 40, 40), SDL_MapRGB(s->format, 40, 200, 60),
                                      SDL_MapRGB(s->format, 50, 80, 230), SDL_MapRGB(s->format, 240, 220, 50)};
    for (int i = 0; i < 4; ++i) {
        // The index runs along rows: the remainder picks the column and the quotient the row, so 1
        // is top right and 2 is bottom left.
        SDL_Rect r{(i % 2) * 16, (i / 2) * 16, 16, 16};
        SDL_FillRect(s, &r, colours[i]);
    }
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

TEST_F(RenderTest, KnownSceneMatchesItsReference) {
    writeQuarters(base / "assets" / "img" / "quarters.png");
    OffscreenFrame frame(480, 320, assets);
    ASSERT_TRUE(frame.ok()) << frame.error();
    Stage stage;
    stage.setMetrics(&frame.fonts());
    Ref<Rect> sky = stage.rect(0, 0, 480, 200);
    sky->fill = {60, 90, 140, 1};
    Ref<Rect> ground = stage.rect(0, 200, 480, 120);
    ground->fill = {70, 110, 50, 1};
    Ref<Rect> panel = stage.rect(300, 30, 150, 100);
    panel->fill = {255, 255, 255, 0.25};
    panel->stroke = {250, 200, 40, 1};
    panel->strokeWidth = 3;
    Ref<Picture> pic = stage.picture("img/quarters.png", 120, 80, 150, 120);
    pic->rotation = 30;
    Ref<Line> line = stage.line(20, 300, 460, 230, 2.5);
    line->color = {255, 255, 255, 0.5};
    Ref<Text> label = stage.text("Quorvane", 320, 260, 20);
    label->color = {255, 240, 200, 1};
    frame.render(stage);

    SDL_Surface* want = nullptr;
    // The macro stops this test only on a fatal failure. A skip inside the helper returns from the
    // helper alone, hence the separate check after it.
    ASSERT_NO_FATAL_FAILURE(test::loadReference(frame, "render_scene.png", want));
    if (IsSkipped()) return;
    ASSERT_EQ(want->w, 480);
    ASSERT_EQ(want->h, 320);

    // Glyph shapes vary with the installed font, so the text's box is compared by its amount of ink.
    const Box textBox = label->worldTransform().bounds(label->localBox());
    const int tl = static_cast<int>(textBox.left) - 3, tt = static_cast<int>(textBox.top) - 3;
    const int tr = static_cast<int>(textBox.right) + 3, tb = static_cast<int>(textBox.bottom) + 3;
    int mismatched = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 480; ++x) {
            if (x >= tl && x < tr && y >= tt && y < tb) continue;
            // A difference of up to 8 is let pass as rounding, and at most 40 of the 153,600
            // pixels may be further off.
            if (!near(pixel(frame.surface(), x, y), pixel(want, x, y), 8)) ++mismatched;
        }
    EXPECT_LE(mismatched, 40) << "pixels off the reference";
    const Ink gotInk = inkIn(frame.surface(), tl, tt, tr, tb), wantInk = inkIn(want, tl, tt, tr, tb);
    EXPECT_GT(gotInk.count, 0);
    // The allowance is a quarter of the reference's ink plus 10: a reference of 200 lit pixels
    // accepts 140 to 260.
    EXPECT_NEAR(gotInk.count, wantInk.count, wantInk.count / 4 + 10);
    SDL_FreeSurface(want);
}

// ---------------------------------------------------------------- the game without art

// A room the cryptex was opened from; like every scene it removes the one it came from.
class Room : public Scene {
public:
    void enter(Group&) override { removePreviousScene(); }
};

class CryptexFrameTest : public test::ShellTest {
protected:
    // The scene has to be in the registry before the test can change to it by name.
    void beforeStart() override { runtime->engine().registry().add<Room>("room"); }
    void tap(double x, double y) {
        engine().input().tap(x, y);
        // Runs a step with no time passing, so the tap is followed by an update before the test
        // looks at the result.
        step(0);
    }
};

// After a ring tap the ring's strip lies on top of the whole scene; the close button beneath
// must still show and still close the puzzle.
TEST_F(CryptexFrameTest, CloseButtonShowsAndClosesAfterARingTap) {
    act([] {
        pickupItem(kItemCryptex);
        // Saved as the current scene so the puzzle has a place to go back to; the last check
        // expects closing to lead here.
        myData.set(kKeyCurrentScene, "room");
        myData.save();
        Game::current().engine.scenes().change("room");
    });
    // Gives the scene change a second to finish before the next one is asked for.
    step(1000);
    act([] { Game::current().engine.scenes().change(kSceneCryptex); });
    step(1000);
    ASSERT_EQ(engine().scenes().current(), kSceneCryptex);
    tap(153.5, 177.5);  // ring 1

    Picture* close = nullptr;
    // The button is found by its picture path among the scene's direct children, since the scene
    // offers no handle to it here.
    for (const auto& c : engine().scenes().scene(kSceneCryptex)->view().children())
        if (c->kind() == DisplayObject::Kind::Picture && static_cast<Picture&>(*c).path == "images/buttons/Xbutton1.png")
            close = static_cast<Picture*>(c.get());
    ASSERT_NE(close, nullptr);
    OffscreenFrame frame(960, 640, runtime->assets());
    ASSERT_TRUE(frame.ok()) << frame.error();
    frame.render(engine().stage());
    // A copy is needed because the frame without the button is drawn onto the same surface.
    SDL_Surface* shown = SDL_DuplicateSurface(frame.surface());
    close->visible = false;
    frame.render(engine().stage());
    // Shown again before the tap below, so that the button is in its normal state when it has to
    // take it.
    close->visible = true;
    // Inside the button's panel, clear of its name, and along its outline.
    for (const auto& [x, y] : {std::pair{410, 20}, std::pair{470, 70}, std::pair{391, 40}}) {
        const Rgb with = pixel(shown, x * 2, y * 2), without = pixel(frame.surface(), x * 2, y * 2);
        // The strip on top weakens the button's colours, so the test asks only for a difference of
        // more than 20 over the three channels, not for a given colour.
        EXPECT_GT(std::abs(with.r - without.r) + std::abs(with.g - without.g) + std::abs(with.b - without.b), 20)
            << "at (" << x << ", " << y << "): " << show(with) << " and without the button " << show(without);
    }
    SDL_FreeSurface(shown);

    // Between the points sampled above, so on the button. The strip drawn over it must let this
    // tap through.
    tap(440, 40);
    step(1000);
    EXPECT_EQ(engine().scenes().current(), "room");
}

}  // namespace
}  // namespace qv
