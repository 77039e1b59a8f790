// The browser build's saved progress: the text it is kept in, and the store over a storage of
// the test's own that can refuse, like a browser, to read or to write; a damaged text is told
// in the words the desktop uses for its own save.
#include "platform/store/browser_store_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "fake_browser_storage.h"
#include "fixture/case_name.h"
#include "platform/store/browser_store.h"
#include "platform/store/sqlite_store.h"
#include "test_files.h"

namespace fb {
namespace {

// The lower limit has no positive partner in 32 bits: a reader that took the digits 2147483648
// first and the sign afterwards would overflow, so both ends are tested.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The constant holds the first line without its line feed. The line feed is part of the form, as a
// text that stops before it counts as cut short.
std::string header() { return std::string(kProgressTextHeader) + "\n"; }

/// Everything a reading says is wrong with a text, the text as a whole and each line left out.
std::string reasons(const ProgressReading& reading) {
    std::string all;
    for (const std::string& problem : reading.problems) all += problem + "; ";
    for (const std::string& line : reading.leftOut) all += line + "; ";
    return all;
}

/// The values a text reads as, sorted by key; fails the test when the text is damaged.
std::map<std::string, std::int32_t> readBack(const std::string& text) {
    ProgressReading reading = parseProgressText(text);
    EXPECT_TRUE(reading.ok) << reasons(reading) << "\nin:\n" << text;
    std::map<std::string, std::int32_t> values;
    for (auto& [key, value] : reading.values) values.emplace(key, value);
    return values;
}

TEST(ProgressText, WritesOneSortedLinePerKeyAfterTheHeader) {
    // The order is that of the bytes, not of a dictionary: 'Z' is 0x5A and 'c' is 0x63, so Zebra
    // comes before coins. A fixed order gives the same values the same text.
    EXPECT_EQ(formatProgressText({{"level", -3}, {"coins", 120}, {"Zebra", 7}}),
              header() + "Zebra=7\ncoins=120\nlevel=-3\n");
}

TEST(ProgressText, LeavesOutKeysReadingZero) {
    // A key that isn't there reads as 0, so leaving zeros out loses nothing and keeps the text
    // short.
    EXPECT_EQ(formatProgressText({{"a", 0}, {"b", 1}, {"c", 0}}), header() + "b=1\n");
    EXPECT_EQ(formatProgressText({}), header());
    EXPECT_TRUE(readBack(header()).empty());
}

TEST(ProgressText, EscapesEveryByteThatIsNotPlainPrintableAscii) {
    EXPECT_EQ(escapeProgressKey("scoretp"), "scoretp");
    EXPECT_EQ(escapeProgressKey("a b"), "a%20b");
    // An equals sign in a key has to be escaped because the plain one ends the key; the percent
    // sign needs it because it starts an escape.
    EXPECT_EQ(escapeProgressKey("x=y"), "x%3Dy");
    EXPECT_EQ(escapeProgressKey("100%"), "100%25");
    EXPECT_EQ(escapeProgressKey("two\nlines"), "two%0Alines");
    // The length is given because a string made from the bare literal would end at the zero byte
    // and hold just "a".
    EXPECT_EQ(escapeProgressKey(std::string("a\0b", 3)), "a%00b");
    // Escaping goes byte by byte, so one letter of two UTF-8 bytes becomes two escapes.
    EXPECT_EQ(escapeProgressKey("gro\xc3\x9f"), "gro%C3%9F");
    // 0x7F lies directly after '~', the last printable character, so this checks the upper edge
    // from both sides.
    EXPECT_EQ(escapeProgressKey("\x7f~!"), "%7F~!");
    EXPECT_EQ(escapeProgressKey(""), "");
}

TEST(ProgressText, EveryKeyAndValueComesBackUnchanged) {
    // Awkward keys on purpose. The empty key gives a line that starts with '='. The key "%41" is
    // written as %2541, so it comes back as those three characters and not as the letter A.
    const std::vector<std::pair<std::string, std::int32_t>> values = {
        {"", 1},
        {"a", kMax},
        {std::string("a\0b", 3), kMin},
        {"a b", -1},
        {"a=b", 2},
        {"%41", 3},
        {"gro\xc3\x9f", 4},
        {"\r\n\t", 5},
        {"\xff\xfe", 6},
        {std::string(1000, 'k'), 7},
        {"k", -2147483647},
    };
    std::map<std::string, std::int32_t> expected(values.begin(), values.end());
    std::string text = formatProgressText(values);
    for (char c : text) {
        // A plain char may be signed, which would make bytes from 0x80 up negative and print them
        // as such; the cast gives the range check and the message the real byte value.
        auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7f)) << "byte " << int(byte) << " in the text";
    }
    EXPECT_EQ(readBack(text), expected);
}

