#include "engine/core/input.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace qv {

void Input::setFocus(const DisplayObject* holder, int finger) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    it->second.focus = holder ? holder->ref() : Ref<DisplayObject>();
    it->second.focused = holder != nullptr;
}

void Input::setMultitouch(bool on) { multitouch_ = on; }

namespace {
// A leaf takes input while shown (visible, not fully transparent) or marked hit-testable.
bool leafTakesInput(const DisplayObject& o, double alpha) { return o.hitTestable || (o.visible && alpha > 0); }
}  // namespace

bool Input::collect(const DisplayObject& o, const Affine& parent, double parentAlpha, Point p, bool taps,
                    bool groupListens, std::vector<Ref<DisplayObject>>& out) const {
    const bool listens = taps ? static_cast<bool>(o.onTap) : static_cast<bool>(o.onTouch);
    const bool isGroup = o.kind() == DisplayObject::Kind::Group;
    // A leaf matters only to itself and to listening groups above it.
    if (!isGroup && !listens && !groupListens) return false;
    const Affine world = parent * o.localTransform();
    const double a = parentAlpha * o.alpha;
    if (isGroup) {
        if (!o.visible) return false;  // nothing inside a hidden group takes input
        bool hit = false;
        const auto& kids = static_cast<const Group&>(o).children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            hit |= collect(**it, world, a, p, taps, groupListens || listens, out);
        if (hit && listens) out.push_back(o.ref());
        return hit;
    }
    if (!leafTakesInput(o, a)) return false;
    Affine inv;
    if (!world.invert(inv) || !o.localBox().contains(inv.apply(p))) return false;
    if (listens) out.push_back(o.ref());
    return true;
}

namespace {
// An earlier handler of the same event may have hidden or faded an object below it.
bool stillHittable(const DisplayObject& o) {
    double a = 1;
    for (const DisplayObject* p = o.parent(); p; p = p->parent()) {
        if (!p->visible) return false;
        a *= p->alpha;
    }
    if (o.kind() == DisplayObject::Kind::Group) return o.visible;
    return leafTakesInput(o, a * o.alpha);
}
}  // namespace

void Input::candidates(Point p, bool taps, std::vector<Ref<DisplayObject>>& out) const {
    out.clear();
    collect(stage_.overlay(), Affine{}, 1.0, p, taps, false, out);
    collect(stage_, Affine{}, 1.0, p, taps, false, out);
}

const DisplayObject* Input::takerAt(Point p, bool taps) const {
    candidates(p, taps, probe_);
    for (const Ref<DisplayObject>& r : probe_) {
        const DisplayObject* c = r.get();
        if (!c || (gate_ && !gate_(*c)) || !stillHittable(*c)) continue;
        return c;
    }
    return nullptr;
}

bool Input::firstTaker(const DisplayObject& o, Point p, bool taps) const { return takerAt(p, taps) == &o; }

void Input::gatherListenerBoxes(const DisplayObject& o) const {
    if (o.kind() == DisplayObject::Kind::Group) {
        if (!o.visible) return;
        for (const auto& c : static_cast<const Group&>(o).children()) gatherListenerBoxes(*c);
        return;
    }
    if (o.onTap || o.onTouch) listenerBoxes_.push_back(o.worldTransform().bounds(o.localBox()));
}

namespace {
// Half a point: a step off an edge that lands clear of the box beside it.
constexpr double kEdgeStep = 0.5;
}  // namespace

bool Input::takesAt(const DisplayObject& o, Point p, bool& taps, bool& touches) const {
    taps = o.onTap && firstTaker(o, p, true);
    touches = o.onTouch && firstTaker(o, p, false);
    return taps || touches;
}

