// The front end's cards and side screens: story cards, wake-ups, logo and title cards, rate-us
// and the promotion page.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/dialogs.h"
#include "engine/core/engine.h"
#include "shell/database.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell_fixture.h"

namespace {

using qv::Value;
namespace scene = qv::scene;

constexpr const char* kClick = "audio/sounds/bagClick.wav";
constexpr const char* kTapToContinue = "images/story/storyElementTapToContinue_";
constexpr const char* kPushed = "images/story/storyElementTapToContinue2_";

class Cards : public qv::test::ShellTest {
protected:
    bool withFrontEnd() const override { return true; }
    void beforeStart() override {
        std::ofstream(dir.path / "settings.json") << R"({"ios_app_id": "555", "promoted_app_store_id": "123",
            "social_page_address": "https://example.org/maker", "support_address": "help@example.org"})";
    }

    qv::SceneManager& scenes() { return engine().scenes(); }
    std::string current() { return scenes().current(); }
    qv::Dialogs& dialogs() { return engine().dialogs(); }
    // Straight onto a screen, built afresh, its change ended.
    void open(const char* name) {
        if (current() == name) {
            act([&] { scenes().change(qv::kSceneResume); });
            step(20);
        }
        act([&] { scenes().change(name); });
        step(20);
        ASSERT_EQ(current(), name);
        audio().takePlayed();
    }
    qv::Picture* picture(const std::string& prefix) {
        qv::Scene* s = scenes().scene(current());
        return s ? qv::test::findPicture(s->view(), prefix) : nullptr;
    }
    bool shown(const std::string& prefix) {
        qv::Picture* p = picture(prefix);
        return p && p->visible;
    }
    int clicks() {
        const auto played = audio().takePlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), kClick));
    }
    const std::vector<std::string>& calls() { return runtime->platform().log(); }
    std::size_t mails() {
        std::size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path))
            n += e.path().filename().string().starts_with("mail-");
        return n;
    }
    void suspend() {
        act([&] { runtime->platform().raise(qv::SystemEvent::Suspend); });
        act([&] { runtime->platform().raise(qv::SystemEvent::Resume); });
    }
    void tap(double x, double y) {
        engine().input().tap(x, y);
        step(20);
    }
};

// --- story cards -------------------------------------------------------------------------------