TEST(ProgressText, StrayingFromTheFormInAnyWayIsDamage) {
    const std::string h = header();
    const std::vector<std::string> damaged = {
        "",
        "fishbone-progress 1",    // no line feed: cut short
        h + "coins=1",            // last line cut short
        "fishbone-progress 2\n",  // a version this game does not know
        "Fishbone-progress 1\n",
        "fishbone-progress 1 \n",
        "{\"coins\": 5}",
        "\n" + h,
        h + "\n",       // an empty line
        h + "coins\n",  // no '='
        h + "coins=\n",
        h + "coins=abc\n",
        h + "coins=12a\n",
        h + "coins=+5\n",
        h + "coins=05\n",
        h + "coins=-0\n",
        h + "coins=-\n",
        h + "coins= 5\n",
        h + "coins=5 \n",
        h + "coins=5\r\n",
        h + "coins=2147483648\n",  // one past the 32-bit range
        h + "coins=-2147483649\n",
        h + "coins=99999999999999999999999\n",
        h + "coins=1=2\n",         // '=' in a value
        h + "coins=1\ncoins=2\n",  // a key twice
        h + "a%20b=1\na%20b=2\n",
        h + "a b=1\n",          // a raw space
        h + "gro\xc3\x9f=1\n",  // raw UTF-8
        h + "a%4=1\n",          // unfinished escape
        h + "a%=1\n",
        h + "a%zz=1\n",
        h + "a%c3=1\n",                  // lower-case hex is never written
        h + "a%41=1\n",                  // an escaped byte that stands for itself
        h + std::string("a\0b=1\n", 6),  // a raw NUL
    };
    for (const std::string& text : damaged) {
        ProgressReading reading = parseProgressText(text);
        EXPECT_FALSE(reading.ok) << "accepted:\n" << text;
        EXPECT_FALSE(reasons(reading).empty()) << "no reason given for:\n" << text;
    }
}

TEST(ProgressText, ATextCutShortSaysSo) {
    for (const std::string& text : {std::string("fishbone-progress 1"), header() + "coins=1"}) {
        ProgressReading reading = parseProgressText(text);
        ASSERT_FALSE(reading.ok) << text;
        EXPECT_NE(reasons(reading).find("cut short"), std::string::npos) << reasons(reading);
    }
}

TEST(ProgressText, TheLimitsOfThirtyTwoBitsAreFine) {
    // A zero is accepted when read although the writer leaves zeros out, so the form is a little
    // wider for reading than for writing.
    EXPECT_EQ(readBack(header() + "hi=2147483647\nlo=-2147483648\nz=0\n"),
              (std::map<std::string, std::int32_t>{{"hi", kMax}, {"lo", kMin}, {"z", 0}}));
}

TEST(ProgressText, ProblemsNameTheKeyAsWritten) {
    ProgressReading reading = parseProgressText(header() + "pearl%20count=lots\n");
    ASSERT_FALSE(reading.ok);
    EXPECT_NE(reasons(reading).find("'pearl%20count'"), std::string::npos) << reasons(reading);
    reading = parseProgressText(header() + std::string(100, 'k') + "=x\n");
    ASSERT_FALSE(reading.ok);
    EXPECT_NE(reasons(reading).find("..."), std::string::npos)
        << "long keys are shortened: " << reasons(reading);
    EXPECT_LT(reasons(reading).size(), 100u);
}

