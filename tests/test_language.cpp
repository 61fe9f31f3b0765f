// Translation: lookups on small tables, and the game's own phrase tables against the code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "shell/language.h"
#include "shell/textWindow.h"

namespace {

namespace fs = std::filesystem;
using qv::PhraseTables;

// Checks phrase lookup on two levels. The Translation tests run translate on tables built in
// memory by this helper, or on files written to a temporary folder, so each fallback to English
// can be pinned down alone. The PhraseTables tests load the real assets, check that the three
// languages line up entry by entry, then scan the C++ sources for the literals the game shows and
// require each to be in the English index. That scan rests on literalsPassedTo and kitMessages, so
// the last test checks both on small snippets.
PhraseTables tables(std::initializer_list<const char*> en, std::initializer_list<const char*> es,
                    std::initializer_list<const char*> fr) {
    PhraseTables t;
    // A nullptr becomes a missing entry, while "" stays a present but empty one; the lookups below
    // tell the two apart.
    for (const char* s : en) t.english.emplace_back(s ? std::optional<std::string>(s) : std::nullopt);
    for (const char* s : es) t.spanish.emplace_back(s ? std::optional<std::string>(s) : std::nullopt);
    for (const char* s : fr) t.french.emplace_back(s ? std::optional<std::string>(s) : std::nullopt);
    t.reindex();
    return t;
}

TEST(Translation, LooksUpTheExactEnglishTextOnly) {
    // The lists are matched by position. Spanish holds "y" in the seventh slot, opposite "After a
    // gap.", so a search that ran past the missing sixth entry would return "y" and fail the case
    // below.
    const PhraseTables t = tables({"Open the door.", "    Indented line.", "Twice.", "Twice.", "No Spanish.", nullptr,
                                   "After a gap."},
                                  {"Abre la puerta.", "    Línea sangrada.", "Dos veces.", "Otra vez.", "", "x", "y"},
                                  {"Ouvrez la porte.", "    Ligne.", "Deux fois.", "Encore.", "Pas d'espagnol."});
    struct Case {
        const char* language;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"spanish", "Open the door.", "Abre la puerta."},
        {"french", "Open the door.", "Ouvrez la porte."},
        {"english", "Open the door.", "Open the door."},
        {"spanish", "open the door.", "open the door."},          // case differs
        {"spanish", "Open the door. ", "Open the door. "},        // a trailing blank
        {"spanish", "   Indented line.", "   Indented line."},    // one blank fewer at the start
        {"spanish", "    Indented line.", "    Línea sangrada."},
        {"spanish", "Twice.", "Dos veces."},                      // the first number wins
        {"spanish", "No Spanish.", "No Spanish."},                // an empty entry
        {"french", "No Spanish.", "Pas d'espagnol."},
        {"spanish", "After a gap.", "After a gap."},              // the search stops at a missing entry
        {"spanish", "", ""},
        {"german", "Open the door.", "Open the door."},           // a language without phrases
        {"klingon", "Open the door.", "Open the door."},
        {"", "Open the door.", "Open the door."},
    };
    for (const Case& c : cases) EXPECT_EQ(qv::translate(t, c.language, c.text), c.expected) << c.language << " / " << c.text;
}

TEST(Translation, MissingOrBrokenTablesLeaveEnglish) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("qv-phrases-broken-" + std::to_string(::getpid()));
    fs::create_directories(root / "text");
    // Each temporary stream closes at the end of its statement, so the text is on disk before the
    // tables are loaded. No french.json is written, which gives the missing-file case.
    std::ofstream(root / "text" / "english.json") << "[\"Hello.\"]";
    std::ofstream(root / "text" / "spanish.json") << "{not json";
    const PhraseTables t = qv::loadPhraseTables(root);
    EXPECT_EQ(qv::translate(t, "spanish", "Hello."), "Hello.");
    EXPECT_EQ(qv::translate(t, "french", "Hello."), "Hello.");
    fs::remove_all(root);
}

// Every C++ string literal passed straight to one of the given calls, adjacent literals joined.
std::set<std::string> literalsPassedTo(const std::string& source, const std::vector<std::string>& calls) {
    std::set<std::string> found;
    for (const std::string& call : calls) {
        // Resuming at at + 1 rather than after the literal also works for an empty call name,
        // where the pattern is a bare "(".
        for (std::size_t at = source.find(call + "("); at != std::string::npos; at = source.find(call + "(", at + 1)) {
            std::size_t i = at + call.size() + 1;
            std::string text;
            bool any = false;
            for (;;) {
                while (i < source.size() && std::isspace(static_cast<unsigned char>(source[i]))) ++i;
                // Anything but a quote ends the run, so a variable as first argument leaves any
                // false and records nothing.
                if (i >= source.size() || source[i] != '"') break;
                any = true;
                for (++i; i < source.size() && source[i] != '"'; ++i) {
                    if (source[i] != '\\') {
                        text += source[i];
                        continue;
                    }
                    // Only \n and \t are decoded; any other escape keeps the character after the
                    // backslash, which is right for \" and \\.
                    const char e = source[++i];
                    text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                }
                ++i;
            }
            if (any) found.insert(text);
        }
    }
    return found;
}