// Every card: the pushed picture on touch-down, the click and the next scene on release; the
// frame vanishes at the release only on the two cards that say so. Targets not built yet are
// refused and the card takes touches again.
TEST_F(Cards, EachCardLeadsToItsNextScene) {
    const struct {
        const char* card;
        const char* still;
        const char* next;
        bool hidesFrame;
    } cases[] = {
        {scene::StoryElement1, "images/story/storyElement1a_english.jpg", scene::StoryElement1b, false},
        {scene::StoryElement1b, "images/story/storyElement1b_english.jpg", scene::StoryElement1c, true},
        {scene::StoryElement1c, "images/story/storyElement1c_english.jpg", scene::C1R1_driveway, false},
        {scene::StoryElement2, "images/story/storyElement2_english.jpg", scene::StoryWakeUp2, false},
        {scene::StoryElement2a, "images/story/storyElement2a_english.jpg", scene::StoryElement2b, false},
        {scene::StoryElement2b, "images/story/storyElement2b_english.jpg", scene::StoryElement2c, true},
        {scene::StoryElement2c, "images/story/storyElement2c_english.jpg", scene::StoryElement2d, false},
        {scene::StoryElement2d, "images/story/storyElement2d_english.jpg", scene::C2R13b_machineBroke, false},
        {scene::StoryElement3, "images/story/storyElement3_english.jpg", scene::StoryWakeUp3, false},
        {scene::StoryElement3a, "images/story/storyElement3a_english.jpg", scene::StoryElement3b, false},
        {scene::StoryElement3b, "images/story/storyElement3b_english.jpg", scene::StoryElement3c, false},
        {scene::StoryElement3c, "images/story/storyElement3c_english.jpg", scene::C3R13_study, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        open(c.card);
        EXPECT_TRUE(shown(c.still));
        EXPECT_TRUE(shown(kTapToContinue));
        EXPECT_FALSE(shown(kPushed));
        EXPECT_FALSE(game->bag.groupBackpack->visible);
        EXPECT_FALSE(game->foreground.homeButton->visible);
        EXPECT_EQ(qv::Globals.fogOn, 0);
        // Down at the left, across the screen, up past the right edge.
        engine().input().press(5, 5);
        step(20);
        EXPECT_TRUE(shown(kPushed));
        EXPECT_EQ(clicks(), 0);
        engine().input().move(300, 200);
        engine().input().release(485, 310);
        step(20);
        EXPECT_EQ(clicks(), 1);
        const bool built = engine().registry().has(c.next);
        if (built) {
            EXPECT_EQ(current(), c.next);
            qv::Scene* card = scenes().scene(c.card);
            ASSERT_NE(card, nullptr);
            const qv::Picture* pushed = qv::test::findPicture(card->view(), kPushed);
            const qv::Picture* plain = qv::test::findPicture(card->view(), kTapToContinue);
            EXPECT_EQ(pushed->visible, !c.hidesFrame);
            EXPECT_EQ(plain->visible, !c.hidesFrame);
        } else {
            EXPECT_EQ(current(), c.card);
            EXPECT_TRUE(saidOnConsole(c.next));
            EXPECT_TRUE(shown(kTapToContinue));
            EXPECT_FALSE(shown(kPushed));
            tap(240, 160);
            EXPECT_EQ(clicks(), 1);
        }
        step(600);
    }
}

// The first card pushes in the second from the right, the second the third from the bottom;
// the other cards cross-fade.
TEST_F(Cards, TheNewGameCardsSlideLeftThenUp) {
    const struct {
        const char* card;
        const char* next;
        bool fromRight, fromBelow;
    } cases[] = {{scene::StoryElement1, scene::StoryElement1b, true, false},
                 {scene::StoryElement1b, scene::StoryElement1c, false, true},
                 {scene::StoryElement1c, scene::C1R1_driveway, false, false}};
    open(scene::StoryElement1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        tap(240, 160);
        step(230);  // about half way
        const qv::Group& incoming = scenes().scene(c.next)->view();
        const qv::Group& outgoing = scenes().scene(c.card)->view();
        EXPECT_EQ(incoming.x > 100 && incoming.x < 380, c.fromRight) << incoming.x;
        EXPECT_EQ(incoming.y > 60 && incoming.y < 260, c.fromBelow) << incoming.y;
        EXPECT_EQ(outgoing.x < 0, c.fromRight);
        EXPECT_EQ(outgoing.y < 0, c.fromBelow);
        step(400);
        EXPECT_EQ(current(), c.next);
    }
}

// A touch the system cancels goes on like a release; the cards write no save key.
TEST_F(Cards, ACancelledTouchGoesOnAndTheChainWritesNothing) {
    const std::string before = qv::myData.allPairs();
    open(scene::StoryElement1);
    for (const char* next : {scene::StoryElement1b, scene::StoryElement1c}) {
        engine().input().press(240, 160);
        engine().input().cancel(100, 100);
        step(600);
        EXPECT_EQ(current(), next);
    }
    EXPECT_EQ(qv::myData.allPairs(), before);
    // The last card gives the backpack and the home button back.
    tap(240, 160);
    step(600);
    EXPECT_TRUE(game->bag.groupBackpack->visible);
    EXPECT_TRUE(game->foreground.homeButton->visible);
}

// One gesture, one change: a second finger lifted while the change runs does nothing, and the
// release on the last card does not also tap the driveway's exit beneath.
TEST_F(Cards, OneGestureChangesTheSceneOnce) {
    open(scene::StoryElement1c);
    const auto before = scenes().requests();
    engine().input().press(100, 100, 1);
    engine().input().press(300, 200, 2);
    step(20);
    // Both fingers lifted in one frame, then once more a frame apart.
    engine().input().release(100, 100, 1);
    engine().input().release(300, 200, 2);
    step(20);
    engine().input().tap(240, 160);
    step(600);
    EXPECT_EQ(current(), scene::C1R1_driveway);
    EXPECT_EQ(scenes().requests() - before, 1u);
    EXPECT_EQ(clicks(), 1);

    open(scene::StoryElement1c);
    tap(240, 160);
    step(1500);
    EXPECT_EQ(current(), scene::C1R1_driveway);
    EXPECT_FALSE(scenes().isLoaded(scene::C1R2_frontPorch));
}

// Chapter three's first card leaves exactly one box of matches, as the backpack's last item.
TEST_F(Cards, ChapterThreeLeavesOneBoxOfMatchesLast) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"rope"}, {"matches", "rope", "matches"}, {"rope", "matches"}};
    for (const auto& bag : cases) {
        SCOPED_TRACE(bag.size());
        act([] { qv::db.exec("DELETE FROM pockets;"); });
        for (const std::string& item : bag) game->giveItem(item);
        open(scene::StoryElement3);
        std::vector<std::string> held = qv::db.texts("SELECT item FROM pockets ORDER BY id;", "item");
        ASSERT_FALSE(held.empty());
        EXPECT_EQ(held.back(), "matches");
        EXPECT_EQ(std::count(held.begin(), held.end(), "matches"), 1);
        EXPECT_EQ(held.size(), 1 + std::count_if(bag.begin(), bag.end(), [](const std::string& i) { return i != "matches"; }));
    }
}

