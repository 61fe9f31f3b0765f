// What the pictures say while their files are missing: the captions table and its lookup, the
// placeholders it makes (a caption, a cover, a puff), and the console's summary of the misses.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/missing_report.h"
#include "engine/core/assets.h"
#include "engine/core/display.h"
#include "engine/core/log.h"
#include "engine/core/placeholder_label.h"
#include "engine/headless/offscreen.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/sdl_session.h"
#include "shell/captions.h"
#include "shell/database.h"
#include "shell/main.h"
#include "shell/manifest.h"
#include "pixels.h"
#include "shell_fixture.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using Role = PlaceholderLook::Role;

// Each entry serves a lookup rule: a missing translation, a {language} key that stands for several
// files, a panel at half width, and a role without words. fx/sparkle.png lies in a folder marked
// as puffs yet asks for a panel, so it shows which of the two wins.
constexpr const char* kTable = R"json({
  "pictures": {
    "img/clue.png": {"english": "III IV I VI", "spanish": "III IV I VI (es)", "french": "III IV I VI (fr)"},
    "img/only english.png": {"english": "1899 10 10"},
    "img/button_{language}.png": {"english": "Start", "spanish": "Comenzar", "french": "Commencer"},
    "img/wheel.png": {"english": "7", "width": 0.5},
    "img/lid.png": {"role": "cover"},
    "fx/sparkle.png": {"role": "panel"}
  },
  "folders": {"fx/": {"role": "puff"}}
})json";

// The check is an EXPECT because a function that returns a value cannot use ASSERT. A mistake in
// kTable therefore fails in every test that calls this, and the test then goes on with whatever
// parse returned.
CaptionTable table() {
    std::string error;
    CaptionTable t = CaptionTable::parse(kTable, error);
    EXPECT_EQ(error, "");
    return t;
}

struct LookupCase {
    const char* what;
    std::string path, language;
    // The expected role, caption and width, in that order. Empty braces mean the default look, so
    // the fx/sparkle.png case also holds that a plain panel entry equals having no entry at all.
    PlaceholderLook look;
};

TEST(Captions, TheLookupFindsEachPicturesLook) {
    const CaptionTable t = table();
    const LookupCase cases[] = {
        {"a caption in its language", "img/clue.png", "spanish", {Role::Panel, "III IV I VI (es)", 1}},
        {"English for English", "img/clue.png", "english", {Role::Panel, "III IV I VI", 1}},
        {"a language without its caption falls back to English", "img/only english.png", "french",
         {Role::Panel, "1899 10 10", 1}},
        {"a language without a table falls back to English", "img/clue.png", "german", {Role::Panel, "III IV I VI", 1}},
        {"a picture without a caption", "img/other.png", "english", {}},
        {"each language's picture", "img/button_french.png", "french", {Role::Panel, "Commencer", 1}},
        {"a narrow panel", "img/wheel.png", "english", {Role::Panel, "7", 0.5}},
        {"a cover", "img/lid.png", "english", {Role::Cover, "", 1}},
        {"a folder's particles", "fx/smoke.png", "english", {Role::Puff, "", 1}},
        {"a picture's own entry before its folder's", "fx/sparkle.png", "english", {}},
    };
    for (const LookupCase& c : cases) {
        EXPECT_EQ(t.look(c.path, c.language), c.look) << c.what;
        // The shorter caption() call must agree with look() for every row, including those whose
        // caption is empty.
        EXPECT_EQ(t.caption(c.path, c.language), c.look.caption) << c.what;
    }
}

TEST(Captions, ABrokenTableIsSaidAndEmpty) {
    // In order: a root that is not an object, a caption that is not a string, an unknown role, a
    // width of 2 (the good table uses 0.5), an unknown key in an entry, an unknown key at the top,
    // and JSON that breaks off.
    const char* broken[] = {"[1, 2]", R"({"pictures": {"a.png": {"english": 3}}})",
                            R"({"pictures": {"a.png": {"role": "lid"}}})", R"({"pictures": {"a.png": {"width": 2}}})",
                            R"({"pictures": {"a.png": {"colour": "red"}}})", R"({"captions": {}})", "{"};
    for (const char* text : broken) {
        std::string error;
        const CaptionTable t = CaptionTable::parse(text, error);
        EXPECT_NE(error, "") << text;
        // One bad entry empties the whole table, so a caller never works with a half-read one.
        EXPECT_EQ(t.size(), 0u) << text;
    }
}

