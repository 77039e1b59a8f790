// Behaviour every store must share, run against the in-memory store and the SQLite store.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store.h"
#include "test_files.h"

namespace fb {
namespace {

// Picks the store a test runs against. The suite instantiation at the end of the file lists these
// values, so a new one has to be added there, in makeStore and in writtenCommits.
enum class Backend { Memory, Sqlite };

class StoreContract : public testing::TestWithParam<Backend> {
protected:
    // gtest builds a new fixture for each test, so each test gets its own folder and an empty
    // store, and no keys carry over.
    void SetUp() override { m_store = makeStore("progress.db"); }

    /// A new, empty store of the backend under test; the SQLite one lives in the scratch folder.
    std::unique_ptr<Store> makeStore(const std::string& fileName) {
        // The memory store has no file, so fileName is ignored here.
        if (GetParam() == Backend::Memory) return std::make_unique<MemoryStore>();
        std::string warning;
        auto store = SqliteStore::open(m_dir.file(fileName), &warning);
        EXPECT_EQ(warning, "");
        return store;
    }

    /// How many commits so far actually had something to write.
    int writtenCommits() const {
        // The pointer cast gives null for another type and falls through; the reference cast below
        // throws std::bad_cast if the store is neither of the two.
        if (auto* memory = dynamic_cast<MemoryStore*>(m_store.get())) return memory->commitsWithChanges();
        return dynamic_cast<SqliteStore&>(*m_store).transactionsWritten();
    }