// The point of the spot's part on the screen nearest its centre where the spot itself would
// take a gesture. Where rectangles cover it, that point lies at the centre's own x or y or on
// an edge of one of them, just beside it; those are tried nearest first.
bool Input::nearestTakingPoint(const DisplayObject& o, const Box& part, Point centre, LiveSpot& s) const {
    // An upright listener above it over the whole part (a modal layer) leaves it nowhere to be
    // taken: no need to look further.
    const auto buried = [&](bool taps) {
        const DisplayObject* t = takerAt(centre, taps);
        if (!t || t == &o) return false;
        const Affine w = t->worldTransform();
        if (w.b != 0 || w.c != 0) return false;
        const Box b = w.bounds(t->localBox());
        return b.left <= part.left && b.top <= part.top && b.right >= part.right && b.bottom >= part.bottom;
    };
    if ((!o.onTap || buried(true)) && (!o.onTouch || buried(false))) return false;
    std::vector<double>& xs = scratchXs_;
    std::vector<double>& ys = scratchYs_;
    xs.assign({centre.x, part.left, part.right - kEdgeStep});
    ys.assign({centre.y, part.top, part.bottom - kEdgeStep});
    for (const Box& b : listenerBoxes_) {
        if (!b.overlaps(part)) continue;
        xs.insert(xs.end(), {b.left - kEdgeStep, b.right});
        ys.insert(ys.end(), {b.top - kEdgeStep, b.bottom});
    }
    const Affine world = o.worldTransform();
    if (world.b != 0 || world.c != 0) {  // a turned spot: its corners are not on the grid, so sample it too
        constexpr int kSteps = 8;
        for (int i = 1; i < kSteps; ++i) {
            xs.push_back(part.left + (part.right - part.left) * i / kSteps);
            ys.push_back(part.top + (part.bottom - part.top) * i / kSteps);
        }
    }
    const auto inside = [](double v, double lo, double hi) { return v >= lo && v < hi; };
    std::erase_if(xs, [&](double v) { return !inside(v, part.left, part.right); });
    std::erase_if(ys, [&](double v) { return !inside(v, part.top, part.bottom); });
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<Point>& points = scratchPoints_;
    points.clear();
    for (const double x : xs)
        for (const double y : ys) points.push_back({x, y});
    const auto distance = [centre](Point p) { return std::hypot(p.x - centre.x, p.y - centre.y); };
    // Nearest first; among equals the higher, then the left one (no stable sort: it allocates).
    std::sort(points.begin(), points.end(), [&](Point a, Point b) {
        const double da = distance(a), db = distance(b);
        return da != db ? da < db : a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    for (const Point p : points) {
        if (takesAt(o, p, s.taps, s.touches)) {
            s.centre = p;
            return true;
        }
    }
    return false;
}

void Input::collectLive(const DisplayObject& o, std::vector<LiveSpot>& out) const {
    if (o.kind() == DisplayObject::Kind::Group) {
        if (!o.visible) return;
        for (const auto& c : static_cast<const Group&>(o).children()) collectLive(*c, out);
        return;
    }
    if (!o.onTap && !o.onTouch) return;
    const Affine world = o.worldTransform();
    const Box b = o.localBox();
    const Box bounds = world.bounds(b);
    // A player taps only the screen: a spot off it takes nothing, one partly on it is tried on
    // its part inside.
    static constexpr Box screen{0, 0, kContentWidth, kContentHeight};
    if (!bounds.overlaps(screen)) return;
    const Box part{std::max(bounds.left, screen.left), std::max(bounds.top, screen.top),
                   std::min(bounds.right, screen.right), std::min(bounds.bottom, screen.bottom)};
    Point centre = world.apply({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
    if (!screen.contains(centre)) centre = {(part.left + part.right) / 2, (part.top + part.bottom) / 2};
    LiveSpot s{&o, bounds, centre, false, false};
    if (takesAt(o, centre, s.taps, s.touches) || nearestTakingPoint(o, part, centre, s)) out.push_back(s);
}

void Input::liveSpots(std::vector<LiveSpot>& out) const {
    out.clear();
    listenerBoxes_.clear();
    gatherListenerBoxes(stage_);
    gatherListenerBoxes(stage_.overlay());
    collectLive(stage_, out);
    collectLive(stage_.overlay(), out);
}

std::optional<Input::LiveSpot> Input::liveTapSpot(const std::string& name) const {
    std::vector<LiveSpot> spots;
    liveSpots(spots);
    for (auto it = spots.rbegin(); it != spots.rend(); ++it)
        if (it->object->name == name) return *it;
    return std::nullopt;
}

void Input::placeLabels(const std::vector<LiveSpot>& spots, const std::vector<Point>& sizes, std::vector<Box>& out) const {
    static constexpr Box screen{0, 0, kContentWidth, kContentHeight};
    out.clear();
    const auto clamped = [](double left, double top, Point size) {
        left = std::clamp(left, 0.0, std::max(0.0, kContentWidth - size.x));
        top = std::clamp(top, 0.0, std::max(0.0, kContentHeight - size.y));
        return Box{left, top, left + size.x, top + size.y};
    };
    std::vector<Box>& tries = scratchTags_;
    for (std::size_t i = 0; i < spots.size() && i < sizes.size(); ++i) {
        const LiveSpot& s = spots[i];
        const Point size = sizes[i];
        if (size.x <= 0 || size.y <= 0) {  // no name to place
            out.push_back({});
            continue;
        }
        const Box part{std::max(s.bounds.left, screen.left), std::max(s.bounds.top, screen.top),
                       std::min(s.bounds.right, screen.right), std::min(s.bounds.bottom, screen.bottom)};
        // The corner first, then places over the spot and around the point where it is tapped,
        // by their distance from the corner.
        const Box corner = clamped(part.left + 1, part.top + 1, size);
        tries.assign({corner, clamped(s.centre.x - size.x / 2, s.centre.y - size.y / 2, size),
                      clamped(s.centre.x - size.x / 2, s.centre.y + 2, size),
                      clamped(s.centre.x - size.x / 2, s.centre.y - size.y - 2, size)});
        const double stepX = std::max(4.0, size.x / 4), stepY = std::max(4.0, size.y / 2);
        for (double top = part.top + 1; top < part.bottom; top += stepY)
            for (double left = part.left + 1; left < part.right; left += stepX) tries.push_back(clamped(left, top, size));
        std::sort(tries.begin() + 1, tries.end(), [&](const Box& a, const Box& b) {
            const double da = std::hypot(a.left - corner.left, a.top - corner.top);
            const double db = std::hypot(b.left - corner.left, b.top - corner.top);
            return da != db ? da < db : a.top != b.top ? a.top < b.top : a.left < b.left;
        });
        const auto underHigher = [&](const Box& b) {
            for (std::size_t j = i + 1; j < spots.size(); ++j)
                if (spots[j].object != s.object && b.overlaps(spots[j].bounds)) return true;
            return false;
        };
        const auto overNames = [&](const Box& b) {
            return std::any_of(out.begin(), out.end(), [&](const Box& o) { return b.overlaps(o); });
        };
        const Box* chosen = nullptr;
        for (const Box& b : tries)
            if (!underHigher(b) && !overNames(b)) { chosen = &b; break; }
        for (std::size_t k = 0; !chosen && k < tries.size(); ++k)
            if (!underHigher(tries[k])) chosen = &tries[k];
        for (std::size_t k = 0; !chosen && k < tries.size(); ++k)
            if (!overNames(tries[k])) chosen = &tries[k];
        out.push_back(chosen ? *chosen : corner);
    }
}

bool Input::letThrough(const DisplayObject& o, bool stale) const {
    return (!gate_ || gate_(o)) && (!stale || !staleGate_ || staleGate_(o));
}

template <class Event, class Handler>
void Input::deliver(Event ev, Handler DisplayObject::*handler, bool stale) {
    std::vector<Ref<DisplayObject>> hits;
    hits.swap(scratch_);  // reuse the list's memory from event to event
    candidates({ev.x, ev.y}, std::is_same_v<Event, Tap>, hits);
    for (const Ref<DisplayObject>& r : hits) {
        DisplayObject* o = r.get();
        if (!o || !(o->*handler) || !letThrough(*o, stale) || !stillHittable(*o)) continue;
        const Handler h = o->*handler;  // the handler may replace itself
        ev.target = o;
        if (h(ev)) break;
    }
    hits.clear();
    scratch_.swap(hits);
}

void Input::deliverTouch(Touch ev, Finger& f, bool stale) {
    if (!f.focused) {
        deliver(ev, &DisplayObject::onTouch, stale);
        return;
    }
    DisplayObject* holder = f.focus.get();
    if (!holder || !letThrough(*holder, stale)) return;  // a removed holder's phases are dropped
    const TouchHandler h = holder->onTouch;
    ev.target = holder;
    if (h) h(ev);
}

bool Input::dispatchNext(const std::function<void(const std::function<void()>&)>& invoke) {
    if (queue_.empty()) return false;
    const Raw raw = queue_.front();
    queue_.pop_front();
    const std::uint64_t changes = changeProbe_ ? changeProbe_() : 0;

    auto it = fingers_.find(raw.finger);
    if (raw.phase == TouchPhase::Began) {
        const bool othersDown = fingers_.size() > (it != fingers_.end() ? 1u : 0u);
        Finger f;
        f.xStart = raw.x;
        f.yStart = raw.y;
        f.changesAtStart = changes;
        f.ignored = !multitouch_ && othersDown;
        it = fingers_.insert_or_assign(raw.finger, std::move(f)).first;
        if (it->second.ignored) return true;
    } else if (it == fingers_.end()) {
        if (raw.phase == TouchPhase::Moved) return true;  // a hover, not a touch
        // An end with no start seen: deliver it where it is.
        Finger f;
        f.xStart = raw.x;
        f.yStart = raw.y;
        f.changesAtStart = changes;
        f.stray = tapSlop + 1;  // never a tap
        it = fingers_.emplace(raw.finger, std::move(f)).first;
    }
    const int id = raw.finger;
    if (it->second.ignored) {
        if (raw.phase == TouchPhase::Ended || raw.phase == TouchPhase::Cancelled) fingers_.erase(it);
        return true;
    }

    Finger& f = it->second;
    f.stray = std::max(f.stray, std::hypot(raw.x - f.xStart, raw.y - f.yStart));
    Touch ev{raw.phase, raw.x, raw.y, f.xStart, f.yStart, id, nullptr};
    // A touch that began before a scene change was asked for is stale from then on.
    const bool stale = changeProbe_ && changes != f.changesAtStart;
    invoke([this, &ev, stale] {
        auto cur = fingers_.find(ev.finger);
        if (cur != fingers_.end()) deliverTouch(ev, cur->second, stale);
    });
    if (!ev.ending()) return true;

    auto done = fingers_.find(id);
    if (done == fingers_.end()) return true;
    const bool isTap = raw.phase == TouchPhase::Ended && done->second.stray <= tapSlop;
    const bool changed = changeProbe_ && changeProbe_() != done->second.changesAtStart;
    fingers_.erase(done);
    if (isTap && !changed) {
        const Tap tap{raw.x, raw.y, id, nullptr};
        invoke([this, &tap] { deliver(tap, &DisplayObject::onTap); });
    }
    return true;
}

}  // namespace qv