// The game's own table reads, and names only pictures the game asks for.
TEST(Captions, TheGamesTableNamesListedPictures) {
    const fs::path assets = fs::path(QUORVANE_SOURCE_DIR) / "assets";
    std::ifstream in(assets / "text" / "captions.json");
    ASSERT_TRUE(in);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of building a string.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const CaptionTable t = CaptionTable::parse(text, error);
    ASSERT_EQ(error, "");
    EXPECT_GT(t.size(), 100u);
    const auto list = manifest::Manifest::load(assets / "manifest.txt", error);
    ASSERT_TRUE(list) << error;
    // The JSON is parsed a second time because the checks below need the raw keys and the
    // languages each entry really has, which a lookup hides by falling back to English.
    const nlohmann::json j = nlohmann::json::parse(text);
    for (const auto& [path, entry] : j["pictures"].items()) {
        std::string why;
        // A key may be a pattern, as img/button_{language}.png is in the test table, so it is
        // expanded first and each resulting path must be in the manifest.
        for (const std::string& one : manifest::expand(path, why)) EXPECT_TRUE(list->lists(one)) << one;
        // English alone is allowed, as for a date or a number that reads the same everywhere. Once
        // either translation is present, all three languages must be.
        if (entry.contains("spanish") || entry.contains("french")) {
            EXPECT_TRUE(entry.contains("english") && entry.contains("spanish") && entry.contains("french")) << path;
        }
    }
    // The clues that exist only in pictures are there to be read.
    EXPECT_EQ(t.caption("images/notepad/clue teletype.png", "english").find("III   IV   I   VI") != std::string::npos, true);
    EXPECT_NE(t.caption("images/notepad/clue date.png", "french").find("1899"), std::string::npos);
    EXPECT_NE(t.caption("images/notepad/clue flowers.png", "spanish").find("2   5   3"), std::string::npos);
    EXPECT_EQ(t.look("images/extraStuff/hintHider01.png", "english").role, Role::Cover);
    EXPECT_EQ(t.look("images/particles/smoke.png", "english").role, Role::Puff);
}

struct CaptionFitCase {
    const char* what;
    std::string caption;
    double maxWidth;
    int maxLines;
    std::vector<std::string> lines;
    // True when words were left out, not when the caption was merely broken over several lines.
    bool cut;
};

TEST(PlaceholderCaption, FitsTheCaptionIntoItsBox) {
    // One unit a byte: widths read as lengths.
    const auto width = [](std::string_view s) { return static_cast<double>(s.size()); };
    // With a width of 10, "year 1899" measures 9 and adding " month" would make 15, so the break
    // falls before "month". In the last row "a b" would just fill the width of 3, but c and d are
    // left over, so b gives way to the ellipsis, which counts as three here because it is three
    // bytes in UTF-8.
    const CaptionFitCase cases[] = {
        {"one line", "Start", 10, 2, {"Start"}, false},
        {"breaks between words", "year 1899 month 10", 10, 3, {"year 1899", "month 10"}, false},
        {"keeps its line breaks", "Printed:\nIII IV", 20, 3, {"Printed:", "III IV"}, false},
        {"keeps a run of blanks inside a line", "III   IV", 20, 1, {"III   IV"}, false},
        {"never breaks inside a name", "bMachineSlot_1", 20, 1, {"bMachineSlot_1"}, false},
        {"lines past the last end in an ellipsis", "a b c d", 3, 1, {"a\xE2\x80\xA6"}, true},
    };
    for (const CaptionFitCase& c : cases) {
        const FittedLabel f = fitCaption(c.caption, c.maxWidth, c.maxLines, width);
        EXPECT_EQ(f.lines, c.lines) << c.what;
        EXPECT_EQ(f.cut, c.cut) << c.what;
    }
}

// ---------------------------------------------------------------- the placeholders drawn

// The test table, read in English.
class TableLooks : public PlaceholderLooks {
public:
    PlaceholderLook look(const std::string& path) const override { return t.look(path, "english"); }
    CaptionTable t = table();
};

using test::near;
using test::pixel;
using test::Rgb;

