#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace qv {

class Group;
class Stage;
class DisplayObject;

// A colour as 0-255 components and an opacity 0-1.
struct Color {
    std::uint8_t r = 255, g = 255, b = 255;
    double a = 1;
};

// Properties that tweens drive.
enum class Prop : std::uint8_t { X, Y, Width, Height, XScale, YScale, Rotation, Alpha };
inline constexpr int kPropCount = 8;

enum class TouchPhase : std::uint8_t { Began, Moved, Ended, Cancelled };

// One phase of one finger's touch, in content points.
struct Touch {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;            // where the finger is now
    double xStart = 0, yStart = 0;  // where it went down
    int finger = 1;                 // 1 is the mouse or the first finger
    DisplayObject* target = nullptr;
    bool ending() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

// A quick touch that did not wander off: delivered after the touch's ended phase.
struct Tap {
    double x = 0, y = 0;
    int finger = 1;
    DisplayObject* target = nullptr;
};

// Handlers return true when they handled the event, which stops it.
using TouchHandler = std::function<bool(const Touch&)>;
using TapHandler = std::function<bool(const Tap&)>;

// Anything in the display tree. Position is where the anchor point stands in the parent's
// coordinates; rotation is in degrees, clockwise, about that point.
class DisplayObject {
public:
    using RefBase = DisplayObject;
    enum class Kind : std::uint8_t { Group, Picture, Rect, Text, Line };

    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    double x = 0, y = 0;
    double width = 0, height = 0;  // groups have no size of their own
    double xScale = 1, yScale = 1;
    double rotation = 0;
    double alpha = 1;
    double anchorX = 0.5, anchorY = 0.5;  // 0,0 top-left corner; 1,1 bottom-right
    bool visible = true;
    bool hitTestable = false;  // takes input even while hidden or fully transparent
    std::string name;          // a label for diagnostics (hotspot outlines)
    TouchHandler onTouch;
    TapHandler onTap;

    Kind kind() const { return kind_; }
    Group* parent() const { return parent_; }
    Stage* stage() const { return stage_; }
    // A handle to this object.
    Ref<DisplayObject> ref() const { return Ref<DisplayObject>(life_.anchor()); }
    // False once removed from the tree.
    bool alive() const { return life_.alive(); }

    // Place a named point of the object's box (0,0 top-left .. 1,1 bottom-right) at (px, py).
    void placeBy(double ax, double ay, double px, double py);
    // Move to the top of the parent.
    void toFront();
    // Take the object and everything in it out of the tree; handles report it gone at once.
    void removeSelf();

    // Read and write a tweened property (a group's size maps onto its scale).
    double get(Prop p) const;
    void set(Prop p, double v);

    // The object's box in its own coordinates (groups: the union of their children).
    virtual Box localBox() const;
    // Parent coordinates from own coordinates.
    Affine localTransform() const { return Affine::trs(x, y, rotation, xScale, yScale); }
    // Content points from own coordinates.
    Affine worldTransform() const;
    // Whether the content point lies in the object's box, through every transform above it.
    bool containsPoint(Point content) const;
    // Visible here and in every ancestor.
    bool shownInTree() const;
    // Inside the given group, at any depth.
    bool isInside(const Group* g) const;

protected:
    explicit DisplayObject(Kind k);

private:
    friend class Group;
    void cutLife();

    Kind kind_;
    Group* parent_ = nullptr;
    Stage* stage_ = nullptr;
    Lifeline<DisplayObject> life_{this};
};

// A picture by path, drawn at the given size; the backend finds and caches the file.
class Picture : public DisplayObject {
public:
    enum class Blend : std::uint8_t { Normal, Add };
    Picture() : DisplayObject(Kind::Picture) {}
    // The game path shown; read-only here so that every change goes through setPath.
    const std::string& path = path_;
    // Show another file; the stage's picture observer hears of a new path.
    void setPath(std::string p);
    Color tint;  // multiplies the picture's colours
    Blend blend = Blend::Normal;

private:
    friend class Group;
    std::string path_;
};

// A filled rectangle with an optional stroke.
class Rect : public DisplayObject {
public:
    Rect() : DisplayObject(Kind::Rect) {}
    Color fill;
    Color stroke;
    double strokeWidth = 0;
};

// Measures text for layout; the font backend supplies the real one.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Size of `text` at `size` points: one line when wrapWidth is 0, else wrapped at wrapWidth.
    virtual Point measure(const std::string& text, const std::string& font, double size, double wrapWidth) const;
};

// A text: one line whose size follows the text, or a box of fixed width that wraps.
class Text : public DisplayObject {
public:
    enum class Align : std::uint8_t { Left, Center, Right };
    Text() : DisplayObject(Kind::Text) {}

