#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace qv {

// One line of a replay script, parsed.
struct ReplayCommand {
    enum class Kind {
        Tap, Press, Move, Release, Drag, Wait, Use, Answer, Type, Suspend, Resume, Restart,
        ExpectScene, ExpectKey, ExpectItem, ExpectNoItem, ExpectClue, ExpectText, ExpectSound, ExpectLink,
        Screenshot,
        // Set-up for tests that start mid-game.
        Goto, Set, Give, GiveClue, TapSpot
    };
    Kind kind = Kind::Wait;
    int line = 0;            // 1-based line in the script
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int finger = 1;
    double ms = 0;           // wait, drag
    int button = 0;          // answer
    std::string name;        // item, clue, scene, key, file, typed text, expected info text, spot
    Value value;             // expect key, set
};

// The longest `wait` or `drag`: one day of game time.
inline constexpr double kLongestReplayMs = 24.0 * 60 * 60 * 1000;

// A whole script; parsing refuses it at its first malformed line.
struct ReplayScript {
    std::vector<ReplayCommand> commands;
};

// Parses a script's text; on a malformed line returns nothing and says where and why in `error`.
std::optional<ReplayScript> parseReplay(const std::string& text, std::string& error);

}  // namespace qv
