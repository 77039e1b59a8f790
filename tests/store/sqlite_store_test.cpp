// The SQLite store on its own: what reaches the disk, when, and where the file lives.
#include "platform/store/sqlite_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "fixture/scoped_env.h"
#include "test_files.h"

namespace fb {
namespace {

// Checks the store through a real file in a scratch folder. A test writes through one store, lets
// it close, then reopens the same path to see what reached the disk; some also read the file with
// a plain SQLite connection or count the commits in the log. Destroying a store commits its
// pending changes, so the inner blocks and resets decide when data is written and which store
// reads it back. The default path test stands apart: it opens no store and only sets environment
// variables.
class SqliteStoreTest : public testing::Test {
protected:
    /// Opens the store at the scratch save path, expecting no warning.
    std::unique_ptr<SqliteStore> openStore() {
        // Starts non-empty so that a clean open has to clear the string; an open that merely left
        // it alone would fail the check.
        std::string warning = "left over";
        auto store = SqliteStore::open(m_path, &warning);
        EXPECT_EQ(warning, "");
        return store;
    }

    // Members are initialised in this order, and each path is built from the member above it, so
    // the order must stay.
    test::ScratchDir m_dir;
    const std::string m_path = m_dir.file("progress.db");
    const std::string m_wal = m_path + "-wal";
};

TEST_F(SqliteStoreTest, ValuesSurviveClosingAndReopening) {
    // The keys cover names differing only in case, an empty name, bytes outside ASCII and an
    // embedded zero byte. The explicit length 3 keeps the "y", since a plain literal would end at
    // the zero byte and give the key "x".
    const std::map<std::string, std::int32_t> values = {
        {"coins", 250},
        {"Coins", -250},
        {"best_depth", INT32_MAX},
        {"debt", INT32_MIN},
        {"minus_one", -1},
        {"level.3.stars", 3},
        {"", 77},
        {std::string("x\0y", 3), 5},
        {"gro\xc3\x9f", 9},
    };
    {
        auto store = openStore();
        for (const auto& [key, value] : values) store->setInt(key, value);
        store->commit();
    }
    auto store = openStore();
    for (const auto& [key, value] : values) EXPECT_EQ(store->getInt(key), value) << key;
    // Neither key was set, so both read as 0. A store that cut names at a zero byte would find 5
    // under "x", and one that ignored case would find a coins value under "coinS".
    EXPECT_EQ(store->getInt("x"), 0);
    EXPECT_EQ(store->getInt("coinS"), 0);
}

TEST_F(SqliteStoreTest, ClosingCommitsWhatIsPending) {
    {
        auto store = openStore();
        store->setInt("pearls", 12);
        store->commit();
        store->setInt("pearls", 13);
        store->setInt("keys", 2);
        // Pending counts keys that differ from the last commit: pearls went from 12 to 13 and keys
        // from unset to 2. The block then ends with no commit call, leaving the write to the
        // closing store.
        EXPECT_EQ(store->pendingChanges(), 2u);
    }
    auto store = openStore();
    EXPECT_EQ(store->getInt("pearls"), 13);
    EXPECT_EQ(store->getInt("keys"), 2);
}

TEST_F(SqliteStoreTest, TheFileIsAPlainTableInWriteAheadLogMode) {
    {
        auto store = openStore();
        store->setInt("coins", 41);
        store->commit();
        // While the game runs, another reader sees the committed frame through the log.
        test::RawDb reader(m_path, SQLITE_OPEN_READONLY);
        EXPECT_EQ(reader.scalar("PRAGMA journal_mode"), "wal");
        EXPECT_EQ(reader.scalar("SELECT value FROM progress WHERE key = 'coins'"), "41");
        // The reader hands values back as text, so "41" would look the same for a number stored as
        // a string; typeof tells them apart.
        EXPECT_EQ(reader.scalar("SELECT typeof(value) FROM progress WHERE key = 'coins'"), "integer");
    }
    test::RawDb reader(m_path, SQLITE_OPEN_READONLY);
    EXPECT_EQ(reader.scalar("SELECT count(*) FROM progress"), "1");
}

TEST_F(SqliteStoreTest, RewritingTheStoredValueWritesNothing) {
    {
        auto store = openStore();
        store->setInt("coins", 500);
        store->setInt("lives", 3);
        store->commit();
        EXPECT_EQ(store->transactionsWritten(), 1);
        const int logged = test::walCommitCount(m_wal);
        store->setInt("coins", 500);
        store->setInt("lives", 3);
        // An unset key already reads as 0, so setting it to 0 changes nothing and must not become
        // pending.
        store->setInt("never_set", 0);
        EXPECT_EQ(store->pendingChanges(), 0u);
        store->commit();
        EXPECT_EQ(store->transactionsWritten(), 1);
        EXPECT_EQ(test::walCommitCount(m_wal), logged);
    }
    // Values loaded from disk count as stored too.
    auto store = openStore();
    // Closing may have removed the log, so a missing one counts as empty and the comparison below
    // works either way.
    const std::string walBefore = test::exists(m_wal) ? test::readFile(m_wal) : "";
    store->setInt("coins", 500);
    store->setInt("lives", 3);
    store->commit();
    // The count belongs to the store object, not the file, so the reopened store starts again from
    // 0.
    EXPECT_EQ(store->transactionsWritten(), 0);
    EXPECT_EQ(test::exists(m_wal) ? test::readFile(m_wal) : "", walBefore);
}

TEST_F(SqliteStoreTest, CommitWithNothingChangedWritesNothing) {
    auto store = openStore();
    store->setInt("coins", 1);
    store->commit();
    const std::string dbBefore = test::readFile(m_path);
    const std::string walBefore = test::readFile(m_wal);
    for (int frame = 0; frame < 5; ++frame) store->commit();
    EXPECT_EQ(store->transactionsWritten(), 1);
    EXPECT_EQ(test::readFile(m_path), dbBefore);
    EXPECT_EQ(test::readFile(m_wal), walBefore);
}

TEST_F(SqliteStoreTest, ManyKeysChangedInOneFrameAreOneTransaction) {
    auto store = openStore();
    // Opening a new save may log commits of its own, so later counts are measured from here.
    const int loggedAtOpen = test::walCommitCount(m_wal);
    for (int i = 0; i < 500; ++i) store->setInt("fish." + std::to_string(i), i * 3 - 700);
    EXPECT_EQ(store->pendingChanges(), 500u);
    store->commit();
    EXPECT_EQ(store->pendingChanges(), 0u);
    EXPECT_EQ(store->transactionsWritten(), 1);
    EXPECT_EQ(test::walCommitCount(m_wal), loggedAtOpen + 1);

    // Each later frame with changes adds exactly one more.
    for (int frame = 1; frame <= 3; ++frame) {
        // Rewrites keys 0, 7, 14 and so on up to 497, leaving the others at their first values.
        for (int i = 0; i < 500; i += 7) store->setInt("fish." + std::to_string(i), frame);
        store->commit();
        EXPECT_EQ(store->transactionsWritten(), 1 + frame);
        EXPECT_EQ(test::walCommitCount(m_wal), loggedAtOpen + 1 + frame);
    }
    // The old store must be closed first; assigning directly would open the second while the first
    // still held the file.
    store.reset();
    store = openStore();
    // Keys 0 and 497 are multiples of 7 and hold the last frame, 3. Keys 1 and 499 were written
    // once, giving -697 and 797.
    EXPECT_EQ(store->getInt("fish.0"), 3);
    EXPECT_EQ(store->getInt("fish.1"), 3 - 700);
    EXPECT_EQ(store->getInt("fish.497"), 3);
    EXPECT_EQ(store->getInt("fish.499"), 499 * 3 - 700);
}

TEST_F(SqliteStoreTest, CreatesMissingFolders) {
    const std::string deep = m_dir.file("a/b/c/progress.db");
    {
        std::string warning;
        auto store = SqliteStore::open(deep, &warning);
        EXPECT_EQ(warning, "");
        store->setInt("coins", 8);
    }
    std::string warning;
    EXPECT_EQ(SqliteStore::open(deep, &warning)->getInt("coins"), 8);
}

TEST_F(SqliteStoreTest, AFolderThatCannotExistIsAnError) {
    // A regular file can't have children, so creating the folder fails even for root, whom
    // permissions wouldn't stop.
    test::writeFile(m_dir.file("blocker"), "a regular file");
    const std::string path = m_dir.file("blocker/fishbone/progress.db");
    std::string warning;
    try {
        SqliteStore::open(path, &warning);
        FAIL() << "opened a save under a regular file";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
    EXPECT_EQ(test::readFile(m_dir.file("blocker")), "a regular file");
}

TEST_F(SqliteStoreTest, AFolderAtTheSavePathIsAnErrorAndStaysUntouched) {
    ASSERT_EQ(::mkdir(m_path.c_str(), 0700), 0);
    test::writeFile(m_path + "/inside", "keep");
    std::string warning;
    EXPECT_THROW(SqliteStore::open(m_path, &warning), StoreError);
    // The exact listing shows that the folder was not renamed and that no other file was left
    // beside it.
    EXPECT_EQ(m_dir.list(), std::vector<std::string>{"progress.db"});
    EXPECT_EQ(test::readFile(m_path + "/inside"), "keep");
}

// A zero-length file is what SQLite itself leaves when a new save was created but the
// process stopped before the first write: it holds no progress, and SQLite reads it as
// an empty database, so it is taken as a new save rather than reported as damaged.
TEST_F(SqliteStoreTest, AZeroLengthFileIsANewSave) {
    test::writeFile(m_path, "");
    {
        auto store = openStore();
        EXPECT_EQ(store->getInt("coins"), 0);
        store->setInt("coins", 6);
    }
    for (const std::string& name : m_dir.list()) EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
    EXPECT_EQ(openStore()->getInt("coins"), 6);
}

TEST_F(SqliteStoreTest, AWarningPointerIsOptional) {
    // The temporary store lives only to the end of the statement, so its closing commit is done
    // before the next line opens the file.
    SqliteStore::open(m_path, nullptr)->setInt("coins", 2);
    EXPECT_EQ(SqliteStore::open(m_path, nullptr)->getInt("coins"), 2);
}

TEST_F(SqliteStoreTest, AnotherProgramHoldingTheFileIsAnErrorNotDamage) {
    openStore()->setInt("coins", 30);
    {
        test::RawDb holder(m_path);
        // In exclusive locking mode SQLite keeps its file locks after COMMIT, so the save is
        // released only when holder closes at the end of the block. That is why the final open
        // comes after it.
        holder.exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM progress;");
        std::string warning;
        EXPECT_THROW(SqliteStore::open(m_path, &warning), StoreError);
        holder.exec("COMMIT");
    }
    for (const std::string& name : m_dir.list()) EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
    EXPECT_EQ(openStore()->getInt("coins"), 30);
}

using test::ScopedEnv;

TEST(SqliteStoreDefaultPath, FollowsTheDataHomeThenHomeThenTheWorkingFolder) {
    struct Case {
        // No value means the variable is unset, which is distinct from set but empty; the cases
        // expect both to be passed over.
        std::optional<std::string> dataHome, home;
        std::string expected;
    };
    // A trailing slash is not doubled, and a relative data home is ignored in favour of the home
    // folder. With neither variable usable, the save is a single file in the working folder, with
    // no fishbone folder around it.
    const Case cases[] = {
        {"/data/share", "/home/diver", "/data/share/fishbone/progress.db"},
        {"/data/share/", "/home/diver", "/data/share/fishbone/progress.db"},
        {"/data/share", std::nullopt, "/data/share/fishbone/progress.db"},
        {std::nullopt, "/home/diver", "/home/diver/.local/share/fishbone/progress.db"},
        {"", "/home/diver", "/home/diver/.local/share/fishbone/progress.db"},
        {"relative/share", "/home/diver", "/home/diver/.local/share/fishbone/progress.db"},
        {std::nullopt, std::nullopt, "./fishbone-progress.db"},
        {"", "", "./fishbone-progress.db"},
    };
    for (const Case& c : cases) {
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(SqliteStore::defaultPath(), c.expected)
            << "XDG_DATA_HOME=" << c.dataHome.value_or("(unset)") << " HOME=" << c.home.value_or("(unset)");
    }
}

}  // namespace
}  // namespace fb
