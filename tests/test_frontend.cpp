// The front end: the slider rules, the support report's text, and the menu screens played
// through their hazards (late alert answers, releases during the leave, suspends at any time,
// odd save values).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/dialogs.h"
#include "engine/core/engine.h"
#include "shell/database.h"
#include "shell/language.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/support.h"
#include "shell/volume.h"
#include "shell_fixture.h"

namespace {

using qv::Value;

// --- slider maths ------------------------------------------------------------------------------

TEST(VolumeSetting, HoldsEveryStoredValueOnTheTrack) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        Value stored;
        int setting;
    } cases[] = {
        {Value(), 0},   {Value("7"), 0},  {Value(-4), 0},  {Value(0), 0},   {Value(4), 4},     {Value(4.4), 4},
        {Value(4.6), 5}, {Value(10), 10}, {Value(15), 10}, {Value(1e300), 10}, {Value(-inf), 0}, {Value(inf), 10},
        {Value(std::numeric_limits<double>::quiet_NaN()), 0},
    };
    // Rounds to the nearest setting and holds the result in 0 to 10: 4.4 gives 4, 4.6 gives 5, 15
    // and 1e300 give 10, -4 gives 0. An absent value, NaN and text all give 0, even the text "7",
    // which is not read as a number.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.literal());
        EXPECT_EQ(qv::volumeSetting(c.stored), c.setting);
        // The volume is derived from the same raw value, so it has to hold its own range. NaN
        // would fail both comparisons, which makes this a check that NaN never gets through to a
        // channel.
        const double v = qv::channelVolume(c.stored);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
    }
}

// The threshold is 18.5 points, inclusive and the same in both directions: 18.4 gives no step,
// 18.5 gives one. A travel of 60 is still one step, so a long move does not skip settings. The
// step is also 0 where it would leave the range: 30 points right gives 1 from setting 9 but 0 from
// setting 10.
TEST(SliderStep, OneStepAMoveAndNoneBeyondTheEnds) {
    const struct {
        double travel;
        int setting, step;
    } cases[] = {
        {18.4, 5, 0}, {18.5, 5, 1}, {60, 5, 1}, {-18.4, 5, 0}, {-18.5, 5, -1}, {-60, 5, -1},
        {30, 10, 0},  {30, 9, 1},   {-30, 0, 0}, {-30, 1, -1}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.travel << " from " << c.setting);
        EXPECT_EQ(qv::sliderStep(c.travel, c.setting), c.step);
    }
}

// Over ten settings the hit area moves 18.5 points a setting, the same distance that sliderStep
// asks for one step. The fill moves 19 and the knob 18.4, so one part's position cannot be worked
// out from another's.
TEST(SliderGeometry, TheThreePartsTravelTheirOwnDistances) {
    EXPECT_DOUBLE_EQ(qv::sliderHitLeft(10) - qv::sliderHitLeft(0), 185);
    EXPECT_DOUBLE_EQ(qv::sliderFillX(10) - qv::sliderFillX(0), 190);
    EXPECT_DOUBLE_EQ(qv::sliderKnobX(10) - qv::sliderKnobX(0), 184);
}

// --- the report's text -------------------------------------------------------------------------

qv::DeviceFacts fixedFacts() {
    // These values are spelled out again in kFacts, so a change to one needs the same change in
    // the other. Being fixed, they let the report be compared as a whole string on any machine.
    qv::DeviceFacts d;
    d.model = "TestPhone";
    d.platformName = "TestOS";
    d.platformVersion = "9.1";
    d.architecture = "arm64";
    d.textureMemoryUsed = 1048576;
    d.maxTextureSize = 4096;
    return d;
}

// The adjacent literals join with nothing added between them, so "email." runs straight into
// "Please". The comparison is exact, and every space and line break here counts.
const std::string kHead =
    "To send a support request, please let us know what the problem is via this email."
    "Please include as much detail as possible.\n English if possible please.\n"
    " Describe your problem between these lines:\n"
    "________________\n\n\n\n\n\n________________\n"
    "Do not modify any of the details contained in the section below:\n";
const std::string kFacts =
    "     Model = TestPhone\n     OS = TestOS\n     OSVersion = 9.1\n     Hardware = arm64\n"
    "     TextureMemoryUsed = 1048576\n     MaxTextureSize = 4096\n";

