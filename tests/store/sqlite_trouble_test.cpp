// Saving that can't go on says why: a save that can't be written, a full disk, another program
// holding the lock. The store throws StoreError with the reason the player is told, keeps the
// frame's changes for the next commit, and loses nothing that was already saved. A frame never
// waits for the lock: a commit that can't have it is put off to the next frame.
//
// The test command runs as root, which writes to read-only files and folders at will, so
// read-only here means a read-only mount, and a full disk a small file system that fills up,
// both made in a mount namespace of the test's own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "test_files.h"

namespace fb {
namespace {

/// The trouble a StoreError carries, or None when call throws nothing (a test failure).
SaveTrouble troubleThrownBy(const std::function<void()>& call, std::string* what = nullptr) {
    try {
        call();
    } catch (const StoreError& error) {
        if (what != nullptr) *what = error.what();
        return error.trouble();
    }
    ADD_FAILURE() << "no StoreError was thrown";
    return SaveTrouble::None;
}

class SqliteTroubleTest : public testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!test::PrivateMounts::available(&why)) GTEST_SKIP() << why;
    }

    /// Starts the save at path with coins and a fish, committed; leaves the log beside it when asked.
    static void writeSave(const std::string& path, bool leaveLog) {
        {
            std::string warning;
            auto store = SqliteStore::open(path, &warning);
            store->setInt("coins", 3);
            store->setInt("fish", 2);
        }
        if (leaveLog) {
            // A game stopped before the log was folded back: the last frame lives in the log.
            test::RawDb db(path);
            db.exec("UPDATE progress SET value = 5 WHERE key = 'coins'");
            db.keepLogOnClose();
        } else {
            test::RawDb db(path);
            db.exec("UPDATE progress SET value = 5 WHERE key = 'coins'");
        }
    }

    test::ScratchDir m_dir;
    test::PrivateMounts m_mounts;
};

struct Unwritable {
    const char* name;
    bool leaveLog;  ///< the save's last frame is in its log
    std::function<void(const std::string& path, test::PrivateMounts&)> make;  ///< makes it unwritable
    std::function<void(const std::string& path, test::PrivateMounts&)> undo;  ///< and writable again
    bool showsAtOpen;  ///< open refuses, not the commit
};
/// Names the case in test output.
void PrintTo(const Unwritable& unwritable, std::ostream* out) { *out << unwritable.name; }

const std::vector<Unwritable>& unwritables() {
    auto mkdirAt = [](const char* suffix) {
        return [suffix](const std::string& path, test::PrivateMounts&) {
            ASSERT_EQ(::mkdir((path + suffix).c_str(), 0700), 0);
        };
    };
    auto rmdirAt = [](const char* suffix) {
        return [suffix](const std::string& path, test::PrivateMounts&) { ::rmdir((path + suffix).c_str()); };
    };
    auto readOnly = [](const char* suffix) {
        return [suffix](const std::string& path, test::PrivateMounts& mounts) {
            mounts.readOnly(path + suffix);
        };
    };
    auto writable = [](const char* suffix) {
        return [suffix](const std::string& path, test::PrivateMounts& mounts) { mounts.undo(path + suffix); };
    };
    auto folderReadOnly = [](const std::string& path, test::PrivateMounts& mounts) {
        mounts.readOnly(path.substr(0, path.rfind('/')));
    };
    auto folderWritable = [](const std::string& path, test::PrivateMounts& mounts) {
        mounts.undo(path.substr(0, path.rfind('/')));
    };
    static const std::vector<Unwritable> list = {
        {"TheLogIsAFolder", false, mkdirAt("-wal"), rmdirAt("-wal"), true},
        {"TheIndexIsAFolder", false, mkdirAt("-shm"), rmdirAt("-shm"), false},
        {"TheLogIsReadOnly", true, readOnly("-wal"), writable("-wal"), false},
        {"TheIndexIsReadOnly", true, readOnly("-shm"), writable("-shm"), false},
        {"TheSaveIsReadOnly", false, readOnly(""), writable(""), true},
        {"TheFolderIsReadOnly", false, folderReadOnly, folderWritable, true},
    };
    return list;
}

