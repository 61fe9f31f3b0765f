// Chapter one's grounds where a replay cannot reach: the hidden achievements, signed in.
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

}  // namespace