// The short form leaves out the store name and the three tables. Its second case passes clues and
// a bag on purpose, to show that they do not appear. With no scene the line reads BLANK. In the
// full form an empty table keeps its START and END lines, and an item held twice is listed twice,
// in order.
TEST(SupportReportBody, BothFormsLineByLine) {
    const struct {
        const char* what;
        qv::ReportForm form;
        std::optional<std::string> scene;
        std::string clues, bag, expected;
    } cases[] = {
        {"short, no resume scene", qv::ReportForm::Short, std::nullopt, "", "",
         kHead + "     Game = Quorvane 1.1.5\n     currentScene = BLANK\n" + kFacts + "________________\n\n"},
        {"short, a resume scene", qv::ReportForm::Short, "sceneC1R6_foyer", "x\n", "y\n",
         kHead + "     Game = Quorvane 1.1.5\n     currentScene = sceneC1R6_foyer\n" + kFacts +
             "________________\n\n"},
        {"full, empty tables", qv::ReportForm::Full, std::nullopt, "", "",
         kHead + "     Game = Quorvane 1.1.5  google\n     currentScene = BLANK\n" + kFacts +
             "________________\nSTORED GAME DATA: START\na = 1\n\n\nSTORED GAME DATA: END\n________________\n\n"
             "CLUES: START\nCLUES: END\n________________\n\n"
             "BAG CONTENTS: START\nBAG CONTENTS: END\n________________\n\n"},
        {"full, an item held twice", qv::ReportForm::Full, "sceneC1R1_driveway", "clue 2256\n", "rope\nnail\nrope\n",
         kHead + "     Game = Quorvane 1.1.5  google\n     currentScene = sceneC1R1_driveway\n" + kFacts +
             "________________\nSTORED GAME DATA: START\na = 1\n\n\nSTORED GAME DATA: END\n________________\n\n"
             "CLUES: START\nclue 2256\nCLUES: END\n________________\n\n"
             "BAG CONTENTS: START\nrope\nnail\nrope\nBAG CONTENTS: END\n________________\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The stored data "a = 1\n" goes into the short cases as well, where the expected text has
        // no trace of it. The translator returns its input, so the result can be compared with the
        // plain English text.
        qv::ReportContent content{"Quorvane 1.1.5", "google", c.scene, fixedFacts(), "a = 1\n", c.clues, c.bag};
        EXPECT_EQ(qv::supportReportBody(c.form, content, [](const std::string& s) { return s; }), c.expected);
    }
}

// The translator wraps whatever it is given in angle brackets, so the brackets show which pieces
// passed through it and where each piece begins.
TEST(SupportReportBody, OnlyTheSentencesAreTranslated) {
    qv::ReportContent content{"Quorvane 1.1.5", "google", std::nullopt, fixedFacts(), "", "", ""};
    const std::string body =
        qv::supportReportBody(qv::ReportForm::Full, content, [](const std::string& s) { return "<" + s + ">"; });
    for (const char* kept : {"\n     Game = ", "\n     currentScene = BLANK", "\n     Model = ", "STORED GAME DATA: START",
                             "CLUES: END", "BAG CONTENTS: START"})
        EXPECT_NE(body.find(kept), std::string::npos) << kept;
    for (const char* sentence : {"<To send a support", "<Please include", "<\n Describe", "<Do not modify"})
        EXPECT_NE(body.find(sentence), std::string::npos) << sentence;
    // Nothing in the content holds a '<', so the count equals the number of translator calls. A
    // fifth would mean that a label or a value had been translated too.
    EXPECT_EQ(std::count(body.begin(), body.end(), '<'), 4);
}

// --- the screens -------------------------------------------------------------------------------

class FrontEnd : public qv::test::ShellTest {
protected:
    bool withFrontEnd() const override { return true; }
    // The tests rely on both settings: the address turns up in the mail's To line, and the id 123
    // in the store link. The temporary stream closes at the end of its statement, so the file is
    // complete before anything reads it.
    void beforeStart() override {
        std::ofstream(dir.path / "settings.json") << R"({"support_address": "help@example.org", "promoted_app_store_id": "123"})";
        qv::setDeviceInfo(&device);
    }
    void TearDown() override {
        // The device registered in beforeStart is a member of this fixture. The base class is torn
        // down while that pointer is still set, and the pointer is cleared before the member is
        // destroyed. Clearing it keeps a later test from reaching a dead object.
        ShellTest::TearDown();
        qv::setDeviceInfo(nullptr);
    }

    qv::SceneManager& scenes() { return engine().scenes(); }
    std::string current() { return scenes().current(); }
    qv::Dialogs& dialogs() { return engine().dialogs(); }
    void tap(double x, double y) {
        engine().input().tap(x, y);
        step(20);
    }
    // Moves in ten equal parts with 20 ms after each, so a drag of 60 points arrives as moves of
    // 6. The slider meets its threshold on the way, as with a finger, not in one jump.
    void drag(double x1, double x2, double y) {
        qv::Input& in = engine().input();
        in.press(x1, y);
        step(20);
        for (int i = 1; i <= 10; ++i) {
            in.move(x1 + (x2 - x1) * i / 10, y);
            step(20);
        }
        in.release(x2, y);
        step(20);
    }
    // A picture of the showing scene whose path starts so.
    qv::Picture* picture(const std::string& prefix) {
        // Gives null when the manager has no scene under the current name. The prefix lets callers
        // leave off the language ending, as in "menuOptions_".
        qv::Scene* s = scenes().scene(current());
        return s ? find(s->view(), prefix) : nullptr;
    }
    // Searches depth first in child order and returns the first match, so a prefix has to be
    // specific enough to mean one picture. The pointer is not owned: it is good only while the
    // picture exists, which is why the tests look pictures up again after a scene change.
    static qv::Picture* find(const qv::Group& g, const std::string& prefix) {
        for (const auto& c : g.children()) {
            if (c->kind() == qv::DisplayObject::Kind::Group) {
                if (auto* p = find(static_cast<const qv::Group&>(*c), prefix)) return p;
            } else if (c->kind() == qv::DisplayObject::Kind::Picture) {
                auto* p = static_cast<qv::Picture*>(c.get());
                if (p->path.starts_with(prefix)) return p;
            }
        }
        return nullptr;
    }
    // Directory order is unspecified, so an index into this list means something only once the
    // count is known to be one.
    std::vector<std::filesystem::path> mails() {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir.path))
            if (e.path().filename().string().starts_with("mail-")) out.push_back(e.path());
        return out;
    }
    static std::string read(const std::filesystem::path& p) {
        std::stringstream ss;
        ss << std::ifstream(p).rdbuf();
        return ss.str();
    }
    // The menu's controls stand in place and answer.
    void expectWorkingMenu() {
        // A failed ASSERT in here leaves this helper, not the test that called it. The wait of
        // 2100 ms covers the short intro (in place at 1000) but not the long one (4700), so
        // callers must arrive with the short one. On success the game is left on Options, not on
        // the menu.
        ASSERT_EQ(current(), qv::kSceneMainMenu);
        step(2100);
        for (const char* button : {"images/menu/buttons/menuOptions_", "images/buttons/bugReport.png"}) {
            qv::Picture* p = picture(button);
            ASSERT_NE(p, nullptr) << button;
            EXPECT_EQ(p->x, 140) << button;
        }
        tap(140, 120);
        step(2100);
        EXPECT_EQ(current(), qv::scene::Options);
    }

    qv::FixedDeviceInfo device{fixedFacts()};
    static constexpr double kInPlaceMs = 4700;  // the long intro's controls
};

