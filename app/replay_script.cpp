/*
 * Turns the text of a replay script into a list of commands, or into one error message for the
 * first malformed line. parseReplay cuts the text into lines, drops comments and blanks, and hands
 * what is left to parseLine, which looks the first word up in a table and fills the ReplayCommand
 * fields that its kind uses. The small readers report failure as false; parseLine turns that into
 * a usage text, and an empty string from it means success. Words are views into the caller's text,
 * so what a command keeps is copied into its own strings.
 */
#include "app/replay_script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

namespace qv {

namespace {

using Kind = ReplayCommand::Kind;

// A '\r' is dropped at the end only, so a script with CRLF line ends parses like one with LF.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits off the first blank-separated word.
std::string_view nextWord(std::string_view& rest) {
    rest = trim(rest);
    // For the last word find_first_of gives npos; the clamp to size() keeps substr(end) below from
    // throwing. "tap 10 20" yields "tap" and leaves "10 20".
    const std::size_t end = std::min(rest.find_first_of(" \t"), rest.size());
    std::string_view word = rest.substr(0, end);
    rest = trim(rest.substr(end));
    return word;
}

bool toNumber(std::string_view s, double& out) {
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also accepts "inf" and "nan", hence isfinite; the pointer check refuses a tail,
    // as in "12px".
    return r.ec == std::errc{} && r.ptr == s.data() + s.size() && std::isfinite(out);
}

bool toWhole(std::string_view s, int& out) {
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // "2.5" fails because reading stops at the dot, and a number too large for int fails through
    // ec.
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

// Reads `count` numbers, then up to `optional` more; false on anything else.
bool numbers(std::string_view rest, std::size_t count, std::size_t optional, std::vector<double>& out) {
    out.clear();
    while (!trim(rest).empty()) {
        double v = 0;
        if (!toNumber(nextWord(rest), v)) return false;
        out.push_back(v);
    }
    // With count 2 and optional 1, as for press, two or three numbers pass; one or four do not.
    return out.size() >= count && out.size() <= count + optional;
}

const std::map<std::string_view, Kind>& plainCommands() {
    static const std::map<std::string_view, Kind> table = {
        {"tap", Kind::Tap},         {"press", Kind::Press},     {"move", Kind::Move},
        {"release", Kind::Release}, {"drag", Kind::Drag},       {"wait", Kind::Wait},
        {"use", Kind::Use},         {"answer", Kind::Answer},   {"type", Kind::Type},
        {"suspend", Kind::Suspend}, {"resume", Kind::Resume},   {"restart", Kind::Restart},
        {"screenshot", Kind::Screenshot}, {"goto", Kind::Goto},   {"set", Kind::Set},
        {"give", Kind::Give},       {"giveclue", Kind::GiveClue}, {"tapspot", Kind::TapSpot},
    };
    return table;
}

const std::map<std::string_view, Kind>& expectations() {
    static const std::map<std::string_view, Kind> table = {
        {"scene", Kind::ExpectScene}, {"key", Kind::ExpectKey},   {"item", Kind::ExpectItem},
        {"noitem", Kind::ExpectNoItem}, {"clue", Kind::ExpectClue}, {"text", Kind::ExpectText},
        {"sound", Kind::ExpectSound}, {"link", Kind::ExpectLink},
    };
    return table;
}

constexpr const char* kValueRule = "VALUE must be a number, a \"quoted text\" or none";

// Reads "KEY VALUE" with VALUE as a literal: a number, a "quoted text" or none.
bool keyAndValue(std::string_view rest, ReplayCommand& c) {
    c.name = std::string(nextWord(rest));
    const auto v = Value::parseLiteral(rest);
    // c.name is already set when this fails; parseReplay then drops the whole command.
    if (rest.empty() || !v) return false;
    c.value = *v;
    return true;
}

// A time of game time in ms that the driver can run: 0 up to one day.
bool playableMs(double ms) { return ms >= 0 && ms <= kLongestReplayMs; }

std::string msRange() { return "0 to " + std::to_string(static_cast<long long>(kLongestReplayMs)) + " (one day)"; }

// Parses one non-empty, comment-free line; returns the reason when malformed.
std::string parseLine(std::string_view line, ReplayCommand& c) {
    std::string_view rest = line;
    const std::string_view word = nextWord(rest);
    std::vector<double> n;
    if (word == "expect") {
        const std::string_view what = nextWord(rest);
        const auto e = expectations().find(what);
        if (e == expectations().end()) {
            return "unknown expectation '" + std::string(what) +
                   "' (scene, key, item, noitem, clue, text, sound or link)";
        }
        c.kind = e->second;
        if (rest.empty()) return "expect " + std::string(what) + " needs a value";
        if (c.kind == Kind::ExpectKey) {
            if (!keyAndValue(rest, c)) return std::string("expect key KEY VALUE: ") + kValueRule;
            return {};
        }
        if (c.kind == Kind::ExpectText) {
            const auto v = Value::parseLiteral(rest);
            if (!v || !v->isText()) return "expect text needs a \"quoted text\"";
            c.name = v->text();
            return {};
        }
        // The rest of the line is one name, so blanks inside it stay: "expect item old key" gives
        // the name "old key".
        c.name = std::string(rest);
        return {};
    }
    const auto p = plainCommands().find(word);
    if (p == plainCommands().end()) return "unknown command '" + std::string(word) + "'";
    c.kind = p->second;
    // The kinds in plainCommands each have a case here, and the expectations have returned above.
    // A new command needs both a table row and a case; without the case it would pass through
    // default with its arguments ignored.
    switch (c.kind) {
        case Kind::Tap:
            if (!numbers(rest, 2, 0, n)) return "tap X Y";
            c.x1 = n[0], c.y1 = n[1];
            return {};
        case Kind::Press:
        case Kind::Move:
        case Kind::Release:
            if (!numbers(rest, 2, 1, n)) return std::string(word) + " X Y [FINGER]";
            c.x1 = n[0], c.y1 = n[1];
            if (n.size() == 3) {
                // Numbers are read as double, so "2.0" counts as finger 2 while 2.5 fails the
                // floor test. The range is checked before the cast to int.
                if (n[2] != std::floor(n[2]) || n[2] < 1 || n[2] > 10) return "a finger is a whole number 1 to 10";
                c.finger = static_cast<int>(n[2]);
            }
            return {};
        case Kind::Drag:
            if (!numbers(rest, 4, 1, n)) return "drag X1 Y1 X2 Y2 [MS]";
            c.x1 = n[0], c.y1 = n[1], c.x2 = n[2], c.y2 = n[3];
            c.ms = n.size() == 5 ? n[4] : 300;
            if (!playableMs(c.ms)) return "drag time MS must be " + msRange();
            return {};
        case Kind::Wait:
            // numbers has to run first: n[0] exists only once it has returned true.
            if (!numbers(rest, 1, 0, n) || !playableMs(n[0])) return "wait MS (a number of ms, " + msRange() + ")";
            c.ms = n[0];
            return {};
        case Kind::Set:
            if (!keyAndValue(rest, c)) return std::string("set KEY VALUE: ") + kValueRule;
            return {};
        case Kind::Answer:
            if (!toWhole(rest, c.button) || c.button < 1) return "answer N (a button number from 1)";
            return {};
        case Kind::Use:
        case Kind::Type:
        case Kind::Screenshot:
        case Kind::Goto:
        case Kind::Give:
        case Kind::GiveClue:
        case Kind::TapSpot:
            if (rest.empty()) return std::string(word) + " needs a value";
            c.name = std::string(rest);
            return {};
        case Kind::Suspend:
        case Kind::Resume:
        case Kind::Restart:
            if (!rest.empty()) return std::string(word) + " takes nothing after it";
            return {};
        default: return {};
    }
}

// A '#' starts a comment, except inside a quoted text.
std::string_view stripComment(std::string_view line) {
    // In the line: expect text "a # b" # note, the first '#' is quoted and stays, the second cuts
    // the line.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Inside quotes a backslash skips the next character, so an escaped quote does not end the
        // text.
        if (line[i] == '\\' && quoted) {
            ++i;
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == '#' && !quoted) {
            return line.substr(0, i);
        }
    }
    return line;
}

}  // namespace

std::optional<ReplayScript> parseReplay(const std::string& text, std::string& error) {
    ReplayScript script;
    std::size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its newline; start then becomes size() + 1, which ends the loop.
        if (end == std::string::npos) end = text.size();
        // Blank and comment lines are counted too, so the number matches the one an editor shows.
        ++number;
        const std::string_view raw(text.data() + start, end - start);
        start = end + 1;
        const std::string_view line = trim(stripComment(raw));
        if (line.empty()) continue;
        ReplayCommand c;
        c.line = number;
        const std::string why = parseLine(line, c);
        if (!why.empty()) {
            error = "line " + std::to_string(number) + ": " + why + "; found '" + std::string(trim(raw)) + "'";
            return std::nullopt;
        }
        script.commands.push_back(std::move(c));
    }
    // A text with no commands, even an empty one, gives an empty script rather than an error.
    return script;
}

}  // namespace qv