    const std::string& text() const { return text_; }
    // Change the text; a single line or a box of automatic height takes its new size.
    void setText(std::string s);
    const std::string& font() const { return font_; }
    double fontSize() const { return fontSize_; }
    void setFont(std::string font, double size);
    bool wraps() const { return boxWidth_ > 0; }
    // Give the text a box that wraps at `w`; height 0 follows the text.
    void setBox(double w, double h);

    Color color;
    Align align = Align::Left;

private:
    friend class Group;
    void relayout();
    std::string text_;
    std::string font_;
    double fontSize_ = 14;
    double boxWidth_ = 0, boxHeight_ = 0;
};

// A straight line (or a chain of segments) from the object's position, with a stroke.
class Line : public DisplayObject {
public:
    Line() : DisplayObject(Kind::Line) {}
    std::vector<Point> points;  // relative to the position; the first is (0, 0)
    double strokeWidth = 1;
    Color color;
    Box localBox() const override;
};

// Holds children in stacking order: later is higher.
class Group : public DisplayObject {
public:
    Group() : DisplayObject(Kind::Group) {}
    ~Group() override;

    // A new empty group on top.
    Ref<Group> group();
    // A picture of the given size, centred at (x, y).
    Ref<Picture> picture(std::string path, double w, double h, double x = 0, double y = 0);
    // A rectangle from its left, top, width and height; its position is then its centre.
    Ref<Rect> rect(double left, double top, double w, double h);
    // An invisible rectangle that takes input: a hotspot.
    Ref<Rect> hotspot(double left, double top, double w, double h, std::string label = {});
    // A single-line text whose left-top corner stands at (left, top); its position is then its centre.
    Ref<Text> text(std::string s, double left, double top, double size, std::string font = {});
    // A wrapping text box from its left, top, width and height (height 0 follows the text).
    Ref<Text> textBox(std::string s, double left, double top, double w, double h, double size,
                      std::string font = {});
    // A line from (x1, y1) to (x2, y2).
    Ref<Line> line(double x1, double y1, double x2, double y2, double strokeWidth = 1);

    // Move an object, from wherever it is, to the top of this group.
    void insert(DisplayObject& o);
    // Remove every child.
    void clear();

    // A whole screen (a scene's view): the lowest picture drawn in it is its background.
    bool screen = false;

    std::size_t size() const { return children_.size(); }
    DisplayObject& at(std::size_t i) const { return *children_[i]; }
    const std::vector<std::unique_ptr<DisplayObject>>& children() const { return children_; }

    Box localBox() const override;

protected:
    template <class T>
    T& adopt(std::unique_ptr<T> o);

private:
    friend class DisplayObject;
    friend class Stage;
    std::unique_ptr<DisplayObject> detach(DisplayObject& o);
    static void setStageDeep(DisplayObject& o, Stage* s);
    std::vector<std::unique_ptr<DisplayObject>> children_;
};

// Draws what the tree shows; the SDL and off-screen renderers implement it.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void drawPicture(const Picture& p, const Affine& world, double alpha) = 0;
    virtual void drawRect(const Rect& r, const Affine& world, double alpha) = 0;
    virtual void drawText(const Text& t, const Affine& world, double alpha) = 0;
    virtual void drawLine(const Line& l, const Affine& world, double alpha) = 0;
    // The lowest picture drawn in a screen group: it lies behind everything else of that screen.
    virtual void drawBackground(const Picture& p, const Affine& world, double alpha) { drawPicture(p, world, alpha); }
};

// The root of the display tree. Removed objects wait here until the running callback is over.
class Stage : public Group {
public:
    Stage();
    ~Stage() override;

    // Walk the tree bottom to top and draw what is shown inside the content area.
    void render(Canvas& canvas) const;
    // Free removed objects (called when no callback runs).
    void sweep();
    std::size_t removedPending() const { return graveyard_.size(); }

    // The font measurer used for text layout (never null).
    const FontMetrics& metrics() const { return *metrics_; }
    void setMetrics(const FontMetrics* m);

    // Drawn after the whole tree and hit before it, so alerts and text fields stay above the game.
    Group& overlay() { return overlay_; }
    const Group& overlay() const { return overlay_; }

    // Told of the path of every picture made on the stage or repointed there (none by default).
    void setPictureObserver(std::function<void(const std::string&)> o) { pictureObserver_ = std::move(o); }
    void pictureAsked(const std::string& path) const {
        if (pictureObserver_ && !path.empty()) pictureObserver_(path);
    }

private:
    friend class DisplayObject;
    friend class Group;
    // `background` is set while the innermost screen around `o` has drawn no picture yet.
    void renderObject(const DisplayObject& o, const Affine& parent, double alpha, Canvas& c, bool* background) const;
    std::vector<std::unique_ptr<DisplayObject>> graveyard_;
    const FontMetrics* metrics_;
    Group overlay_;  // not a child: nothing the game brings to the front can rise above it
    std::function<void(const std::string&)> pictureObserver_;
};

}  // namespace qv
