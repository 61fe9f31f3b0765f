// The Meat Market door's lock in chapters two and three: its rules by table (the stages, right
// and wrong picks, the four green lights, the spins and their sounds), then the scene: what its
// load writes, its spots, touches on the reset button and the symbol buttons, the solve and its
// wait, and leaving at every point of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "chapters23/town/rules/nextSymbol.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/textWindow.h"
#include "shell/timers.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

namespace ns = qv::next_symbol;
namespace scene = qv::scene;
using ns::Phase;
using ns::Symbol;
using Json = nlohmann::json;
using Names = std::vector<std::string>;

// --- the rules ---------------------------------------------------------------------------------

// A script of panel events, one character each:
//   [ ]  a touch begins / ends on the reset button;  R  both;
//   *    the running spin's steps to its end;  .  one step;
//   T Q O D V  a pick of the white triangle, square, circle, diamond, upside-down triangle;
//   t q o d v  the same of the black ones.
Symbol symbolOf(char c) {
    switch (c) {
        case 'T': return Symbol::WhiteTriangle;
        case 'Q': return Symbol::WhiteSquare;
        case 'O': return Symbol::WhiteCircle;
        case 'D': return Symbol::WhiteDiamond;
        case 'V': return Symbol::WhiteUpsideDownTriangle;
        case 't': return Symbol::BlackTriangle;
        case 'q': return Symbol::BlackSquare;
        case 'o': return Symbol::BlackCircle;
        case 'd': return Symbol::BlackDiamond;
        default: return Symbol::BlackUpsideDownTriangle;
    }
}

// The panel after a script, with the sounds of its last event (all the steps of a last "*").
struct Played {
    ns::Sounds last;
};
Played run(ns::Panel& p, const std::string& script) {
    Played out;
    for (const char c : script) {
        switch (c) {
            case '[': p.resetBegan(); out.last = {}; break;
            case ']': out.last = p.resetEnded(); break;
            case 'R':
                p.resetBegan();
                out.last = p.resetEnded();
                break;
            case '*':
                out.last = {};
                while (p.stepPending()) {
                    const ns::Sounds s = p.step();
                    out.last.startSpin |= s.startSpin;
                    out.last.stageSpin |= s.stageSpin;
                    out.last.right |= s.right;
                    out.last.wrong |= s.wrong;
                }
                break;
            case '.':
                out.last = p.step();
                break;
            default: out.last = p.pick(symbolOf(c)); break;
        }
    }
    return out;
}

// The shown symbols as script letters, in button order.
std::string shownSymbols(const ns::Panel& p) {
    static const char letters[] = "TQODVtqodv";
    std::string out;
    for (int i = 0; i < ns::kSymbols; ++i)
        if (p.shown(static_cast<Symbol>(i))) out += letters[i];
    return out;
}
std::string greens(const ns::Panel& p) {
    std::string out;
    for (int i = 1; i <= ns::kStages; ++i) out += p.green(i) ? 'G' : '-';
    return out;
}

struct PanelCase {
    const char* what;
    const char* script;
    Phase phase;
    int stage;
    const char* greens;
    bool red;
    const char* shown;  // the symbol buttons showing
    bool resetLive, pressed;
    ns::Sounds last;  // of the last event (of all the steps of a last "*")
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.what << " (" << c.script << ")"; }

class PanelRule : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelRule, EndsAsTheTableSays) {
    const PanelCase& c = GetParam();
    ns::Panel p;
    const Played played = run(p, c.script);
    EXPECT_EQ(p.phase(), c.phase);
    EXPECT_EQ(p.stage(), c.stage);
    EXPECT_EQ(greens(p), c.greens);
    EXPECT_EQ(p.red(), c.red);
    EXPECT_EQ(shownSymbols(p), c.shown);
    EXPECT_EQ(p.resetTakesTouches(), c.resetLive);
    EXPECT_EQ(p.resetPressed(), c.pressed);
    EXPECT_EQ(played.last, c.last);
}

constexpr ns::Sounds kNone{};
constexpr ns::Sounds kStart{.startSpin = true};
constexpr ns::Sounds kRightBeeps{.right = true};
constexpr ns::Sounds kRightAndSpin{.stageSpin = true, .right = true};
constexpr ns::Sounds kWrong{.wrong = true};

