#pragma once

// The tool-shop door's xylophone: seven bars struck with the wooden mallet in hand. The door
// opens when the latest strikes play the tune, either its seven digits as the order of the bars
// or as the number of strikes of bars 1 to 7 in turn. Pure: the scene plays, draws and saves
// around it, and nothing of it is saved.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::xylophone {

inline constexpr int kBars = 7;
// The latest strikes each record keeps, and the tune each must equal.
inline constexpr std::size_t kLatest = 7;
inline constexpr std::size_t kCounted = 28;
inline constexpr std::string_view kTune = "4123576";
inline constexpr std::string_view kCountedTune = "1111233444555556666666777777";

// The note file a bar plays ("audio/sounds/note<n>.wav"): the notes are numbered against the
// bars, the shortest bar playing note 7.
constexpr int noteOf(int bar) { return kBars + 1 - bar; }

// What the hand holds, as far as the bars care.
enum class Hand : std::uint8_t { Mallet, Other, Empty };
Hand hand(std::string_view inHand);

// The answer to a touch going down on a bar.
enum class Down : std::uint8_t {
    Strike,      // the mallet: the note sounds and the mallet shows
    Refuse,      // another item: a refusal, which empties the hand
    NeedMallet,  // an empty hand: the line asking for something to play with
};

class Bars {
public:
    // A touch goes down on a bar: the mallet flag follows the hand.
    Down down(Hand h);
    // A touch ends on `bar` (1 to 7): a strike when the latest touch-down on any bar was made
    // with the mallet, recorded in both records; true when that strike plays a tune. A touch
    // without the mallet neither records nor clears anything.
    bool release(int bar);

    bool mallet() const { return mallet_; }
    const std::string& latest() const { return latest_; }    // the latest seven strikes, oldest first
    const std::string& counted() const { return counted_; }  // the latest 28 strikes, oldest first

private:
    bool mallet_ = false;
    std::string latest_;
    std::string counted_;
};

}  // namespace qv::xylophone