    // Declared before m_store so that it is destroyed after it: the store closes its database
    // before the folder is deleted.
    test::ScratchDir m_dir;
    std::unique_ptr<Store> m_store;
};

TEST_P(StoreContract, AbsentKeysReadZero) {
    EXPECT_EQ(m_store->getInt("coins"), 0);
    m_store->setInt("coins", 5);
    m_store->setInt("level", -3);
    m_store->commit();
    // Neighbours of written keys, prefixes and extensions of them are still absent.
    for (const char* absent : {"coin", "coins2", "coins ", "", "levels", "evel"}) {
        EXPECT_EQ(m_store->getInt(absent), 0) << "key '" << absent << "'";
    }
}

TEST_P(StoreContract, WritesAreVisibleAtOnce) {
    m_store->setInt("pearls", 17);
    EXPECT_EQ(m_store->getInt("pearls"), 17);
    m_store->setInt("pearls", 18);
    EXPECT_EQ(m_store->getInt("pearls"), 18);
    m_store->commit();
    EXPECT_EQ(m_store->getInt("pearls"), 18);
    // Zero is also what an absent key reads, so this checks that it replaces the committed 18
    // rather than being skipped as nothing to store.
    m_store->setInt("pearls", 0);
    EXPECT_EQ(m_store->getInt("pearls"), 0);
}

TEST_P(StoreContract, KeysAreCaseSensitive) {
    m_store->setInt("scoretp", 1);
    m_store->setInt("Scoretp", 2);
    EXPECT_EQ(m_store->getInt("scoretp"), 1);
    EXPECT_EQ(m_store->getInt("Scoretp"), 2);
    EXPECT_EQ(m_store->getInt("SCORETP"), 0);
    m_store->commit();
    // The update comes after a commit, so a backend that matched keys without regard to case would
    // change the other spelling too.
    m_store->setInt("Scoretp", 3);
    EXPECT_EQ(m_store->getInt("scoretp"), 1);
    EXPECT_EQ(m_store->getInt("Scoretp"), 3);
}

TEST_P(StoreContract, UnusualKeysAreDistinct) {
    // The explicit length 3 keeps the NUL inside the key; without it the string would end at "a"
    // and repeat the key before it. Values start at 100, so a key that was lost, and reads 0,
    // can't pass.
    const std::vector<std::string> keys = {
        "", "a", std::string("a\0b", 3), "a b", "gro\xc3\x9f", std::string(1000, 'k'), "k",
    };
    for (std::size_t i = 0; i < keys.size(); ++i) m_store->setInt(keys[i], int(i) + 100);
    m_store->commit();
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(m_store->getInt(keys[i]), int(i) + 100) << i;
}

// Zero is left out because a value that was never stored would read the same.
const std::int32_t kValues[] = {
    INT32_MIN, INT32_MIN + 1, -98765, -1, 1, 42, 123456789, INT32_MAX - 1, INT32_MAX,
};

TEST_P(StoreContract, ValuesRoundTripIncludingLimits) {
    for (std::int32_t value : kValues) {
        const std::string key = "value" + std::to_string(value);
        m_store->setInt(key, value);
        EXPECT_EQ(m_store->getInt(key), value) << "before commit";
    }
    m_store->commit();
    for (std::int32_t value : kValues) EXPECT_EQ(m_store->getInt("value" + std::to_string(value)), value);
}

struct AddCase {
    std::int32_t start, delta, expected;
};

// Opposite limits don't saturate: 2147483647 + -2147483648 is exactly -1. The rows one step inside
// a limit catch clamping that starts too early.
const AddCase kAddCases[] = {
    {5, 7, 12},
    {-5, 3, -2},
    {0, 0, 0},
    {100, -250, -150},
    {INT32_MAX, 1, INT32_MAX},
    {INT32_MIN, -1, INT32_MIN},
    {INT32_MAX, INT32_MAX, INT32_MAX},
    {INT32_MIN, INT32_MIN, INT32_MIN},
    {INT32_MAX - 1, 1, INT32_MAX},
    {INT32_MIN + 1, -1, INT32_MIN},
    {INT32_MAX, -1, INT32_MAX - 1},
    {INT32_MIN, 1, INT32_MIN + 1},
    {INT32_MAX, INT32_MIN, -1},
};

TEST(SaturatingAdd, SaturatesAtTheLimitsAndAddsOtherwise) {
    for (const AddCase& c : kAddCases) {
        EXPECT_EQ(saturatingAdd(c.start, c.delta), c.expected) << c.start << " + " << c.delta;
        EXPECT_EQ(saturatingAdd(c.delta, c.start), c.expected) << c.delta << " + " << c.start;
    }
}

// The sum is made outside the store: read, saturatingAdd, write back. Start and delta together
// form the key, as in "counter5_7", so no case overwrites another before the second loop reads
// them after the commit.
TEST_P(StoreContract, CountersAddWithSaturation) {
    for (const AddCase& c : kAddCases) {
        const std::string key = "counter" + std::to_string(c.start) + "_" + std::to_string(c.delta);
        m_store->setInt(key, c.start);
        m_store->setInt(key, saturatingAdd(m_store->getInt(key), c.delta));
        EXPECT_EQ(m_store->getInt(key), c.expected) << key;
    }
    m_store->commit();
    for (const AddCase& c : kAddCases) {
        EXPECT_EQ(m_store->getInt("counter" + std::to_string(c.start) + "_" + std::to_string(c.delta)),
                  c.expected);
    }
}

// A frame is the writes made before one commit.
using Frame = std::vector<std::pair<const char*, std::int32_t>>;

struct CommitCase {
    const char* name;
    std::vector<Frame> frames;
    int expectedWrittenCommits;
};

TEST_P(StoreContract, OnlyCommitsWithChangesWrite) {
    // Writes count per commit, not per setInt, and only when a value differs from the stored one.
    // In the last case a=1 writes, the empty frame doesn't, a=1 with b=0 changes nothing, and b=9
    // writes: 2 in all.
    const CommitCase cases[] = {
        {"no frames with writes", {{}, {}, {}}, 0},
        {"one write", {{{"a", 1}}}, 1},
        {"same value again", {{{"a", 1}}, {{"a", 1}}}, 1},
        {"zero to an absent key", {{{"a", 0}}}, 0},
        {"many keys in one frame", {{{"a", 1}, {"b", 2}, {"c", 3}, {"d", -4}}}, 1},
        {"two frames changing", {{{"a", 1}}, {{"a", 2}}}, 2},
        {"changed twice in one frame", {{{"a", 1}, {"a", 2}}}, 1},
        {"idle frames between", {{{"a", 1}}, {}, {{"a", 1}, {"b", 0}}, {{"b", 9}}}, 2},
    };
    int caseNumber = 0;
    for (const CommitCase& c : cases) {
        // A new store restarts the count at zero. Its file needs a new name, since the previous
        // store is still open while this one is made and its rows would otherwise be found again.
        m_store = makeStore("case" + std::to_string(++caseNumber) + ".db");
        for (const Frame& frame : c.frames) {
            for (const auto& [key, value] : frame) m_store->setInt(key, value);
            m_store->commit();
        }
        EXPECT_EQ(writtenCommits(), c.expectedWrittenCommits) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreContract, testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const testing::TestParamInfo<Backend>& info) {
                             // The name ends each test's full name, as in
                             // Backends/StoreContract.KeysAreCaseSensitive/Memory; gtest accepts
                             // only letters, digits and underscores here, and no duplicates.
                             return info.param == Backend::Memory ? "Memory" : "Sqlite";
                         });

}  // namespace
}  // namespace fb
