#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/display.h"
#include "engine/core/ref.h"

namespace qv {

class Keyboard;
class TextField;

// What happened to a field: it got the focus, its text changed, return was pressed, it lost the focus.
enum class TextPhase : std::uint8_t { Began, Editing, Submitted, Ended };

// One event of a field, with the field's text at that moment.
struct TextEvent {
    TextPhase phase = TextPhase::Began;
    std::string text;
    TextField* field = nullptr;
};

// A single-line text field at a fixed rectangle in the overlay. Tapping it gives it the focus.
// The game owns it; destroying it takes it off the screen and drops its focus. It must not
// outlive the engine.
class TextField {
public:
    using RefBase = TextField;
    using Listener = std::function<void(const TextEvent&)>;

    // A field from its left, top, width and height in content points.
    TextField(Keyboard& keyboard, double left, double top, double width, double height);
    ~TextField();
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

    const std::string& text() const { return text_; }
    // Replace the text; as with a native field, this reports no event.
    void setText(std::string text);
    // Empty the field.
    void clear() { setText({}); }
    // Take the keyboard focus (the field that had it reports ended first).
    void focus();
    // Give the focus up if this field has it.
    void releaseFocus();
    bool focused() const;

    // A handle that reports the field gone once it is destroyed.
    Ref<TextField> ref() const { return Ref<TextField>(life_.anchor()); }
    // The field's background, which takes the touches.
    Rect* box() const { return box_.get(); }

    // Called for every event; may remove or refocus fields, this one included.
    Listener onEvent;

private:
    friend class Keyboard;
    void emit(TextPhase phase);
    void insert(const std::string& utf8);
    void erase();
    void refresh();

    Keyboard& keyboard_;
    std::string text_;
    Ref<Group> view_;
    Ref<Rect> box_;
    Ref<Text> label_;
    Ref<Line> caret_;
    Lifeline<TextField> life_{this};
};

// Holds which field has the keyboard focus and sends typed text there. One per engine; the
// window and the replay feed it, each call inside one game callback.
class Keyboard {
public:
    // Makes the layer for fields in the stage's overlay.
    explicit Keyboard(Stage& stage);
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // The field with the focus, or null.
    TextField* focused() const { return focused_.get(); }
    // Append UTF-8 text to the focused field (control characters and broken bytes are dropped).
    void type(const std::string& utf8);
    // Remove the focused field's last whole character.
    void backspace();
    // The return key: the field reports submitted and gives the focus up.
    void submit();
    // Take the focus from whichever field has it.
    void release();

    // The overlay layer the fields are drawn in.
    Group& layer();

private:
    friend class TextField;
    void focus(TextField& field);

    Stage& stage_;
    Ref<Group> layer_;
    Ref<TextField> focused_;
};

}  // namespace qv