// One odd line among good ones: the text is still ours, every other line is read, and the odd
// one is named as the desktop names a row it leaves out.
struct OddLine {
    const char* name;
    std::string line;     // put between "fish=2" and "pint=5"
    std::string leftOut;  // how it is named
    /// Failures name the case, not its bytes.
    friend void PrintTo(const OddLine& c, std::ostream* os) { *os << c.name; }
};

class OddLineTest : public testing::TestWithParam<OddLine> {};

TEST_P(OddLineTest, EveryOtherLineIsReadAndTheOddOneNamed) {
    const std::string text = header() + "fish=2\n" + GetParam().line + "\npint=5\nscoretp=5000\n";
    ProgressReading reading = parseProgressText(text);
    EXPECT_FALSE(reading.ok);
    EXPECT_TRUE(reading.readable);
    EXPECT_TRUE(reading.problems.empty()) << reasons(reading);
    EXPECT_EQ(reading.leftOut, std::vector<std::string>{GetParam().leftOut});
    std::map<std::string, std::int32_t> values(reading.values.begin(), reading.values.end());
    EXPECT_EQ(values, (std::map<std::string, std::int32_t>{{"fish", 2}, {"pint", 5}, {"scoretp", 5000}}));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, OddLineTest,
    testing::Values(
        OddLine{"ValueTooBigForThirtyTwoBits", "highscore=9999999999",
                "the value under 'highscore' (9999999999, not a 32-bit whole number)"},
        OddLine{"ValueOnePastTheSmallest", "debt=-2147483649",
                "the value under 'debt' (-2147483649, not a 32-bit whole number)"},
        OddLine{"ValueWithLetters", "coins=12a", "the value under 'coins' (12a, not a 32-bit whole number)"},
        OddLine{"ValueWithBytesOutsideAscii", "level=\xff\xfe oops",
                "the value under 'level' (%FF%FE oops, not a 32-bit whole number)"},
        OddLine{"ValueMissing", "coins=", "the value under 'coins' (none, not a 32-bit whole number)"},
        OddLine{"ValueLongerThanItsShownPart", "coins=" + std::string(30, '9'),
                "the value under 'coins' (" + std::string(20, '9') + ", not a 32-bit whole number)"},
        OddLine{"LineWithoutEquals", "coins", "line 3 (not of the form key=value)"},
        OddLine{"EmptyLine", "", "line 3 (not of the form key=value)"},
        OddLine{"KeyWithRawUtf8", "gro\xc3\x9f=1", "line 3 (a key the game never writes)"},
        OddLine{"KeyWithABadEscape", "a%zz=1", "line 3 (a key the game never writes)"},
        OddLine{"KeyTwice", "fish=7", "a second value under 'fish'"}),
    [](const testing::TestParamInfo<OddLine>& info) { return std::string(info.param.name); });

TEST(ProgressText, ATextCutShortKeepsTheLinesBeforeItsUnfinishedOne) {
    // The unfinished line may have lost digits ("coins=1234" cut to "coins=12"): it is not read.
    ProgressReading reading = parseProgressText(header() + "fish=2\npint=5\ncoins=12");
    EXPECT_FALSE(reading.ok);
    EXPECT_TRUE(reading.readable);
    EXPECT_EQ(reading.problems, std::vector<std::string>{"it is cut short, its last line unfinished"});
    EXPECT_TRUE(reading.leftOut.empty()) << reasons(reading);
    std::map<std::string, std::int32_t> values(reading.values.begin(), reading.values.end());
    EXPECT_EQ(values, (std::map<std::string, std::int32_t>{{"fish", 2}, {"pint", 5}}));
}

TEST(ProgressText, ATextThatIsNotOursGivesNoValues) {
    const std::vector<std::string> texts = {"", "coins=5\n", "fishbone-progress 2\ncoins=5\n",
                                            "launches: lots\n"};
    for (const std::string& text : texts) {
        ProgressReading reading = parseProgressText(text);
        EXPECT_FALSE(reading.ok) << text;
        EXPECT_FALSE(reading.readable) << text;
        EXPECT_TRUE(reading.values.empty()) << text;
        EXPECT_FALSE(reading.problems.empty()) << text;
    }
}

