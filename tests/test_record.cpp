#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/record.h"
#include "engine/core/value.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Same kind and same exact value (literal() tells -0.0 from 0.0, 2.0 from 2).
bool same(const Value& a, const Value& b) { return a.type() == b.type() && a.literal() == b.literal(); }

class RecordTest : public ::testing::Test {
protected:
    fs::path dir;
    fs::path file;
    std::vector<std::string> lines;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("qv-record-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "myData2";
        setConsoleSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        setConsoleSink({});
        fs::remove_all(dir);
    }
};

// ---------------------------------------------------------------- the file

TEST_F(RecordTest, EveryKindOfValueReadsBackExactly) {
    const std::vector<std::pair<std::string, Value>> cases = {
        {"zero", 0},
        {"minusOne", -1},
        {"int64Max", std::numeric_limits<std::int64_t>::max()},
        {"int64Min", std::numeric_limits<std::int64_t>::min()},
        {"tenth", 0.1},
        {"twoPointZero", 2.0},
        {"minusZero", -0.0},
        {"huge", 1e300},
        {"denormal", std::numeric_limits<double>::denorm_min()},
        {"smallDenormal", 3.5e-310},
        {"emptyText", ""},
        {"leadingZeros", "02546"},
        {"oneAsText", "1"},
        {"quotes", "say \"hi\" and 'bye' \\ done"},
        {"newlines", "line one\nline two\r\n\t"},
        {"accents", "ñ é ç"},
        {"nul", std::string("a\0b", 3)},
        {"long", std::string(10000, 'x')},
        {"", "empty key"},
        {"C1R12_drawerOpen", 1},
        {"key with \"quotes\" and \\", 7},
        {"key\nwith\nnewlines", 8},
        {"ключ ñ 鍵", 9},
        {"{}[]:,=", 10},
    };
    {
        Record r(file);
        for (const auto& [key, v] : cases) r.set(key, v);
        ASSERT_TRUE(r.save());
        EXPECT_EQ(r.fileWrites(), 1u);
    }
    Record back(file);
    EXPECT_EQ(back.values().size(), cases.size());
    for (const auto& [key, v] : cases) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(back.has(key));
        EXPECT_TRUE(same(back.get(key), v)) << back.get(key).literal() << " vs " << v.literal();
    }
    EXPECT_TRUE(lines.empty());
}

TEST_F(RecordTest, RandomFractionsReadBackBitForBit) {
    std::mt19937_64 rng(12345);
    std::vector<double> want;
    Record r(file);
    while (want.size() < 2000) {
        const double d = std::bit_cast<double>(rng());
        if (!std::isfinite(d)) continue;
        r.set("f" + std::to_string(want.size()), d);
        want.push_back(d);
    }
    ASSERT_TRUE(r.save());
    Record back(file);
    for (std::size_t i = 0; i < want.size(); ++i) {
        const Value& v = back.get("f" + std::to_string(i));
        ASSERT_EQ(v.type(), Value::Type::Fraction) << i;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*v.number()), std::bit_cast<std::uint64_t>(want[i])) << want[i];
    }
}

TEST_F(RecordTest, InvalidUtf8StillSavesAndReadsBack) {
    Record r(file);
    r.set("bad", std::string("ok\xff\xfe", 4));
    r.set(std::string("\xc0\xaf"), 1);
    r.set("fine", "ñ");
    EXPECT_TRUE(r.save());
    EXPECT_FALSE(lines.empty());  // the bad bytes are reported

    lines.clear();
    Record back(file);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(back.get("fine"), Value("ñ"));
    EXPECT_TRUE(back.get("bad").isText());
    EXPECT_EQ(back.get("bad").text().substr(0, 2), "ok");
}

TEST_F(RecordTest, NonFiniteFractionsAreRefusedAndKeepTheOldValue) {
    Record r(file);
    r.set("speed", 1.5);
    for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        lines.clear();
        r.set("speed", bad);
        EXPECT_FALSE(r.setDefault("other", bad));
        EXPECT_EQ(lines.size(), 2u);
    }
    EXPECT_EQ(r.get("speed"), Value(1.5));
    EXPECT_FALSE(r.has("other"));
}

TEST_F(RecordTest, SetDefaultKeepsAStoredZero) {
    {
        Record r(file);
        r.set("coins", 0);
        ASSERT_TRUE(r.save());
    }
    Record r(file);
    EXPECT_FALSE(r.setDefault("coins", 5));
    EXPECT_TRUE(same(r.get("coins"), 0));
    EXPECT_TRUE(r.setDefault("lives", 3));
    EXPECT_FALSE(r.setDefault("lives", 4));
    EXPECT_EQ(r.get("lives"), Value(3));
}