// Gives each test an empty asset folder and the test table's looks, so a picture is a placeholder
// unless the test writes its file. Pictures are placed by their centre and rectangles by their top
// left corner, which the pixel positions in the tests rely on.
class LookTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.ok()) << session.error();
        // The counter and the test's name together keep runs at the same time out of each other's
        // folders.
        base = fs::temp_directory_path() /
               ("quorvane-captions-" + std::to_string(SDL_GetPerformanceCounter()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(base / "img");
        assets.setRoot(base);
        assets.setPlaceholderLooks(std::make_shared<TableLooks>());
        // The misses are deliberate here, so their console lines are swallowed. TearDown puts the
        // sink back, or later tests would stay silent too.
        setConsoleSink([](std::string_view) {});
    }
    void TearDown() override {
        setConsoleSink({});
        std::error_code ec;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        fs::remove_all(base, ec);
    }
    // Black and white stripes, 20 points wide: what a placeholder lets through shows.
    static void stripes(Stage& stage) {
        // White covers 0 to 20, 40 to 60 and so on, black the gaps. Hence x = 50 is over white and
        // x = 70 over black in the tests below.
        for (int x = 0; x < 480; x += 40) stage.rect(x, 0, 20, 320)->fill = {255, 255, 255, 1};
    }
    // The frame against its reference image in tests/data (QUORVANE_WRITE_REFERENCE=1 writes it):
    // glyphs vary a little with the font build, so a few pixels may differ.
    static void matchesReference(OffscreenFrame& frame, const std::string& name) {
        SDL_Surface* want = nullptr;
        ASSERT_NO_FATAL_FAILURE(test::loadReference(frame, name, want));
        // A skip inside the loader only returns from the loader, so it has to be asked about here
        // before want is used.
        if (IsSkipped()) return;
        ASSERT_EQ(want->w, frame.surface()->w);
        ASSERT_EQ(want->h, frame.surface()->h);
        int mismatched = 0;
        for (int y = 0; y < want->h; ++y)
            for (int x = 0; x < want->w; ++x)
                if (!near(pixel(frame.surface(), x, y), pixel(want, x, y), 8)) ++mismatched;
        // One pixel in a hundred may be off: 1536 for a 480 by 320 frame, 6144 for one of 960 by
        // 640.
        EXPECT_LE(mismatched, want->w * want->h / 100) << "pixels off " << name;
        SDL_FreeSurface(want);
    }

    // Declared first and so destroyed last: SDL stays up until the assets are gone.
    SdlSession session;
    fs::path base;
    Assets assets;
};