INSTANTIATE_TEST_SUITE_P(
    Picks, PanelRule,
    ::testing::Values(
        PanelCase{"idle at the start", "", Phase::Idle, 1, "----", false, "", true, false, kNone},
        PanelCase{"picks before the first reset do nothing", "TQOVtd", Phase::Idle, 1, "----", false, "", true,
                  false, kNone},
        PanelCase{"the reset's release starts the start spin with its sound", "R", Phase::Spinning, 1, "----",
                  false, "", false, false, kStart},
        PanelCase{"a touch begun on the reset shows the pressed picture", "[", Phase::Idle, 1, "----", false, "",
                  true, true, kNone},
        PanelCase{"the stage-1 spin after the start spin is silent", "R*", Phase::Choosing, 1, "----", false, "TQtq",
                  true, false, kNone},
        PanelCase{"a pick during the spin does nothing", "R.....T", Phase::Spinning, 1, "----", false, "", false,
                  false, kNone},
        PanelCase{"stage 1 right: green 1, the stage-2 spin sounds with the beep", "R*T", Phase::Spinning, 2, "G---",
                  false, "", false, false, kRightAndSpin},
        PanelCase{"stage 2 offers its four", "R*T*", Phase::Choosing, 2, "G---", false, "Otod", true, false, kNone},
        PanelCase{"stage 3 offers its four", "R*T*d*", Phase::Choosing, 3, "GG--", false, "TQVo", true, false,
                  kNone},
        PanelCase{"stage 4 offers its four", "R*T*d*V*", Phase::Choosing, 4, "GGG-", false, "TOtd", true, false,
                  kNone},
        PanelCase{"the fourth right pick solves: four greens, nothing live", "R*T*d*V*t", Phase::Solved, 4, "GGGG",
                  false, "", false, false, kRightBeeps},
        PanelCase{"after the solve the reset and the buttons do nothing", "R*T*d*V*tRT", Phase::Solved, 4, "GGGG",
                  false, "", false, false, kNone},
        PanelCase{"a wrong pick in stage 1: four reds, the buttons gone", "R*Q", Phase::Failed, 1, "----", true, "",
                  true, false, kWrong},
        PanelCase{"stage 2's wrong picks", "R*T*t", Phase::Failed, 2, "----", true, "", true, false, kWrong},
        PanelCase{"stage 3: the last right symbol is wrong now", "R*T*d*T", Phase::Failed, 3, "----", true, "", true,
                  false, kWrong},
        PanelCase{"a wrong pick in stage 4 hides the three greens", "R*T*d*V*d", Phase::Failed, 4, "----", true, "",
                  true, false, kWrong},
        PanelCase{"after a wrong pick only the reset answers", "R*QTQ", Phase::Failed, 1, "----", true, "", true,
                  false, kNone},
        PanelCase{"the reset after a failure starts over at stage 1", "R*T*d*V*dR", Phase::Spinning, 1, "----", false,
                  "", false, false, kStart},
        PanelCase{"the reset while choosing clears the greens", "R*T*d*R", Phase::Spinning, 1, "----", false, "",
                  false, false, kStart},
        PanelCase{"a button not offered does nothing", "R*D", Phase::Choosing, 1, "----", false, "TQtq", true, false,
                  kNone},
        PanelCase{"the black upside-down triangle is never offered", "R*T*d*V*v", Phase::Choosing, 4, "GGG-", false,
                  "TOtd", true, false, kNone},
        PanelCase{"the reset during a spin does nothing", "R*T..R", Phase::Spinning, 2, "G---", false, "", false,
                  false, kNone},
        PanelCase{"begun on the reset, ended on a button: a pick, the picture stays", "R*[T", Phase::Spinning, 2,
                  "G---", false, "", false, true, kRightAndSpin},
        PanelCase{"the pressed picture stays until a release on the reset", "R*[T*d*", Phase::Choosing, 3, "GG--",
                  false, "TQVo", true, true, kNone},
        PanelCase{"a second try solves as the first", "R*T*d*V*dR*T*d*V*t", Phase::Solved, 4, "GGGG", false, "",
                  false, false, kRightBeeps}));

