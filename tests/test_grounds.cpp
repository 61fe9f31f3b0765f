// Chapter one's grounds where a replay cannot reach: the hidden achievements, signed in, and
// the driveway's help picture as it fades.
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/textWindow.h"
#include "tests/shell_fixture.h"

namespace {

constexpr const char* kFound = "You found a hidden achievement!";

class SignedInGrounds : public qv::test::ShellTest {
protected:
    void beforeStart() override { runtime->platform().gameService().allowSignIn(true); }
    void SetUp() override {
        ShellTest::SetUp();
        act([] { qv::logMeIntoGameCenter(); });
        ASSERT_TRUE(qv::Globals.loggedIntoGC);
    }
    void walkIn(const char* scene) {
        act([&] { engine().scenes().change(scene); });
        step(100);
        ASSERT_EQ(engine().scenes().current(), scene);
    }
    void tap(double x, double y) {
        engine().input().tap(x, y);
        step(20);
    }
    std::string line() const { return game->infoLine.main->text(); }
    bool achieved(const char* id) { return runtime->platform().gameService().achieved(id); }
};

TEST_F(SignedInGrounds, TheNoteAwardsItsAchievementOnItsFirstViewOnly) {
    walkIn(qv::scene::C1R2b_note);
    EXPECT_TRUE(achieved("zorvek_auntWinniesNote"));
    EXPECT_EQ(line(), kFound);
    walkIn(qv::scene::C1R2_frontPorch);
    walkIn(qv::scene::C1R2b_note);
    EXPECT_EQ(line(), "");
}

TEST_F(SignedInGrounds, TheChickenTakesOneTapAVisit) {
    walkIn(qv::scene::C1R4_coopDoor);
    tap(227, 71);
    EXPECT_TRUE(achieved("zorvek_chicken"));
    EXPECT_EQ(qv::myData.get("zorvek_chicken"), qv::Value(1));
    // The spot lies over the door: a second tap this visit reaches the padlock beneath.
    tap(227, 91);
    EXPECT_EQ(line(), "There is a really old looking padlock on the coop door.");
}

// The help picture after the tap that takes the front door key: in over 1000 ms after 500 ms,
// out over 1000 ms after 5000 ms.
TEST_F(SignedInGrounds, TheDrivewayHelpPictureFadesInAndOutAfterTheKey) {
    qv::myData.set("C1R1_mailBoxCount", 2);
    walkIn(qv::scene::C1R1_driveway);
    const qv::Picture* help = nullptr;
    for (const auto& o : engine().scenes().scene(qv::scene::C1R1_driveway)->view().children())
        if (o->kind() == qv::DisplayObject::Kind::Picture &&
            static_cast<const qv::Picture&>(*o).path.find("helpText_backpack_english") != std::string::npos)
            help = static_cast<const qv::Picture*>(o.get());
    ASSERT_NE(help, nullptr);
    tap(64, 248);
    ASSERT_EQ(qv::myData.get("C1R1_mailBoxCount"), qv::Value(3));
    const struct {
        double at, alpha;
    } kAlphaAt[] = {{400, 0}, {1000, 0.5}, {1500, 1}, {4900, 1}, {5500, 0.5}, {6000, 0}};
    double now = 20;  // the tap's step
    for (const auto& c : kAlphaAt) {
        step(c.at - now);
        now = c.at;
        EXPECT_NEAR(help->alpha, c.alpha, 0.03) << c.at << " ms after the tap";
    }
}

}  // namespace
