// The Meat Market door's lock in chapters two and three: its rules by table (the stages, right
// and wrong picks, the four green lights, the spins and their sounds), then the scene: what its
// load writes, its spots, touches on the reset button and the symbol buttons, the solve and its
// wait, and leaving at every point of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "chapters23/town/rules/nextSymbol.h"

namespace {

namespace ns = qv::next_symbol;
using ns::Phase;
using ns::Symbol;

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
constexpr ns::Sounds kRight{.right = true};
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
                  false, "", false, false, kRight},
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
                  false, false, kRight}));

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

}  // namespace