// The spin: twelve steps, roller by roller face 2, face 3 and the stop face; the start spin
// stops on face 4 everywhere and runs straight on into stage 1's spin, so that its buttons show
// 22 steps (2200 ms) after the reset's release; a stage spin takes 11 (1100 ms).
TEST(PanelRule, SpinsChangeRollerByRollerAndStopOnTheirFaces) {
    ns::Panel p;
    std::vector<std::string> seen;
    auto faces = [&p] {
        std::string f;
        for (int r = 1; r <= ns::kRollers; ++r) f += (r > 1 ? " " : "") + (p.face(r).empty() ? "_" : p.face(r));
        return f;
    };
    EXPECT_EQ(faces(), "_ _ _ _");
    p.resetEnded();
    seen.push_back(faces());
    while (p.stepPending()) {
        p.step();
        seen.push_back(faces());
    }
    const std::vector<std::string> want = {
        "2 _ _ _", "3 _ _ _", "4 _ _ _", "4 2 _ _", "4 3 _ _", "4 4 _ _", "4 4 2 _", "4 4 3 _", "4 4 4 _",
        "4 4 4 2", "4 4 4 3",
        "2 4 4 4",  // the start spin's twelfth step and the stage spin's first, at one moment
        "3 4 4 4", "1x1 4 4 4", "1x1 2 4 4", "1x1 3 4 4", "1x1 1x2 4 4", "1x1 1x2 2 4", "1x1 1x2 3 4",
        "1x1 1x2 1x3 4", "1x1 1x2 1x3 2", "1x1 1x2 1x3 3", "1x1 1x2 1x3 4",
    };
    EXPECT_EQ(seen, want);
    EXPECT_EQ(static_cast<double>(seen.size() - 1) * ns::kStepMs, 2200);

    for (const auto& [pick, stop] : {std::pair{Symbol::WhiteTriangle, "2x1 2x2 2x3 4"},
                                     std::pair{Symbol::BlackDiamond, "3x1 3x2 3x3 4"},
                                     std::pair{Symbol::WhiteUpsideDownTriangle, "4x1 4x2 4x3 4"}}) {
        p.pick(pick);
        EXPECT_EQ(p.face(1), "2") << "roller 1 spins at the pick";
        int steps = 0;
        while (p.stepPending()) {
            p.step();
            ++steps;
        }
        EXPECT_EQ(steps * ns::kStepMs, 1100);
        EXPECT_EQ(faces(), stop);
    }
}

// The pictures and places of the panel.
TEST(PanelRule, PicturesAndPlaces) {
    EXPECT_EQ(ns::rollerPicture("1x3"), "images2/closeUps/meatMarketPuzzle/roller_1x3.png");
    EXPECT_EQ(ns::buttonPicture(Symbol::BlackUpsideDownTriangle),
              "images2/closeUps/meatMarketPuzzle/button_blackUpsideDownTriangle.png");
    EXPECT_EQ(ns::buttonPicture(Symbol::WhiteSquare), "images2/closeUps/meatMarketPuzzle/button_whiteSquare.png");
    EXPECT_EQ(ns::buttonCentre(Symbol::BlackTriangle).x, 65);
    EXPECT_EQ(ns::buttonCentre(Symbol::BlackTriangle).y, 220);
    EXPECT_EQ(ns::buttonCentre(Symbol::WhiteUpsideDownTriangle).x, 307);
    EXPECT_EQ(ns::buttonCentre(Symbol::WhiteUpsideDownTriangle).y, 167);
    // Every stage's right symbol is among its offered four.
    for (int s = 1; s <= ns::kStages; ++s) {
        const auto& st = ns::stage(s);
        EXPECT_NE(std::find(st.offered.begin(), st.offered.end(), st.right), st.offered.end()) << s;
    }
}

// --- the scene ---------------------------------------------------------------------------------

constexpr double kResetX = 186, kResetY = 272;
constexpr double kBackX = 420, kBackY = 60;
constexpr const char* kTextB =
    "The door is locked.  It looks like Zorvek installed some sort of locking mechanism \nfor this store owner.";