// The still and the frame follow the language in force when the card is built.
TEST_F(Cards, ACardShowsThePicturesOfTheLanguageItIsBuiltIn) {
    for (const char* language : {"spanish", "french", "english"}) {
        SCOPED_TRACE(language);
        act([&] { qv::myData.set(qv::kKeyLanguage, language); });
        open(scene::StoryElement2);
        EXPECT_TRUE(shown(std::string("images/story/storyElement2_") + language + ".jpg"));
        EXPECT_TRUE(shown(std::string(kTapToContinue) + language + ".png"));
        open(qv::kSceneMainMenu);
    }
}

// --- wake-ups ----------------------------------------------------------------------------------

TEST_F(Cards, AWakeUpTakesNoTouchUntilTheEyesAreOpen) {
    const struct {
        const char* wakeUp;
        const char* study;
        const char* next;
    } cases[] = {{scene::StoryWakeUp2, "images2/rooms/C2R13_study.jpg", scene::StoryElement2a},
                 {scene::StoryWakeUp3, "images3/rooms/C3R13_study.jpg", scene::StoryElement3a}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wakeUp);
        open(c.wakeUp);
        EXPECT_TRUE(shown(c.study));
        for (double t : {500.0, 2000.0, 1900.0}) {
            step(t);
            tap(240, 160);
            EXPECT_EQ(current(), c.wakeUp);
            EXPECT_FALSE(shown(kPushed));
            EXPECT_FALSE(shown(kTapToContinue));
            EXPECT_EQ(clicks(), 0);
        }
        step(100);  // 4500 ms after create and a little more
        EXPECT_TRUE(shown(kTapToContinue));
        // Neither lid covers the screen any more.
        qv::Scene* s = scenes().scene(c.wakeUp);
        std::vector<double> lids;
        for (const auto& child : s->view().children())
            if (child->kind() == qv::DisplayObject::Kind::Picture &&
                static_cast<const qv::Picture&>(*child).path == "images/story/blackEyes.png")
                lids.push_back(child->y);
        EXPECT_EQ(lids, (std::vector<double>{-170, 490}));
        engine().input().press(10, 10);
        step(20);
        EXPECT_TRUE(shown(kPushed));
        engine().input().release(470, 300);
        step(20);
        EXPECT_EQ(clicks(), 1);
        EXPECT_EQ(current(), c.next);
        step(600);
    }
}

// Nothing cancels the lids' moves, and a suspend leads away at any moment: no completion may
// act on a removed wake-up, and the resume card stays working.
TEST_F(Cards, ASuspendDuringTheEyelidsLeavesAWorkingResumeCard) {
    for (double at : {0.0, 20.0, 1500.0, 2600.0, 4480.0, 4500.0}) {
        SCOPED_TRACE(at);
        open(scene::StoryWakeUp2);
        step(at);
        suspend();
        step(5000);
        EXPECT_EQ(current(), qv::kSceneResume);
        EXPECT_FALSE(scenes().isLoaded(scene::StoryWakeUp2));
        tap(240, 160);
        step(600);
        EXPECT_EQ(current(), qv::kSceneMainMenu);
    }
}

// --- logo and title cards ----------------------------------------------------------------------