// The long intro on the first menu of a run, the short one on every later visit.
TEST_F(FrontEnd, TheControlsSlideInOnTheIntrosTimes) {
    const struct {
        int parallaxOn;
        double stillOff, inPlace;
        bool signsIn;
    } cases[] = {{1, 4090, 4700, true}, {0, 390, 1000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parallaxOn);
        // The log keeps growing over the whole run, so the test compares counts from before and
        // after the visit. The long intro must add one sign-in, the short one none.
        const auto signIns = std::count(runtime->platform().log().begin(), runtime->platform().log().end(),
                                        std::string("sign-in no"));
        // The detour over another scene makes the menu start anew, and parallaxOn has to be set
        // before that start because it picks the intro: 1 for the long one, 0 for the short one.
        act([&] {
            qv::Globals.parallaxOn = c.parallaxOn;
            scenes().change(qv::kSceneResume);
        });
        act([&] { scenes().change(qv::kSceneMainMenu); });
        // Options must still be at -140 at the first time and at 140 by the second, 610 ms later
        // in both cases: 4090 to 4700, or 390 to 1000.
        step(c.stillOff);
        EXPECT_EQ(picture("images/menu/buttons/menuOptions_")->x, -140);
        step(c.inPlace - c.stillOff);
        for (const char* control : {"images/menu/buttons/menuStart_", "images/menu/buttons/menuOptions_",
                                    "images/menu/buttons/menuRateUs_", "images/buttons/bugReport.png"})
            EXPECT_EQ(picture(control)->x, 140) << control;
        EXPECT_EQ(picture("images/buttons/logo_banner.png")->x, 400);
        const auto signInsNow = std::count(runtime->platform().log().begin(), runtime->platform().log().end(),
                                           std::string("sign-in no"));
        EXPECT_EQ(signInsNow - signIns, c.signsIn ? 1 : 0);
    }
}