TEST(ProgressText, DamagedCopiesGetAFreeName) {
    std::vector<std::string> taken;
    // The list is captured by reference, so names added to taken between the calls below are seen
    // without making the check again.
    auto isTaken = [&taken](const std::string& name) {
        for (const std::string& t : taken) {
            if (t == name) return true;
        }
        return false;
    };
    EXPECT_EQ(freeDamagedName("save", "20250102-030405", isTaken), "save.damaged-20250102-030405");
    taken = {"save.damaged-20250102-030405"};
    // The first copy has no number and the second gets -2, then -3, until a name is free. This
    // matters when two damaged texts turn up within the same second of the stamp.
    EXPECT_EQ(freeDamagedName("save", "20250102-030405", isTaken), "save.damaged-20250102-030405-2");
    taken.push_back("save.damaged-20250102-030405-2");
    EXPECT_EQ(freeDamagedName("save", "20250102-030405", isTaken), "save.damaged-20250102-030405-3");
}

// ----- the store -----------------------------------------------------------------------------

using test::FakeStorage;
using test::StorageState;

constexpr const char* kName = BrowserStore::kDefaultName;
// A fixed time in place of the clock, so the tests know in advance the name a damaged text is kept
// under.
constexpr const char* kStamp = "20250102-030405";

// The storage's contents live in m_state and outlast any one store, so opening a second store
// after the first has closed stands for the next launch of the page. The flags in m_state make the
// storage refuse to read, write or copy.
class BrowserStoreTest : public testing::Test {
protected:
    /// A store over the shared fake storage, as the page would open it; the warning is kept.
    std::unique_ptr<BrowserStore> open() {
        return BrowserStore::open(std::make_unique<FakeStorage>(m_state), kName, &m_warning,
                                  [] { return std::string(kStamp); });
    }

    std::shared_ptr<StorageState> m_state = std::make_shared<StorageState>();
    // Starts with a text that open() never gives, so finding it empty proves that open() cleared
    // it and didn't just leave it alone.
    std::string m_warning = "not set";
};

TEST_F(BrowserStoreTest, AFirstLaunchStartsEmptyAndWritesNothingUntilSomethingChanges) {
    auto store = open();
    EXPECT_EQ(m_warning, "");
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("coins"), 0);
    // Setting 0 on a key that isn't there changes nothing, so even the commit that follows has
    // nothing to write.
    store->setInt("coins", 0);
    store->commit();
    EXPECT_EQ(m_state->writes, 0);
    EXPECT_TRUE(m_state->texts.empty());
}

TEST_F(BrowserStoreTest, ListsTheKeysItHoldsSoTheSaveCheckCanNameUnknownOnes) {
    {
        // No commit is called: the store writes its pending values when the inner block ends, and
        // the second store reads them from the shared storage.
        auto first = open();
        first->setInt("scoratp", 4321);  // a key name damaged in place
        first->setInt("pint", 2);
    }
    auto store = open();
    std::vector<std::string> keys = store->storedKeys();
    // The keys are sorted first because the test makes no demand on the order in which the store
    // lists them.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"pint", "scoratp"}));
}

TEST_F(BrowserStoreTest, ACommitWritesTheWholeTextOnlyWhenAValueChanged) {
    auto store = open();
    store->setInt("coins", 5);
    EXPECT_EQ(store->getInt("coins"), 5) << "a write is visible at once";
    store->setInt("level", -3);
    EXPECT_EQ(m_state->writes, 0) << "nothing reaches the storage before the commit";
    store->commit();
    EXPECT_EQ(m_state->writes, 1);
    EXPECT_EQ(m_state->texts[kName], header() + "coins=5\nlevel=-3\n");

    store->commit();
    // Equal to the value already stored, so the second and third commits have nothing to do, and a
    // game that sets its values every frame causes no writes.
    store->setInt("coins", 5);
    store->commit();
    EXPECT_EQ(m_state->writes, 1) << "writing the stored value again costs nothing";

    store->setInt("coins", 6);
    store->setInt("coins", 5);
    // Setting a value marks the store as changed without looking at the saved text. The commit
    // makes that comparison, finds 5 as before, skips the write and clears the mark.
    EXPECT_TRUE(store->hasUncommittedChanges());
    store->commit();
    EXPECT_EQ(m_state->writes, 1) << "a value changed and changed back within a frame writes nothing";
    EXPECT_FALSE(store->hasUncommittedChanges());

    // Back to 0 means the key's line disappears, which is a real change to the text and so the
    // second write. Five commits have been made by then.
    store->setInt("coins", 0);
    store->commit();
    EXPECT_EQ(m_state->writes, 2);
    EXPECT_EQ(m_state->texts[kName], header() + "level=-3\n");
    EXPECT_EQ(store->textsWritten(), 2);
}