class UnwritableSaveTest : public SqliteTroubleTest, public testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableSaveTest, SaysTheSaveCantBeWrittenAndLosesNothing) {
    const Unwritable& c = GetParam();
    const std::string folder = m_dir.file("saves");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string path = folder + "/progress.db";
    writeSave(path, c.leaveLog);
    ASSERT_EQ(test::exists(path + "-wal"), c.leaveLog);
    c.make(path, m_mounts);
    const std::vector<std::string> before = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }();

    if (c.showsAtOpen) {
        std::string warning, what;
        EXPECT_EQ(troubleThrownBy([&] { SqliteStore::open(path, &warning); }, &what), SaveTrouble::ReadOnly);
        EXPECT_NE(what.find(path), std::string::npos) << what;
    } else {
        std::string warning = "unset";
        auto store = SqliteStore::open(path, &warning);
        EXPECT_EQ(warning, "");
        EXPECT_EQ(store->getInt("coins"), 5) << "the last frame saved is read back";
        store->setInt("coins", 6);
        store->setInt("shells", 1);
        // Every frame's commit says why, and keeps the changes for the next one.
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(troubleThrownBy([&] { store->commit(); }), SaveTrouble::ReadOnly) << "frame " << frame;
            EXPECT_EQ(store->pendingChanges(), 2u);
            EXPECT_EQ(store->transactionsWritten(), 0);
        }
        EXPECT_EQ(store->getInt("coins"), 6);
    }
    if (c.showsAtOpen) {
        // A refused open leaves the folder as it found it.
        std::vector<std::string> after;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            after.push_back(entry.path().filename().string());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before);
    }

    c.undo(path, m_mounts);
    std::string warning = "unset";
    auto store = SqliteStore::open(path, &warning);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(store->getInt("coins"), 5) << "what was saved before is still there";
    EXPECT_EQ(store->getInt("fish"), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableSaveTest, testing::ValuesIn(unwritables()),
                         [](const testing::TestParamInfo<Unwritable>& info) { return info.param.name; });

/// A key long enough that each one fills a good part of a page, so the log grows fast.
std::string bulkyKey(int i) { return "shell." + std::to_string(i) + "." + std::string(300, 'x'); }

TEST_F(SqliteTroubleTest, ADiskThatFillsDuringPlaySaysSoAndSavingResumesWhenSpaceReturns) {
    const std::string disk = m_dir.file("disk");
    m_mounts.tmpfs(disk, 256 * 1024);
    const std::string path = disk + "/progress.db";
    // Something else on the disk that the player later deletes.
    const std::string other = disk + "/other";
    test::writeFile(other, std::string(96 * 1024, 'o'));

    std::string warning;
    auto store = SqliteStore::open(path, &warning);
    std::map<std::string, std::int32_t> played;
    int frame = 0;
    std::string what;
    for (; frame < 400; ++frame) {
        for (int i = 0; i < 8; ++i) {
            played[bulkyKey(frame * 8 + i)] = frame + 1;
            store->setInt(bulkyKey(frame * 8 + i), frame + 1);
        }
        try {
            store->commit();
        } catch (const StoreError& error) {
            what = error.what();
            EXPECT_EQ(error.trouble(), SaveTrouble::DiskFull) << what;
            break;
        }
    }
    ASSERT_LT(frame, 400) << "the log never filled the disk";
    ASSERT_GT(frame, 0) << "the disk was full from the start";
    EXPECT_EQ(store->pendingChanges(), 8u);
    // The next frames can't save either, and say so.
    store->setInt("coins", 7);
    played["coins"] = 7;
    EXPECT_EQ(troubleThrownBy([&] { store->commit(); }), SaveTrouble::DiskFull);
    EXPECT_EQ(store->pendingChanges(), 9u);

    ASSERT_EQ(::unlink(other.c_str()), 0);
    store->commit();
    EXPECT_EQ(store->pendingChanges(), 0u);
    store.reset();

    std::string again = "unset";
    store = SqliteStore::open(path, &again);
    EXPECT_EQ(again, "");
    for (const auto& [key, value] : played) ASSERT_EQ(store->getInt(key), value) << key.substr(0, 12);
}

