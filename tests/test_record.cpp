/*
 * Exercises Record against real files in a scratch folder made anew for each RecordTest, and
 * checks Value by itself at the end. The usual path is to set values, save, and build a second
 * Record on the same path to see what a later run would load. Console messages are collected in
 * `lines`, so a test can check both what a message names and how often it is told. Disk failures
 * come from an injected function that receives a file step and returns an errno value, or 0 to let
 * the step pass.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <csignal>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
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

// Reads in binary so that comparisons are byte for byte. A path that cannot be opened gives an
// empty string, the same as an empty file, so existence needs a check of its own.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream is a temporary that closes at the end of the statement,
// so the bytes are in the file before the next line reads it.
void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Same kind and same exact value (literal() tells -0.0 from 0.0, 2.0 from 2).
bool same(const Value& a, const Value& b) { return a.type() == b.type() && a.literal() == b.literal(); }

// Tests that share `lines` across several cases clear it first, because the counts they check are
// for one case at a time.
class RecordTest : public ::testing::Test {
protected:
    fs::path dir;
    fs::path file;
    // Console lines received since the start of the test or the last clear().
    std::vector<std::string> lines;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name plus process id keeps tests that run in parallel processes out of each other's
        // folder. Process ids are reused, hence the removal below before the folder is created.
        dir = fs::temp_directory_path() /
              ("qv-record-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "myData2";
        // The sink holds `this`, so TearDown must take it out before the fixture is destroyed.
        // Each line is copied into a string because a string_view does not own its characters.
        setConsoleSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        setConsoleSink({});
        fs::remove_all(dir);
    }
    // The names in the record's folder, sorted.
    std::vector<std::string> entriesBeside() const {
        std::vector<std::string> names;
        // Directory iteration has no specified order. Sorting lets callers compare with a fixed
        // list.
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// ---------------------------------------------------------------- the file

TEST_F(RecordTest, EveryKindOfValueReadsBackExactly) {
    // The C++ type of each literal picks the kind of Value: 0 is whole, 2.0 a fraction, "1" a
    // text. The text with a zero byte gives its length, since a plain character pointer would end
    // at that byte.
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
        // The inner scope ends the first record before the file is read, so the second one can
        // only get its values from the disk.
        Record r(file);
        for (const auto& [key, v] : cases) r.set(key, v);
        ASSERT_TRUE(r.save());
        // 24 calls to set() and one save() make one file write: setting a value does not touch the
        // file.
        EXPECT_EQ(r.fileWrites(), 1u);
    }
    Record back(file);
    // The size check catches keys that were merged or added; the loop alone would not notice an
    // extra one.
    EXPECT_EQ(back.values().size(), cases.size());
    for (const auto& [key, v] : cases) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(back.has(key));
        // same() is stricter than ==, which takes 2 and 2.0 or 0 and -0.0 as equal and would hide
        // a change of kind or sign.
        EXPECT_TRUE(same(back.get(key), v)) << back.get(key).literal() << " vs " << v.literal();
    }
    EXPECT_TRUE(lines.empty());
}

TEST_F(RecordTest, RandomFractionsReadBackBitForBit) {
    // A fixed seed gives the same sequence on every run, so a failing index can be reproduced.
    std::mt19937_64 rng(12345);
    std::vector<double> want;
    Record r(file);
    while (want.size() < 2000) {
        // Random bit patterns reach the whole exponent range, tiny and huge values included, which
        // a uniform distribution over an interval would hardly do.
        const double d = std::bit_cast<double>(rng());
        // Infinities and NaNs are skipped because set() refuses them. The key number comes from
        // want.size(), which does not grow on a skip, so the keys run f0 to f1999 without a gap.
        if (!std::isfinite(d)) continue;
        r.set("f" + std::to_string(want.size()), d);
        want.push_back(d);
    }
    ASSERT_TRUE(r.save());
    Record back(file);
    for (std::size_t i = 0; i < want.size(); ++i) {
        const Value& v = back.get("f" + std::to_string(i));
        ASSERT_EQ(v.type(), Value::Type::Fraction) << i;
        // Comparing the bits also catches a lost sign of zero, which == on doubles would let pass.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*v.number()), std::bit_cast<std::uint64_t>(want[i])) << want[i];
    }
}

TEST_F(RecordTest, InvalidUtf8StillSavesAndReadsBack) {
    Record r(file);
    // The bytes ff and fe never occur in UTF-8, and c0 af below is an overlong form that UTF-8
    // forbids, so both a value and a key are invalid.
    r.set("bad", std::string("ok\xff\xfe", 4));
    r.set(std::string("\xc0\xaf"), 1);
    r.set("fine", "ñ");
    EXPECT_TRUE(r.save());
    EXPECT_FALSE(lines.empty());  // the bad bytes are reported

    lines.clear();
    Record back(file);
    // Loading is silent: what was saved is a well-formed file, and the complaint belongs to the
    // save alone.
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(back.get("fine"), Value("ñ"));
    EXPECT_TRUE(back.get("bad").isText());
    // The valid start of the text must survive. What takes the place of the bad bytes is left open
    // here.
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
        // One line from set() and one from setDefault() for each bad value. A refusal is reported
        // every time, unlike a repeated save failure.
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
    // setDefault() returns whether it stored the value. It goes by presence, so a stored 0 keeps
    // its place and 5 is dropped.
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
        // A default Value is none, and none differs from 0, 1 and the empty text, so a key holding
        // one of these still counts as present.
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
    // Building a record does not create its file; the first save does.
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(RecordTest, UnreadableFilesAreMovedAsideAndTheRecordStartsEmpty) {
    // None of these texts is a JSON object that can be read whole, so no key can be rescued from
    // them. Compare the test below, where a single value is at fault.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", "this is not json at all"},
        {"array", "[1, 2, 3]"},
        {"truncated", "{\"coins\": 3, \"name\": \"Ed"},
        {"empty", ""},
        {"infinite", "{\"coins\": 1e999}"},  // no JSON reader takes it
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // With the name from the previous case still taken, the file would be moved to a numbered
        // name instead.
        fs::remove(dir / "myData2.corrupt");
        lines.clear();
        writeFile(file, text);
        Record r(file);
        EXPECT_TRUE(r.values().empty());
        // The bad file is moved, not copied: its old path must be free and the same bytes must be
        // at the new one.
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
    // Each value is valid JSON that no Value can hold. The number is 2^64 - 1, well above the
    // largest signed 64-bit integer, and it is dropped rather than rounded to a fraction.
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
        // One message names both the dropped key and the copy, so a user can find the lost value
        // again.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("\"coins\""), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find((dir / "myData2.corrupt").string()), std::string::npos) << lines[0];
    }
}

TEST_F(RecordTest, LaterCorruptFilesGetNumberedNames) {
    // The first name has no number and counting goes on from 2. Earlier names stay in the folder
    // between rounds, which is what forces the next one.
    for (const char* suffix : {".corrupt", ".corrupt-2", ".corrupt-3"}) {
        lines.clear();
        writeFile(file, std::string("broken ") + suffix);
        Record r(file);
        const fs::path aside = dir / (std::string("myData2") + suffix);
        EXPECT_EQ(readFile(aside), std::string("broken ") + suffix);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(aside.string()), std::string::npos);
    }
    // The first file set aside still has its own content, so later ones did not overwrite it.
    EXPECT_EQ(readFile(dir / "myData2.corrupt"), "broken .corrupt");
}

// ---------------------------------------------------------------- failing saves

TEST_F(RecordTest, AFailedSaveIsSaidOnceLeavesTheFileAndIsTriedAgainAtTheNextSave) {
    using Step = Record::FileStep;
    // `error` is the errno value that the injected step returns, and its strerror() text must show
    // up in the message.
    const struct {
        const char* what;
        Step step;
        int error;
        bool fileReplaced;  // the failure comes after the rename
    } cases[] = {
        {"read-only disk", Step::Create, EROFS, false},
        {"full disk", Step::Write, ENOSPC, false},
        {"flush fails", Step::Sync, EIO, false},
        {"rename refused", Step::Rename, EACCES, false},
        {"folder flush fails", Step::SyncFolder, EIO, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        Record r(file);
        r.set("coins", 1);
        ASSERT_TRUE(r.save());
        const std::string good = readFile(file);

        // Counts how often a save reaches its Create step, which tells real attempts from saves
        // that never touched the disk.
        int attempts = 0;
        r.injectFaults([&](Record::FileStep step) {
            if (step == Step::Create) ++attempts;
            return step == c.step ? c.error : 0;
        });
        lines.clear();
        // i runs from 2 to 49, giving 48 failed saves. That must make 48 attempts but a single
        // message.
        for (int i = 2; i < 50; ++i) {
            r.set("coins", i);
            EXPECT_FALSE(r.save());
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(std::strerror(c.error)), std::string::npos) << lines[0];
        EXPECT_EQ(r.saveFailure().empty(), false);
        EXPECT_EQ(attempts, 48);
        // A failed folder flush comes when the rename is already done, so the file holds the newer
        // content and cannot be compared with `good`.
        if (!c.fileReplaced) {
            EXPECT_EQ(readFile(file), good);
        }
        EXPECT_EQ(entriesBeside(), (std::vector<std::string>{"myData2"}));  // no temporary left behind

        // Callbacks that asked for no save do not retry it.
        for (int i = 0; i < 200; ++i) {
            // Ending a hold must not count as a request to save. Otherwise the 200 rounds would
            // raise `attempts` although the record still has unsaved changes.
            r.holdSaves();
            r.releaseSaves();
        }
        EXPECT_EQ(attempts, 48);
        // A save asked for inside a callback is tried once, when it returns.
        r.holdSaves();
        // While the hold lasts, save() just notes the request, so the failure comes out of
        // releaseSaves(). That is attempt 49, and it adds no message since the cause is known.
        r.set("coins", 50);
        r.save();
        EXPECT_FALSE(r.releaseSaves());
        EXPECT_EQ(attempts, 49);
        EXPECT_EQ(lines.size(), 1u);

        // The disk is back: the next save writes everything and says so once.
        r.injectFaults({});
        r.set("gems", 7);
        EXPECT_TRUE(r.save());
        // The second save finds nothing to write, and the recovery is not announced twice.
        EXPECT_TRUE(r.save());
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[1].find("again"), std::string::npos) << lines[1];
        EXPECT_TRUE(r.saveFailure().empty());
        const Record back(file);
        // 50 was set while saves were failing; the record kept it in memory until a save got
        // through.
        EXPECT_EQ(back.get("coins"), Value(50));
        EXPECT_EQ(back.get("gems"), Value(7));
    }
}

TEST_F(RecordTest, ASaveWritesOnlyWhatTheFileDoesNotHoldAlready) {
    using Step = Record::FileStep;
    // A failed save of other bytes, then a save of `coins` as the record holds it.
    const auto failedSave = [](Step step) {
        // `step` is captured by value because the returned function runs long after this call has
        // ended. It gets the unique_ptr itself, so that it fits the same signature as the case
        // that swaps in a new Record.
        return [step](std::unique_ptr<Record>& r) {
            r->injectFaults([step](Step s) { return s == step ? EIO : 0; });
            r->set("coins", 2);
            EXPECT_FALSE(r->save());
            r->injectFaults({});
        };
    };
    // `writes` is how far fileWrites() must rise in the save after `between`. When the failure
    // comes after the rename, the file already holds coins 2, yet one write is due: matching bytes
    // do not count as saved until the folder flush has worked. When the file cannot be read back,
    // it is written rather than assumed to match.
    const struct {
        const char* what;
        std::function<void(std::unique_ptr<Record>&)> between;
        std::uint64_t writes;
    } cases[] = {
        {"nothing changed", [](auto&) {}, 0},
        {"a value set and set back", [](auto& r) { r->set("coins", 2), r->set("coins", 1); }, 0},
        {"a value changed", [](auto& r) { r->set("coins", 2); }, 1},
        {"a later run read the file", [&](auto& r) { r = std::make_unique<Record>(file); }, 0},
        {"another program changed the file", [&](auto&) { writeFile(file, "{\"coins\": 9}\n"); }, 1},
        {"the file was moved away", [&](auto&) { fs::rename(file, dir / "elsewhere"); }, 1},
        {"the file was deleted", [&](auto&) { fs::remove(file); }, 1},
        {"the file cannot be read back", [](auto& r) { r->injectFaults([](Step s) { return s == Step::Read ? EIO : 0; }); }, 1},
        {"a save failed before its rename", failedSave(Step::Write), 1},
        {"a save failed after its rename", failedSave(Step::SyncFolder), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Some cases leave other files behind, such as "elsewhere", so each one starts in an empty
        // folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
        auto r = std::make_unique<Record>(file);
        r->set("coins", 1);
        ASSERT_TRUE(r->save());
        c.between(r);
        // Taken after `between`, since that step may have replaced the record, and with it the
        // counter, or made save attempts of its own.
        const std::uint64_t before = r->fileWrites();
        EXPECT_TRUE(r->save());
        EXPECT_EQ(r->fileWrites() - before, c.writes);
        // One case leaves its Read fault installed.
        r->injectFaults({});
        EXPECT_EQ(Record(file).get("coins"), r->get("coins"));
    }
}

TEST_F(RecordTest, ANearlyFullDiskFailingAtTwoStepsInTurnSaysEachCauseOnce) {
    using Step = Record::FileStep;
    Record r(file);
    ASSERT_TRUE(r.save());
    // Number of the current save, raised at its Create step. Odd saves then fail at Write and even
    // ones at Sync: save 1 at Write, save 2 at Sync, and so on.
    int save = 0;
    r.injectFaults([&](Step step) {
        if (step == Step::Create) ++save;
        const Step failing = save % 2 == 1 ? Step::Write : Step::Sync;
        return step == failing ? ENOSPC : 0;
    });
    lines.clear();
    for (int i = 0; i < 40; ++i) {
        r.set("moves", i);  // a save of bytes the file holds already would not touch the disk
        EXPECT_FALSE(r.save());
    }
    // 40 failures from two alternating causes give two lines. Remembering just the last cause
    // would give 40.
    ASSERT_EQ(lines.size(), 2u) << testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("write"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("flush"), std::string::npos) << lines[1];

    // Once a save works, a failure is news again.
    r.injectFaults({});
    EXPECT_TRUE(r.save());
    r.injectFaults([](Step step) { return step == Step::Write ? ENOSPC : 0; });
    r.set("moves", 40);
    EXPECT_FALSE(r.save());
    // The two causes, the message that saving works again, and the new Write failure make four.
    // The success in between cleared what had been told before.
    EXPECT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
}

TEST_F(RecordTest, ARecordTooLargeToReadBackIsNotWrittenOverTheLastGoodFile) {
    Record r(file);
    r.set("coins", 1);
    ASSERT_TRUE(r.save());
    const std::string good = readFile(file);
    // Quoted and tab-indented, this value just passes the limit that a load applies.
    r.set("notes", std::string(Record::kMaxFileBytes - 16, 'x'));
    lines.clear();
    // Even without any whitespace, the braces, keys, colons, comma, quotes and the 1 take 22 bytes
    // around the text. A text 16 bytes short of the limit therefore ends up at least 6 bytes over
    // it.
    EXPECT_FALSE(r.save());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("16 MiB"), std::string::npos) << lines[0];
    EXPECT_EQ(readFile(file), good);
    EXPECT_EQ(entriesBeside(), (std::vector<std::string>{"myData2"}));

    r.set("notes", std::string(Record::kMaxFileBytes - 64, 'x'));  // just within it
    EXPECT_TRUE(r.save());
    // With 64 bytes to spare, the 22 bytes and the whitespace fit, and the load accepts what the
    // save let through.
    EXPECT_EQ(Record(file).get("notes").text().size(), Record::kMaxFileBytes - 64);
}

TEST_F(RecordTest, AFolderMadeReadOnlyKeepsItsSaveAndIsSaidOnce) {
    Record r(file);
    r.set("coins", 1);
    ASSERT_TRUE(r.save());
    const std::string good = readFile(file);
    // Without write permission on the folder no entry can be created or renamed in it, while the
    // file inside stays readable.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    // Trying to create a file is the direct test, because root is not bound by the permission
    // bits.
    const bool stillWritable = std::ofstream(dir / "probe").good();
    if (stillWritable) {
        fs::permissions(dir, fs::perms::owner_all);
        GTEST_SKIP() << "running as root, where a read-only folder can still be written; the injected "
                        "read-only disk of AFailedSaveIsSaid... stands in for it";
    }
    lines.clear();
    for (int i = 2; i < 30; ++i) {
        r.set("coins", i);
        EXPECT_FALSE(r.save());
    }
    // Permissions come back before the assertions: a failing ASSERT leaves the test at once, and
    // TearDown could not empty a read-only folder.
    fs::permissions(dir, fs::perms::owner_all);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::strerror(EACCES)), std::string::npos) << lines[0];
    EXPECT_EQ(readFile(file), good);
    EXPECT_TRUE(r.save());
    // The last value set in the loop, where i ends at 29.
    EXPECT_EQ(Record(file).get("coins"), Value(29));
}

TEST_F(RecordTest, ASaveIntoAFolderThatWentAwayFailsOnce) {
    Record lost(dir / "gone" / "myData2");
    lost.set("coins", 3);
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(lost.save());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::strerror(ENOENT)), std::string::npos) << lines[0];
    // A save does not create the parent folder; it fails with ENOENT each time and reports that
    // once.
    EXPECT_FALSE(fs::exists(dir / "gone"));
}

TEST_F(RecordTest, ARecordWithoutAFileNeverWritesAnywhere) {
    const fs::path here = fs::current_path();
    // Working inside the empty scratch folder makes a stray write to a relative path visible in
    // the listing below.
    fs::current_path(dir);
    Record r{fs::path()};
    r.set("coins", 1);
    EXPECT_FALSE(r.save());
    // Goes back before the checks, so that the process does not stand in a folder that TearDown
    // deletes.
    fs::current_path(here);
    EXPECT_TRUE(entriesBeside().empty());
    EXPECT_EQ(r.get("coins"), Value(1));
}

// ---------------------------------------------------------------- temporaries

TEST_F(RecordTest, StaleTemporariesNeitherBlockSavesNorPileUp) {
    // What a killed save or an older build leaves, and names that are not ours.
    fs::create_directories(dir / "myData2.tmp" / "blocker");
    // The ending has six characters like that of a temporary, but this is a folder, so it must
    // stay.
    fs::create_directory(dir / "myData2.tmp-Folder");
    writeFile(dir / "myData2.tmp-a1B2c3", "{half");
    writeFile(dir / "myData2.tmp-ZZZZZZ", "{");
    fs::create_symlink(dir / "kept", dir / "myData2.tmp-link00");
    writeFile(dir / "kept", "not ours");
    // Near misses that must stay: an ending of seven characters, one of two, another file's name
    // in front, and an ending with a dot in it.
    for (const char* other : {"myData2.tmp-toolong", "myData2.tmp-ab", "other.tmp-abcdef", "myData2.tmp-ab.cd"})
        writeFile(dir / other, "not ours");
    writeFile(file, "{\"coins\": 2}");

    Record r(file);
    EXPECT_EQ(r.get("coins"), Value(2));
    ASSERT_EQ(lines.size(), 1u);
    // The three are a1B2c3, ZZZZZZ and link00: two half-written files and the link.
    EXPECT_NE(lines[0].find("3 temporary"), std::string::npos) << lines[0];
    // Listed in byte order, as entriesBeside() returns it, which puts the capital F before the
    // small letters.
    const std::vector<std::string> notOurs = {"kept",           "myData2",          "myData2.tmp",
                                              "myData2.tmp-Folder", "myData2.tmp-ab", "myData2.tmp-ab.cd",
                                              "myData2.tmp-toolong", "other.tmp-abcdef"};
    EXPECT_EQ(entriesBeside(), notOurs);
    EXPECT_EQ(readFile(dir / "kept"), "not ours");  // a link is removed, never what it points at

    // A folder of the old fixed temporary name blocks nothing, and saves leave nothing behind.
    lines.clear();
    for (int i = 0; i < 20; ++i) {
        r.set("coins", i);
        ASSERT_TRUE(r.save());
    }
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(entriesBeside(), notOurs);
    EXPECT_EQ(Record(file).get("coins"), Value(19));
}

TEST_F(RecordTest, ASaveKilledAtAnyMomentLeavesAReadableFile) {
    // Load messages, over all trials, that tell of a leftover temporary. It shows whether kills
    // really landed in the middle of a save.
    int leftovers = 0;
    for (int trial = 0; trial < 200; ++trial) {
        // The kill waits until the child is saving, so that a slow start (a loaded machine, a
        // sanitizer build) cannot make every kill land before the first save.
        int saving[2];
        ASSERT_EQ(::pipe(saving), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this block: it saves in an endless loop until the parent kills
        // it, so it cannot run on into the rest of the test.
        if (child == 0) {
            ::close(saving[0]);
            Record r(file);
            for (long long i = 0;; ++i) {
                // A new step number each round makes the bytes differ from those in the file. An
                // unchanged record would be skipped and leave no save to interrupt.
                r.set("step", i);
                r.set("padding", std::string(static_cast<std::size_t>(4000 + i % 100), 'x'));
                r.save();
                // Tells the parent after the first complete save, and once only, since the pipe is
                // closed right after.
                if (i == 0) {
                    const char ready = 1;
                    (void)!::write(saving[1], &ready, 1);
                    ::close(saving[1]);
                }
            }
        }
        ::close(saving[1]);
        // The parent has closed its own write end, so a child that dies early ends the read
        // instead of blocking it. The delay before the kill then varies from 200 to 3199
        // microseconds to hit different moments: trial 0 waits 200, trial 1 waits 297.
        char ready = 0;
        (void)!::read(saving[0], &ready, 1);
        ::close(saving[0]);
        ::usleep(static_cast<useconds_t>(200 + (trial * 97) % 3000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        lines.clear();
        // Loading does the cleaning up: it removes a leftover temporary and reports it, which the
        // checks below rely on.
        const Record back(file);
        for (const auto& line : lines) EXPECT_EQ(line.find("cannot read"), std::string::npos) << line;
        if (fs::exists(file)) {
            // A whole number in `step` shows that the file was parsed and was not a cut-off piece
            // that loaded as an empty record.
            EXPECT_TRUE(back.get("step").whole().has_value()) << "trial " << trial;
        }
        for (const auto& line : lines) leftovers += line.find("temporary") != std::string::npos;
        for (const auto& name : entriesBeside()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
    EXPECT_GT(leftovers, 0) << "no kill landed inside a save, so the trials proved little";
}

// ---------------------------------------------------------------- unreadable files

TEST_F(RecordTest, AFileThatIsNotARegularReadableSaveIsMovedAsideAndTheGameStartsAfresh) {
    // `make` puts the obstacle at the record's path, `cause` must appear in the message, and
    // `faults` goes to the constructor. The kind of file has to be found out before reading:
    // opening a pipe can wait forever for a writer, and /dev/zero never ends.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* cause;
        Record::FaultInjector faults;
    } cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, "a folder", {}},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "a pipe", {}},
        {"a link to an endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "a device", {}},
        {"a link to nothing", [this](const fs::path& f) { fs::create_symlink(dir / "nowhere", f); }, "nothing", {}},
        {"too large",
         [](const fs::path& f) {
             writeFile(f, "{}");
             // Grows the file to one byte above the limit, the smallest size that must be refused.
             fs::resize_file(f, Record::kMaxFileBytes + 1);
         },
         "16 MiB", {}},
        {"a read error", [](const fs::path& f) { writeFile(f, "{\"coins\": 1}"); }, std::strerror(EIO),
         [](Record::FileStep step) { return step == Record::FileStep::Read ? EIO : 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(file);
        // symlink_status() looks at a link itself and not at its target, so the later comparison
        // proves that the link was moved and not what it points at.
        fs::file_status before = fs::symlink_status(file);
        lines.clear();

        // The faults are passed in here because the constructor already reads the file; injecting
        // them afterwards would be too late.
        Record r(file, c.faults);
        EXPECT_TRUE(r.values().empty());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.cause), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find((dir / "myData2.corrupt").string()), std::string::npos) << lines[0];
        EXPECT_EQ(fs::symlink_status(dir / "myData2.corrupt").type(), before.type());  // moved as it was

        r.injectFaults({});
        r.set("coins", 4);
        EXPECT_TRUE(r.save());
        // The save must have made a real file at this path, not written through a link.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(Record(file).get("coins"), Value(4));
    }
}

TEST_F(RecordTest, ALinkToASaveIsFollowed) {
    writeFile(dir / "elsewhere", "{\"coins\": 3}");
    fs::create_symlink(dir / "elsewhere", file);
    Record r(file);
    // A link is no obstacle in itself: it is read when its target is a regular file, and moved
    // aside when the target is not.
    EXPECT_EQ(r.get("coins"), Value(3));
    EXPECT_TRUE(lines.empty());
}

TEST_F(RecordTest, HeldSavesAreWrittenOnceWhenTheLastHoldEnds) {
    Record r(file);
    r.holdSaves();
    // Holds are counted, so two of them need two releases.
    r.holdSaves();
    for (int i = 0; i < 5; ++i) {
        r.set("step", i);
        // A held save returns true although nothing has been written yet.
        EXPECT_TRUE(r.save());
    }
    // Ends the inner hold; the write still waits for the outer one.
    EXPECT_TRUE(r.releaseSaves());
    EXPECT_EQ(r.fileWrites(), 0u);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(r.releaseSaves());
    EXPECT_EQ(r.fileWrites(), 1u);
    // The single write has the values as they were at the last release, not as they were at the
    // first save() asked for.
    EXPECT_EQ(Record(file).get("step"), Value(4));

    // A hold with no save asked for writes nothing.
    r.holdSaves();
    EXPECT_TRUE(r.releaseSaves());
    EXPECT_EQ(r.fileWrites(), 1u);
    // Saves go straight to the file again.
    r.set("step", 5);
    EXPECT_TRUE(r.save());
    EXPECT_EQ(r.fileWrites(), 2u);
}

TEST_F(RecordTest, WipeEmptiesTheSameRecordAndDeletesTheFile) {
    Record r(file);
    // wipe() must empty this very object and not replace it, so that references held elsewhere
    // stay valid and see the empty record.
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
    // Keys were set in the order b, c, a, d. Values appear as literals, so the text is quoted and
    // escaped and 3.0 keeps its decimals.
    EXPECT_EQ(r.allPairs(), "a = \"say \\\"hi\\\"\"\nb = 2\nc = 0.5\nd = 3.0\n");
}

// ---------------------------------------------------------------- values

TEST(ValueTest, EqualityKeepsNumbersTextsAndNoneApart) {
    // From 2^53 on, neighbouring doubles are at least 2 apart, so 2^53 + 1 becomes 2^53 when
    // converted.
    const double twoTo53 = 9007199254740992.0;
    // The largest int64 is 2^63 - 1, which also rounds up to 2^63 as a double. Equality between
    // the two number kinds must therefore be exact and not go through a conversion to double.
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
        // Both orders are tried because a mixed comparison may take a different path for whole ==
        // fraction than for fraction == whole.
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}

TEST(ValueTest, KindsAndConversions) {
    EXPECT_EQ(Value(2.0).type(), Value::Type::Fraction);
    EXPECT_EQ(Value(2).type(), Value::Type::Whole);
    EXPECT_EQ(Value(2L).type(), Value::Type::Whole);
    EXPECT_EQ(Value(2LL).type(), Value::Type::Whole);
    EXPECT_EQ(Value(std::string_view("x")).type(), Value::Type::Text);

    // A fraction converts when it is exactly an integer in the int64 range; 2.5 is not rounded.
    EXPECT_EQ(Value(2.0).whole(), 2);
    EXPECT_EQ(Value(2.5).whole(), std::nullopt);
    EXPECT_EQ(Value(1e300).whole(), std::nullopt);
    // 2^63 is one above the largest int64 and is refused, while -2^63 on the next line is exactly
    // the smallest and is accepted.
    EXPECT_EQ(Value(9223372036854775808.0).whole(), std::nullopt);
    EXPECT_EQ(Value(-9223372036854775808.0).whole(), std::numeric_limits<std::int64_t>::min());
    // Text is not parsed as a number, and in the other direction text() of a number is empty
    // rather than its digits.
    EXPECT_EQ(Value("3").whole(), std::nullopt);
    EXPECT_EQ(Value("3").number(), std::nullopt);
    EXPECT_EQ(Value().number(), std::nullopt);
    EXPECT_EQ(Value(7).text(), "");

    // toString() drops the kind: 4 and 4.0 both show as "4" and a text has no quotes. literal()
    // keeps them apart.
    const std::pair<Value, const char*> shown[] = {
        {4, "4"}, {4.0, "4"}, {0.25, "0.25"}, {-1.5, "-1.5"}, {"02546", "02546"}, {Value(), ""},
    };
    for (const auto& [v, text] : shown) EXPECT_EQ(v.toString(), text);
}

TEST(ValueTest, LiteralsReadBackWithTheirKind) {
    // The texts "none", "1" and "2.0" spell other literals, so it is their quotes that must bring
    // them back as text. Infinities have literals too, although a Record refuses to store them.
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
    // NaN is unequal to itself, so an equality check on the value could not succeed.
    EXPECT_TRUE(std::isnan(*nan->number()));

    EXPECT_EQ(Value(4).literal(), "4");
    EXPECT_EQ(Value(2.0).literal(), "2.0");
    EXPECT_EQ(Value("a \"q\"").literal(), "\"a \\\"q\\\"\"");
    EXPECT_EQ(Value().literal(), "none");
}

TEST(ValueTest, MalformedLiteralsAreRefused) {
    // The whole input must match: spaces are not trimmed, and "None" fails on its capital. Numbers
    // out of range, such as 1e999 or twenty nines, are refused rather than turned into infinity or
    // a fraction. In the case of a quote, a, a backslash and a quote, the last quote is escaped,
    // so the text never ends.
    for (const char* bad : {"", "None", "+1", "1.", ".5", "1e", "1e+", "--1", "1 ", " 1", "0x10", "abc",
                            "99999999999999999999", "1e999", "\"", "\"abc", "abc\"", "\"a\"b\"", "\"a\\tb\"",
                            "\"a\\\"", "\"\\\"", "nan1", "infinity"}) {
        EXPECT_FALSE(Value::parseLiteral(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace qv