TEST_F(FrontEnd, TheBannerOpensThePromotedGamesStorePage) {
    // The banner comes to rest at x 400, where the tap lands, so the tap has to wait for the end
    // of the intro.
    step(kInPlaceMs);
    tap(400, 260);
    EXPECT_EQ(runtime->platform().log().back(), "store https://apps.apple.com/app/id123");
    EXPECT_EQ(current(), qv::kSceneMainMenu);
}

TEST_F(FrontEnd, ALanguageRowTakesEffectAtOnce) {
    const struct {
        double y;
        const char* language;
        bool clicks;
    } cases[] = {{167, "spanish", true}, {167, "spanish", false}, {140, "spanish", false}, {220, "french", true},
                 {115, "english", true}};
    act([&] { scenes().change(qv::scene::SelectLanguage); });
    step(20);
    // Takes away the sounds played so far, so that each count below covers one tap.
    audio().takePlayed();
    // The rows build on each other, so their order matters. Spanish is already set for the second
    // and third taps: they leave it in force and make no click.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        tap(245, c.y);
        EXPECT_EQ(qv::myData.get(qv::kKeyLanguage), Value(c.language));
        const auto played = audio().takePlayed();
        EXPECT_EQ(std::count(played.begin(), played.end(), "audio/sounds/bagClick.wav"), c.clicks ? 1 : 0);
        const std::string suffix = std::string("_") + c.language + ".png";
        EXPECT_TRUE(picture("images/menu/menuLanguageTitle_")->path.ends_with(suffix));
        // The notepad belongs to the game and not to the language screen, so its picture has to be
        // switched as well, with no scene change in between.
        EXPECT_TRUE(game->notepad.mapButton->path.ends_with(suffix)) << game->notepad.mapButton->path;
    }
}

TEST_F(FrontEnd, TheMailFileHoldsTheFullFormWithTheStoredGame) {
    step(kInPlaceMs);
    game->giveItem("rope");
    game->giveItem("rope");
    tap(140, 270);
    ASSERT_TRUE(dialogs().open());
    EXPECT_EQ(dialogs().current()->buttons, (std::vector<std::string>{"Yes", "No"}));
    // Answers count from 1 in the order of the buttons: 1 is Yes, 2 is No.
    act([&] { dialogs().answer(1); });
    const auto files = mails();
    ASSERT_EQ(files.size(), 1u);
    // Built after the mail was written, so the comparison below holds only while the game state
    // stays the same between the two.
    const std::string body = qv::currentSupportReportBody(qv::ReportForm::Full);
    EXPECT_NE(body.find("BAG CONTENTS: START\nrope\nrope\nBAG CONTENTS: END\n"), std::string::npos);
    // The report names the scene stored for resuming, not the menu that is showing when the button
    // is tapped.
    EXPECT_NE(body.find("currentScene = sceneStoryElement1\n"), std::string::npos);
    EXPECT_EQ(read(files[0]), "To: help@example.org\nSubject: support - Quorvane 1.1.5\n\n" + body + "\n");
    EXPECT_TRUE(saidOnConsole("the email start-------------------------------------"));
}