TEST_F(RecordTest, NoneIsNeitherZeroNorOneNorEmpty) {
    Record r(file);
    r.set("a", 0);
    r.set("b", 1);
    r.set("c", "");
    for (const char* key : {"a", "b", "c"}) {
        EXPECT_TRUE(r.has(key));
        EXPECT_NE(r.get(key), Value()) << key;
    }
    EXPECT_TRUE(r.get("missing").none());
    r.set("a", Value());  // none removes
    EXPECT_FALSE(r.has("a"));
    EXPECT_TRUE(r.get("a").none());
}

TEST_F(RecordTest, MissingFileIsAnEmptyRecordWithoutComplaint) {
    Record r(file);
    EXPECT_TRUE(r.values().empty());
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(RecordTest, UnreadableFilesAreMovedAsideAndTheRecordStartsEmpty) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", "this is not json at all"},
        {"array", "[1, 2, 3]"},
        {"truncated", "{\"coins\": 3, \"name\": \"Ed"},
        {"empty", ""},
        {"infinite", "{\"coins\": 1e999}"},  // no JSON reader takes it
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        fs::remove(dir / "myData2.corrupt");
        lines.clear();
        writeFile(file, text);
        Record r(file);
        EXPECT_TRUE(r.values().empty());
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(readFile(dir / "myData2.corrupt"), text);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file.string()), std::string::npos);
        EXPECT_NE(lines[0].find((dir / "myData2.corrupt").string()), std::string::npos);

        r.set("coins", 4);  // the record works after the move
        EXPECT_TRUE(r.save());
        EXPECT_EQ(Record(file).get("coins"), Value(4));
        fs::remove(file);
    }
}

TEST_F(RecordTest, AValueOfAnotherKindLosesOnlyItsKeyAndTheFileIsKeptBeside) {
    const std::vector<std::pair<const char*, std::string>> kinds = {
        {"boolean", "true"}, {"null", "null"}, {"nested", "{\"a\": 1}"},
        {"tooLarge", "18446744073709551615"},
    };
    for (const auto& [name, value] : kinds) {
        SCOPED_TRACE(name);
        fs::remove(dir / "myData2.corrupt");
        lines.clear();
        const std::string text = "{\"level\": 7, \"coins\": " + value + ", \"name\": \"ann\"}";
        writeFile(file, text);
        Record r(file);
        EXPECT_EQ(r.get("level"), Value(7));
        EXPECT_EQ(r.get("name"), Value("ann"));
        EXPECT_TRUE(r.get("coins").none());
        EXPECT_EQ(readFile(file), text);  // untouched until the next save
        EXPECT_EQ(readFile(dir / "myData2.corrupt"), text);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("\"coins\""), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find((dir / "myData2.corrupt").string()), std::string::npos) << lines[0];
    }
}

TEST_F(RecordTest, LaterCorruptFilesGetNumberedNames) {
    for (const char* suffix : {".corrupt", ".corrupt-2", ".corrupt-3"}) {
        lines.clear();
        writeFile(file, std::string("broken ") + suffix);
        Record r(file);
        const fs::path aside = dir / (std::string("myData2") + suffix);
        EXPECT_EQ(readFile(aside), std::string("broken ") + suffix);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(aside.string()), std::string::npos);
    }
    EXPECT_EQ(readFile(dir / "myData2.corrupt"), "broken .corrupt");
}

TEST_F(RecordTest, FailedSaveReturnsFalseAndLeavesTheOldFile) {
    Record r(file);
    r.set("coins", 1);
    ASSERT_TRUE(r.save());
    const std::string before = readFile(file);

    // The temporary cannot be made: a folder sits where it would go.
    fs::create_directories(dir / "myData2.tmp" / "blocker");
    r.set("coins", 2);
    lines.clear();
    EXPECT_FALSE(r.save());
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(r.fileWrites(), 1u);
    fs::remove_all(dir / "myData2.tmp");

    // The whole folder is gone.
    Record lost(dir / "gone" / "myData2");
    lost.set("coins", 3);
    lines.clear();
    EXPECT_FALSE(lost.save());
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(fs::exists(dir / "gone"));
}

TEST_F(RecordTest, HeldSavesAreWrittenOnceWhenTheLastHoldEnds) {
    Record r(file);
    r.holdSaves();
    r.holdSaves();
    for (int i = 0; i < 5; ++i) {
        r.set("step", i);
        EXPECT_TRUE(r.save());
    }
    EXPECT_TRUE(r.releaseSaves());
    EXPECT_EQ(r.fileWrites(), 0u);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(r.releaseSaves());
    EXPECT_EQ(r.fileWrites(), 1u);
    EXPECT_EQ(Record(file).get("step"), Value(4));

    // A hold with no save asked for writes nothing.
    r.holdSaves();
    EXPECT_TRUE(r.releaseSaves());
    EXPECT_EQ(r.fileWrites(), 1u);
    // Saves go straight to the file again.
    EXPECT_TRUE(r.save());
    EXPECT_EQ(r.fileWrites(), 2u);
}

