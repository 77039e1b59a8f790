// Recordings (--record) cut short: a session killed with SIGKILL while it plays leaves whole lines on
// disk, every frame up to about the kill, which fishbone-sim replays to there without an error; a
// recording that can't be written (a full disk) says so, exits 1 and writes no FILE.end beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "desktop/run_program.h"

namespace fb {
namespace {

using desktop_test::readText;
using desktop_test::ScratchFolder;

int countLines(const std::string& text, const std::string& line) {
    int n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        if (at == 0 || text[at - 1] == '\n') ++n;
    return n;
}

TEST(RecordKilled, TheRecordingOfAKilledSessionIsWholeLinesThatReplay) {
    ScratchFolder scratch("record-killed");
    const std::string recording = (scratch.path() / "session.sim").string();
    // A small window, so that frames come quickly even under the sanitizers on a busy machine.
    std::vector<std::string> args = {FISHBONE_EXE, "--store",  ":memory:", "--scene",  "Scene1", "--size",
                                     "320x180",    "--frames", "1000000",  "--record", recording};
    std::vector<std::string> env = desktop_test::headlessGameEnvironment();
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, FISHBONE_EXE, &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Killed once the recording on disk holds 60 frames (or after two minutes of waiting for them).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < giveUp && countLines(readText(recording), "frames 1\n") < 60)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended before it was killed";

    const std::string text = readText(recording);
    ASSERT_FALSE(text.empty()) << "nothing of the session reached the disk";
    EXPECT_EQ(text.back(), '\n') << "the last line is cut: ..."
                                 << text.substr(text.size() > 80 ? text.size() - 80 : 0);
    const int frames = countLines(text, "frames 1\n");
    EXPECT_GE(frames, 60);
    EXPECT_FALSE(std::filesystem::exists(recording + ".end")) << "a killed session has no end to promise";

    // Its replay plays every recorded frame, and says nothing is wrong.
    const std::filesystem::path played = scratch.path() / "played.sim";
    desktop_test::writeText(played, text + "print frame\n");
    desktop_test::Ran replay = desktop_test::runProgram(
        desktop_test::gameEnvironment() + FISHBONE_SIM_EXE + " '" + played.string() + "'", scratch.path());
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(replay.err, "");
    EXPECT_EQ(replay.out, "frame = " + std::to_string(frames) + "\n");
    if (HasFailure()) scratch.keep();
}

TEST(RecordFull, ARecordingOnAFullDiskSaysSoAndWritesNoEndBesideIt) {
    ScratchFolder scratch("record-full");
    // A name of the scratch folder's for /dev/full, so that FILE.end would go to the scratch folder.
    const std::filesystem::path recording = scratch.path() / "session.sim";
    std::filesystem::create_symlink("/dev/full", recording);
    desktop_test::Ran r = desktop_test::runProgram(
        desktop_test::gameEnvironment() +
            "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy FISHBONE_PICTURE_CACHE=off " + FISHBONE_EXE +
            " --store :memory: --frames 5 --record '" + recording.string() + "'",
        scratch.path());
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("can't write the recording " + recording.string()), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(recording.string() + ".end"));
    if (HasFailure()) scratch.keep();
}

}  // namespace
}  // namespace fb