// A captioned picture says its caption in large dark ink, not its file name; a real file beside
// a caption is drawn as it is.
TEST_F(LookTest, ACaptionStandsInForTheFileName) {
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
    // The table has a caption for this path through its {language} entry, so the file on disk and
    // the caption compete for the same picture.
    ASSERT_EQ(IMG_SavePNG(red, (base / "img" / "button_english.png").c_str()), 0);
    SDL_FreeSurface(red);

    // Twice the stage's 480 by 320 points, so a point is two pixels here and the positions below
    // are doubled.
    OffscreenFrame frame(960, 640, assets);
    Stage stage;
    stripes(stage);
    stage.picture("img/clue.png", 300, 120, 170, 80);
    stage.picture("img/button_english.png", 100, 60, 400, 60);  // the file is there
    for (int i = 0; i < 3; ++i) stage.picture("img/wheel.png", 32, 50, 116 + 25 * i, 250);
    frame.render(stage);

    const Rgb real = pixel(frame.surface(), 800, 120);
    EXPECT_TRUE(near(real, {255, 0, 0}, 2)) << "the real picture, not its caption";
    // Ink of the caption: dark pixels in the panel's middle band, glyphs of at least 20 pixels.
    int top = 640, bottom = -1;
    for (int y = 2 * 20; y < 2 * 140; ++y)
        for (int x = 2 * 30; x < 2 * 310; ++x) {
            const Rgb p = pixel(frame.surface(), x, y);
            if (p.r + p.g + p.b > 3 * 40) continue;
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    // bottom starts at -1 and is only raised by a dark pixel, so a negative value means that none
    // was found.
    ASSERT_GE(bottom, 0) << "no caption written";
    EXPECT_GE(bottom - top, 20);
    // Three wheels 25 points apart, each half its 32 points wide: white stripes show between them.
    const int gapX = 2 * (116 + 25 / 2), gapY = 2 * 250;
    // The first two wheels are drawn from 108 to 124 and from 133 to 149 points. The sample at 128
    // falls between them, where full-width panels of 32 points would overlap.
    const Rgb between = pixel(frame.surface(), gapX, gapY);
    EXPECT_TRUE(near(between, {255, 255, 255}, 2) || near(between, {0, 0, 0}, 2)) << "nothing drawn between wheels";
    matchesReference(frame, "placeholder_caption.png");
}

// A cover hides the stripes below it wholly; a plain panel lets them through.
TEST_F(LookTest, ACoverIsOpaque) {
    OffscreenFrame frame(480, 320, assets);
    Stage stage;
    stripes(stage);
    stage.picture("img/lid.png", 200, 200, 120, 160);
    stage.picture("img/plain.png", 200, 200, 360, 160);
    frame.render(stage);
    // The cover must show its path's own colour to within 1, which a see-through panel could not
    // do over both black and white.
    const Color lid = SdlCanvas::placeholderColor("img/lid.png");
    for (int x : {30, 50, 70, 170})  // over black and over white stripes, away from the name
        EXPECT_TRUE(near(pixel(frame.surface(), x, 100), {lid.r, lid.g, lid.b}, 1)) << x;
    // The plain panel spans 260 to 460; 290 lies over a white stripe and 270 over a black one.
    EXPECT_FALSE(near(pixel(frame.surface(), 290, 100), pixel(frame.surface(), 270, 100), 20))
        << "the plain panel shows the stripes";
    matchesReference(frame, "placeholder_cover.png");
}

// A particle without its picture is a faint round puff: no panel, no outline, no words, one
// texture however many and however large.
TEST_F(LookTest, AParticleIsASoftPuff) {
    OffscreenFrame frame(480, 320, assets);
    Stage stage;
    stage.rect(0, 0, 480, 320)->fill = {40, 40, 40, 1};
    // Four different paths, 60, 100, 140 and 180 points wide, so neither a texture for each path
    // nor one for each size would pass the limit below. The last spans 300 to 480 across and 70 to
    // 250 down, and the corner check further down samples two points inside it.
    for (int i = 0; i < 4; ++i) stage.picture("fx/smoke" + std::to_string(i) + ".png", 60 + 40 * i, 60 + 40 * i, 60 + 110 * i, 160);
    // Taken before the first render, so the difference is what drawing the puffs added.
    const std::size_t before = frame.canvas().heldTextureBytes();
    frame.render(stage);
    const std::size_t one = frame.canvas().heldTextureBytes() - before;
    EXPECT_LE(one, 64u * 64u * 4u) << "one puff texture for all";
    int brightest = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 480; ++x) brightest = std::max(brightest, pixel(frame.surface(), x, y).r);
    EXPECT_GT(brightest, 40) << "the puff shows";
    // White at strength kPuffPeak over a grey of 40 adds at most that share of the remaining 215
    // (255 - 40); the 2 allows for rounding.
    EXPECT_LE(brightest, 40 + static_cast<int>(SdlCanvas::kPuffPeak * 215) + 2) << "and stays faint";
    // The corners of a particle's square stay clear: it is round and small.
    EXPECT_TRUE(near(pixel(frame.surface(), 390 - 88, 160 - 88), {40, 40, 40}, 0));
    matchesReference(frame, "placeholder_puff.png");
}

// Looks that change, as a new language changes them.
class ChangingLooks : public PlaceholderLooks {
public:
    PlaceholderLook look(const std::string&) const override { return {role, "", 1}; }
    // The number by which the renderer learns that looks have changed. The test moves it
    // separately from role to tell the two effects apart.
    std::uint64_t revision() const override { return revision_; }
    Role role = Role::Panel;
    std::uint64_t revision_ = 0;
};

// Placeholders made before the looks changed are made again.
TEST_F(LookTest, ChangedLooksMakeThePlaceholdersAgain) {
    const auto looks = std::make_shared<ChangingLooks>();
    // Replaces the table from SetUp. The test keeps its own pointer to the same object, so it can
    // change the looks after handing them over.
    assets.setPlaceholderLooks(looks);
    OffscreenFrame frame(480, 320, assets);
    Stage stage;
    stripes(stage);
    stage.picture("img/door.png", 200, 200, 120, 160);
    frame.render(stage);
    const Rgb overWhite = pixel(frame.surface(), 50, 100), overBlack = pixel(frame.surface(), 70, 100);
    EXPECT_FALSE(near(overWhite, overBlack, 20)) << "translucent at first";
    looks->role = Role::Cover;
    frame.render(stage);
    // The role has changed but the revision has not, so the placeholder made for the first frame
    // must still be in use.
    EXPECT_FALSE(near(pixel(frame.surface(), 50, 100), pixel(frame.surface(), 70, 100), 20)) << "kept until told";
    ++looks->revision_;
    frame.render(stage);
    EXPECT_TRUE(near(pixel(frame.surface(), 50, 100), pixel(frame.surface(), 70, 100), 0)) << "opaque once told";
}