TEST_F(BrowserStoreTest, ProgressSurvivesTheNextLaunch) {
    {
        auto store = open();
        store->setInt("coins", kMax);
        store->setInt("debt", kMin);
        store->setInt("Coins", 2);
        // The key with a zero byte and the plain "a" must stay two different keys; a store that
        // cut keys at the zero byte would give 3 for "a" below.
        store->setInt(std::string("a\0b", 3), 3);
        store->setInt("gro\xc3\x9f", 4);
        store->commit();
    }
    auto store = open();
    EXPECT_EQ(m_warning, "");
    EXPECT_EQ(store->getInt("coins"), kMax);
    EXPECT_EQ(store->getInt("debt"), kMin);
    EXPECT_EQ(store->getInt("Coins"), 2);
    EXPECT_EQ(store->getInt(std::string("a\0b", 3)), 3);
    EXPECT_EQ(store->getInt("a"), 0);
    EXPECT_EQ(store->getInt("gro\xc3\x9f"), 4);
}

TEST_F(BrowserStoreTest, ClosingTheStoreCommitsWhatIsPending) {
    {
        auto store = open();
        store->setInt("pearls", 9);
    }
    EXPECT_EQ(m_state->texts[kName], header() + "pearls=9\n");
}

TEST_F(BrowserStoreTest, ADamagedTextIsKeptAsideUnchangedAndANewSaveStarts) {
    const std::string damaged = header() + "coins=12\nlevel=\xff\xfe oops\n";
    m_state->texts[kName] = damaged;
    auto store = open();
    const std::string aside = std::string(kName) + ".damaged-" + kStamp;
    ASSERT_EQ(m_state->texts.count(aside), 1u);
    EXPECT_EQ(m_state->texts[aside], damaged) << "the copy is exact";
    EXPECT_NE(m_warning.find(aside), std::string::npos) << m_warning;
    EXPECT_NE(m_warning.find("not a 32-bit whole number"), std::string::npos) << m_warning;
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("coins"), 12) << "the line that still reads is kept";
    EXPECT_EQ(store->getInt("level"), 0);
    EXPECT_EQ(m_state->texts[kName], header() + "coins=12\n") << "a good text took its place at once";

    store->setInt("coins", 3);
    store->commit();
    EXPECT_EQ(m_state->texts[aside], damaged);
    store.reset();
    auto again = open();
    EXPECT_EQ(m_warning, "") << "the next launch reads the new save";
    EXPECT_EQ(again->getInt("coins"), 3);
    EXPECT_EQ(m_state->texts.size(), 2u) << "nothing was kept aside a second time";
}

// A player's save with one value too big for 32 bits among the good ones: the game goes on with
// every other value (the coins, the fishbones, the fish bought), says what was left out, and the
// text is still kept aside exactly as it was.
TEST_F(BrowserStoreTest, OneOddLineKeepsEveryOtherValueAndNamesWhatWasLeftOut) {
    const std::string damaged = header() +
                                "firstlg=1\nhighscore=9999999999\nkilciktp=700\np2i=1\np3i=1\npint=3\n" +
                                "scoretp=5000\nttgame=1\n";
    m_state->texts[kName] = damaged;
    auto store = open();
    const std::string aside = std::string(kName) + ".damaged-" + kStamp;
    EXPECT_EQ(
        m_warning,
        "The saved progress in this browser could not be read as the game wrote it, so it was "
        "kept aside as \"" +
            aside +
            "\" and a new save was started from the 7 values that could "
            "still be read; left out: the value under 'highscore' (9999999999, not a 32-bit whole number).");
    EXPECT_EQ(m_state->texts[aside], damaged);
    EXPECT_EQ(store->getInt("scoretp"), 5000);
    EXPECT_EQ(store->getInt("kilciktp"), 700);
    EXPECT_EQ(store->getInt("p2i"), 1);
    EXPECT_EQ(store->getInt("p3i"), 1);
    EXPECT_EQ(store->getInt("pint"), 3);
    EXPECT_EQ(store->getInt("highscore"), 0);
    const std::string kept =
        header() + "firstlg=1\nkilciktp=700\np2i=1\np3i=1\npint=3\nscoretp=5000\nttgame=1\n";
    EXPECT_EQ(m_state->texts[kName], kept) << "the good values were saved at once";
    store.reset();

    auto again = open();
    EXPECT_EQ(m_warning, "") << "the next launch reads the new save";
    EXPECT_EQ(again->getInt("scoretp"), 5000);
    EXPECT_EQ(again->getInt("p3i"), 1);
    EXPECT_EQ(m_state->texts.size(), 2u) << "nothing was kept aside a second time";
}

