#pragma once

// The hint books' data and their pure rules: each book's topics in page order, the form of each
// topic (spoiler size, video, the chapter-two topic it repeats, the rooms its texts name), its
// wording (one table per book, in hint_words.cpp), and the page's scroll arithmetic. No SDL, no
// game state.

#include <array>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace qv::help {

inline constexpr double kRowStep = 120;
inline constexpr double kRowFirst = 120;  // row 1's line below the page top
inline constexpr double kSlideMs = 500;
inline constexpr double kCoverCovered = 20, kCoverRevealed = 430;
inline constexpr double kArrowCovered = 0, kArrowRevealed = 417;
inline constexpr double kBackgroundWidth = 1056, kBackgroundHeight = 768;

// The words of one topic: the English texts that are also their phrase-table keys.
struct HintWords {
    const char* title = nullptr;
    const char* spoiler = nullptr;
};

// Pedestal colours, in the order of the video topics.
enum class Pedestal : int { None = 0, Blue, Red, Yellow, Green, Orange, Purple };

// The form of one topic.
struct TopicForm {
    int spoilerSize = 14;
    Pedestal video = Pedestal::None;  // the spoiler is the video line of this unit
    int repeats = 0;                  // the chapter-two topic whose words it repeats, or 0
    std::array<int, 3> titleRooms{};  // room numbers the title names, in order (0 ends)
    std::array<int, 3> spoilerRooms{};
};

// One topic as a book shows it.
struct HintTopic {
    TopicForm form;
    HintWords words;  // empty where no wording is written yet
};

struct HintBook {
    int chapter = 1;
    const char* header = nullptr;
    const char* placeKey = nullptr;  // the saved page offset, or none: the book opens at its top
    int backgroundCopies = 4;
    std::vector<HintTopic> topics;
};

// The book of chapter 1, 2 or 3 (another chapter gets chapter one's).
const HintBook& hintBook(int chapter);
// The wording of each book, topic by topic (hint_words.cpp); a repeating topic's own is empty.
const std::vector<HintWords>& hintWords(int chapter);

// How far the page scrolls: the last row's line then stands 110 points below the screen top.
double scrollLimit(const HintBook& book);
// A page offset kept between the top (0) and the far end (minus the limit).
double clampOffset(double offset, double limit);
// The offset a book opens at from its saved value: a finite number as it stands (the first move
// of a drag brings it within the page); anything else the top.
double openingOffset(const Value& saved, double limit);
// Topic i's (from 1) row line on the screen.
double rowLine(int topic, double offset);
// The video page setting of a pedestal colour ("walkthrough_video_blue" ...).
std::string videoSetting(Pedestal p);
// The video line's text for an address.
std::string videoLine(const std::string& address);

}  // namespace qv::help
