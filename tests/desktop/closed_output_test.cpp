// The game whose standard error (and output) is a pipe nobody reads any more, as in
// `fishbone 2>&1 | head -1` once head has gone: the lines it logs while it plays are lost, and the
// game plays on to its normal end with its progress saved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "desktop/run_program.h"
#include "platform/store/sqlite_store.h"
namespace fb {
namespace {

using desktop_test::ScratchFolder;

struct Ended {
    bool exited = false;
    int code = -1, signal = 0;
};

/// Runs the game with args, its standard output and error the writing end of a pipe whose
/// reading end is closed before it starts.
Ended runWithClosedOutput(const std::vector<std::string>& args) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    ::close(fds[0]);  // nobody will ever read
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    std::vector<std::string> env = desktop_test::headlessGameEnvironment();
    std::vector<char*> argv{const_cast<char*>(FISHBONE_EXE)}, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& v : env) envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, FISHBONE_EXE, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    Ended out;
    EXPECT_EQ(spawned, 0);
    if (spawned != 0) return out;
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    out.exited = WIFEXITED(status);
    out.code = out.exited ? WEXITSTATUS(status) : -1;
    out.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return out;
}

TEST(ClosedOutput, TheGamePlaysOnThroughItsLogLinesAndSavesItsProgress) {
    ScratchFolder scratch("closed-output");
    const std::string save = (scratch.path() / "progress.db").string();
    // The menu's first frames log the adverts as they load (several lines); sixty frames of it.
    Ended ended = runWithClosedOutput({"--store", save, "--scene", "Menu", "--frames", "60"});
    EXPECT_TRUE(ended.exited) << "ended by signal " << ended.signal;
    EXPECT_EQ(ended.code, 0);
    std::string warning;
    std::unique_ptr<SqliteStore> store = SqliteStore::open(save, &warning);
    ASSERT_TRUE(store) << warning;
    // What the menu's first start keeps for every fish is there.
    EXPECT_FALSE(store->storedKeys().empty());
    EXPECT_EQ(store->getInt("hprefs"), 60);
    if (HasFailure()) scratch.keep();
}

}  // namespace
}  // namespace fb