TEST_F(BrowserStoreTest, WithNoRoomToKeepADamagedTextAsideTheGoodValuesStillPlay) {
    const std::string damaged = header() + "coins=7\nlevel=lots\n";
    m_state->texts[kName] = damaged;
    m_state->refuseCopies = true;
    auto store = open();
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->getInt("coins"), 7);
    EXPECT_NE(m_warning.find("the game goes on from the 1 value that could still be read"), std::string::npos)
        << m_warning;
    EXPECT_NE(m_warning.find("the value under 'level' (lots, not a 32-bit whole number)"), std::string::npos)
        << m_warning;
    store.reset();
    EXPECT_EQ(m_state->texts[kName], damaged);
    EXPECT_EQ(m_state->writes, 0);
}

// The same trouble in a save on the desktop and in the browser is told in the same words, but for
// where the save is and where it was kept.
struct SameTrouble {
    const char* name;
    struct Row {
        std::string key;
        std::string sql;   // the value as an SQL literal in the desktop's table
        std::string text;  // the value as written on its line in the browser's text
    };
    std::vector<Row> rows;
    /// Failures name the case, not its bytes.
    friend void PrintTo(const SameTrouble& c, std::ostream* os) { *os << c.name; }
};

class SameTroubleTest : public BrowserStoreTest, public testing::WithParamInterface<SameTrouble> {};

TEST_P(SameTroubleTest, TheBrowserSaysWhatTheDesktopSays) {
    test::ScratchDir dir;
    const std::string path = dir.file("progress.db");
    std::string text = header();
    {
        test::RawDb db(path);
        db.exec(
            "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID");
        for (const SameTrouble::Row& row : GetParam().rows) {
            db.exec("INSERT INTO progress VALUES ('" + row.key + "', " + row.sql + ")");
            text += row.key + "=" + row.text + "\n";
        }
    }
    std::string desktop;
    auto onDisk = SqliteStore::open(path, &desktop);
    const std::size_t movedAt = desktop.find("moved to ");
    const std::size_t movedEnd = desktop.find(" and a new save was started");
    ASSERT_TRUE(movedAt != std::string::npos && movedEnd != std::string::npos) << desktop;
    const std::string movedTo = desktop.substr(movedAt + 9, movedEnd - movedAt - 9);

    m_state->texts[kName] = text;
    auto inBrowser = open();
    const std::string aside = std::string(kName) + ".damaged-" + kStamp;
    std::string expected = desktop;
    expected.replace(movedAt, movedEnd - movedAt, "kept aside as \"" + aside + "\"");
    const std::string at = "at " + path;
    ASSERT_NE(expected.find(at), std::string::npos) << desktop;
    expected.replace(expected.find(at), at.size(), "in this browser");
    EXPECT_EQ(m_warning, expected);
    for (const std::string& key : onDisk->storedKeys())
        EXPECT_EQ(inBrowser->getInt(key), onDisk->getInt(key)) << key;
    std::vector<std::string> desktopKeys = onDisk->storedKeys();
    std::vector<std::string> browserKeys = inBrowser->storedKeys();
    std::sort(desktopKeys.begin(), desktopKeys.end());
    std::sort(browserKeys.begin(), browserKeys.end());
    EXPECT_EQ(browserKeys, desktopKeys) << "both kept the same values";
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SameTroubleTest,
    testing::Values(SameTrouble{"AValueTooBigForThirtyTwoBits",
                                {{"highscore", "9999999999", "9999999999"},
                                 {"pint", "3", "3"},
                                 {"scoretp", "5000", "5000"}}},
                    SameTrouble{"TextForAValue", {{"kilciktp", "700", "700"}, {"scoretp", "'lots'", "lots"}}},
                    SameTrouble{"AFractionForAValue", {{"p2i", "1", "1"}, {"scoretp", "12.5", "12.5"}}},
                    SameTrouble{"NothingLeftThatReads", {{"scoretp", "'lots'", "lots"}}},
                    SameTrouble{"MoreLeftOutThanAreNamed",
                                {{"a", "'x'", "x"},
                                 {"b", "'x'", "x"},
                                 {"c", "'x'", "x"},
                                 {"d", "'x'", "x"},
                                 {"e", "'x'", "x"},
                                 {"f", "'x'", "x"},
                                 {"g", "'x'", "x"},
                                 {"pint", "2", "2"}}}),
    [](const testing::TestParamInfo<SameTrouble>& info) { return std::string(info.param.name); });

