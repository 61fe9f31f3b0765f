/*
 * Builds the three hint books and does the arithmetic for scrolling them. Each chapter has a table
 * of topic forms, and makeBook() joins every form with its words by position, or with chapter
 * two's words where the form repeats one of its topics. The finished books are statics that
 * callers hold by reference. The remaining functions keep no state: they turn a book, an offset or
 * a saved value into limits and row places, and a video topic into its setting's name and its line
 * of text.
 */
#include "help/hint_topics.h"

#include <algorithm>
#include <cmath>

namespace qv::help {

namespace {

using R = std::array<int, 3>;
// A shorter list is filled up with zeros, so {1, 2} becomes {1, 2, 0} and kNone is all zeros.
constexpr R kNone{};

// These helpers fill TopicForm by position. The two room lists have the same type, so swapping
// those members would still compile and exchange title and spoiler rooms.
TopicForm plain(R spoilerRooms, int size = 14) { return {size, Pedestal::None, 0, kNone, spoilerRooms}; }
TopicForm titled(R titleRooms, R spoilerRooms, int size = 14) { return {size, Pedestal::None, 0, titleRooms, spoilerRooms}; }
// `chapterTwoTopic` counts from 1, as 0 marks a topic with its own words. Only the words are
// borrowed; rooms and text size are given again and have to be kept in step by hand.
TopicForm repeat(int chapterTwoTopic, R titleRooms, R spoilerRooms, int size = 14) {
    return {size, Pedestal::None, chapterTwoTopic, titleRooms, spoilerRooms};
}
TopicForm video(Pedestal p) { return {14, p, 0, kNone, kNone}; }

// An entry's position is its topic number and must match the chapter's word list. Inserting one
// into `two` also shifts the numbers that the repeat() entries of `three` refer to.
const std::vector<TopicForm>& forms(int chapter) {
    static const std::vector<TopicForm> one = {
        plain({1, 2}),      plain({16}),         plain({8, 16}),      plain({11, 3}),     plain({3, 7}),
        plain({7, 10}),     plain({7, 11}),      plain({11, 11}),     plain({11, 4}),     plain({6, 16, 14}),
        plain({10, 9}),     plain({13, 14}, 12), plain({11, 13}, 12), plain({11, 8}, 12), plain({8, 13}, 12),
        plain({12}),
    };
    static const std::vector<TopicForm> two = {
        plain({13}),          plain({41, 1}),           titled({36}, {36}),   plain({27}),       plain({14}),
        plain({37}),          plain({16}),              plain({17}),          plain({18}),       plain({18}),
        plain({2}),           plain({3}),               plain({33}),          plain({4}),        plain({7}),
        plain(kNone),         plain({8}),               plain({8}),           plain({30}),       titled({28}, {28}, 12),
        titled({28}, kNone, 12), plain({29}),           plain({29, 1}),       titled({31}, {31}), plain(kNone, 12),
        plain({32}),          titled({17}, kNone),      titled({19}, kNone),  plain({11}),       plain({19, 1}),
        plain({11}),          plain({10}),              plain({10}),          plain({5}),        plain({6}),
        plain(kNone),         plain({6}),               plain({25}),          plain({25, 1}, 12), plain(kNone),
        plain({9}),           plain({9, 1}, 12),        plain(kNone),
    };
    static const std::vector<TopicForm> three = {
        repeat(5, kNone, {14}),          repeat(4, kNone, {27}),         titled({38}, kNone),
        plain({26}),                     plain(kNone),                   plain({29}),
        repeat(21, {28}, kNone, 12),     plain({25}),                    plain({38}),
        repeat(20, {28}, {28}, 12),      plain({41}),                    plain({16}),
        plain({37}),                     plain(kNone),                   plain(kNone),
        plain(kNone),                    plain(kNone),                   plain({16}),
        plain(kNone),                    plain({32}),                    repeat(24, {31}, {31}),
        repeat(25, kNone, kNone, 12),    plain({26}),                    plain({37}),
        plain({30}),                     plain({39}),                    plain({18}),
        plain({14}),                     plain({5}),                     plain({22}),
        plain({37}),                     plain({41}),                    plain({16}),
        plain({37, 16}),                 plain({41, 16}),                plain({37, 41}),
        video(Pedestal::Blue),           video(Pedestal::Red),           video(Pedestal::Yellow),
        video(Pedestal::Green),          video(Pedestal::Orange),        video(Pedestal::Purple),
        plain(kNone),
    };
    return chapter == 2 ? two : chapter == 3 ? three : one;
}

HintBook makeBook(int chapter, const char* header, const char* placeKey, int copies) {
    HintBook book{chapter, header, placeKey, copies, {}};
    const std::vector<HintWords>& own = hintWords(chapter);
    const std::vector<HintWords>& chapterTwo = hintWords(2);
    const std::vector<TopicForm>& list = forms(chapter);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TopicForm& f = list[i];
        const std::vector<HintWords>& from = f.repeats > 0 ? chapterTwo : own;
        // For chapter three's first entry, repeat(5, ...), this is index 4 of chapter two's words.
        // A repeat still uses up its own position, so the fourth entry, plain({26}), reads index 3
        // of chapter three's list.
        const std::size_t at = f.repeats > 0 ? static_cast<std::size_t>(f.repeats - 1) : i;
        // A form without matching words gets empty ones, so the number of topics, and with it the
        // scroll limit, depends on the forms alone.
        book.topics.push_back({f, at < from.size() ? from[at] : HintWords{}});
    }
    return book;
}

}  // namespace