// Names from the save file and the database reach the mail as they are, the console escaped.
TEST_F(FrontEnd, TheConsoleShowsTheMailWithControlCharactersEscaped) {
    // A terminal would act on the raw ESC sequence, so the console copy must spell it out: the
    // single byte 0x1B becomes the four characters \x1B. The mail file keeps the byte itself.
    act([&] { qv::myData.set(qv::kKeyCurrentScene, "room\x1b[2J"); });
    game->giveItem("bell\x07");
    step(kInPlaceMs);
    tap(140, 270);
    act([&] { dialogs().answer(1); });
    ASSERT_EQ(mails().size(), 1u);
    const std::string mail = read(mails()[0]);
    EXPECT_NE(mail.find("currentScene = room\x1b[2J\n"), std::string::npos);
    EXPECT_NE(mail.find("\nbell\x07\n"), std::string::npos);
    EXPECT_TRUE(saidOnConsole("currentScene = room\\x1B[2J\n"));
    EXPECT_TRUE(saidOnConsole("\nbell\\x07\n"));
    for (const auto& l : consoleLines) EXPECT_EQ(l.find_first_of("\x1b\x07"), std::string::npos) << l;
}

TEST_F(FrontEnd, NoWritesNoMailAndTheTintGoesWithTheAnswer) {
    step(kInPlaceMs);
    tap(140, 270);
    // The button is tinted to 0.8 while the alert is open and must return to 1 after No as well,
    // where no mail gets written.
    EXPECT_EQ(picture("images/buttons/bugReport.png")->alpha, 0.8);
    act([&] { dialogs().answer(2); });
    EXPECT_EQ(picture("images/buttons/bugReport.png")->alpha, 1);
    EXPECT_TRUE(mails().empty());
}

// An alert answered once its screen has gone must not touch the screen's pictures.
TEST_F(FrontEnd, AnAlertAnsweredAfterItsScreenHasGoneStillWorks) {
    // Each pass ends with a Yes given after the menu has gone, once through a suspend and once
    // through the ordinary leave. That makes two mails in the end, one per pass.
    for (const bool suspend : {true, false}) {
        SCOPED_TRACE(suspend ? "suspend" : "leave");
        step(kInPlaceMs);
        if (!suspend) tap(140, 120);  // Options: the leave starts
        step(50);
        tap(140, 270);
        ASSERT_TRUE(dialogs().open());
        if (suspend) act([&] { runtime->platform().raise(qv::SystemEvent::Suspend); });
        step(2600);
        EXPECT_EQ(current(), suspend ? qv::kSceneResume : qv::scene::Options);
        act([&] { dialogs().answer(1); });
        step(100);
        // Setting parallaxOn back to 1 gives the next pass the long intro, which kInPlaceMs is
        // measured for.
        act([&] {
            qv::Globals.parallaxOn = 1;
            scenes().change(qv::kSceneMainMenu);
        });
        step(100);
    }
    EXPECT_EQ(mails().size(), 2u);
}

TEST_F(FrontEnd, ReleasesDuringTheLeaveChangeSceneOnceToTheLastTarget) {
    step(kInPlaceMs);
    const auto before = scenes().requests();
    tap(140, 160);  // Other games, not there yet
    step(60);
    // By now Options has moved left, so the tap is at 100 instead of its resting place at 140.
    // This second release replaces the target of the first, but the running leave still makes a
    // single change request.
    tap(100, 120);  // Options, still on the screen while it slides off
    step(3000);
    EXPECT_EQ(current(), qv::scene::Options);
    EXPECT_EQ(scenes().requests() - before, 1u);
}

// A release while controls still wait to slide in: the leave takes every control and layer
// away, none slides in over it.
TEST_F(FrontEnd, AReleaseDuringTheIntroPlaysTheWholeLeave) {
    const struct {
        int parallaxOn;
        double releaseAt;  // Options already moving in, Start and Rate us still waiting
    } cases[] = {{1, 4150}, {0, 480}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parallaxOn);
        act([&] {
            qv::Globals.parallaxOn = c.parallaxOn;
            scenes().change(qv::kSceneResume);
        });
        act([&] { scenes().change(qv::kSceneMainMenu); });
        step(c.releaseAt);
        const auto before = scenes().requests();
        // Options has only just started in from the left, so the tap is near the edge of the
        // screen and not at 140.
        tap(10, 120);
        // Stops between the end of the leave's movements and the scene change, while the menu's
        // pictures still exist and their final places can be read. The 700 ms below then cover the
        // change itself.
        step(1400);
        const struct {
            const char* path;
            double x, width;
        } away[] = {{"images/menu/buttons/menuStart_", -140, 220},  {"images/menu/buttons/menuOptions_", -140, 220},
                    {"images/menu/buttons/menuRateUs_", -140, 220}, {"images/buttons/bugReport.png", -100, 270},
                    {"images/buttons/logo_banner.png", 700, 140},   {"images/menu/menuParallaxTower.png", 600, 1200},
                    {"images/menu/menuParallaxForeground.png", -200, 1440}};
        for (const auto& a : away) {
            EXPECT_DOUBLE_EQ(picture(a.path)->x, a.x) << a.path;
            EXPECT_DOUBLE_EQ(picture(a.path)->width, a.width) << a.path;
        }
        step(700);
        EXPECT_EQ(current(), qv::scene::Options);
        EXPECT_EQ(scenes().requests() - before, 1u);
    }
}