TEST_F(BrowserStoreTest, AnEarlierDamagedCopyIsNeverOverwritten) {
    // The stamp is fixed, so both damaged texts want the same name; the later one has to move on
    // to -2.
    const std::string aside = std::string(kName) + ".damaged-" + kStamp;
    m_state->texts[aside] = "the first damaged text";
    m_state->texts[kName] = "the second damaged text";
    auto store = open();
    EXPECT_EQ(m_state->texts[aside], "the first damaged text");
    EXPECT_EQ(m_state->texts[aside + "-2"], "the second damaged text");
    EXPECT_NE(m_warning.find(aside + "-2"), std::string::npos) << m_warning;
}

TEST_F(BrowserStoreTest, WithNoRoomToKeepADamagedTextAsideItIsLeftAloneAndNothingIsSaved) {
    m_state->texts[kName] = "not ours";
    // The damaged text can't be copied, so writing a new save over it would destroy its last copy.
    // The store gives up saving instead, and neither the commit nor the closing below may write.
    m_state->refuseCopies = true;
    auto store = open();
    EXPECT_FALSE(store->persistent());
    EXPECT_NE(m_warning.find("left as it was"), std::string::npos) << m_warning;
    EXPECT_NE(m_warning.find("QuotaExceededError"), std::string::npos) << m_warning;
    store->setInt("coins", 4);
    EXPECT_EQ(store->getInt("coins"), 4) << "the game still plays from memory";
    store->commit();
    store.reset();
    EXPECT_EQ(m_state->texts[kName], "not ours");
    EXPECT_EQ(m_state->writes, 0);
}

// Whatever the browser says when it refuses (its storage full, or storage switched off for the
// page), the player is told the browser's storage is full, and the log keeps the browser's words.
class RefusedCommitTest : public BrowserStoreTest, public testing::WithParamInterface<const char*> {};

// One commit succeeds before the refusals begin, so there is an earlier text that a failed write
// could spoil.
TEST_P(RefusedCommitTest, ThrowsStorageFullAndKeepsTheChangesForTheNextOne) {
    m_state->refusal = GetParam();
    auto store = open();
    store->setInt("coins", 1);
    store->commit();
    m_state->refuseWrites = true;
    store->setInt("coins", 2);
    // Three tries, because a commit comes round every frame: a refusal must be reported each time,
    // and the first must not drop the changes.
    for (int frame = 0; frame < 3; ++frame) {
        try {
            store->commit();
            // Reached only when commit returns normally, which would mean that the refused value
            // was treated as saved.
            ADD_FAILURE() << "a refused write was taken for saved";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.trouble(), SaveTrouble::StorageFull) << error.what();
            EXPECT_NE(std::string(error.what()).find(GetParam()), std::string::npos) << error.what();
        }
        EXPECT_TRUE(store->hasUncommittedChanges());
    }
    EXPECT_EQ(store->getInt("coins"), 2);
    EXPECT_EQ(m_state->texts[kName], header() + "coins=1\n") << "the previous frame's text is intact";
    // No value is set again after the storage recovers, so the 2 that gets written can only be the
    // change kept from the refused commits.
    m_state->refuseWrites = false;
    store->commit();
    EXPECT_FALSE(store->hasUncommittedChanges());
    EXPECT_EQ(m_state->texts[kName], header() + "coins=2\n");
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedCommitTest,
                         testing::Values("QuotaExceededError: the quota has been exceeded",
                                         "SecurityError: the operation is insecure", "the browser refused"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return fb::test::caseName(
                                 std::string(i.param).substr(0, std::string(i.param).find(':')));
                         });

