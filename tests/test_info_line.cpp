// The info line: colours, placing, drift and fade, refusals.
#include <gtest/gtest.h>

#include "engine/core/text_layout.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/textWindow.h"
#include "shell_fixture.h"

namespace {

using qv::setInfoText;

// Each test shows lines inside act, moves the clock with step, then reads the live objects through
// game->infoLine. The line is one main text plus eight black copies around it, so checks on
// visibility have to cover both.
class InfoLine : public qv::test::ShellTest {
protected:
    qv::Text& mainText() { return *game->infoLine.main; }
    // True only if the main text and all outline copies share the alpha, within 1e-9. One copy
    // left behind by a fade makes it false.
    bool allAlpha(double a) {
        for (auto& o : game->infoLine.outlines)
            if (std::abs(o->alpha - a) > 1e-9) return false;
        return std::abs(mainText().alpha - a) < 1e-9;
    }
    // Compares with refusal texts 1 to 10 as refusalText returns them. A translated refusal
    // matches none, which the Spanish test relies on.
    bool isRefusal(const std::string& s) {
        for (int n = 1; n <= 10; ++n)
            if (s == qv::refusalText(n)) return true;
        return false;
    }
};

TEST_F(InfoLine, ColourCodes) {
    struct Case {
        int code;
        qv::Color color;
    };
    // Codes 3, -1 and 42 expect one colour, so a code outside 0 to 2 must not fail but take the
    // colour of 3.
    const Case cases[] = {{0, {250, 250, 80}}, {1, {100, 250, 0}}, {2, {80, 250, 250}},
                          {3, {195, 124, 199}}, {-1, {195, 124, 199}}, {42, {195, 124, 199}}};
    for (const Case& c : cases) {
        act([&] { setInfoText("A line.", c.code); });
        const qv::Color got = mainText().color;
        EXPECT_EQ(std::tuple(got.r, got.g, got.b), std::tuple(c.color.r, c.color.g, c.color.b)) << c.code;
        for (auto& o : game->infoLine.outlines) EXPECT_EQ(std::tuple(o->color.r, o->color.g, o->color.b), std::tuple(0, 0, 0));
    }
    // Leaving the code out must act as code 0. Blue alone proves it, since the other colours above
    // have blue 0, 250 or 199.
    act([&] { setInfoText("No code."); });
    EXPECT_EQ(mainText().color.b, 80);
}

TEST_F(InfoLine, ShowsAtOnceWithItsOutlineAndDriftsUpTenPoints) {
    act([&] { setInfoText("Hello there."); });
    EXPECT_EQ(game->infoText(), "Hello there.");
    EXPECT_TRUE(allAlpha(1));
    EXPECT_EQ(std::pair(mainText().x, mainText().y), std::pair(240.0, 25.0));
    // The copies sit one point off (240, 25), starting straight above and going clockwise.
    const double expected[8][2] = {{240, 24}, {241, 24}, {241, 25}, {241, 26}, {240, 26}, {239, 26}, {239, 25}, {239, 24}};
    for (int i = 0; i < 8; ++i) {
        const auto& o = *game->infoLine.outlines[static_cast<std::size_t>(i)];
        EXPECT_EQ(std::pair(o.x, o.y), std::pair(expected[i][0], expected[i][1])) << i;
        EXPECT_EQ(o.text(), "Hello there.");
    }
    // Anchored at the top centre of its 360-point box, which reaches down to y 285.
    EXPECT_EQ(mainText().anchorX, 0.5);
    EXPECT_EQ(mainText().anchorY, 0);
    // The drift covers 10 points in 5000 ms, from y 25 to 15, so halfway it stands near 20.
    step(2500);
    EXPECT_NEAR(mainText().y, 20, 0.2);
    step(2500);
    EXPECT_DOUBLE_EQ(mainText().y, 15);
    // The fade begins once the drift ends: at 5100 ms the text is still partly visible, at 5250 ms
    // it is gone, the text is emptied and no line is pending.
    step(100);
    EXPECT_GT(mainText().alpha, 0);
    step(150);
    EXPECT_TRUE(allAlpha(0));
    EXPECT_EQ(game->infoText(), "");
    EXPECT_EQ(game->infoLine.pending, 0);
}

TEST_F(InfoLine, TheNewestLineKeepsAllVisibleUntilItsDriftEnds) {
    act([&] { setInfoText("one"); });
    step(2000);
    act([&] { setInfoText("two"); });
    step(2000);
    act([&] { setInfoText("three"); });
    // Lines start at 0, 2000 and 4000 ms, so their drifts end at 5000, 7000 and 9000. Only the
    // last one is still counted in pending here.
    step(4990);  // 8990 ms: the first two drifts have ended, the newest has not
    EXPECT_TRUE(allAlpha(1));
    EXPECT_EQ(game->infoLine.pending, 1);
    // This passes 9000 ms, where the last drift ends and the fade may start. 100 ms later the
    // alpha lies between 0 and 1.
    step(20);
    step(100);
    EXPECT_GT(mainText().alpha, 0);
    EXPECT_LT(mainText().alpha, 1);
    step(120);
    EXPECT_TRUE(allAlpha(0));
    EXPECT_EQ(game->infoLine.pending, 0);
}

TEST_F(InfoLine, ALineShownDuringAFadeShowsInFull) {
    act([&] { setInfoText("old"); });
    step(5100);  // half way through the fade
    act([&] { setInfoText("new"); });
    // Long enough for the old line's fade to have run out. Had it gone on, the new line would be
    // invisible by now.
    step(300);
    EXPECT_TRUE(allAlpha(1));
    EXPECT_EQ(game->infoText(), "new");
}

TEST_F(InfoLine, ALineDueAsAnOlderDriftEndsStartsAt25AndDrifts) {
    // Timers made before the older line fire before its drift's end on the same tick.
    struct Case {
        const char* what;
        bool repeating;
        std::vector<double> linesAt;  // ms of the lines to check
    };
    const Case cases[] = {
        {"one-shot 5000 ms after a line", false, {5000}},
        {"every 5000 ms", true, {5000, 10000, 15000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh launch for each case, so no line or drift of the case before is still under way.
        quit();
        launch();
        const double t0 = engine().now();
        int shown = 0;
        auto show = [&] { setInfoText("line " + std::to_string(++shown)); };
        qv::TimerRef timer = c.repeating ? engine().every(5000, show) : engine().after(5000, show);
        // The one-shot case needs an older line whose drift ends at 5000 ms. The repeating timer
        // supplies its own: the line of 5000 ms ends its drift just as the one of 10000 ms is due.
        if (!c.repeating) act(show);
        for (const double at : c.linesAt) {
            // Steps to a time counted from t0, because the check below has already used 2500 ms.
            // For 10000 the clock stands at 7500, so this steps 2500.
            step(t0 + at - engine().now());
            EXPECT_EQ(game->infoText(), "line " + std::to_string(shown)) << at;
            EXPECT_EQ(mainText().y, 25) << at;
            EXPECT_EQ(game->infoLine.outlines[0]->y, 24) << at;
            step(2500);
            EXPECT_NEAR(mainText().y, 20, 0.2) << at;
        }
        // The callback refers to shown, a local of this pass, so the timer must not outlive the
        // pass.
        timer.cancel();
    }
}

TEST_F(InfoLine, TheEmptyTextEmptiesTheLineAtOnce) {
    act([&] { setInfoText("Something."); });
    act([&] { setInfoText(""); });
    EXPECT_EQ(mainText().text(), "");
    // The empty text counts as a line of its own, so two are pending although nothing shows.
    EXPECT_EQ(game->infoLine.pending, 2);
}

TEST_F(InfoLine, WrongShowsAYellowRefusalAndEmptiesTheHand) {
    qv::inHand = "axe";
    qv::selectedSpot = 3;
    act([&] { qv::setBagText("axe"); });
    act([&] { setInfoText("wrong"); });
    EXPECT_TRUE(isRefusal(game->infoText())) << game->infoText();
    EXPECT_EQ(mainText().color.b, 80);
    EXPECT_EQ(qv::inHand, "blank");
    EXPECT_EQ(qv::selectedSpot, 0);
    EXPECT_EQ(game->bag.bagText->text(), "");
}

TEST_F(InfoLine, RefusalsWithinOneSecondAreTheSame) {
    engine().setEpochSeconds(1'700'000'000);
    // With 800 ms more, the two refusals fall at 100 and 900 ms, inside the same clock second.
    step(100);
    act([&] { setInfoText("wrong"); });
    const std::string first = game->infoText();
    step(800);
    act([&] { setInfoText("wrong"); });
    EXPECT_EQ(game->infoText(), first);
    // Over many seconds, several refusals come up.
    std::set<std::string> seen;
    for (int s = 0; s < 40; ++s) {
        step(1000);
        act([&] { setInfoText("wrong"); });
        seen.insert(game->infoText());
    }
    EXPECT_GT(seen.size(), 3u);
}

TEST_F(InfoLine, LinesAreTranslated) {
    act([&] {
        qv::myData.set("options_setLanguage", "spanish");
        qv::myData.save();
    });
    act([&] { setInfoText("You found a hidden achievement!", 3); });
    EXPECT_EQ(game->infoText(), "¡Has encontrado un logro oculto!");
    act([&] { setInfoText("wrong"); });
    const std::string spanish = game->infoText();
    EXPECT_FALSE(isRefusal(spanish)) << spanish;
    EXPECT_FALSE(spanish.empty());
    // A text without a translation must come through unchanged, not empty.
    act([&] { setInfoText("A line with no phrase."); });
    EXPECT_EQ(game->infoText(), "A line with no phrase.");
}

TEST_F(InfoLine, LongTextWrapsInsideItsBox) {
    const std::string word(12, 'w');
    std::string longText;
    for (int i = 0; i < 8; ++i) longText += word + " ";
    act([&] { setInfoText(longText); });
    const auto& t = mainText();
    // Lays the text out again with the stage's own metrics, so the line count and widths can be
    // checked without reading pixels.
    const auto lines = qv::layoutLines(t.text(), t.width, [&](std::string_view piece) {
        return engine().stage().metrics().measure(std::string(piece), t.font(), t.fontSize(), 0).x;
    });
    EXPECT_GT(lines.size(), 1u);
    for (const auto& l : lines) EXPECT_LE(l.width, 360);
    EXPECT_DOUBLE_EQ(t.width, 360);
    EXPECT_LE(t.y + static_cast<double>(lines.size()) * qv::standInLineHeight(t.fontSize()), 285.0);
}

}  // namespace
