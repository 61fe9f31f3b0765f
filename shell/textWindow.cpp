/*
 * Shows one line of text near the top of the stage as a coloured text over eight black copies that
 * form its outline. Setting a line fills all nine, shows them and lets them drift upwards; when
 * the last outstanding drift ends, they fade out. The game's InfoLineState holds the objects, the
 * fades and the count of drifts, and loading must fill it before a line is set.
 */
#include "shell/textWindow.h"

#include "engine/core/engine.h"
#include "shell/bag.h"
#include "shell/game.h"
#include "shell/language.h"

namespace qv {

namespace {

constexpr double kBoxWidth = 360, kBoxHeight = 260, kFontSize = 16;
constexpr double kLineX = 240, kLineY = 25;
constexpr double kDriftMs = 5000, kDrift = 10, kFadeMs = 200;
// Outline offsets from the main text: straight above first, then clockwise.
constexpr double kOutline[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

const std::string kRefusals[10] = {
    "That item has no effect here.",
    "That doesn't seem to work here.",
    "I don't think that item will do that.",
    "Nothing happens. You might want to try something else.",
    "That action had no effect.",
    "I think that's supposed to be used elsewhere.",
    "Try something else. That's not working.",
    "Put that away and try something else.",
    "Nope... that didn't seem to do anything.",
    "I'm not sure what you're trying to do, but it isn't working.",
};

Ref<Text> makeLineText(Group& root, Color color) {
    Ref<Text> t = root.textBox("", 0, 0, kBoxWidth, kBoxHeight, kFontSize);
    t->anchorX = 0.5;
    t->anchorY = 0;
    t->alpha = 0;
    t->color = color;
    return t;
}

// The nine objects, outlines first, with their places relative to the main text.
template <class F>
void eachLineText(InfoLineState& s, F&& fn) {
    // The main text gets the index after the last outline, so `fades` needs one slot more than
    // `outlines`.
    for (std::size_t i = 0; i < s.outlines.size(); ++i) fn(s.outlines[i], kOutline[i][0], kOutline[i][1], i);
    fn(s.main, 0.0, 0.0, s.outlines.size());
}

}  // namespace

Color infoTextColor(int code) {
    switch (code) {
        case 0: return {250, 250, 80};
        case 1: return {100, 250, 0};
        case 2: return {80, 250, 250};
        default: return {195, 124, 199};
    }
}

// Wraps any number into the list: 1 gives the first text, 10 the last, 11 the first again and 0
// the last. Adding 10 keeps a negative remainder from indexing before the start.
const std::string& refusalText(int number) { return kRefusals[((number - 1) % 10 + 10) % 10]; }

void loadTextWindow(Game& game) {
    InfoLineState& s = game.infoLine;
    Group& root = game.engine.stage();
    // The outlines are added before the main text so that it lies on top of them.
    for (auto& o : s.outlines) o = makeLineText(root, {0, 0, 0});
    s.main = makeLineText(root, infoTextColor(0));
    s.pending = 0;
}

void setInfoText(const std::string& given, int colour) {
    Game& game = Game::current();
    InfoLineState& s = game.infoLine;
    s.main->color = infoTextColor(colour);
    ++s.pending;
    std::string text = given;
    // "wrong" is a code, not a text: it empties the hand, rebuilds the backpack and picks a
    // refusal. This must come before the translation, which then covers the refusal too.
    if (text == "wrong") {
        setBagText("");
        selectedSpot = 0;
        inHand = "blank";
        destroyBackpack();
        makeBackpack();
        game.engine.seedRandomFromClock();
        text = refusalText(game.engine.random().range(1, 10));
    }
    text = getTranslation(text);
    eachLineText(s, [&](Ref<Text>& t, double dx, double dy, std::size_t i) {
        t->setText(text);
        t->x = kLineX + dx;
        t->y = kLineY + dy;
        // The newest line shows in full at once, even while an older line fades.
        s.fades[i].cancel();
        t->alpha = 1;
        TweenParams drift;
        drift.time = kDriftMs;
        // The main text moves from 25 to 15, the outline above it from 24 to 14.
        drift.y = t->y - kDrift;
        // One object reports for all nine; if each did, a single line would lower the count nine
        // times.
        if (i == s.outlines.size() - 1) drift.onComplete = cleanUpMyText;
        game.engine.tween(t, std::move(drift));
    });
}

void cleanUpMyText() {
    Game& game = Game::current();
    InfoLineState& s = game.infoLine;
    // With two lines outstanding, the first drift to end lowers the count to 1 and leaves the
    // newer line up; the second reaches 0 and starts the fade.
    if (--s.pending > 0) return;
    s.pending = 0;
    eachLineText(s, [&](Ref<Text>& t, double, double, std::size_t i) {
        TweenParams fade;
        fade.time = kFadeMs;
        fade.alpha = 0;
        // The handles are kept so that a new line can cancel a fade still under way.
        s.fades[i] = game.engine.tween(t, std::move(fade));
    });
}

}  // namespace qv
