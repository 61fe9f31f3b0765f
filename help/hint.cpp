// The hint books: a page of topics that scrolls under the finger, each topic's spoiler under a
// cover that its arrow slides aside and back; the close button back to the room with the
// notepad open. `hint` always opens at its top; `hint2` and `hint3` keep their place.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "help/hint_topics.h"
#include "help/close.h"
#include "help/top_left.h"
#include "shell/config.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/language.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/notepad.h"
#include "shell/screen.h"

namespace qv {
namespace {

constexpr double kTextW = 360, kTextH = 80, kTextSize = 14;
constexpr double kTitleLeft = 30, kTitleAbove = 20, kSpoilerLeft = 50, kSpoilerBelow = 2;
constexpr double kCoverW = 480, kCoverH = 96, kArrowW = 80, kArrowH = 96;
constexpr double kHeaderLeft = 60, kHeaderTop = 20, kHeaderW = 340, kHeaderH = 80;
constexpr Color kTitleColour{0, 0, 0}, kSpoilerColour{0, 0, 255}, kHeaderColour{160, 0, 100};

using help::placeTopLeft;

// A text box in the current language, placed by its top-left corner; none for no words.
Ref<Text> textAt(Group& view, const char* english, double left, double top, double w, double h, double size,
                 Color colour) {
    // A null `english` still yields a box, only an empty one, so callers can set fields on the
    // result without a check. layout() later writes y alone and relies on the top-left placing
    // done here.
    Ref<Text> t = view.textBox(english ? getTranslation(english) : std::string(), left, top, w, h, size);
    t->color = colour;
    placeTopLeft(*t, left, top);
    return t;
}

template <int Chapter>
class HintBookScreen final : public Screen {
public:
    // `limit_` is computed from `book_`, so `book_` must stay declared before it. A book without a
    // place key skips the saved place and keeps offset 0.
    HintBookScreen() : Screen({.restoresShell = true}), book_(help::hintBook(Chapter)), limit_(help::scrollLimit(book_)) {
        if (book_.placeKey) {
            myData.setDefault(book_.placeKey, 0);
            myData.save();
            offset_ = help::openingOffset(myData.get(book_.placeKey), limit_);
        }
    }

private:
    struct Row {
        Ref<Text> title, spoiler;
        Ref<Picture> cover, right, left;
        // Tells which way the next tap goes; toggle() derives the arrows' visibility and all slide
        // targets from it.
        bool revealed = false;
        std::string address;  // the video page, for a video topic
        // One running slide each for the cover, the right arrow and the left arrow, in that order.
        TweenRef slides[3];
    };

    const help::HintBook& book_;
    // How far the page may scroll up: dragging keeps `offset_` between -limit_ and 0.
    double limit_;
    double offset_ = 0;
    // With the offset at -50, a finger going down at 200 gives 250; moving it to 180 gives an
    // offset of -70, so the page follows the finger without a jump at touch-down.
    double anchor_ = 0;  // finger y minus offset, from touch-down
    std::vector<Ref<Picture>> backgrounds_;
    std::vector<Row> rows_;
    Ref<Text> header_;

    void build(Group& view) override {
        for (int k = 0; k < book_.backgroundCopies; ++k)
            backgrounds_.push_back(view.picture("images/map/MapBackground.jpg", help::kBackgroundWidth,
                                                help::kBackgroundHeight));
        // Added after the backgrounds but before the rows, so that arrows, video lines and the
        // close button lie above it and get their touches first.
        Ref<Rect> surface = view.hotspot(0, 0, kContentWidth, kContentHeight, "page");
        // The handler is stored on the surface itself, so it holds a plain pointer and not a Ref
        // to its own owner.
        const DisplayObject* surfaceSelf = surface.get();
        surface->onTouch = [this, surfaceSelf](const Touch& t) { return drag(t, surfaceSelf); };

        // Sized once, before any handler exists. The handlers keep the index, not a reference to
        // the row.
        rows_.resize(book_.topics.size());
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            // The texts go in before the cover, which therefore hides them.
            buildTexts(view, i);
            Row& r = rows_[i];
            const std::string n = std::to_string(i + 1);
            r.cover = view.picture("images/extraStuff/hintHider01.png", kCoverW, kCoverH);
            r.right = view.picture("images/buttons/glassArrows_fat/Arrow2Right.png", kArrowW, kArrowH);
            r.right->name = "reveal " + n;
            r.left = view.picture("images/buttons/glassArrows_fat/Arrow2Left.png", kArrowW, kArrowH);
            r.left->name = "cover " + n;
            r.left->visible = false;
            placeTopLeft(*r.cover, help::kCoverCovered, 0);
            placeTopLeft(*r.right, help::kArrowCovered, 0);
            placeTopLeft(*r.left, help::kArrowCovered, 0);
            // Both arrows share one handler, because toggle() works out the direction from the
            // row's state.
            r.right->onTap = r.left->onTap = [this, i](const Tap&) {
                toggle(i);
                return true;
            };
        }
        Ref<Picture> close = picture(view, "images/buttons/Xbutton1.png", 100, 100, 440, 40);
        close->name = "close";
        close->onTap = [this](const Tap& t) {
            this->close(t);
            return true;
        };
        header_ = textAt(view, book_.header, kHeaderLeft, kHeaderTop, kHeaderW, kHeaderH, kTextSize, kHeaderColour);
        // The rows were built at y 0, so this call gives them their first real places, at the
        // saved offset if there is one.
        layout();
    }

