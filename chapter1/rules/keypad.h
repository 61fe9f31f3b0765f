#pragma once

// The office keypad's rule: what each key does to the code typed so far and to the hunt for
// 9, 1, 1. Pure: the scene lights, sounds and saves around it.

#include <cstdint>
#include <string>

namespace qv::keypad {

// The twelve keys in the order they are laid out and stacked.
inline constexpr char kKeys[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '*', '#'};
// The code that opens the office, entered before "#".
inline constexpr const char* kOfficeCode = "2256";

// What one visit has typed: the keys since the last "#", and how far 9, 1, 1 has got ("", "9"
// or "91").
struct Entry {
    std::string typed;
    std::string tracker;
};

enum class Answer : std::uint8_t { None, Accepted, Refused };

struct Result {
    Answer answer = Answer::None;  // set by "#" only
    bool found911 = false;         // 9, 1, 1 has just been completed (again)
};

// Enter one key. The code is accepted only once the notepad has left the dining table.
Result press(Entry& entry, char key, bool notepadTaken);

}  // namespace qv::keypad