TEST_F(RecordTest, WipeEmptiesTheSameRecordAndDeletesTheFile) {
    Record r(file);
    const Record& held = r;  // what other code keeps
    r.set("coins", 9);
    ASSERT_TRUE(r.save());
    r.wipe();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(held.values().empty());
    EXPECT_TRUE(held.get("coins").none());

    r.set("coins", 1);
    ASSERT_TRUE(r.save());
    EXPECT_EQ(Record(file).get("coins"), Value(1));
}

TEST_F(RecordTest, AllPairsListsLiteralsSortedByKey) {
    Record r(file);
    r.set("b", 2);
    r.set("c", 0.5);
    r.set("a", "say \"hi\"");
    r.set("d", 3.0);
    EXPECT_EQ(r.allPairs(), "a = \"say \\\"hi\\\"\"\nb = 2\nc = 0.5\nd = 3.0\n");
}

// ---------------------------------------------------------------- values

TEST(ValueTest, EqualityKeepsNumbersTextsAndNoneApart) {
    const double twoTo53 = 9007199254740992.0;
    const struct {
        Value a, b;
        bool equal;
    } cases[] = {
        {2, 2.0, true},
        {0, -0.0, true},
        {2, "2", false},
        {2.0, "2", false},
        {"a", "a", true},
        {"a", "A", false},
        {"", Value(), false},
        {0, Value(), false},
        {Value(), Value(), true},
        {0.1, 0, false},
        {2.5, 2, false},
        {std::numeric_limits<std::int64_t>::max(), 9223372036854775808.0, false},
        {9007199254740993LL, twoTo53, false},  // a double compare would call these equal
        {9007199254740992LL, twoTo53, true},
        {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(), false},
        {std::string("a\0b", 3), std::string("a\0c", 3), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.literal() + " vs " + c.b.literal());
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}

TEST(ValueTest, KindsAndConversions) {
    EXPECT_EQ(Value(2.0).type(), Value::Type::Fraction);
    EXPECT_EQ(Value(2).type(), Value::Type::Whole);
    EXPECT_EQ(Value(2L).type(), Value::Type::Whole);
    EXPECT_EQ(Value(2LL).type(), Value::Type::Whole);
    EXPECT_EQ(Value(std::string_view("x")).type(), Value::Type::Text);

    EXPECT_EQ(Value(2.0).whole(), 2);
    EXPECT_EQ(Value(2.5).whole(), std::nullopt);
    EXPECT_EQ(Value(1e300).whole(), std::nullopt);
    EXPECT_EQ(Value(9223372036854775808.0).whole(), std::nullopt);
    EXPECT_EQ(Value(-9223372036854775808.0).whole(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Value("3").whole(), std::nullopt);
    EXPECT_EQ(Value("3").number(), std::nullopt);
    EXPECT_EQ(Value().number(), std::nullopt);
    EXPECT_EQ(Value(7).text(), "");

    const std::pair<Value, const char*> shown[] = {
        {4, "4"}, {4.0, "4"}, {0.25, "0.25"}, {-1.5, "-1.5"}, {"02546", "02546"}, {Value(), ""},
    };
    for (const auto& [v, text] : shown) EXPECT_EQ(v.toString(), text);
}

TEST(ValueTest, LiteralsReadBackWithTheirKind) {
    const Value cases[] = {
        Value(),
        0,
        -1,
        std::numeric_limits<std::int64_t>::max(),
        std::numeric_limits<std::int64_t>::min(),
        2.0,
        -0.0,
        0.1,
        1e300,
        -2.5e-300,
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        "",
        "none",
        "1",
        "2.0",
        "a \"quoted\" text \\ with\nlines",
        "ñ é ç",
        std::string("nul\0byte", 8),
    };
    for (const Value& v : cases) {
        SCOPED_TRACE(v.literal());
        const auto back = Value::parseLiteral(v.literal());
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(same(*back, v));
    }
    const auto nan = Value::parseLiteral(Value(std::numeric_limits<double>::quiet_NaN()).literal());
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan->number()));

    EXPECT_EQ(Value(4).literal(), "4");
    EXPECT_EQ(Value(2.0).literal(), "2.0");
    EXPECT_EQ(Value("a \"q\"").literal(), "\"a \\\"q\\\"\"");
    EXPECT_EQ(Value().literal(), "none");
}

TEST(ValueTest, MalformedLiteralsAreRefused) {
    for (const char* bad : {"", "None", "+1", "1.", ".5", "1e", "1e+", "--1", "1 ", " 1", "0x10", "abc",
                            "99999999999999999999", "1e999", "\"", "\"abc", "abc\"", "\"a\"b\"", "\"a\\tb\"",
                            "\"a\\\"", "\"\\\"", "nan1", "infinity"}) {
        EXPECT_FALSE(Value::parseLiteral(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace qv