// Lines handed to the room kit as {"text", colour}: said, or a lock's or pickup's line; adjacent
// literals joined.
std::set<std::string> kitMessages(const std::string& source) {
    // The colour must be a single digit directly before the closing brace, which keeps out image
    // entries such as {"images/a.png", 480, 320}.
    static const std::regex message(
        R"re((?:say\(|beginBusy\(|\b(?:opened|emptyHand|line)\s*=\s*)\{\s*((?:"(?:[^"\\]|\\.)*"\s*)+),\s*\d\s*\})re");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), message); it != std::sregex_iterator(); ++it)
        for (auto& s : literalsPassedTo("(" + (*it)[1].str() + ")", {""})) found.insert(s);
    return found;
}

// A file that can't be opened reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A string of blanks alone counts its whole length, and an empty one gives 0.
std::size_t leadingBlanks(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '); }

TEST(PhraseTables, HoldEveryLineTheCodeShows) {
    const fs::path source = QUORVANE_SOURCE_DIR;
    const PhraseTables t = qv::loadPhraseTables(source / "assets");
    // The refusal check below reads the first ten entries, and the loop indexes all three lists by
    // the English position, so these must stop the test rather than just record a failure.
    ASSERT_GE(t.english.size(), 10u);
    ASSERT_EQ(t.spanish.size(), t.english.size());
    ASSERT_EQ(t.french.size(), t.english.size());

    for (std::size_t i = 0; i < t.english.size(); ++i) {
        ASSERT_TRUE(t.english[i] && !t.english[i]->empty()) << "English phrase " << i + 1 << " is empty";
        for (const auto* list : {&t.spanish, &t.french}) {
            const auto& tr = (*list)[i];
            ASSERT_TRUE(tr && !tr->empty()) << "phrase " << i + 1 << " has no translation: " << *t.english[i];
            // Indentation and line breaks are part of the layout, so a translation must keep the
            // same number of each.
            EXPECT_EQ(leadingBlanks(*tr), leadingBlanks(*t.english[i])) << *tr;
            EXPECT_EQ(std::count(tr->begin(), tr->end(), '\n'), std::count(t.english[i]->begin(), t.english[i]->end(), '\n'))
                << *tr;
        }
    }
    // Refusal numbers start at 1 and the list at 0: refusalText(1) must equal entry 0.
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(*t.english[static_cast<std::size_t>(n - 1)], qv::refusalText(n));

    std::set<std::string> shown;
    for (const char* dir : {"shell", "chapter1", "frontend", "help", "chapters23", "finale"}) {
        if (!fs::is_directory(source / dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(source / dir)) {
            if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
            const std::string code = readFile(e.path());
            for (auto& s : literalsPassedTo(code, {"setInfoText", "getTranslation"})) shown.insert(s);
            for (auto& s : kitMessages(code)) shown.insert(s);
        }
    }
    // These two literals are exempt from the lookup; an empty text translates to itself and needs
    // no phrase.
    shown.erase("wrong");
    shown.erase("");
    // Without this, a scan that found nothing would let the loop below pass without checking a
    // single line.
    EXPECT_FALSE(shown.empty());
    for (const std::string& s : shown) EXPECT_TRUE(t.index.count(s)) << "no phrase for: \"" << s << "\"";
}

TEST(PhraseTables, LiteralScannerJoinsAdjacentLiteralsAndEscapes) {
    const auto found = literalsPassedTo(R"(setInfoText("One \"two\"\n"
        "three", 1); setInfoText(name); getTranslation( "x\\y" );)",
                                        {"setInfoText", "getTranslation"});
    // The two adjacent literals come back as one text with a real line break, and
    // setInfoText(name) adds nothing.
    EXPECT_EQ(found, (std::set<std::string>{"One \"two\"\nthree", "x\\y"}));
    EXPECT_EQ(kitMessages(R"(say({"The door is locked.", 1}); .emptyHand = {"Two "
        "parts", 2}, {"images/a.png", 480, 320}; SavedKey open{"C1R2_open", 0}; x = {{"key", 0}};
        .line = {"Taken.", 0})"),
              (std::set<std::string>{"The door is locked.", "Two parts", "Taken."}));
}

}  // namespace