// All three books are made at the first call, whichever chapter is asked for; a number other than
// 2 or 3 gives chapter one.
const HintBook& hintBook(int chapter) {
    static const HintBook one = makeBook(
        1, "Chapter 1 Hint Guide:  If you're stuck on something, you can view the spoiler you want by clicking on the arrows below.",
        nullptr, 4);
    static const HintBook two = makeBook(
        2, "Chapter 2 Hint Guide:  If you're stuck on something, you can view the spoiler you want by clicking on the arrows below.",
        "hint2_place", 8);
    static const HintBook three = makeBook(
        3, "Chapter 3 Hint Guide:  If you're stuck on something, you can view the spoiler you want by clicking on the arrows below.",
        "hint3_place", 8);
    return chapter == 2 ? two : chapter == 3 ? three : one;
}

// This is one step less than the topics, plus 10. At the far end the last row therefore stands 10
// above the place the first row has at offset 0.
double scrollLimit(const HintBook& book) {
    return kRowStep * static_cast<double>(book.topics.size()) + 10 - kRowStep;
}

// The limit must not be negative, or the bounds would cross. With a limit of 500, 30 becomes 0 and
// -620 becomes -500.
double clampOffset(double offset, double limit) { return std::clamp(offset, -limit, 0.0); }

double openingOffset(const Value& saved, double limit) {
    const auto n = saved.number();
    (void)limit;
    // A saved value that is no number, or is infinite or NaN, opens the book at its top.
    return n && std::isfinite(*n) ? *n : 0;
}

// Topic 1 lies a full step below the page's top, which leaves room for the header.
double rowLine(int topic, double offset) { return kRowStep * topic + offset; }

std::string videoSetting(Pedestal p) {
    // Indexed by the enum's value, so the order must follow Pedestal. Blue gives
    // "walkthrough_video_blue"; None gives no colour, and the hint screen tests for it first.
    static constexpr const char* kColours[] = {"", "blue", "red", "yellow", "green", "orange", "purple"};
    return std::string("walkthrough_video_") + kColours[static_cast<int>(p)];
}

std::string videoLine(const std::string& address) { return "Click here to go to the video \n " + address; }

}  // namespace qv::help