// ---------------------------------------------------------------- the running game's looks

class GameLooksTest : public test::ShellTest {};

// The game hands its table to the renderer, in the stored language, and a change of language
// makes the placeholders again; a game that has ended leaves no looks behind.
TEST_F(GameLooksTest, TheLooksFollowTheStoredLanguage) {
    const auto& looks = runtime->assets().placeholderLooks();
    ASSERT_TRUE(looks);
    const std::string page = "images/notepad/clue date.png";
    EXPECT_NE(looks->look(page).caption.find("year 1899"), std::string::npos);
    // Only a difference is checked later, not a step of one, so a language change may raise the
    // revision more than once.
    const std::uint64_t before = looks->revision();
    act([] {
        myData.set(kKeyLanguage, "spanish");
        myData.save();
    });
    EXPECT_NE(looks->revision(), before);
    EXPECT_NE(looks->look(page).caption.find("año 1899"), std::string::npos);
    EXPECT_EQ(looks->look("images/menu/buttons/menuStart_spanish.png").caption, "Comenzar");
    // A picture without an entry gets the default look in the running game too.
    EXPECT_EQ(looks->look("images/rooms/C1R1.jpg"), PlaceholderLook{});
    // Ends the game while the runtime lives on, so the runtime's assets can still be asked
    // afterwards.
    game.reset();
    EXPECT_FALSE(runtime->assets().placeholderLooks());
}

// ---------------------------------------------------------------- the console

TEST(MissingReport, SaysOneLinePerKindAndNamesOnlyWhenVerbose) {
    const fs::path base = fs::temp_directory_path() / ("quorvane-missing-" + std::to_string(SDL_GetPerformanceCounter()));
    fs::create_directories(base / "img");
    // The pattern c{1..2} stands for two files, which makes four pictures and one sound. The
    // temporary stream closes at the end of the statement, so the manifest is complete on disk
    // before a report reads it.
    std::ofstream(base / "manifest.txt") << "[shell]\nimg/a.png\nimg/b.png\nimg/c{1..2}.png\naudio/x.wav\n";
    // Not a real image: for the count it is enough that the file exists.
    std::ofstream(base / "img" / "a.png") << "x";
    for (const bool verbose : {false, true}) {
        std::vector<std::string> said;
        setConsoleSink([&said](std::string_view line) { said.emplace_back(line); });
        // A new report for each pass, so the summaries already given in the plain pass do not hold
        // back those of the verbose one.
        MissingReport report(base, verbose);
        Assets assets(base);
        report.watch(assets);
        // Only b and c1 are asked for, yet the summary says 3 of 4: it counts the manifest's files
        // that are absent from the folder, c2 included, not the requests.
        assets.missing(AssetKind::Picture, "img/b.png", "unused");
        assets.missing(AssetKind::Picture, "img/c1.png", "unused");
        assets.missing(AssetKind::Music, "audio/x.wav", "unused");
        // Music and sounds share one summary, so this second miss adds no line in the plain pass.
        // The file is not in the manifest either: the count stays 1 of 1, but the verbose pass
        // still names it.
        assets.missing(AssetKind::Sound, "audio/y.wav", "unused");
        // The sink holds a reference to said, which ends with this pass of the loop, so it must be
        // taken off first.
        setConsoleSink({});
        const std::string root = base.string();
        std::vector<std::string> want = {
            "pictures missing: 3 of the manifest's 4 are not in " + root + " (drawn as placeholders" +
                (verbose ? ")" : "; --verbose names each)"),
            "sounds missing: 1 of the manifest's 1 are not in " + root + " (silent" +
                (verbose ? ")" : "; --verbose names each)")};
        // Each summary comes at the first miss of its kind, ahead of that kind's names. Reusing
        // want on the right is sound because the list copies its strings before the assignment
        // replaces them.
        if (verbose)
            want = {want[0], "picture missing: img/b.png", "picture missing: img/c1.png", want[1],
                    "sound missing: audio/x.wav", "sound missing: audio/y.wav"};
        EXPECT_EQ(said, want) << (verbose ? "verbose" : "plain");
    }
    std::error_code ec;
    fs::remove_all(base, ec);
}

}  // namespace
}  // namespace qv