TEST_F(Cards, TheLogoCardsReachTheTitleCardOnTime) {
    const struct {
        const char* card;
        double stillThere;
    } cases[] = {{scene::Plumtide, 1220}, {scene::PlumtideNoAnimation, 495}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        act([&] { scenes().change(c.card); });
        step(0);
        EXPECT_FALSE(game->bag.groupBackpack->visible);
        EXPECT_FALSE(game->foreground.homeButton->visible);
        step(c.stillThere - 20);
        if (c.card == scene::Plumtide) {
            EXPECT_TRUE(shown("images/plumtide/plumtideSplash16.jpg"));
        }
        step(20);
        EXPECT_EQ(current(), c.card);
        step(10);
        EXPECT_EQ(current(), scene::TapAnywherToBegin);
        step(3000);
    }
}

TEST_F(Cards, TheAnimatedLogoHoldsItsEighthFrame) {
    act([&] { scenes().change(scene::Plumtide); });
    step(0);
    const struct {
        double at;
        int frame;
    } frames[] = {{10, 1}, {160, 1}, {310, 7}, {330, 8}, {820, 8}, {830, 9}, {1180, 16}};
    double now = 0;
    for (const auto& f : frames) {
        step(f.at - now);
        now = f.at;
        EXPECT_TRUE(shown("images/plumtide/plumtideSplash" + std::to_string(f.frame) + ".jpg")) << f.at;
    }
}

// The background runs, the tap comes alive one step after its last frame, and the title pulses
// with a period of two seconds until the card is left.
TEST_F(Cards, TheTitleCardPulsesAndTakesTheTapInTime) {
    act([&] { scenes().change(scene::TapAnywherToBegin); });
    step(0);
    const std::string overlay = "images/menu/03Zorvek_Tap anywhere0";
    auto titleFrame = [&] {
        qv::Picture* p = picture(overlay);
        return p && p->visible ? p->path[overlay.size()] - '0' : 0;
    };
    step(2350);
    EXPECT_TRUE(shown("images/menu/tapAnywhereToBegin4.jpg"));
    tap(240, 160);
    EXPECT_EQ(current(), scene::TapAnywherToBegin);
    EXPECT_EQ(titleFrame(), 0);
    // From 2400 ms, one sample in the middle of each 100 ms step.
    step(30);
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 6, 5, 4, 3, 2,
                                       3, 4, 5, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 6, 5, 4, 3, 2, 3};
    std::vector<int> seen;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        seen.push_back(titleFrame());
        step(100);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(picture(overlay)->path.ends_with("_english.png"));
    qv::Globals.parallaxOn = 1;
    tap(300, 200);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(current(), qv::kSceneMainMenu);
    EXPECT_EQ(qv::Globals.parallaxOn, 1);
    step(600);
    EXPECT_FALSE(scenes().isLoaded(scene::TapAnywherToBegin));
}

// --- rate us -----------------------------------------------------------------------------------

TEST_F(Cards, RateUsButtonsOpenTheirPagesAndTheScreenStays) {
    const struct {
        const char* what;
        double x, y;
        bool signedIn;
        const char* call;
    } cases[] = {
        {"review", 350, 207, false, "rate https://apps.apple.com/app/id555?action=write-review"},
        {"star", 130, 207, false, "rate https://apps.apple.com/app/id555?action=write-review"},
        {"star signed in", 130, 207, true, "achievements board"},
        {"social", 350, 270, false, "url https://example.org/maker"},
    };
    open(scene::RateUs);
    EXPECT_FALSE(game->foreground.homeButton->visible);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qv::Globals.loggedIntoGC = c.signedIn;
        const std::size_t callsBefore = calls().size();
        engine().input().press(c.x, c.y);
        step(20);
        EXPECT_EQ(calls().size(), callsBefore);
        engine().input().release(10, 10);  // anywhere
        step(20);
        ASSERT_EQ(calls().size(), callsBefore + 1);
        EXPECT_EQ(calls().back(), c.call);
        EXPECT_EQ(clicks(), 1);
        EXPECT_EQ(current(), scene::RateUs);
        for (const char* pushed : {"images/menu/menuRateUs_starPushed.png", "images/menu/menuRateUs_reviewPushed.png",
                                   "images/menu/menuRateUs_facebookPushed.png"})
            EXPECT_FALSE(shown(pushed)) << pushed;
    }
    qv::Globals.parallaxOn = 1;
    tap(130, 267);
    EXPECT_EQ(current(), qv::kSceneMainMenu);
    EXPECT_EQ(qv::Globals.parallaxOn, 0);
    EXPECT_TRUE(qv::test::findPicture(scenes().scene(scene::RateUs)->view(), "images/menu/menuRateUs_menuPushed.png")
                    ->visible);
}