constexpr const char* kStartSpin = "audio/sounds/meatPuzzle1.wav";
constexpr const char* kStageSpin = "audio/sounds/meatPuzzle2.wav";
constexpr const char* kRightBeep = "audio/sounds/positivebeep.wav";
constexpr const char* kWrongBeep = "audio/sounds/negativebeep.wav";
constexpr const char* kDoorSound = "audio/sounds/DOOR_2.WAV";
constexpr Symbol kRight[ns::kStages] = {Symbol::WhiteTriangle, Symbol::BlackDiamond, Symbol::WhiteUpsideDownTriangle,
                                        Symbol::BlackTriangle};

// One chapter's lock, its door close-up and its door key.
struct Chapter {
    int n;
    const char* lock;
    const char* door;
    const char* key;
    const char* otherKey;
    const char* visited;
    const char* openDoor;  // the door close-up's open-door picture
};
constexpr Chapter kChapters[] = {
    {2, scene::C2R25c_MeatMarketPuzzle, scene::C2R25c_MeatMarketDoor, "sceneC2R25c_doorLocked",
     "sceneC3R25c_doorLocked", "mapC2R25_town2", "images2/rooms/C2R25c_MeatMarketDoorb.jpg"},
    {3, scene::C3R25c_MeatMarketPuzzle, scene::C3R25c_MeatMarketDoor, "sceneC3R25c_doorLocked",
     "sceneC2R25c_doorLocked", "mapC3R25_town2", "images3/rooms/C3R25c_MeatMarketDoorb.jpg"},
};

class LockTest : public qv::test::RoomTest {
public:
    void enter(const Chapter& c) {
        revisit(c.lock);
        sounds();
        consoleLines.clear();
    }
    void wait(double ms) { step(ms); }
    void touchOn(double x, double y) {
        press(x, y);
        release(x, y);
    }
    void resetTouch() { touchOn(kResetX, kResetY); }
    void pick(Symbol s) {
        const ns::Point at = ns::buttonCentre(s);
        touchOn(at.x, at.y);
    }
    // The reset, then the right picks of the first `stages` stages, each once its buttons show;
    // the last pick's spin has just begun.
    void solveTo(int stages) {
        resetTouch();
        step(2200);
        for (int s = 0; s < stages; ++s) {
            if (s > 0) step(1100);
            pick(kRight[s]);
        }
    }
    // The names of the symbol buttons that take touches now.
    Names buttonsLive() {
        Names out;
        for (const std::string& n : liveNames())
            if (n != "back" && n != "reset button") out.push_back(n);
        return out;
    }
    bool arrowShown() const { return arrowsShown() > 0; }
    int greensShown() { return count("greenLight"); }
    int redsShown() { return count("redLight"); }
    int count(const std::string& stem) {
        const Names s = shown();
        return static_cast<int>(std::count(s.begin(), s.end(), stem));
    }
};

class LockWithFrontEnd : public LockTest {
protected:
    bool withFrontEnd() const override { return true; }  // the home button and a suspend lead away
};

// Each chapter's load: the door key's default, the street's flag, the lock as the resume scene,
// no fog and no ghosts; the other chapter's key untouched. The opening line in green, the back
// arrow at the upper right, and only the reset and the back take touches.
TEST_F(LockTest, EachLoadWritesItsKeysAndOpensIdle) {
    for (const Chapter& c : kChapters) {
        SCOPED_TRACE(c.lock);
        act([] { qv::ResetGameCompletely(); });
        goTo(c.lock);
        expectLoadWrote({{c.key, 1}, {c.visited, 1}, {c.otherKey, Json()}}, c.lock, 0, 0);
        EXPECT_EQ(line(), kTextB);
        const qv::Color green = qv::infoTextColor(1), is = game->infoLine.main->color;
        EXPECT_EQ(is.r, green.r);
        EXPECT_EQ(is.g, green.g);
        EXPECT_TRUE(game->foreground.arrows[1][0]->visible);  // sharp, down
        EXPECT_EQ(liveNames(), (Names{"back", "reset button"}));
        EXPECT_EQ(shown(), (Names{"MeatMarketPuzzle"}));
    }
}

// Chapter three's lock starts locked whatever chapter two's did.
TEST_F(LockTest, ChapterThreesLockIsLockedWhenChapterTwosIsSolved) {
    set("sceneC2R25c_doorLocked", 0);
    goTo(scene::C3R25c_MeatMarketPuzzle);
    EXPECT_EQ(onDisk("sceneC3R25c_doorLocked"), Json(1));
    solveTo(4);
    step(1000);
    EXPECT_EQ(current(), scene::C3R25c_MeatMarketDoor);
    EXPECT_EQ(onDisk("sceneC3R25c_doorLocked"), Json(0));
}

