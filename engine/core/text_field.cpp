/*
 * Routes typed text to the one focused field and draws each field as a box, a label and a caret in
 * a shared overlay group. Keyboard filters input and passes it to the field, which changes its
 * text, redraws, then reports the event. Listeners run inside these calls and may move the focus
 * or destroy fields, so state is updated before an event goes out, and code that continues
 * afterwards checks a Ref first.
 */
#include "engine/core/text_field.h"

#include <algorithm>
#include <utility>

#include "engine/core/utf8.h"

namespace qv {

namespace {

constexpr double kPadding = 4;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// A single line keeps every printable character; line breaks, other controls and broken bytes go.
std::string printable(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        const auto c = static_cast<unsigned char>(in[i]);
        const std::size_t n = utf8CharLength(in, i);
        // A broken byte is skipped alone, so reading resumes at the very next byte: "a", 0xFF, "b"
        // gives "ab".
        if (n == 0 || c < 0x20 || c == 0x7F) {
            ++i;
            continue;
        }
        out.append(in, i, n);
        i += n;
    }
    return out;
}

void dropLastCharacter(std::string& s) {
    while (!s.empty() && isContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
    // What is left at the end is the lead byte: for "é" (C3 A9) the loop pops A9 and this pops C3.
    if (!s.empty()) s.pop_back();
}

void dropFirstCharacter(std::string& s) {
    std::size_t n = 1;
    while (n < s.size() && isContinuation(static_cast<unsigned char>(s[n]))) ++n;
    s.erase(0, n);
}

}  // namespace

// ---------------------------------------------------------------- Keyboard

Keyboard::Keyboard(Stage& stage) : stage_(stage) { layer(); }

Keyboard::~Keyboard() {
    if (layer_) layer_->removeSelf();
}

// The group is made again if the handle has gone empty, so callers always get a live one.
Group& Keyboard::layer() {
    if (!layer_) {
        layer_ = stage_.overlay().group();
        layer_->name = "text fields";
    }
    return *layer_;
}

void Keyboard::type(const std::string& utf8) {
    TextField* field = focused();
    if (!field) return;
    const std::string text = printable(utf8);
    // Input with nothing printable, such as a lone tab, causes no Editing event.
    if (text.empty()) return;
    field->insert(text);
}

void Keyboard::backspace() {
    if (TextField* field = focused()) field->erase();
}

void Keyboard::submit() {
    TextField* field = focused();
    if (!field) return;
    const Ref<TextField> submitted = field->ref();
    field->emit(TextPhase::Submitted);
    // The listener may have moved the focus on or removed the field itself.
    if (submitted && focused() == submitted.get()) release();
}

void Keyboard::release() {
    TextField* field = focused();
    if (!field) return;
    // Cleared before the redraw so the caret hides, and before Ended so a listener that calls
    // release() again finds no focus instead of recursing.
    focused_.reset();
    field->refresh();
    field->emit(TextPhase::Ended);
}

void Keyboard::focus(TextField& field) {
    if (focused() == &field) return;
    // Held as a handle because the Ended listeners run by release() may destroy this field.
    const Ref<TextField> target = field.ref();
    release();
    if (focused()) release();  // the old field's listener focused yet another one
    // If the second Ended listener moved the focus yet again, that field keeps it and this request
    // is dropped, which avoids an endless exchange.
    if (!target || focused()) return;
    focused_ = target;
    target->refresh();
    target->emit(TextPhase::Began);
}

// ---------------------------------------------------------------- TextField

TextField::TextField(Keyboard& keyboard, double left, double top, double width, double height)
    : keyboard_(keyboard) {
    view_ = keyboard_.layer().group();
    view_->name = "text field";
    box_ = view_->rect(left, top, width, height);
    box_->fill = {255, 255, 255, 1};
    box_->stroke = {90, 90, 90, 1};
    box_->strokeWidth = 1;
    box_->onTouch = [](const Touch&) { return true; };  // a field swallows touches, as a native one does
    box_->onTap = [this](const Tap&) {
        focus();
        return true;
    };
    // Six tenths of the height within 8 to 24: height 30 gives 18, height 50 gives 24.
    const double size = std::clamp(height * 0.6, 8.0, 24.0);
    label_ = view_->text("", left + kPadding, top, size);
    label_->placeBy(0, 0.5, left + kPadding, top + height / 2);
    label_->color = {0, 0, 0, 1};
    caret_ = view_->line(left + kPadding, top + kPadding, left + kPadding, top + height - kPadding, 1.5);
    caret_->color = {0, 0, 0, 1};
    caret_->visible = false;
}

// The keyboard's handle empties as the field dies, so the focus goes without an Ended event.
TextField::~TextField() {
    if (view_) view_->removeSelf();
}

void TextField::setText(std::string text) {
    text_ = std::move(text);
    refresh();
}

void TextField::focus() { keyboard_.focus(*this); }

bool TextField::focused() const { return keyboard_.focused() == this; }

void TextField::releaseFocus() {
    if (focused()) keyboard_.release();
}

void TextField::insert(const std::string& utf8) {
    text_ += utf8;
    refresh();
    emit(TextPhase::Editing);
}

void TextField::erase() {
    if (text_.empty()) return;
    dropLastCharacter(text_);
    refresh();
    emit(TextPhase::Editing);
}

void TextField::refresh() {
    // Without its shapes the field still keeps its text and reports events; only drawing is
    // skipped.
    if (!box_ || !label_ || !caret_) return;
    // Show the end of a text too long for the box, where the caret is.
    const double room = box_->width - 2 * kPadding - 2;
    const FontMetrics& metrics = label_->stage()->metrics();
    // Only this copy is trimmed, one whole character per pass; text_ stays complete. A box 100
    // wide leaves 90 for text.
    std::string shown = text_;
    while (!shown.empty() && metrics.measure(shown, label_->font(), label_->fontSize(), 0).x > room)
        dropFirstCharacter(shown);
    label_->setText(std::move(shown));
    caret_->x = label_->x + label_->width + 1;
    caret_->visible = focused();
}

// Callers inside the field do this last, since the field may be gone on return.
void TextField::emit(TextPhase phase) {
    if (!onEvent) return;
    const Listener listener = onEvent;  // the listener may replace itself or destroy the field
    listener(TextEvent{phase, text_, this});
}

}  // namespace qv
