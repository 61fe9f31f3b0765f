// The tool-shop door's xylophone lock of chapters two and three: the rules of its two records
// and the mallet in hand, then the scene on the shop-door lock frame: its load, its bars and
// their notes, the touches with and without the mallet, the solve and its wait, and leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapters23/town/rules/xylophone.h"
#include "shell/names.h"

namespace {

namespace xylo = qv::xylophone;

// --- the rules ---------------------------------------------------------------------------------

TEST(XylophoneRule, OnlyTheWoodenMalletInHandStrikes) {
    const struct {
        const char* inHand;
        xylo::Hand hand;
        xylo::Down down;
    } cases[] = {
        {"wooden mallet", xylo::Hand::Mallet, xylo::Down::Strike},
        {"blank", xylo::Hand::Empty, xylo::Down::NeedMallet},
        {"matches", xylo::Hand::Other, xylo::Down::Refuse},
        {"Wooden Mallet", xylo::Hand::Other, xylo::Down::Refuse},
        {"wooden mallet ", xylo::Hand::Other, xylo::Down::Refuse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inHand);
        EXPECT_EQ(xylo::hand(c.inHand), c.hand);
        xylo::Bars bars;
        EXPECT_EQ(bars.down(c.hand), c.down);
        EXPECT_EQ(bars.mallet(), c.hand == xylo::Hand::Mallet);
    }
}

TEST(XylophoneRule, BarKPlaysTheNoteNumberedEightMinusK) {
    const int notes[] = {7, 6, 5, 4, 3, 2, 1};
    for (int bar = 1; bar <= xylo::kBars; ++bar) EXPECT_EQ(xylo::noteOf(bar), notes[bar - 1]) << bar;
}

// A play, one touch a character: a digit is a strike of that bar with the mallet in hand; 'e' a
// touch on bar 3 with an empty hand, 'o' a touch on bar 5 with another item in hand.
struct Played {
    int solvedAt = 0;  // the touch (from 1) whose release played a tune first; 0 for none
    std::string latest, counted;
};
Played play(const std::string& touches) {
    xylo::Bars bars;
    Played p;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const char c = touches[i];
        int bar = 0;
        if (c == 'e') {
            bars.down(xylo::Hand::Empty);
            bar = 3;
        } else if (c == 'o') {
            bars.down(xylo::Hand::Other);
            bar = 5;
        } else {
            bars.down(xylo::Hand::Mallet);
            bar = c - '0';
        }
        if (bars.release(bar) && p.solvedAt == 0) p.solvedAt = static_cast<int>(i + 1);
    }
    p.latest = bars.latest();
    p.counted = bars.counted();
    return p;
}

TEST(XylophoneRule, TheLatestStrikesPlayTheTune) {
    const std::string tune = "4123576";
    const std::string counted = "1111233444555556666666777777";
    const std::string spoiled = "11112334445555566656666777777";  // a 5 among the sixes
    const struct {
        const char* why;
        std::string touches;
        int solvedAt;
        std::string latest;  // the latest-seven record at the end
    } cases[] = {
        {"the tune alone", tune, 7, tune},
        {"after other strikes: only the latest seven count", "1234567123" + tune, 17, tune},
        {"bar 7 twice, then the tune", "77" + tune, 9, tune},
        {"one wrong last strike spoils it", "4123571", 0, "4123571"},
        {"after the wrong last strike only the whole tune opens", "4123571" + tune, 14, tune},
        {"a tune one strike short", "412357", 0, "412357"},
        {"the tune backwards", "6753214", 0, "6753214"},
        {"the counted tune at its 28th strike", counted, 28, "6777777"},
        {"the counted tune one strike short", counted.substr(1), 0, "6777777"},
        {"a 5 among the sixes spoils the counted tune", spoiled, 0, "6777777"},
        {"the counted tune after the spoiled one", spoiled + counted, 29 + 28, "6777777"},
        {"touches without the mallet break no tune", "41e23o5ee7o6", 12, tune},
        {"nor the counted tune", "1111e2334o44555556666666ee777777", 32, "6777777"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Played p = play(c.touches);
        EXPECT_EQ(p.solvedAt, c.solvedAt);
        EXPECT_EQ(p.latest, c.latest);
    }
}

TEST(XylophoneRule, TheRecordsKeepTheLatestSevenAndTwentyEightStrikes) {
    const struct {
        std::string touches;
        std::string latest, counted;
    } cases[] = {
        {"", "", ""},
        {"123", "123", "123"},
        {"1234567", "1234567", "1234567"},
        {"12345671", "2345671", "12345671"},
        {"eoe", "", ""},
        {"12e3o", "123", "123"},
        {std::string(28, '2'), "2222222", std::string(28, '2')},
        {std::string(28, '2') + "35", "2222235", std::string(26, '2') + "35"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.touches);
        const Played p = play(c.touches);
        EXPECT_EQ(p.latest, c.latest);
        EXPECT_EQ(p.counted, c.counted);
    }
}

// The flag is the latest touch-down's: a release records under it, whichever bar it ends on and
// however many releases follow; a touch-down without the mallet turns it off.
TEST(XylophoneRule, AReleaseRecordsUnderTheLatestTouchDown) {
    xylo::Bars bars;
    EXPECT_FALSE(bars.release(4));  // no touch-down yet
    EXPECT_EQ(bars.latest(), "");
    bars.down(xylo::Hand::Mallet);
    bars.release(3);  // went down on another bar, ended on bar 3
    bars.release(6);  // a second finger's end, under the same touch-down
    EXPECT_EQ(bars.latest(), "36");
    bars.down(xylo::Hand::Empty);
    bars.release(1);
    bars.down(xylo::Hand::Mallet);
    bars.down(xylo::Hand::Other);
    bars.release(2);
    EXPECT_EQ(bars.latest(), "36");
    EXPECT_FALSE(bars.mallet());
    bars.down(xylo::Hand::Mallet);
    EXPECT_FALSE(bars.release(0));  // not a bar
    EXPECT_FALSE(bars.release(8));
    EXPECT_EQ(bars.latest(), "36");
}

}  // namespace