// The middle support area moves in French; the corner stays. Each asks as the finger goes down.
TEST_F(Cards, RateUsSupportAreasAskOnTouchDown) {
    const struct {
        const char* language;
        double x, y;
        bool asks;
    } cases[] = {{"english", 245, 145, true}, {"english", 370, 145, false}, {"french", 245, 145, false},
                 {"french", 370, 145, true},  {"french", 420, 25, true},    {"spanish", 420, 25, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.x));
        act([&] { qv::myData.set(qv::kKeyLanguage, c.language); });
        open(scene::RateUs);
        engine().input().press(c.x, c.y);
        step(20);
        EXPECT_EQ(dialogs().open(), c.asks);
        EXPECT_EQ(clicks(), c.asks ? 1 : 0);
        engine().input().release(c.x, c.y);
        step(20);
        if (dialogs().open()) act([&] { dialogs().answer(2); });
        EXPECT_EQ(current(), scene::RateUs);
        EXPECT_EQ(mails(), 0u);
    }
}

// Touches on both support areas at once stack their alerts; each is answered in turn, also
// once the screen has gone.
TEST_F(Cards, StackedSupportAlertsAreAnsweredAfterTheScreenHasGone) {
    open(scene::RateUs);
    // Two fingers going down in the same instant, one on each area: the handlers, called
    // directly, as the drawn alert would shut out the second finger.
    act([&] {
        for (const auto& child : scenes().scene(scene::RateUs)->view().children())
            if (child->name.starts_with("Support")) child->onTouch(qv::Touch{.phase = qv::TouchPhase::Began});
    });
    // A touch on the open alert asks nothing more.
    engine().input().press(420, 25);
    step(20);
    const std::size_t asked = 1 + dialogs().waiting();
    ASSERT_EQ(asked, 2u);
    suspend();
    step(600);
    ASSERT_EQ(current(), qv::kSceneResume);
    ASSERT_FALSE(scenes().isLoaded(scene::RateUs));
    for (std::size_t i = 0; i < asked; ++i) {
        ASSERT_TRUE(dialogs().open());
        act([&] { dialogs().answer(i % 2 == 0 ? 1 : 2); });
        step(20);
    }
    EXPECT_FALSE(dialogs().open());
    EXPECT_EQ(mails(), (asked + 1) / 2);
    EXPECT_EQ(current(), qv::kSceneResume);
}

// --- promotion page ----------------------------------------------------------------------------

TEST_F(Cards, ThePromotionPageOpensTheStorePageFromTheIconsRightPart) {
    open(scene::OtherGames);
    const std::size_t before = calls().size();
    tap(60, 160);   // the icon's left part
    tap(150, 221);  // its bottom strip
    EXPECT_EQ(calls().size(), before);
    EXPECT_EQ(picture("images/buttons/otherGameLanternfall.png")->alpha, 1);
    for (int n = 1; n <= 2; ++n) {
        tap(215, 150);
        EXPECT_EQ(calls().size(), before + n);
        EXPECT_EQ(calls().back(), "store https://apps.apple.com/app/id123");
        EXPECT_EQ(picture("images/buttons/otherGameLanternfall.png")->alpha, 0.7);
        EXPECT_EQ(clicks(), 1);
    }
    engine().input().press(360, 280);
    step(20);
    EXPECT_TRUE(shown("images/menu/menuOtherGamesBack.png"));
    engine().input().release(0, 0);
    step(20);
    EXPECT_EQ(current(), qv::kSceneMainMenu);
    EXPECT_EQ(qv::Globals.parallaxOn, 0);
}

TEST_F(Cards, ThePromotionPageFollowsTheLanguage) {
    act([] { qv::myData.set(qv::kKeyLanguage, "spanish"); });
    open(scene::OtherGames);
    EXPECT_TRUE(shown("images/menu/menuLanguageBack_spanish.png"));
    EXPECT_TRUE(shown("images/menu/menuOtherGames.jpg"));
    bool spanish = false;
    for (const auto& child : scenes().scene(scene::OtherGames)->view().children())
        if (child->kind() == qv::DisplayObject::Kind::Text)
            spanish = spanish || static_cast<const qv::Text&>(*child).text().starts_with("También de nosotros");
    EXPECT_TRUE(spanish);
}

}  // namespace
