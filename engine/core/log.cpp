#include "engine/core/log.h"

#include <cstdio>
#include <utility>

#include "engine/core/utf8.h"

namespace qv {

namespace {
std::function<void(std::string_view)>& sink() {
    static std::function<void(std::string_view)> s;
    return s;
}

std::string hexEscape(unsigned char byte) {
    constexpr const char* digits = "0123456789ABCDEF";
    return {'\\', 'x', digits[byte >> 4], digits[byte & 0xF]};
}

// How one character of the text is printed, from its bytes at the front of `rest`.
std::string escapedFront(std::string_view rest, std::size_t& taken) {
    const auto byte = static_cast<unsigned char>(rest.front());
    const std::size_t length = utf8CharLength(rest, 0);
    taken = length == 0 ? 1 : length;
    if (length == 0) return hexEscape(byte);  // not UTF-8: the byte as it is
    if (length > 1) {
        // U+0080 to U+009F: terminals take these as controls too (0x9B starts a sequence).
        const auto second = static_cast<unsigned char>(rest[1]);
        if (byte == 0xC2 && second < 0xA0) return hexEscape(byte) + hexEscape(second);
        return std::string(rest.substr(0, length));
    }
    switch (byte) {
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        case '\\': return "\\\\";
        default: break;
    }
    if (byte < 0x20 || byte == 0x7F) return hexEscape(byte);
    return std::string(1, static_cast<char>(byte));
}

}  // namespace

void console(std::string_view line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void setConsoleSink(std::function<void(std::string_view)> s) { sink() = std::move(s); }

std::string printable(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t taken = 0;
        const std::string piece = escapedFront(text.substr(at), taken);
        // Cut between characters, never inside one or inside an escape.
        if (out.size() + piece.size() > limit) {
            out += "...[cut; " + std::to_string(text.size()) + " bytes]";
            return out;
        }
        out += piece;
        at += taken;
    }
    return out;
}

std::string printableValue(const Value& v) { return v.isText() ? "\"" + printable(v.text()) + "\"" : v.literal(); }

}  // namespace qv
