/*
 * Builds small display trees in a real engine and checks what the stage reports about them. The
 * first tests follow handles through copying, moving and removal, the next ones stacking order and
 * geometry, and the last ones the draw list a recording canvas collects from a render. Objects
 * hang below one layer group, and names are how the stacking and rendering tests tell them apart.
 * Removal has two stages that the tests rely on: handles go empty at once, while the object itself
 * stays until an engine step settles.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace qv {
namespace {

// Records what the stage draws, in order.
class RecordingCanvas : public Canvas {
public:
    // One draw call: the object's name, copied so it outlives the object, and the alpha the stage
    // passed in.
    struct Drawn {
        std::string name;
        double alpha;
    };
    std::vector<Drawn> drawn;

    // All four kinds append to the same list, so the order between pictures, rectangles, texts and
    // lines is kept. The transform is dropped; tests about position use screenBox instead.
    void drawPicture(const Picture& p, const Affine&, double a) override { drawn.push_back({p.name, a}); }
    void drawRect(const Rect& r, const Affine&, double a) override { drawn.push_back({r.name, a}); }
    void drawText(const Text& t, const Affine&, double a) override { drawn.push_back({t.name, a}); }
    void drawLine(const Line& l, const Affine&, double a) override { drawn.push_back({l.name, a}); }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Drawn& d : drawn) out.push_back(d.name);
        return out;
    }
};

using Names = std::vector<std::string>;

class DisplayTest : public ::testing::Test {
protected:
    // The order of these three members matters: the stage reference comes from the engine and the
    // layer is made on that stage, and members are initialised in the order they are declared.
    Engine engine;
    Stage& stage = engine.stage();
    Ref<Group> layer = stage.group();

    // Hands the same handle back with its type kept, so an object can be created and named in one
    // expression.
    template <class T>
    static Ref<T> named(Ref<T> o, std::string n) {
        o->name = std::move(n);
        return o;
    }
    // The default is a 20 by 20 square at (10, 10), inside the content area, so a plain box is
    // drawn unless a test hides or moves it.
    Ref<Rect> box(const std::string& n, double left = 10, double top = 10, double w = 20, double h = 20) {
        return named(layer->rect(left, top, w, h), n);
    }
    // Bounds of the object's own box after its world transform, which takes in its anchor,
    // position, rotation and parent groups.
    static Box screenBox(const DisplayObject& o) { return o.worldTransform().bounds(o.localBox()); }
    // Names of the direct children from bottom to top; nested groups appear as one entry.
    static Names order(const Group& g) {
        Names out;
        for (const auto& c : g.children()) out.push_back(c->name);
        return out;
    }
    // Can be const although it renders, because the stage is held by reference.
    Names rendered() const {
        RecordingCanvas c;
        stage.render(c);
        return c.names();
    }
};

// ---------------------------------------------------------------- handles

TEST_F(DisplayTest, HandlesReportRemovedObjectsGoneAtOnce) {
    Ref<Group> g = layer->group();
    Ref<Rect> child = g->rect(0, 0, 10, 10);
    Ref<Group> inner = g->group();
    Ref<Rect> deep = inner->rect(0, 0, 10, 10);
    Ref<DisplayObject> deepBase = deep;
    Ref<Rect> other = box("other");
    // A raw pointer is kept because every handle reads null after the removal, yet the object must
    // still be inspected.
    DisplayObject* rawChild = child.get();

    g->removeSelf();
    // Removing the group must empty handles to its descendants too, at any depth. The list is
    // built after the removal, so copying and converting dead handles is covered as well.
    for (const Ref<DisplayObject>& r : {Ref<DisplayObject>(g), Ref<DisplayObject>(child),
                                        Ref<DisplayObject>(inner), deepBase, Ref<DisplayObject>(deep)}) {
        EXPECT_FALSE(r);
        EXPECT_EQ(r.get(), nullptr);
    }
    EXPECT_FALSE(rawChild->alive());  // not freed until the engine settles
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->alive());
    EXPECT_EQ(other->parent(), layer.get());
    EXPECT_EQ(layer->size(), 1u);
    // A step of zero time is enough to settle and free what was removed.
    engine.step(0);
    EXPECT_EQ(stage.removedPending(), 0u);
    EXPECT_TRUE(other);
}

TEST_F(DisplayTest, HandlesCopyAndMove) {
    Ref<Rect> r = box("r");
    Ref<Rect> copy = r;
    EXPECT_EQ(copy, r);
    Ref<Rect> moved = std::move(copy);
    EXPECT_FALSE(copy);  // NOLINT(bugprone-use-after-move): a moved-from handle is empty
    EXPECT_EQ(moved.get(), r.get());
    Ref<DisplayObject> base = r;
    EXPECT_EQ(base.get(), r.get());

    Ref<Rect> assigned;
    EXPECT_FALSE(assigned);
    assigned = r;
    Ref<Rect>& alias = assigned;
    // Self-assignment by way of the alias; the handle must still hold the object afterwards.
    assigned = alias;
    EXPECT_EQ(assigned.get(), r.get());
    Ref<Rect> moveAssigned = nullptr;
    moveAssigned = std::move(assigned);
    EXPECT_FALSE(assigned);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(moveAssigned.get(), r.get());

    moved.reset();  // forgets the handle, not the object
    EXPECT_FALSE(moved);
    EXPECT_TRUE(r);

    // Removal through one handle empties the others, including the one held as the base type.
    r->removeSelf();
    EXPECT_FALSE(base);
    EXPECT_FALSE(moveAssigned);
    Ref<Rect> late = moveAssigned;  // copying a dead handle stays dead
    EXPECT_FALSE(late);
}

TEST_F(DisplayTest, RemoveAndForgetTakesALiveObjectOutAndEmptiesTheHandle) {
    Ref<Rect> r = box("r");
    Ref<Rect> other = r;
    Ref<Rect> keep = box("keep");
    r.removeAndForget();
    EXPECT_FALSE(r);
    EXPECT_FALSE(other) << "the object went, not only this handle";
    EXPECT_EQ(order(*layer), Names{"keep"});

    // Gone already, or never set: nothing to remove, and the handle ends empty all the same.
    other.removeAndForget();
    EXPECT_FALSE(other);
    // A handle to a removed object already tests false, so only the null anchor shows that it was
    // really emptied.
    EXPECT_EQ(other.anchor(), nullptr);
    Ref<Rect> unset;
    unset.removeAndForget();
    EXPECT_FALSE(unset);
    EXPECT_TRUE(keep);
}

TEST_F(DisplayTest, UsingAHandleWhoseObjectHasGoneStopsTheRunWithAMessage) {
    Ref<Rect> r = box("r");
    Ref<Rect> copy = r;
    r->removeSelf();
    // The statement runs in a child process, so the test goes on afterwards. The second case shows
    // that a handle never set stops with the same message as a dead one.
    EXPECT_DEATH(copy->visible = false, "a handle was used after its object had gone");
    EXPECT_DEATH((*Ref<Rect>()).visible = false, "a handle was used after its object had gone");
}

TEST_F(DisplayTest, ObjectsRemovedInACallbackAreFreedAfterIt) {
    Ref<Group> g = layer->group();
    g->rect(0, 0, 10, 10);
    Ref<Rect> r = box("r");
    DisplayObject* raw = r.get();
    std::size_t pendingInside = 0;
    engine.after(10, [&] {
        r->removeSelf();
        g->removeSelf();
        // Counts two, for the box and the group; the group's child is not counted on its own.
        pendingInside = stage.removedPending();
        EXPECT_FALSE(r);
        EXPECT_EQ(raw->name, "r");  // still readable inside the callback
    });
    engine.step(5);
    EXPECT_EQ(stage.removedPending(), 0u);
    // The first step reaches 5 of the 10 the timer needs, this one reaches 10 and fires it. The
    // removed objects are gone by the time the step returns.
    engine.step(5);
    EXPECT_EQ(pendingInside, 2u);
    EXPECT_EQ(stage.removedPending(), 0u);
    EXPECT_EQ(layer->size(), 0u);
}

// ---------------------------------------------------------------- stacking

TEST_F(DisplayTest, NewObjectsGoOnTopAndToFrontRaises) {
    box("a");
    Ref<Rect> b = box("b");
    Ref<Rect> c = box("c");
    EXPECT_EQ(order(*layer), (Names{"a", "b", "c"}));
    b->toFront();
    EXPECT_EQ(order(*layer), (Names{"a", "c", "b"}));
    b->toFront();
    EXPECT_EQ(order(*layer), (Names{"a", "c", "b"}));
    // Index 0 is the bottom, so this raises "a".
    layer->at(0).toFront();
    EXPECT_EQ(order(*layer), (Names{"c", "b", "a"}));
    box("d");
    EXPECT_EQ(order(*layer), (Names{"c", "b", "a", "d"}));
}

TEST_F(DisplayTest, InsertMovesAnObjectBetweenGroups) {
    Ref<Group> g1 = named(layer->group(), "g1");
    Ref<Group> g2 = named(layer->group(), "g2");
    Ref<Rect> a = named(g1->rect(0, 0, 10, 10), "a");
    named(g1->rect(0, 0, 10, 10), "b");
    named(g2->rect(0, 0, 10, 10), "c");

    // The object lands on top of its new group and leaves the old one. Moving is not removal, so
    // its handle stays live.
    g2->insert(*a);
    EXPECT_EQ(order(*g1), (Names{"b"}));
    EXPECT_EQ(order(*g2), (Names{"c", "a"}));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->parent(), g2.get());
    EXPECT_EQ(a->stage(), &stage);

    g1->insert(*g2);  // a group moves with its children
    EXPECT_EQ(order(*layer), (Names{"g1"}));
    EXPECT_EQ(order(*g1), (Names{"b", "g2"}));
    EXPECT_TRUE(a->isInside(g1.get()));

    // Both calls must change nothing, since a group inside itself would make the tree a loop.
    g2->insert(*g1);  // not into its own child
    g2->insert(*g2);
    EXPECT_EQ(g1->parent(), layer.get());
    EXPECT_EQ(g2->parent(), g1.get());
}

// ---------------------------------------------------------------- placement and text

TEST_F(DisplayTest, RectPositionIsItsCentre) {
    // Left 10 plus half of 100 gives 60, and top 20 plus half of 50 gives 45.
    Ref<Rect> r = layer->rect(10, 20, 100, 50);
    EXPECT_EQ(r->x, 60);
    EXPECT_EQ(r->y, 45);
    const Box b = screenBox(*r);
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.top, 20);
    EXPECT_EQ(b.right, 110);
    EXPECT_EQ(b.bottom, 70);
}

TEST_F(DisplayTest, PlaceByPutsTheNamedPointThere) {
    // ax and ay are fractions of the size, and that point of the box goes to (px, py). With 1, 1
    // at (370, 310) the left edge is 370 - 100 = 270 and the top 310 - 50 = 260.
    struct Case {
        double ax, ay, px, py;
        double left, top;  // of the resulting 100 x 50 box
    };
    const Case cases[] = {
        {1, 1, 370, 310, 270, 260},
        {0, 0, 370, 310, 370, 310},
        {0.5, 0.5, 240, 160, 190, 135},
        {1, 0, 480, 0, 380, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ax << "," << c.ay);
        Ref<Rect> r = layer->rect(0, 0, 100, 50);
        r->placeBy(c.ax, c.ay, c.px, c.py);
        const Box b = screenBox(*r);
        EXPECT_DOUBLE_EQ(b.left, c.left);
        EXPECT_DOUBLE_EQ(b.top, c.top);
        EXPECT_DOUBLE_EQ(b.right, c.left + 100);
        EXPECT_DOUBLE_EQ(b.bottom, c.top + 50);
        r->removeSelf();
    }
}

TEST_F(DisplayTest, TextStandsAtItsTopLeftCorner) {
    Ref<Text> t = layer->text("Hello", 12, 34, 20);
    const Box b = screenBox(*t);
    EXPECT_DOUBLE_EQ(b.left, 12);
    EXPECT_DOUBLE_EQ(b.top, 34);
    EXPECT_GT(t->width, 0);
    EXPECT_GT(t->height, 0);
    EXPECT_FALSE(t->wraps());
    EXPECT_EQ(t->fontSize(), 20);
}

TEST_F(DisplayTest, TextBoxWrapsAndKeepsTheTextExactly) {
    // A height of 0 lets the box grow with its text; the width stays at the 100 given.
    Ref<Text> one = layer->textBox("Hi", 10, 20, 100, 0, 14);
    // There is no blank to break at, so the text has to be split inside the word to fit.
    const std::string longer(80, 'x');
    Ref<Text> many = layer->textBox(longer, 10, 20, 100, 0, 14);
    EXPECT_TRUE(one->wraps());
    EXPECT_EQ(one->width, 100);
    EXPECT_EQ(many->width, 100);
    EXPECT_GT(many->height, one->height);
    const Box b = screenBox(*many);
    EXPECT_DOUBLE_EQ(b.left, 10);
    EXPECT_DOUBLE_EQ(b.top, 20);

    const double h = one->height;
    one->setText(longer + longer);
    EXPECT_GT(one->height, many->height);
    one->setText("Hi");
    EXPECT_EQ(one->height, h);

    Ref<Text> fixed = layer->textBox(longer, 0, 0, 100, 40, 14);
    EXPECT_EQ(fixed->height, 40);

    // Wrapping must not alter the stored string: leading and trailing blanks, line breaks and
    // empty text come back as given.
    for (const std::string s : {"   three leading blanks", "two\nlines", "\nstarts on a new line ", ""}) {
        EXPECT_EQ(layer->textBox(s, 0, 0, 100, 0, 14)->text(), s);
        EXPECT_EQ(layer->text(s, 0, 0, 14)->text(), s);
    }
}

TEST_F(DisplayTest, SingleLineWidthFollowsTheText) {
    // Ten points a character, twenty a line.
    struct Fixed : FontMetrics {
        Point measure(const std::string& s, const std::string&, double, double) const override {
            return {10.0 * static_cast<double>(s.size()), 20};
        }
    } metrics;
    // The metrics object is local and dies before the fixture's stage, so it has to be unset
    // before the test ends.
    stage.setMetrics(&metrics);
    Ref<Text> t = layer->text("Hi", 0, 0, 14);
    EXPECT_EQ(t->width, 20);
    EXPECT_EQ(t->height, 20);
    // Eleven characters at ten points each give 110, so setText measures again.
    t->setText("Hello there");
    EXPECT_EQ(t->width, 110);
    t->setText("");
    EXPECT_EQ(t->width, 0);
    t->removeSelf();
    engine.step(0);
    stage.setMetrics(nullptr);
    Ref<Text> plain = layer->text("Hi", 0, 0, 14);
    const double w = plain->width;
    plain->setText("Hi Hi");
    EXPECT_GT(plain->width, w);
}

// ---------------------------------------------------------------- rendering

TEST_F(DisplayTest, RenderDrawsBottomToTop) {
    box("a");
    Ref<Group> g = layer->group();
    named(g->rect(0, 0, 10, 10), "b");
    named(g->picture("room.png", 40, 40, 100, 100), "c");
    named(g->line(0, 0, 50, 50), "d");
    Ref<Rect> e = box("e");
    named(layer->text("Hi", 50, 50, 14), "f");
    EXPECT_EQ(rendered(), (Names{"a", "b", "c", "d", "e", "f"}));
    // Raising "a" and then the group leaves e, f, a and the group, whose children are drawn at its
    // place in their own order.
    layer->at(0).toFront();
    g->toFront();
    EXPECT_EQ(rendered(), (Names{"e", "f", "a", "b", "c", "d"}));
}

TEST_F(DisplayTest, RenderSkipsHiddenAndTransparent) {
    box("shown");
    box("hidden")->visible = false;
    box("clear")->alpha = 0;
    layer->hotspot(0, 0, 50, 50, "hotspot");
    Ref<Group> hiddenGroup = layer->group();
    hiddenGroup->visible = false;
    named(hiddenGroup->rect(0, 0, 10, 10), "in hidden group");
    Ref<Group> clearGroup = layer->group();
    clearGroup->alpha = 0;
    named(clearGroup->rect(0, 0, 10, 10), "in clear group");
    // Only an alpha of zero is skipped; a very faint object is still drawn.
    box("faint")->alpha = 0.01;
    EXPECT_EQ(rendered(), (Names{"shown", "faint"}));
}

TEST_F(DisplayTest, RenderMultipliesAlphaDownTheTree) {
    Ref<Group> outer = layer->group();
    outer->alpha = 0.5;
    Ref<Group> inner = outer->group();
    inner->alpha = 0.5;
    // 0.5 * 0.5 * 0.8 gives 0.2, while "shallow" has only the outer group's 0.5.
    named(inner->rect(0, 0, 10, 10), "deep")->alpha = 0.8;
    named(outer->rect(0, 0, 10, 10), "shallow");
    RecordingCanvas c;
    stage.render(c);
    ASSERT_EQ(c.drawn.size(), 2u);
    EXPECT_DOUBLE_EQ(c.drawn[0].alpha, 0.2);
    EXPECT_DOUBLE_EQ(c.drawn[1].alpha, 0.5);
}

TEST_F(DisplayTest, RenderSkipsObjectsWhollyOutsideTheContentArea) {
    named(layer->picture("backdrop.png", 1440, 960, 720, -140), "big");  // x 0..1440, y -620..340
    box("left", -100, 100, 90, 20);
    // Starts exactly on the right edge at 480. As with "above" and "below", touching an edge is
    // not enough to be drawn.
    box("right", 480, 100, 50, 20);
    box("above", 100, -40, 20, 40);
    box("below", 100, 320, 20, 20);
    box("straddles", -10, -10, 20, 20);
    box("corner", 470, 310, 50, 50);
    // The group's shift counts: x 100 becomes -400 and is skipped, x 600 becomes 100 and is drawn.
    Ref<Group> away = layer->group();
    away->x = -500;
    named(away->rect(100, 100, 20, 20), "moved away");
    named(away->rect(600, 100, 20, 20), "moved in");
    box("flat", 190, 358, 100, 4);                      // y 358..362
    // Same rectangle as "flat", turned about its centre (240, 360). Its 100 length now runs
    // vertically and reaches above the bottom edge at 320, so the test for being outside has to
    // use the rotated bounds.
    box("turned in", 190, 358, 100, 4)->rotation = 90;  // y 310..410
    EXPECT_EQ(rendered(), (Names{"big", "straddles", "corner", "moved in", "turned in"}));
}

}  // namespace
}  // namespace qv
