/*
 * Keeps the tree of drawable objects: builds it, measures it, moves things within it and draws it.
 * A group owns its children through unique_ptr; adopt takes an object in and detach hands it out,
 * so moving an object keeps its handles valid. Removal cuts the handles at once but parks the
 * memory in the stage's graveyard_ until sweep runs. Sizes and positions are set as objects are
 * made, and rendering then carries transform and opacity down from the stage to each leaf.
 */
#include "engine/core/display.h"
#include "engine/core/text_layout.h"

#include <algorithm>
#include <cstdint>

namespace qv {

// ---------------------------------------------------------------- DisplayObject

DisplayObject::DisplayObject(Kind k) : kind_(k) {}

DisplayObject::~DisplayObject() = default;

void DisplayObject::placeBy(double ax, double ay, double px, double py) {
    anchorX = ax;
    anchorY = ay;
    x = px;
    y = py;
}

// The rotation shifts the siblings above down one place and keeps their order: with A, B, C,
// bringing A to the front gives B, C, A.
void DisplayObject::toFront() {
    if (!parent_) return;
    auto& kids = parent_->children_;
    auto it = std::find_if(kids.begin(), kids.end(), [this](const auto& p) { return p.get() == this; });
    if (it != kids.end()) std::rotate(it, it + 1, kids.end());
}

// The stage and its overlay have no parent, so they are never removed. Ownership passes from the
// parent through self to the graveyard, which keeps the object in memory for a callback of its own
// that is still running.
void DisplayObject::removeSelf() {
    if (!alive() || !parent_ || !stage_) return;
    Stage* s = stage_;
    std::unique_ptr<DisplayObject> self = parent_->detach(*this);
    cutLife();
    s->graveyard_.push_back(std::move(self));
}

// Children stay attached to a removed group, so their handles must be cut here too, at every
// depth.
void DisplayObject::cutLife() {
    life_.cut();
    if (kind_ == Kind::Group)
        for (auto& c : static_cast<Group*>(this)->children_) c->cutLife();
}

namespace {
// A group's size is the extent of its children, before its own scale.
Point extent(const DisplayObject& g) {
    const Box b = g.localBox();
    return {b.right - b.left, b.bottom - b.top};
}
}  // namespace

double DisplayObject::get(Prop p) const {
    const bool group = kind_ == Kind::Group;
    switch (p) {
        case Prop::X: return x;
        case Prop::Y: return y;
        // A group reports its scaled size, while other kinds report width without their scale.
        // Children spanning 200 at xScale 0.5 read as 100.
        case Prop::Width: return group ? extent(*this).x * xScale : width;
        case Prop::Height: return group ? extent(*this).y * yScale : height;
        case Prop::XScale: return xScale;
        case Prop::YScale: return yScale;
        case Prop::Rotation: return rotation;
        case Prop::Alpha: return alpha;
    }
    return 0;
}

void DisplayObject::set(Prop p, double v) {
    const bool group = kind_ == Kind::Group;
    switch (p) {
        case Prop::X: x = v; break;
        case Prop::Y: y = v; break;
        // For a group, the wanted width is turned into a scale: 100 over an extent of 200 sets
        // xScale to 0.5. A group with no extent keeps its scale, which avoids dividing by zero.
        case Prop::Width:
            if (!group) width = v;
            else if (const double w = extent(*this).x; w > 0) xScale = v / w;
            break;
        case Prop::Height:
            if (!group) height = v;
            else if (const double h = extent(*this).y; h > 0) yScale = v / h;
            break;
        case Prop::XScale: xScale = v; break;
        case Prop::YScale: yScale = v; break;
        case Prop::Rotation: rotation = v; break;
        case Prop::Alpha: alpha = std::clamp(v, 0.0, 1.0); break;
    }
}

// The anchor is the origin of these coordinates: a 100 by 40 object anchored at its centre spans
// -50 to 50 and -20 to 20.
Box DisplayObject::localBox() const {
    return {-anchorX * width, -anchorY * height, (1 - anchorX) * width, (1 - anchorY) * height};
}

Affine DisplayObject::worldTransform() const {
    Affine m = localTransform();
    // Each ancestor multiplies from the left, so the object's own transform applies first and the
    // root's last.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
    return m;
}

// The point is taken back into the object's own coordinates, so a rotated box is tested exactly
// and not by its upright bounds. If the transform cannot be inverted, nothing is inside.
bool DisplayObject::containsPoint(Point content) const {
    Affine inv;
    if (!worldTransform().invert(inv)) return false;
    return localBox().contains(inv.apply(content));
}

bool DisplayObject::shownInTree() const {
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (!o->visible) return false;
    return true;
}

// The search starts at the parent, so a group does not count as inside itself.
bool DisplayObject::isInside(const Group* g) const {
    for (const DisplayObject* p = parent_; p; p = p->parent_)
        if (p == g) return true;
    return false;
}

// ---------------------------------------------------------------- Text

Point FontMetrics::measure(const std::string& text, const std::string&, double size, double wrapWidth) const {
    double widest = 0;
    const std::vector<TextLine> lines =
        layoutLines(text, wrapWidth, [size](std::string_view piece) { return standInWidth(piece, size); });
    for (const TextLine& l : lines) widest = std::max(widest, l.width);
    // A wrapped text reports the full wrap width even when its widest line is shorter.
    return {wrapWidth > 0 ? wrapWidth : widest, static_cast<double>(lines.size()) * standInLineHeight(size)};
}

void Text::setText(std::string s) {
    text_ = std::move(s);
    relayout();
}

void Text::setFont(std::string font, double size) {
    font_ = std::move(font);
    fontSize_ = size;
    relayout();
}

void Text::setBox(double w, double h) {
    boxWidth_ = w;
    boxHeight_ = h;
    relayout();
}

// Measuring needs the stage's metrics, so without a stage the old width and height stay. A box
// dimension of 0 takes the measured value; x and y are not touched, so with a centred anchor new
// text grows both ways.
void Text::relayout() {
    if (!stage()) return;
    const Point size = stage()->metrics().measure(text_, font_, fontSize_, boxWidth_);
    width = boxWidth_ > 0 ? boxWidth_ : size.x;
    height = boxHeight_ > 0 ? boxHeight_ : size.y;
}

// ---------------------------------------------------------------- Line

Box Line::localBox() const {
    // Starting from zero always includes the object's position, where the line begins. Points
    // (0,0) and (10,0) with stroke 2 give -1, -1, 11, 1.
    Box b{0, 0, 0, 0};
    for (const Point& p : points) {
        b.left = std::min(b.left, p.x);
        b.top = std::min(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::max(b.bottom, p.y);
    }
    const double half = strokeWidth / 2;
    return {b.left - half, b.top - half, b.right + half, b.bottom + half};
}

// ---------------------------------------------------------------- Group

Group::~Group() = default;

// Takes ownership and puts the object on top. The reference stays good after the move because only
// the pointer changes hands. The stage is set here, so whatever needs it, such as relayout, must
// come after.
template <class T>
T& Group::adopt(std::unique_ptr<T> o) {
    T& ref = *o;
    o->parent_ = this;
    setStageDeep(*o, stage());
    children_.push_back(std::move(o));
    return ref;
}

void Group::setStageDeep(DisplayObject& o, Stage* s) {
    o.stage_ = s;
    if (o.kind_ == Kind::Group)
        for (auto& c : static_cast<Group&>(o).children_) setStageDeep(*c, s);
}

Ref<Group> Group::group() {
    Group& g = adopt(std::make_unique<Group>());
    return Ref<Group>(g.ref().anchor());
}

Ref<Picture> Group::picture(std::string path, double w, double h, double px, double py) {
    auto p = std::make_unique<Picture>();
    p->path_ = std::move(path);
    p->width = w;
    p->height = h;
    p->x = px;
    p->y = py;
    Picture& made = adopt(std::move(p));
    // The path was written straight to path_, so the observer hears of a new picture once, here,
    // and only if this group is on a stage.
    if (Stage* s = made.stage()) s->pictureAsked(made.path);
    return Ref<Picture>(made.ref().anchor());
}

void Picture::setPath(std::string p) {
    if (p == path_) return;
    path_ = std::move(p);
    if (Stage* s = stage()) s->pictureAsked(path_);
}

// Position is the anchor point, by default the centre: left 10 and width 100 give x = 60.
Ref<Rect> Group::rect(double left, double top, double w, double h) {
    auto r = std::make_unique<Rect>();
    r->x = left + w / 2;
    r->y = top + h / 2;
    r->width = w;
    r->height = h;
    return Ref<Rect>(adopt(std::move(r)).ref().anchor());
}

Ref<Rect> Group::hotspot(double left, double top, double w, double h, std::string label) {
    Ref<Rect> r = rect(left, top, w, h);
    r->visible = false;
    r->hitTestable = true;
    r->name = std::move(label);
    return r;
}

Ref<Text> Group::text(std::string s, double left, double top, double size, std::string font) {
    auto t = std::make_unique<Text>();
    t->text_ = std::move(s);
    t->font_ = std::move(font);
    t->fontSize_ = size;
    Text& placed = adopt(std::move(t));
    // Must follow adopt, which supplies the stage to measure with, and precede the position, which
    // is worked out from the measured size.
    placed.relayout();
    placed.x = left + placed.width / 2;
    placed.y = top + placed.height / 2;
    return Ref<Text>(placed.ref().anchor());
}

Ref<Text> Group::textBox(std::string s, double left, double top, double w, double h, double size,
                         std::string font) {
    auto t = std::make_unique<Text>();
    t->text_ = std::move(s);
    t->font_ = std::move(font);
    t->fontSize_ = size;
    t->boxWidth_ = w;
    t->boxHeight_ = h;
    Text& placed = adopt(std::move(t));
    placed.relayout();
    // With h = 0 the measured height sets the centre: top 20 and height 60 give y = 50.
    placed.x = left + placed.width / 2;
    placed.y = top + placed.height / 2;
    return Ref<Text>(placed.ref().anchor());
}

Ref<Line> Group::line(double x1, double y1, double x2, double y2, double strokeWidth) {
    auto l = std::make_unique<Line>();
    l->x = x1;
    l->y = y1;
    l->points = {{0, 0}, {x2 - x1, y2 - y1}};
    l->strokeWidth = strokeWidth;
    return Ref<Line>(adopt(std::move(l)).ref().anchor());
}

// o must be a direct child of this group. The returned pointer is its only owner, so dropping it
// destroys the object; stage_ is left as it was.
std::unique_ptr<DisplayObject> Group::detach(DisplayObject& o) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == &o; });
    std::unique_ptr<DisplayObject> out = std::move(*it);
    children_.erase(it);
    o.parent_ = nullptr;
    return out;
}