    // A row's title and spoiler, beneath its cover and arrows.
    void buildTexts(Group& view, std::size_t i) {
        Row& r = rows_[i];
        const help::HintTopic& topic = book_.topics[i];
        r.title = textAt(view, topic.words.title, kTitleLeft, 0, kTextW, kTextH, kTextSize, kTitleColour);
        if (topic.form.video != help::Pedestal::None) {
            r.address = setting(Game::current().platform.dataDir(), help::videoSetting(topic.form.video));
            const std::string line = help::videoLine(r.address);
            r.spoiler = textAt(view, line.c_str(), kSpoilerLeft, 0, kTextW, kTextH, topic.form.spoilerSize,
                               kSpoilerColour);
            r.spoiler->name = "video " + std::to_string(i + 1);
            // A video line can be touched, so being under the cover is not enough: it stays
            // invisible until toggle() reveals it.
            r.spoiler->visible = false;
            r.spoiler->onTouch = [this, i](const Touch& t) { return videoTouch(i, t); };
        } else {
            r.spoiler = textAt(view, topic.words.spoiler, kSpoilerLeft, 0, kTextW, kTextH, topic.form.spoilerSize,
                               kSpoilerColour);
        }
        if (book_.placeKey) console("number of hints = " + std::to_string(i + 1));
    }

    // The slides were started on the engine's tweens, so they are stopped by hand when the screen
    // goes.
    void onExit() override {
        for (Row& r : rows_)
            for (TweenRef& s : r.slides) s.cancel();
    }

    // Only the vertical places: the horizontal ones belong to the slides.
    void layout() {
        for (std::size_t k = 0; k < backgrounds_.size(); ++k)
            placeTopLeft(*backgrounds_[k], 0, offset_ + help::kBackgroundHeight * static_cast<double>(k));
        header_->y = offset_ + kHeaderTop;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            Row& r = rows_[i];
            // Topics count from 1 while the vector counts from 0. The title sits 20 above this
            // line and the spoiler 2 below it.
            const double line = help::rowLine(static_cast<int>(i + 1), offset_);
            r.cover->y = r.right->y = r.left->y = line;
            r.title->y = line - kTitleAbove;
            r.spoiler->y = line + kSpoilerBelow;
        }
    }

    bool drag(const Touch& t, const DisplayObject* self) {
        if (t.phase == TouchPhase::Began) {
            anchor_ = t.y - offset_;
            // The drag stays the page's, also over a revealed video line.
            Game::current().engine.input().setFocus(self, t.finger);
        } else if (t.phase == TouchPhase::Moved) {
            // The anchor stays as it was at touch-down, so a finger that overshoots an end must
            // come back the same distance before the page moves again.
            offset_ = help::clampOffset(t.y - anchor_, limit_);
            layout();
        }
        return true;
    }

    // The state changes at the tap; a slide under way turns round from where it stands.
    void toggle(std::size_t i) {
        Row& r = rows_[i];
        r.revealed = !r.revealed;
        if (book_.topics[i].form.video != help::Pedestal::None) r.spoiler->visible = r.revealed;
        r.right->visible = !r.revealed;
        r.left->visible = r.revealed;
        const double coverX = r.revealed ? help::kCoverRevealed : help::kCoverCovered;
        const double arrowX = r.revealed ? help::kArrowRevealed : help::kArrowCovered;
        // Both arrows slide although only one is visible; they stay at the same x, so the swap at
        // the next tap happens in place.
        slide(r.slides[0], r.cover, coverX);
        slide(r.slides[1], r.right, arrowX);
        slide(r.slides[2], r.left, arrowX);
    }

    static void slide(TweenRef& running, const Ref<Picture>& p, double x) {
        // Without this, a quick second tap would leave two tweens pulling the same x towards
        // different ends. Only x is set, so the page can still scroll during a slide.
        running.cancel();
        TweenParams t;
        t.time = help::kSlideMs;
        t.easing = Easing::OutQuad;
        t.x = x;
        running = Game::current().engine.tween(p, std::move(t));
    }

    bool videoTouch(std::size_t i, const Touch& t) {
        if (t.phase != TouchPhase::Began) return true;  // the rest of the touch that opened it
        // Takes the rest of this finger's touch, so its moves do not reach the page, whose anchor
        // was not set for it.
        Game::current().engine.input().setFocus(rows_[i].spoiler.get(), t.finger);
        if (rows_[i].address.empty()) console("hint book: no address for video " + std::to_string(i + 1));
        else Game::current().platform.openUrl(rows_[i].address);
        return true;
    }

    void close(const Tap& t) {
        if (book_.placeKey) {
            // A whole offset stays a whole number in the save file.
            const auto whole = static_cast<long long>(offset_);
            // An offset of -120.0 is stored as the integer -120, while -120.5 stays a fraction.
            // The place is stored before the way back starts; onExit() does not store it.
            myData.set(book_.placeKey, static_cast<double>(whole) == offset_ ? Value(whole) : Value(offset_));
            myData.save();
        }
        help::closeToNotepad(t);
    }
};

}  // namespace
// Each chapter is a class of its own, and the template argument alone picks its book.
QUORVANE_SCENE(scene::Hint1, HintBookScreen<1>);
QUORVANE_SCENE(scene::Hint2, HintBookScreen<2>);
QUORVANE_SCENE(scene::Hint3, HintBookScreen<3>);
}  // namespace qv
