// Outside text on the console: escaped so it cannot forge lines or drive the terminal, and cut.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace {

using qv::printable;

// Newline, carriage return and tab get short escapes, and other controls and malformed bytes
// become \xHH, one per byte. A backslash is doubled, so typed text that looks like an escape
// differs from a real one. U+009B is valid UTF-8 yet still escaped, while U+00A0 passes.
TEST(Printable, EscapesControlsAndBadBytesAndKeepsUtf8) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    // Some literals are split because a hex escape swallows every hex digit after it: "\xa0b"
    // would be one escape. The nul row passes its length, or the string would end at the nul.
    const Case cases[] = {
        {"plain", "odd little key", "odd little key"},
        {"forged line", "key\n12:00 record: saved", "key\\n12:00 record: saved"},
        {"carriage return", "a\rb", "a\\rb"},
        {"tab", "a\tb", "a\\tb"},
        {"colour sequence", "\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
        {"bell and delete", "\a\x7f", "\\x07\\x7F"},
        {"nul", std::string("a\0b", 3), "a\\x00b"},
        {"backslash stays unambiguous", "a\\x1B", "a\\\\x1B"},
        {"utf-8 kept", "llave \xc3\xb1 \xe9\x8d\xb5 \xf0\x9f\x94\x91", "llave \xc3\xb1 \xe9\x8d\xb5 \xf0\x9f\x94\x91"},
        {"no-break space kept", "a\xc2\xa0" "b", "a\xc2\xa0" "b"},
        {"eight-bit control sequence", "\xc2\x9b" "2J", "\\xC2\\x9B2J"},
        {"stray continuation byte", "a\x80z", "a\\x80z"},
        {"overlong slash", "\xc0\xaf", "\\xC0\\xAF"},
        {"cut-off character", "key\xe9\x8d", "key\\xE9\\x8D"},
        {"raw eight-bit escape", "\x9b", "\\x9B"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(printable(c.in), c.out) << c.what;
}

// The limit, 200 by default, counts escaped output, while the suffix reports input bytes and comes
// on top. So 198 letters plus ESC, only 199 bytes in, are cut: \x1B would bring the output to 202.
TEST(Printable, CutsLongTextAtAWholeCharacterAndSaysSo) {
    const std::string megabyte(1 << 20, 'k');
    const std::string cut = printable(megabyte);
    EXPECT_EQ(cut, std::string(200, 'k') + "...[cut; 1048576 bytes]");

    EXPECT_EQ(printable(std::string(200, 'k')), std::string(200, 'k')) << "the limit itself is not cut";
    // An escape or a character that would cross the limit is left out whole.
    EXPECT_EQ(printable(std::string(198, 'k') + "\x1b"), std::string(198, 'k') + "...[cut; 199 bytes]");
    EXPECT_EQ(printable(std::string(199, 'k') + "\xe9\x8d\xb5"), std::string(199, 'k') + "...[cut; 202 bytes]");
    EXPECT_EQ(printable("abcdef", 3), "abc...[cut; 6 bytes]");
}

}  // namespace