TEST_F(FrontEnd, TheSparksGoWithTheMenu) {
    step(3200);  // flickering
    qv::Picture* sparks = picture("images/menu/menuParallaxSparks");
    ASSERT_NE(sparks, nullptr);
    // Being inside the scene's view is what ties the sparks to the scene when it goes.
    EXPECT_TRUE(sparks->isInside(&scenes().scene(current())->view()));
    step(kInPlaceMs - 3200);
    tap(140, 120);
    step(2600);
    ASSERT_EQ(current(), qv::scene::Options);
    // Searches the whole stage and not just the new scene, so sparks left behind anywhere would be
    // found.
    EXPECT_EQ(find(engine().stage(), "images/menu/menuParallaxSparks"), nullptr);
}

TEST_F(FrontEnd, OddStoredVolumesKeepTheSlidersOnTheirTracks) {
    // A drag of 60 points outward from the end it shows (down from 4): past an end nothing is written.
    const struct {
        Value stored;
        int shown;
        Value afterDrag;
    } cases[] = {{Value(15), 10, Value(15)}, {Value(-4), 0, Value(-4)}, {Value("loud"), 0, Value("loud")},
                 {Value(3.5), 4, Value(2)}};
    // The knob shows the held setting while the odd value stays stored: 15 shows as 10, and a drag
    // to the right leaves 15 in place. 3.5 shows as 4 and ends at 2, which fits travel counted
    // afresh after each step: 24 points give 3, 48 give 2, and the last 12 are too few.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.literal());
        act([&] {
            qv::myData.set(qv::kKeyVolumeMusic, c.stored);
            // Brings the channel in line with the value just stored, so the volume check below
            // also holds in the cases where the drag writes nothing.
            qv::setMyVolume();
            scenes().change(qv::scene::Options);
        });
        step(20);
        EXPECT_DOUBLE_EQ(picture("images/menu/volumeKnob1.png")->x, qv::sliderKnobX(c.shown));
        EXPECT_DOUBLE_EQ(picture("images/menu/greenSlider1.png")->x, qv::sliderFillX(c.shown));
        // The press has to land on the hit area, which moves by its own step, so the knob's drawn
        // position is not used here.
        const double knobX = 240 + qv::kSliderHitStep * c.shown;
        drag(knobX, knobX + (c.shown == 10 ? 60 : -60), 71);
        EXPECT_EQ(qv::myData.get(qv::kKeyVolumeMusic).literal(), c.afterDrag.literal());
        EXPECT_DOUBLE_EQ(audio().volume(qv::Channel{1}), qv::channelVolume(qv::myData.get(qv::kKeyVolumeMusic)));
        // Leaves Options so that the next case enters it again and places the sliders from the new
        // stored value.
        act([&] { scenes().change(qv::kSceneMainMenu); });
        step(20);
    }
}