// Before the first reset, touches on the panel do nothing: no sound, no light, no roller.
TEST_F(LockTest, BeforeTheResetThePanelIsDead) {
    enter(kChapters[0]);
    for (int i = 0; i < ns::kSymbols; ++i) pick(static_cast<Symbol>(i));
    touchOn(100, 106);  // a roller
    touchOn(129, 39);   // a light
    step(3000);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(shown(), (Names{"MeatMarketPuzzle"}));
    EXPECT_EQ(current(), scene::C2R25c_MeatMarketPuzzle);
}

// The reset's touch phases: the pressed picture at touch-down; a touch that ends off it starts
// nothing and leaves the picture showing; the end over it (or a cancel) starts the spin.
TEST_F(LockTest, TheResetActsAtTheEndOfATouchOverIt) {
    const struct {
        const char* what;
        double beginX, beginY, endX, endY;
        bool cancelled, pressedAfter, spins;
    } cases[] = {
        {"pressed and released on it", kResetX, kResetY, kResetX, kResetY, false, false, true},
        {"cancelled on it", kResetX, kResetY, kResetX, kResetY, true, false, true},
        {"ended off it", kResetX, kResetY, 400, 250, false, true, false},
        {"begun off it, ended on it", 400, 250, kResetX, kResetY, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enter(kChapters[0]);
        press(c.beginX, c.beginY);
        EXPECT_EQ(showing("images2/closeUps/meatMarketPuzzle/resetPressed.png"), c.beginX == kResetX);
        move(c.endX, c.endY);
        if (c.cancelled) cancel(c.endX, c.endY);
        else release(c.endX, c.endY);
        EXPECT_EQ(showing("images2/closeUps/meatMarketPuzzle/resetPressed.png"), c.pressedAfter);
        EXPECT_EQ(played(kStartSpin), c.spins);
        EXPECT_EQ(qv::StepTimer.pending(), c.spins);
    }
    // A later release on the reset takes the picture that stayed away.
    enter(kChapters[0]);
    press(kResetX, kResetY);
    release(400, 250);
    resetTouch();
    EXPECT_FALSE(showing("images2/closeUps/meatMarketPuzzle/resetPressed.png"));
}

// From the reset's release the start spin and stage 1's spin turn the rollers 100 ms apart, the
// stage's buttons showing at 2200 ms; while they spin only the back takes touches, and the
// stage-1 spin plays no sound of its own. The rollers are drawn above the buttons.
TEST_F(LockTest, TheStartSpinLeadsToStageOnesButtonsIn2200Ms) {
    enter(kChapters[0]);
    resetTouch();
    EXPECT_EQ(sounds(), (std::vector<std::string>{kStartSpin}));
    EXPECT_EQ(shown(), (Names{"MeatMarketPuzzle", "roller_2"}));
    EXPECT_EQ(liveNames(), (Names{"back"}));
    EXPECT_TRUE(qv::StepTimer.pending()) << "the next step waits in the lock's slot, and only there";
    EXPECT_FALSE(qv::animationTimer.pending());
    EXPECT_FALSE(qv::animationTimer2.pending());
    step(1100);
    Names faces = shown();
    std::sort(faces.begin() + 1, faces.end());  // the rollers do not overlap: their order is free
    EXPECT_EQ(faces, (Names{"MeatMarketPuzzle", "roller_2", "roller_4", "roller_4", "roller_4"}))
        << "the start spin's last step and stage 1's first";
    step(1050);
    EXPECT_EQ(liveNames(), (Names{"back"}));
    step(50);
    EXPECT_EQ(buttonsLive(), (Names{"white triangle", "white square", "black triangle", "black square"}));
    EXPECT_EQ(liveNames().at(1), "reset button");
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(shown(), (Names{"MeatMarketPuzzle", "button_whiteTriangle", "button_whiteSquare",
                              "button_blackTriangle", "button_blackSquare", "roller_1x1", "roller_1x2", "roller_1x3",
                              "roller_4"}));
    EXPECT_FALSE(qv::StepTimer.pending());
}

// Each stage offers its four buttons; a right pick beeps with the next spin's sound, lights the
// stage's green light (the earlier ones stay on) and shows the next stage's buttons 1100 ms later.
TEST_F(LockTest, EachRightPickLightsItsGreenAndSpinsTheNextStage) {
    const Names offered[] = {
        {"white triangle", "white square", "black triangle", "black square"},
        {"white circle", "black triangle", "black circle", "black diamond"},
        {"white triangle", "white square", "white upside-down triangle", "black circle"},
        {"white triangle", "white circle", "black triangle", "black diamond"},
    };
    enter(kChapters[0]);
    resetTouch();
    step(2200);
    for (int s = 0; s < ns::kStages - 1; ++s) {
        SCOPED_TRACE(s + 1);
        EXPECT_EQ(buttonsLive(), offered[s]);
        sounds();
        pick(kRight[s]);
        const std::vector<std::string> heard = sounds();
        EXPECT_EQ(heard, (std::vector<std::string>{kRightBeep, kStageSpin}));
        EXPECT_EQ(greensShown(), s + 1);
        EXPECT_EQ(liveNames(), (Names{"back"}));
        step(1050);
        EXPECT_TRUE(buttonsLive().empty());
        step(50);
    }
    EXPECT_EQ(buttonsLive(), offered[3]);
}

// A touch begun on one shown button and ended on another picks the second; the end alone picks.
TEST_F(LockTest, APickIsTheButtonUnderTheTouchsEnd) {
    enter(kChapters[0]);
    resetTouch();
    step(2200);
    const ns::Point wrong = ns::buttonCentre(Symbol::BlackSquare), right = ns::buttonCentre(Symbol::WhiteTriangle);
    sounds();
    press(wrong.x, wrong.y);
    EXPECT_TRUE(sounds().empty()) << "a touch's beginning picks nothing";
    move(right.x, right.y);
    release(right.x, right.y);
    EXPECT_EQ(greensShown(), 1);
    EXPECT_TRUE(played(kRightBeep));
}

// A wrong pick: the negative beep, the greens out, four reds, no buttons; only the reset and
// the back take touches, and the reset starts over at stage 1 with the start spin.
TEST_F(LockTest, AWrongPickInStageFourLightsTheRedsAndWaitsForTheReset) {
    enter(kChapters[0]);
    solveTo(3);
    step(1100);
    ASSERT_EQ(greensShown(), 3);
    sounds();
    pick(Symbol::BlackDiamond);
    EXPECT_EQ(sounds(), (std::vector<std::string>{kWrongBeep}));
    EXPECT_EQ(greensShown(), 0);
    EXPECT_EQ(redsShown(), 4);
    EXPECT_EQ(liveNames(), (Names{"back", "reset button"}));
    EXPECT_EQ(onDisk("sceneC2R25c_doorLocked"), Json(1));
    resetTouch();
    EXPECT_EQ(sounds(), (std::vector<std::string>{kStartSpin}));
    EXPECT_EQ(redsShown(), 0);
    step(2200);
    EXPECT_EQ(buttonsLive(), (Names{"white triangle", "white square", "black triangle", "black square"}));
}

// The reset while the buttons show clears the green lights and starts over.
TEST_F(LockTest, AResetWhileChoosingStartsOver) {
    enter(kChapters[0]);
    solveTo(2);
    step(1100);
    ASSERT_EQ(greensShown(), 2);
    sounds();
    resetTouch();
    EXPECT_EQ(sounds(), (std::vector<std::string>{kStartSpin}));
    EXPECT_EQ(greensShown(), 0);
    EXPECT_TRUE(buttonsLive().empty());
    step(2200);
    EXPECT_EQ(buttonsLive().front(), "white triangle");
    pick(Symbol::BlackDiamond);  // stage 2's right symbol is not offered in stage 1
    EXPECT_EQ(greensShown(), 0);
    EXPECT_EQ(redsShown(), 0);
}

// The fourth right pick: four greens, the arrow and the line gone, nothing takes touches; the
// door key stays 1 for the 1000 ms wait, then 0 on disk, the door sound, and the door close-up
// showing the door open, whose next touch leads into the meat market.
TEST_F(LockTest, TheFourthRightPickOpensTheDoorAfterTheWait) {
    for (const Chapter& c : kChapters) {
        SCOPED_TRACE(c.lock);
        enter(c);
        solveTo(4);
        EXPECT_EQ(greensShown(), 4);
        EXPECT_FALSE(arrowShown());
        EXPECT_EQ(line(), "");
        EXPECT_TRUE(liveNames().empty());
        touchOn(kBackX, kBackY);
        resetTouch();
        step(990);
        EXPECT_EQ(onDisk(c.key), Json(1));
        EXPECT_EQ(current(), c.lock);
        EXPECT_FALSE(played(kDoorSound));
        step(10);
        EXPECT_EQ(onDisk(c.key), Json(0));
        EXPECT_TRUE(played(kDoorSound));
        step(1000);
        EXPECT_EQ(current(), c.door);
        EXPECT_TRUE(showing(c.openDoor));
        touchOn(225, 150);
        step(1000);
        EXPECT_EQ(current(), c.n == 2 ? scene::C2R32_meatMarket : scene::C3R32_meatMarket);
    }
}

// The back, in every state before the solve: the marker where the touch ends, no walk sound,
// the door close-up with the door still locked, no step left; the next visit starts idle.
TEST_F(LockTest, LeavingByTheBackLeavesTheDoorLockedAndNothingRunning) {
    const struct {
        const char* what;
        void (*setUp)(LockTest&);
    } cases[] = {
        {"idle", [](LockTest&) {}},
        {"in the start spin",
         [](LockTest& t) {
             t.resetTouch();
             t.wait(500);
         }},
        {"choosing stage 3",
         [](LockTest& t) {
             t.solveTo(2);
             t.wait(1100);
         }},
        {"in stage 4's spin",
         [](LockTest& t) {
             t.solveTo(3);
             t.wait(300);
         }},
        {"failed",
         [](LockTest& t) {
             t.solveTo(1);
             t.wait(1100);
             t.pick(Symbol::BlackTriangle);
             ASSERT_EQ(t.redsShown(), 4);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enter(kChapters[0]);
        c.setUp(*this);
        sounds();
        press(kBackX, kBackY);
        EXPECT_TRUE(game->foreground.highlighted[1][0]->visible);
        release(kBackX, kBackY);
        EXPECT_TRUE(markerShown());
        step(0);
        EXPECT_FALSE(qv::StepTimer.pending());
        step(3000);
        EXPECT_EQ(current(), scene::C2R25c_MeatMarketDoor);
        EXPECT_TRUE(sounds().empty()) << "no walk sound, and no roller step or beep after leaving";
        EXPECT_EQ(onDisk("sceneC2R25c_doorLocked"), Json(1));
        EXPECT_FALSE(showing("images2/rooms/C2R25c_MeatMarketDoorb.jpg"));
        goTo(scene::C2R25c_MeatMarketPuzzle);
        EXPECT_EQ(shown(), (Names{"MeatMarketPuzzle"}));
        EXPECT_EQ(liveNames(), (Names{"back", "reset button"}));
    }
}

// Left during the solve's wait by the shell's ways out (the home button, a suspend): no door
// key, door sound or change of scene follows; the door stays locked and the lock is solved anew.
TEST_F(LockWithFrontEnd, LeavingDuringTheWaitOpensNothing) {
    for (const bool suspend : {false, true}) {
        SCOPED_TRACE(suspend ? "a suspend" : "the home button");
        act([] { qv::ResetGameCompletely(); });
        enter(kChapters[0]);
        solveTo(4);
        step(500);
        if (suspend) {
            act([&] { runtime->platform().raise(qv::SystemEvent::Suspend); });
        } else {
            press(22, 298);
            release(22, 298);
        }
        step(1000);
        const std::string left = current();
        EXPECT_NE(left, scene::C2R25c_MeatMarketPuzzle);
        sounds();
        step(3000);
        EXPECT_EQ(current(), left);
        EXPECT_FALSE(played(kDoorSound));
        EXPECT_EQ(onDisk("sceneC2R25c_doorLocked"), Json(1));
        EXPECT_FALSE(qv::StepTimer.pending());
    }
}

}  // namespace
