// A game process killed outright (SIGKILL) at any moment must leave a save that opens
// cleanly and holds everything up to, at worst, the frame it was in the middle of.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fixture/case_name.h"
#include "platform/store/sqlite_store.h"
#include "test_files.h"

namespace fb {
namespace {

constexpr int kSlots = 7;

/// The key of the rotating slot that frame i writes.
std::string slotKey(std::int32_t i) { return "slot." + std::to_string(i % kSlots); }

/// Runs in the forked child: resumes the saved count, then saves frame after frame, reporting each
/// one once it is committed.
[[noreturn]] void playUntilKilled(const std::string& path, int reportFd) {
    try {
        std::string warning;
        auto store = SqliteStore::open(path, &warning);
        if (!warning.empty()) ::_exit(2);
        for (std::int32_t i = store->getInt("counter") + 1; i < INT32_MAX; ++i) {
            // Every frame changes three keys together, so a torn frame would show.
            store->setInt("counter", i);
            store->setInt("mirror", -i);
            store->setInt(slotKey(i), i);
            store->commit();
            if (::write(reportFd, &i, sizeof i) != ssize_t(sizeof i)) ::_exit(3);
        }
    } catch (...) {
        ::_exit(4);
    }
    ::_exit(5);
}

/// Reads one frame number from the pipe; false at end of file.
bool readReport(int fd, std::int32_t& frame) {
    char* into = reinterpret_cast<char*>(&frame);
    std::size_t got = 0;
    while (got < sizeof frame) {
        ssize_t n = ::read(fd, into + got, sizeof frame - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += std::size_t(n);
    }
    return true;
}

class SqliteKillTest : public testing::TestWithParam<int> {};

TEST_P(SqliteKillTest, AKilledGameLosesAtMostTheFrameInProgress) {
    const int framesBeforeKill = GetParam();
    test::ScratchDir dir;
    const std::string path = dir.file("progress.db");
    // Rounds kill the same save again and again, so later rounds start from a file that a
    // killed process left behind and carry its count on.
    std::int32_t resumedFrom = 0;
    for (int round = 0; round < 3; ++round) {
        struct Context {
            const std::string* path;
        } context{&path};
        test::ChildProcess child(
            [](int fd, void* c) { playUntilKilled(*static_cast<Context*>(c)->path, fd); }, &context);
        ASSERT_TRUE(child.started());

        std::int32_t lastReported = 0, frame = 0;
        for (int seen = 0; seen < framesBeforeKill + round * 13 && readReport(child.reportFd(), frame);
             ++seen) {
            lastReported = frame;
        }
        ASSERT_TRUE(child.kill());
        // Reports written between our last read and the kill are committed frames too.
        while (readReport(child.reportFd(), frame)) lastReported = frame;
        ASSERT_GT(lastReported, resumedFrom) << "round " << round << ": no frame was reported";

        std::string warning = "unset";
        auto store = SqliteStore::open(path, &warning);
        EXPECT_EQ(warning, "") << "round " << round;
        const std::int32_t counter = store->getInt("counter");
        EXPECT_GE(counter, lastReported) << "round " << round << ": a committed frame was lost";
        EXPECT_LE(counter, lastReported + 1) << "round " << round << ": more frames than were played";
        EXPECT_EQ(store->getInt("mirror"), -counter) << "round " << round << ": a frame was saved in part";
        for (std::int32_t slot = 0; slot < kSlots; ++slot) {
            // Frames 1 to counter were all played, so the slot holds the latest of them that wrote it.
            std::int32_t latest = counter - ((counter - slot) % kSlots + kSlots) % kSlots;
            if (latest < 0) latest = 0;  // no frame has written this slot yet
            EXPECT_EQ(store->getInt(slotKey(slot)), latest) << "round " << round << " slot " << slot;
        }
        resumedFrom = counter;
    }
}

// Kills after a handful of frames, after a few hundred, and after enough frames that the
// log has been folded back into the database file at least once.
INSTANTIATE_TEST_SUITE_P(KillMoments, SqliteKillTest, testing::Values(1, 37, 400, 2500),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "after_" + std::to_string(i.param) + "_frames";
                         });

}  // namespace
}  // namespace fb
