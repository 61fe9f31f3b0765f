#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/ref.h"

namespace qv {

class Engine;

// A native-style question: a title, a message and buttons in order. onAnswer gets the button
// pressed, 1 for the first.
struct Alert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    std::function<void(int button)> onAnswer;
};

// Modal alerts drawn by the engine in the overlay, one at a time; the frame loop goes on
// while one waits for its answer. Alerts asked for while one is open wait in turn.
class Dialogs {
public:
    explicit Dialogs(Engine& engine);
    ~Dialogs();
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    // Show the alert, or queue it behind the open one. One without buttons gets an "OK", so
    // that it can always be closed.
    void show(Alert alert);
    // Answer the open alert with button n (1 = first): the dialog goes, then onAnswer runs as
    // one game callback, then the next waiting alert shows. False if none is open or n is out of range.
    bool answer(int button);

    bool open() const { return current_.has_value(); }
    // The open alert, or null.
    const Alert* current() const { return current_ ? &*current_ : nullptr; }
    // Alerts queued behind the open one.
    std::size_t waiting() const { return queue_.size(); }

private:
    void showNext();
    void build(const Alert& alert);
    Group& layer();

    Engine& engine_;
    Ref<Group> layer_;
    Ref<Group> view_;
    std::optional<Alert> current_;
    std::deque<Alert> queue_;
};

}  // namespace qv