void Group::insert(DisplayObject& o) {
    // A group cannot go inside itself or its own children.
    for (const DisplayObject* p = this; p; p = p->parent())
        if (p == &o) return;
    if (!o.parent_ || !o.alive()) return;  // the stage, or an object already removed
    // x and y are kept as they are, so the object may appear elsewhere if the two groups have
    // different transforms. Inserting into its present group just raises it to the top.
    adopt(o.parent_->detach(o));
}

// The list is emptied before any child is cut. Without a stage there is no graveyard, and the
// children are destroyed on return.
void Group::clear() {
    std::vector<std::unique_ptr<DisplayObject>> kids;
    kids.swap(children_);
    for (auto& c : kids) {
        c->parent_ = nullptr;
        c->cutLife();
        if (stage()) stage()->graveyard_.push_back(std::move(c));
    }
}

Box Group::localBox() const {
    bool any = false;
    Box out{0, 0, 0, 0};
    for (const auto& c : children_) {
        const Box b = c->localTransform().bounds(c->localBox());
        // The first child's box replaces the zero box, so the origin is not drawn in: one child
        // spanning 100 to 200 gives just that. Hidden children count too, and an empty group has a
        // zero box.
        if (!any) {
            out = b;
            any = true;
        } else {
            out = {std::min(out.left, b.left), std::min(out.top, b.top), std::max(out.right, b.right),
                   std::max(out.bottom, b.bottom)};
        }
    }
    return out;
}