// A target that is not there (yet) leaves the player on a whole menu with its own music.
TEST_F(FrontEnd, ATargetThatIsNotThereBringsTheMenuBack) {
    const struct {
        const char* what;
        int chapter;
        double buttonY;
        const char* consoleSays;
    } cases[] = {
        {"Start", 0, 80, "no scene named \"sceneStoryElement1\""},
        {"Other games", 0, 160, "no scene named \"sceneOtherGames\""},
        {"Continue", 1, 80, "way back: no scene to go back to"},
    };
    // Start's and Other games' screens are taken out, as in a build without them.
    for (const char* name : {qv::scene::StoryElement1, qv::scene::OtherGames}) engine().registry().remove(name);
    // Start and Continue share the button at y 80, and the chapter decides which one it is: 0 for
    // Start, 1 for Continue. "nowhere" is no scene, so Continue has nothing to return to.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        act([&] {
            qv::myData.set(qv::kKeyCurrentChapter, c.chapter);
            qv::myData.set(qv::kKeyCurrentScene, "nowhere");
            scenes().change(qv::kSceneResume);
        });
        step(20);
        tap(240, 160);
        step(2100);
        ASSERT_EQ(current(), qv::kSceneMainMenu);
        // Cleared after the menu has come up, so the expected message can only come from the tap
        // that follows.
        consoleLines.clear();
        tap(140, c.buttonY);
        step(2100);
        EXPECT_TRUE(saidOnConsole(c.consoleSays));
        // The bag must not stay on show when the way into the game has failed.
        EXPECT_FALSE(game->bag.groupBackpack->visible);
        step(1600);
        EXPECT_EQ(qv::MusicNowPlaying, "menu");
        expectWorkingMenu();
    }
}

TEST_F(FrontEnd, ASuspendDuringAnyAnimationLeavesAWorkingMenu) {
    const struct {
        const char* when;
        double wait;
        bool leaving;
    } cases[] = {{"long intro", 1000, false}, {"flicker", 3000, false}, {"leave", 200, true}, {"leave end", 1450, true}};
    // The two leave cases first wait out the intro and tap Options. With the tap's own 20 ms,
    // "leave end" suspends 1470 ms into the leave, when the movements are over but the scene has
    // not changed yet.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        if (c.leaving) {
            step(kInPlaceMs);
            tap(140, 120);
        }
        step(c.wait);
        act([&] { runtime->platform().raise(qv::SystemEvent::Suspend); });
        // Time goes on after the suspend, so anything still pending from the menu gets its chance
        // to fire. The resume screen must be showing all the same.
        step(3000);
        act([&] { runtime->platform().raise(qv::SystemEvent::Resume); });
        ASSERT_EQ(current(), qv::kSceneResume);
        tap(240, 160);
        step(600);
        expectWorkingMenu();
        // expectWorkingMenu ends on Options, so each pass goes back to the menu itself, with the
        // long intro that the waits in the table count on.
        act([&] {
            qv::Globals.parallaxOn = 1;
            scenes().change(qv::kSceneMainMenu);
        });
        step(20);
    }
}

TEST_F(FrontEnd, ResetKeepsTheOptionsAndEmptiesTheRest) {
    act([&] {
        qv::myData.set(qv::kKeyVolumeMusic, 7);
        qv::myData.set(qv::kKeyLanguage, "french");
        qv::myData.set("C1R1_mailBoxCount", 3);
        qv::myData.set(qv::kKeyCurrentChapter, 2);
        scenes().change(qv::scene::ResetGame);
    });
    game->giveItem("rope");
    game->giveClue("clue 2256");
    step(20);
    // Cancel comes first and must change nothing: the rope is still in the bag before the reset is
    // tried for real.
    tap(140, 210);  // Cancel
    step(600);
    EXPECT_EQ(current(), qv::scene::Options);
    EXPECT_EQ(qv::getStringOfBag(), "rope\n");
    act([&] { scenes().change(qv::scene::ResetGame); });
    step(20);
    tap(345, 210);  // OK
    step(600);
    EXPECT_EQ(current(), qv::kSceneMainMenu);
    // Compares the whole store, so a new default key has to be added here too, in its sorted
    // place, capitals before small letters. Music 7 and French survive, chapter 2 goes back to 0,
    // and the mailbox count is gone.
    EXPECT_EQ(qv::myData.allPairs(),
              "SecondsPlayedSoFar = 0\ncurrentChapter = 0\nmain_currentScene = \"sceneC1R1_driveway\"\n"
              "notepad_notepadPage = 1\noptions_setLanguage = \"french\"\noptions_volumeFX = 8\n"
              "options_volumeMusic = 7\nplayedForFirstTime = 1\n");
    EXPECT_EQ(qv::getStringOfBag(), "");
    EXPECT_EQ(qv::getStringOfClues(), "");
    // The menu reached after the reset must already use the kept language, and show Start, since
    // the chapter is 0 again.
    EXPECT_NE(picture("images/menu/buttons/menuStart_french"), nullptr);
}

}  // namespace
