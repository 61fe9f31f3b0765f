#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/display.h"

namespace qv {

// Turns raw finger events into touch phases and taps and hands them to the display tree:
// top-most first, to objects that listen for that kind, until one reports it handled.
class Input {
public:
    // Decides per object whether it may take input now (the scene manager blocks scenes during a change).
    using Gate = std::function<bool(const DisplayObject&)>;
    // Counts the scene changes asked for; a tap whose touch saw the count move is dropped.
    using ChangeProbe = std::function<std::uint64_t()>;

    explicit Input(Stage& stage) : stage_(stage) {}

    // Raw events from the platform or a replay; they are dispatched at the next engine step.
    void press(double x, double y, int finger = 1) { queue_.push_back({finger, TouchPhase::Began, x, y}); }
    void move(double x, double y, int finger = 1) { queue_.push_back({finger, TouchPhase::Moved, x, y}); }
    void release(double x, double y, int finger = 1) { queue_.push_back({finger, TouchPhase::Ended, x, y}); }
    void cancel(double x, double y, int finger = 1) { queue_.push_back({finger, TouchPhase::Cancelled, x, y}); }
    // A quick tap: touch began, touch ended, tap.
    void tap(double x, double y, int finger = 1) {
        press(x, y, finger);
        release(x, y, finger);
    }

    // Send the rest of this finger's touch to `holder` only, wherever the finger goes,
    // even while the holder is hidden; a null holder gives the focus up.
    void setFocus(const DisplayObject* holder, int finger = 1);
    // Several fingers at once (off by default: further fingers are ignored while one is down).
    void setMultitouch(bool on);
    bool multitouch() const { return multitouch_; }
    // A touch that strays further than this from where it began is no tap.
    double tapSlop = 10;

    void setGate(Gate g) { gate_ = std::move(g); }
    // Decides per object whether it may take the rest of a touch that began before a scene change
    // was asked for (the scene manager keeps it from the scenes: one gesture, one scene).
    void setStaleGate(Gate g) { staleGate_ = std::move(g); }
    void setChangeProbe(ChangeProbe p) { changeProbe_ = std::move(p); }

    bool hasQueued() const { return !queue_.empty(); }
    // Dispatch the oldest raw event; false when the queue is empty. `invoke` wraps each
    // delivery of one event as one game callback.
    bool dispatchNext(const std::function<void(const std::function<void()>&)>& invoke);
    // Fingers now down.
    std::size_t fingersDown() const { return fingers_.size(); }

    // The objects that would take a touch (or a tap) at a content point, top-most first.
    void candidates(Point p, bool taps, std::vector<Ref<DisplayObject>>& out) const;

    // A listener that would take a gesture now: the first to be offered a tap or a touch at
    // some point of its part on the screen (shown all the way up, let through by the gate,
    // under no other listener there).
    struct LiveSpot {
        const DisplayObject* object = nullptr;
        Box bounds;    // content points, the box's bounds after every transform
        // Content points, where it is tapped: the centre of its box (or of its part on the
        // screen when that centre is off it), else its point nearest there that takes the gesture.
        Point centre;
        bool taps = false, touches = false;
    };
    // Every leaf listener live now, bottom to top (the overlay's last); `out` is reused.
    void liveSpots(std::vector<LiveSpot>& out) const;
    // The top-most live spot of this name, or none: a tap there reaches it, by its tap or by
    // the touch a tap is made of (a press-and-release button).
    std::optional<LiveSpot> liveTapSpot(const std::string& name) const;

    // Where the names of `spots` (as liveSpots gives them) go, one box of its size (content
    // points) each: inside the screen, near the spot's top-left corner, on its part on the
    // screen where it can, never over a spot above it (so never over a control of a higher
    // layer) and clear of the names placed before it; `out` is reused.
    void placeLabels(const std::vector<LiveSpot>& spots, const std::vector<Point>& sizes, std::vector<Box>& out) const;

private:
    struct Raw {
        int finger;
        TouchPhase phase;
        double x, y;
    };
    struct Finger {
        double xStart = 0, yStart = 0;
        double stray = 0;  // furthest distance from the start so far
        Ref<DisplayObject> focus;
        bool focused = false;
        bool ignored = false;        // a further finger while multitouch is off
        std::uint64_t changesAtStart = 0;
    };
    bool collect(const DisplayObject& o, const Affine& parent, double alpha, Point p, bool taps,
                 bool groupListens, std::vector<Ref<DisplayObject>>& out) const;
    void deliverTouch(Touch ev, Finger& f, bool stale);
    // Hand an event to the objects under it that listen through `handler`, top-most first;
    // a stale touch's phases also pass the stale gate.
    template <class Event, class Handler>
    void deliver(Event ev, Handler DisplayObject::*handler, bool stale = false);
    bool letThrough(const DisplayObject& o, bool stale) const;

    Stage& stage_;
    std::deque<Raw> queue_;
    std::map<int, Finger> fingers_;
    bool multitouch_ = false;
    Gate gate_;
    Gate staleGate_;
    ChangeProbe changeProbe_;
    void collectLive(const DisplayObject& o, std::vector<LiveSpot>& out) const;
    void gatherListenerBoxes(const DisplayObject& o) const;
    bool takesAt(const DisplayObject& o, Point p, bool& taps, bool& touches) const;
    bool nearestTakingPoint(const DisplayObject& o, const Box& part, Point centre, LiveSpot& s) const;
    mutable std::vector<Box> listenerBoxes_;  // every listener's bounds, gathered per liveSpots
    mutable std::vector<double> scratchXs_, scratchYs_;
    mutable std::vector<Point> scratchPoints_;
    mutable std::vector<Box> scratchTags_;
    bool firstTaker(const DisplayObject& o, Point p, bool taps) const;
    const DisplayObject* takerAt(Point p, bool taps) const;
    std::vector<Ref<DisplayObject>> scratch_;
    mutable std::vector<Ref<DisplayObject>> probe_;
};

}  // namespace qv