// ---------------------------------------------------------------- Stage

namespace {
const FontMetrics& defaultMetrics() {
    static const FontMetrics m;
    return m;
}
}  // namespace

// The stage is its own stage, and the overlay, which has no parent, is given it by hand; children
// adopted later copy the pointer from their group.
Stage::Stage() : metrics_(&defaultMetrics()) {
    setStageDeep(*this, this);
    setStageDeep(overlay_, this);
}

Stage::~Stage() = default;

// The metrics are not owned and must outlive their use here. Texts already laid out keep their
// size until their next relayout.
void Stage::setMetrics(const FontMetrics* m) { metrics_ = m ? m : &defaultMetrics(); }

void Stage::sweep() {
    // Destructors of removed objects may not remove more, but swap first to be safe.
    while (!graveyard_.empty()) {
        // Freed at the end of each pass; anything added meanwhile lands in the emptied graveyard_
        // and gets another pass.
        std::vector<std::unique_ptr<DisplayObject>> dead;
        dead.swap(graveyard_);
    }
}

void Stage::render(Canvas& canvas) const {
    for (const auto& c : children()) renderObject(*c, Affine{}, 1.0, canvas, nullptr);
    renderObject(overlay_, Affine{}, 1.0, canvas, nullptr);
}

void Stage::renderObject(const DisplayObject& o, const Affine& parent, double parentAlpha, Canvas& c,
                         bool* background) const {
    if (!o.visible) return;
    // Opacity multiplies down the tree: 0.5 inside 0.5 draws at 0.25, and a fully transparent
    // group skips its whole subtree.
    const double a = parentAlpha * o.alpha;
    if (a <= 0) return;
    const Affine world = parent * o.localTransform();
    if (o.kind() == Kind::Group) {
        const auto& g = static_cast<const Group&>(o);
        bool ownBackground = true;
        // A screen starts a fresh flag for its subtree, while a plain group passes on the one it
        // got, so the background may be nested at any depth.
        bool* inner = g.screen ? &ownBackground : background;
        for (const auto& child : g.children()) renderObject(*child, world, a, c, inner);
        return;
    }
    static constexpr Box content{0, 0, kContentWidth, kContentHeight};
    // Tested before the flag is spent, so a picture wholly outside the content area does not use
    // up the background.
    if (!world.bounds(o.localBox()).overlaps(content)) return;
    switch (o.kind()) {
        case Kind::Picture:
            if (background && *background) {
                *background = false;
                c.drawBackground(static_cast<const Picture&>(o), world, a);
            } else {
                c.drawPicture(static_cast<const Picture&>(o), world, a);
            }
            break;
        case Kind::Rect: c.drawRect(static_cast<const Rect&>(o), world, a); break;
        case Kind::Text: c.drawText(static_cast<const Text&>(o), world, a); break;
        case Kind::Line: c.drawLine(static_cast<const Line&>(o), world, a); break;
        case Kind::Group: break;
    }
}

}  // namespace qv