TEST_F(SqliteTroubleTest, ASaveThatCantOpenOnAFullDiskSaysSoAndLeavesNothingBehind) {
    const std::string disk = m_dir.file("disk");
    m_mounts.tmpfs(disk, 256 * 1024);
    const std::string path = disk + "/progress.db";
    writeSave(path, false);
    ASSERT_FALSE(test::exists(path + "-wal"));
    const std::string bytes = test::readFile(path);
    const std::string filler = test::fillDisk(disk);

    std::string warning, what;
    EXPECT_EQ(troubleThrownBy([&] { SqliteStore::open(path, &warning); }, &what), SaveTrouble::DiskFull);
    EXPECT_NE(what.find("the disk is full"), std::string::npos) << what;
    EXPECT_NE(what.find(path), std::string::npos) << what;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(disk))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"filler", "progress.db"}));
    EXPECT_EQ(test::readFile(path), bytes);

    ASSERT_EQ(::unlink(filler.c_str()), 0);
    std::string again = "unset";
    auto store = SqliteStore::open(path, &again);
    EXPECT_EQ(again, "");
    EXPECT_EQ(store->getInt("coins"), 5);
}

// Another program holding the save's write lock: the frame's commit gives up at once (SQLite
// is never left sleeping on the lock), keeps its changes, and the first commit after the lock
// is let go writes them.
TEST(SqliteLockTest, ACommitThatCantHaveTheLockIsPutOffToTheNextFrame) {
    test::ScratchDir dir;
    const std::string path = dir.file("progress.db");
    test::LockWaitCounter counter;
    std::string warning;
    auto store = SqliteStore::open(path, &warning);
    store->setInt("coins", 1);
    store->commit();

    test::RawDb holder(path);
    holder.exec("BEGIN EXCLUSIVE; INSERT INTO progress VALUES ('theirs', 9);");
    const int waitsBefore = counter.waits();
    store->setInt("coins", 2);
    store->setInt("pearls", 4);
    for (int frame = 0; frame < 3; ++frame) {
        std::string what;
        EXPECT_EQ(troubleThrownBy([&] { store->commit(); }, &what), SaveTrouble::InUse) << "frame " << frame;
        EXPECT_NE(what.find(path), std::string::npos) << what;
        EXPECT_EQ(counter.waits(), waitsBefore) << "the commit waited for the lock";
        EXPECT_EQ(store->pendingChanges(), 2u);
    }
    EXPECT_EQ(store->transactionsWritten(), 1);
    holder.exec("COMMIT");

    store->commit();
    EXPECT_EQ(store->pendingChanges(), 0u);
    EXPECT_EQ(store->transactionsWritten(), 2);
    test::RawDb reader(path, SQLITE_OPEN_READONLY);
    EXPECT_EQ(reader.scalar("SELECT value FROM progress WHERE key = 'coins'"), "2");
    EXPECT_EQ(reader.scalar("SELECT value FROM progress WHERE key = 'pearls'"), "4");
    EXPECT_EQ(reader.scalar("SELECT value FROM progress WHERE key = 'theirs'"), "9");
}

// The last commit, as the game closes, waits a moment for the lock that a frame's commit never
// waits for; when it still can't have it, the changes are lost and the store doesn't try again
// as it closes (the game has said so once already).
TEST(SqliteLockTest, TheLastCommitWaitsAMomentAndIsTriedOnce) {
    test::ScratchDir dir;
    const std::string path = dir.file("progress.db");
    test::LockWaitCounter counter;
    std::string warning;
    auto store = SqliteStore::open(path, &warning);
    store->setInt("coins", 1);
    store->commit();

    test::RawDb holder(path);
    holder.exec("BEGIN EXCLUSIVE; INSERT INTO progress VALUES ('theirs', 9);");
    store->setInt("coins", 2);
    const int waitsBefore = counter.waits();
    EXPECT_EQ(troubleThrownBy([&] { store->commitLast(); }), SaveTrouble::InUse);
    const int waitsOfTheLastCommit = counter.waits() - waitsBefore;
    EXPECT_GT(waitsOfTheLastCommit, 0) << "the last commit didn't wait for the lock";
    EXPECT_EQ(store->pendingChanges(), 1u);
    store.reset();
    EXPECT_EQ(counter.waits() - waitsBefore, waitsOfTheLastCommit) << "closing tried the commit again";
    holder.exec("COMMIT");

    test::RawDb reader(path, SQLITE_OPEN_READONLY);
    EXPECT_EQ(reader.scalar("SELECT value FROM progress WHERE key = 'coins'"), "1");
}

}  // namespace
}  // namespace fb
