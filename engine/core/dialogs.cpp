/*
 * Shows alerts one at a time: show queues them, showNext takes the front one and builds its panel,
 * and a tap on a button leads to answer, which clears the panel, runs the callback and opens the
 * next. The panels hang in one layer on the stage's overlay, removed together with this object.
 */
#include "engine/core/dialogs.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"

namespace qv {

namespace {

constexpr double kPanelWidth = 300;
constexpr double kPadding = 16;
constexpr double kTitleSize = 18, kMessageSize = 14, kButtonSize = 16;
constexpr double kButtonHeight = 34, kGap = 8;
constexpr double kScreenMargin = 10;

}  // namespace

Dialogs::Dialogs(Engine& engine) : engine_(engine) { layer(); }

Dialogs::~Dialogs() {
    // The button handlers hold a raw pointer to this object, so their views are taken off the
    // stage with it.
    if (layer_) layer_->removeSelf();
}

Group& Dialogs::layer() {
    if (!layer_) {
        layer_ = engine_.stage().overlay().group();
        layer_->name = "alerts";
    }
    return *layer_;
}

void Dialogs::show(Alert alert) {
    // The backdrop swallows touches and only a button dismisses the alert, so one without buttons
    // would block the screen for good.
    if (alert.buttons.empty()) alert.buttons.push_back("OK");
    queue_.push_back(std::move(alert));
    if (!open()) showNext();
}

bool Dialogs::answer(int button) {
    if (!current_ || button < 1 || static_cast<std::size_t>(button) > current_->buttons.size()) return false;
    // The alert is moved out and the state cleared before the callback runs, so the callback may
    // call show itself. That call can already open the next waiting alert, which is why open() is
    // asked again afterwards. The local copy keeps the callback alive while it runs.
    Alert done = std::move(*current_);
    current_.reset();
    if (view_) view_->removeSelf();
    view_.reset();
    if (done.onAnswer) engine_.invoke([&] { done.onAnswer(button); });
    // An alert the answer asked for queued behind the waiting ones, so order holds.
    if (!open()) showNext();
    return true;
}

void Dialogs::showNext() {
    if (queue_.empty()) return;
    // Stored before building, because build reads the alert by reference and answer later checks
    // the button number against it.
    current_ = std::move(queue_.front());
    queue_.pop_front();
    build(*current_);
}

void Dialogs::build(const Alert& alert) {
    Group& view = *(view_ = layer().group());
    view.name = "alert";
    Ref<Rect> backdrop = view.rect(0, 0, kContentWidth, kContentHeight);
    backdrop->fill = {0, 0, 0, 0.45};
    backdrop->hitTestable = true;
    backdrop->onTouch = [](const Touch&) { return true; };  // modal: nothing below hears a thing
    backdrop->onTap = [](const Tap&) { return true; };

    const FontMetrics& metrics = engine_.stage().metrics();
    const double textWidth = kPanelWidth - 2 * kPadding;
    const std::size_t count = alert.buttons.size();
    // One or two buttons share a row: two are (268 - 8) / 2 = 130 wide. Three or more are stacked
    // at full width, so three take 3 * 42 - 8 = 118 in height.
    const bool row = count <= 2;
    const double buttonsHeight =
        row ? kButtonHeight : static_cast<double>(count) * (kButtonHeight + kGap) - kGap;
    // Measured with the same size and width as the text boxes made below; if these differ, the
    // panel height no longer fits the text.
    const double titleHeight = alert.title.empty() ? 0 : metrics.measure(alert.title, {}, kTitleSize, textWidth).y;
    const double between = alert.title.empty() || alert.message.empty() ? 0 : kGap;
    double messageHeight = alert.message.empty() ? 0 : metrics.measure(alert.message, {}, kMessageSize, textWidth).y;
    // A message too long for the screen is cut at the panel's edge rather than pushing the buttons off.
    const double fixed = 3 * kPadding + titleHeight + between + buttonsHeight;
    // The inner max keeps the upper bound from going negative, since std::clamp requires it not to
    // be below the lower one.
    messageHeight = std::clamp(messageHeight, 0.0, std::max(0.0, kContentHeight - 2 * kScreenMargin - fixed));
    const double panelHeight = fixed + messageHeight;
    const double left = (kContentWidth - kPanelWidth) / 2;
    // The top never rises above the margin, even when title and buttons alone are too tall to
    // centre.
    const double top = std::max(kScreenMargin, (kContentHeight - panelHeight) / 2);

    Ref<Rect> panel = view.rect(left, top, kPanelWidth, panelHeight);
    panel->fill = {242, 242, 242, 1};
    panel->stroke = {60, 60, 60, 1};
    panel->strokeWidth = 1;

    double y = top + kPadding;
    if (!alert.title.empty()) {
        Ref<Text> title = view.textBox(alert.title, left + kPadding, y, textWidth, 0, kTitleSize);
        title->align = Text::Align::Center;
        title->color = {0, 0, 0, 1};
        y += titleHeight + between;
    }
    if (!alert.message.empty()) {
        Ref<Text> message = view.textBox(alert.message, left + kPadding, y, textWidth, messageHeight, kMessageSize);
        message->align = Text::Align::Center;
        message->color = {30, 30, 30, 1};
        y += messageHeight;
    }
    // This is the second of the three paddings counted in fixed; the first lies above the text and
    // the third below the buttons.
    y += kPadding;

    const double buttonWidth = row ? (textWidth - kGap * static_cast<double>(count - 1)) / static_cast<double>(count)
                                   : textWidth;
    for (std::size_t i = 0; i < count; ++i) {
        const double bx = row ? left + kPadding + static_cast<double>(i) * (buttonWidth + kGap) : left + kPadding;
        const double by = row ? y : y + static_cast<double>(i) * (kButtonHeight + kGap);
        Ref<Rect> button = view.rect(bx, by, buttonWidth, kButtonHeight);
        button->name = alert.buttons[i];
        button->fill = {222, 228, 240, 1};
        button->stroke = {60, 60, 60, 1};
        button->strokeWidth = 1;
        // Answers count from 1, as the range check in answer expects. The handler captures the
        // number by value because it runs long after the loop has ended.
        const int number = static_cast<int>(i) + 1;
        button->onTap = [this, number](const Tap&) {
            answer(number);
            return true;
        };
        Ref<Text> label = view.text(alert.buttons[i], bx, by, kButtonSize);
        label->x = bx + buttonWidth / 2;
        label->y = by + kButtonHeight / 2;
        label->color = {0, 70, 160, 1};
    }
}

}  // namespace qv