// The browser's words about a refusal may end a sentence already, as Chromium's and Firefox's do:
// the message then still ends in one full stop, and inside our own sentence in none.
struct RefusalWords {
    const char* name;
    std::string refusal;
    std::string inOurSentence;  // how the words stand inside "(...)"
    /// Failures name the case, not its bytes.
    friend void PrintTo(const RefusalWords& c, std::ostream* os) { *os << c.name; }
};

class RefusalWordsTest : public BrowserStoreTest, public testing::WithParamInterface<RefusalWords> {};

TEST_P(RefusalWordsTest, EndAsASentenceDoes) {
    m_state->refusal = GetParam().refusal;
    auto store = open();
    m_state->refuseWrites = true;
    store->setInt("coins", 1);
    try {
        store->commit();
        ADD_FAILURE() << "a refused write was taken for saved";
    } catch (const StoreError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Could not save the progress in the browser's storage: " + GetParam().inOurSentence + ".");
    }
    store.reset();

    m_state->texts[kName] = "not ours";
    m_state->refuseCopies = true;
    open();
    EXPECT_NE(m_warning.find("could not be kept aside (" + GetParam().inOurSentence + "), so"),
              std::string::npos)
        << m_warning;
}

INSTANTIATE_TEST_SUITE_P(
    Browsers, RefusalWordsTest,
    testing::Values(
        RefusalWords{"ChromiumsQuotaSentence",
                     "QuotaExceededError: Failed to execute 'setItem' on 'Storage': Setting the value "
                     "of 'fishbone.progress' exceeded the quota.",
                     "QuotaExceededError: Failed to execute 'setItem' on 'Storage': Setting the value "
                     "of 'fishbone.progress' exceeded the quota"},
        RefusalWords{"FirefoxsQuotaSentence", "QuotaExceededError: The quota has been exceeded.",
                     "QuotaExceededError: The quota has been exceeded"},
        RefusalWords{"WordsWithoutAFullStop", "SecurityError: the operation is insecure",
                     "SecurityError: the operation is insecure"}),
    [](const testing::TestParamInfo<RefusalWords>& info) { return std::string(info.param.name); });

TEST_F(BrowserStoreTest, WithoutStorageTheGameStillPlaysFromMemory) {
    // No storage object at all, as opposed to one that refuses. Values still work for the running
    // game, and commit returns without throwing because there is nowhere to write.
    auto store = BrowserStore::open(nullptr, kName, &m_warning);
    EXPECT_FALSE(store->persistent());
    EXPECT_NE(m_warning.find("no storage"), std::string::npos) << m_warning;
    store->setInt("coins", 7);
    store->commit();
    EXPECT_EQ(store->getInt("coins"), 7);
}

TEST_F(BrowserStoreTest, StorageThatCannotBeReadLeavesTheStoreInMemory) {
    // The saved text is good and merely can't be read. Starting empty and saving over it would
    // lose that progress, so the store stays in memory and the old text must be unchanged after
    // the commit.
    m_state->texts[kName] = header() + "coins=7\n";
    m_state->readFails = true;
    auto store = open();
    EXPECT_FALSE(store->persistent());
    EXPECT_NE(m_warning.find("SecurityError"), std::string::npos) << m_warning;
    store->setInt("coins", 1);
    store->commit();
    EXPECT_EQ(m_state->texts[kName], header() + "coins=7\n");
}

}  // namespace
}  // namespace fb
