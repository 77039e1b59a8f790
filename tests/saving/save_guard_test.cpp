// The save guarded from the programs that play on it, each run as a player or a script would run
// it: a second game on a save in use stops with the reason and an exit code of its own, and a
// game whose last changes could not be saved says so in its exit code too, not only in words.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

#include "desktop/run_program.h"
#include "platform/store/sqlite_store.h"
#include "test_files.h"

namespace fb {
namespace {

using desktop_test::Ran;

constexpr const char* kCoins = "scoretp";

/// Which program plays on the save.
enum class Program { Game, ScenarioRunner };

/// Runs the program on the save at store: the game a few frames of the menu with args added, the
/// scenario runner a script that changes the coins; no display, no sound device. Its home, script
/// and what it prints are kept in a folder of their own, so the save's folder shows what it wrote.
Ran play(Program program, const std::string& store, const std::string& args = "") {
    static const test::ScratchDir runs;
    const std::string& scratch = runs.path();
    const std::string env = desktop_test::gameEnvironment() +
                            "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy FISHBONE_PICTURE_CACHE=off HOME='" +
                            scratch + "' XDG_DATA_HOME='" + scratch +
                            "/data' env -u DISPLAY -u WAYLAND_DISPLAY ";
    if (program == Program::Game) {
        return desktop_test::runProgram(
            env + "timeout 120 " + FISHBONE_EXE + " --store '" + store + "' --scene Menu --frames 3 " + args,
            scratch);
    }
    const std::string script = scratch + "/coins.sim";
    desktop_test::writeText(script, std::string("store set ") + kCoins + " 850\nframes 3\n");
    return desktop_test::runProgram(
        env + "timeout 120 " + FISHBONE_SIM_EXE + " --store '" + store + "' " + args + " '" + script + "'",
        scratch);
}

/// The coins the save at path holds on disk, read behind the programs' back.
std::string coinsOnDisk(const std::string& path) {
    test::RawDb reader(path, SQLITE_OPEN_READONLY);
    return reader.scalar(std::string("SELECT value FROM progress WHERE key = '") + kCoins + "'");
}

/// A save at path holding 1,480 coins, closed.
void writeSave(const std::string& path) {
    std::string warning;
    SqliteStore::open(path, &warning)->setInt(kCoins, 1480);
}

/// The text with its line breaks read as spaces (the help wraps its sentences).
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

struct SecondGame {
    const char* name;
    Program program;
    bool throughLink;  ///< the second program names the save by a link to it
};
void PrintTo(const SecondGame& c, std::ostream* out) { *out << c.name; }

class SecondGameTest : public testing::TestWithParam<SecondGame> {};

TEST_P(SecondGameTest, StopsWithTheReasonAndItsOwnExitCodeWhileTheSaveIsInUse) {
    const SecondGame& c = GetParam();
    test::ScratchDir dir;
    const std::string path = dir.file("progress.db");
    writeSave(path);
    std::string name = path;
    if (c.throughLink) {
        name = dir.file("link.db");
        ASSERT_EQ(::symlink(path.c_str(), name.c_str()), 0);
    }
    {
        std::string warning;
        auto playing = SqliteStore::open(path, &warning);  // the first game
        Ran second = play(c.program, name);
        EXPECT_EQ(second.exitCode, 5) << second.err;
        EXPECT_NE(second.err.find("The saved progress at " + name + " is in use by another game"),
                  std::string::npos)
            << second.err;
        EXPECT_EQ(coinsOnDisk(path), "1480") << "the second game wrote to the save";
    }
    // Once the first game has closed, the second one starts.
    Ran again = play(c.program, name);
    EXPECT_EQ(again.exitCode, 0) << again.err;
}

INSTANTIATE_TEST_SUITE_P(Programs, SecondGameTest,
                         testing::Values(SecondGame{"TheGame", Program::Game, false},
                                         SecondGame{"TheGameThroughALink", Program::Game, true},
                                         SecondGame{"TheScenarioRunner", Program::ScenarioRunner, false},
                                         SecondGame{"TheScenarioRunnerThroughALink", Program::ScenarioRunner,
                                                    true}),
                         [](const testing::TestParamInfo<SecondGame>& info) { return info.param.name; });

struct LostChanges {
    const char* name;
    Program program;
    bool readOnlyLog;  ///< the log can't be written (else another program holds SQLite's write lock)
};
void PrintTo(const LostChanges& c, std::ostream* out) { *out << c.name; }

class LastChangesLostTest : public testing::TestWithParam<LostChanges> {};

TEST_P(LastChangesLostTest, EndWithTheirOwnExitCode) {
    const LostChanges& c = GetParam();
    test::ScratchDir dir;
    // The same run on a save with nothing in the way saves and ends well.
    const std::string control = dir.file("control.db");
    writeSave(control);
    Ran fine = play(c.program, control);
    ASSERT_EQ(fine.exitCode, 0) << fine.err;
    const std::string path = dir.file("progress.db");
    writeSave(path);
    test::PrivateMounts mounts;
    std::unique_ptr<test::RawDb> holder;
    if (c.readOnlyLog) {
        std::string why;
        if (!test::PrivateMounts::available(&why)) GTEST_SKIP() << why;
        {
            // A game stopped before its log was folded back: the log is there to be made read-only.
            test::RawDb db(path);
            db.exec("UPDATE progress SET value = 3 WHERE key = 'scoretp'");
            db.keepLogOnClose();
        }
        mounts.readOnly(path + "-wal");
    } else {
        holder = std::make_unique<test::RawDb>(path);
        holder->exec("BEGIN EXCLUSIVE; INSERT INTO progress VALUES ('theirs', 9);");
    }

    Ran lost = play(c.program, path);
    EXPECT_EQ(lost.exitCode, 6) << lost.err;
    EXPECT_NE(lost.err.find("the last changes to the saved progress were lost"), std::string::npos)
        << lost.err;
    if (holder) holder->exec("ROLLBACK");
    holder.reset();
    if (c.readOnlyLog) mounts.undo(path + "-wal");
    EXPECT_EQ(coinsOnDisk(path), c.readOnlyLog ? "3" : "1480") << "what was saved before is all there is";
}

INSTANTIATE_TEST_SUITE_P(
    Programs, LastChangesLostTest,
    testing::Values(LostChanges{"TheGameWhileAnotherProgramHoldsTheLock", Program::Game, false},
                    LostChanges{"TheGameWithALogThatCantBeWritten", Program::Game, true},
                    LostChanges{"TheScenarioRunnerWhileAnotherProgramHoldsTheLock", Program::ScenarioRunner,
                                false},
                    LostChanges{"TheScenarioRunnerWithALogThatCantBeWritten", Program::ScenarioRunner, true}),
    [](const testing::TestParamInfo<LostChanges>& info) { return info.param.name; });

TEST(ExitCodes, TheHelpOfEachProgramNamesItsOwn) {
    test::ScratchDir dir;
    const Ran game =
        desktop_test::runProgram(desktop_test::gameEnvironment() + FISHBONE_EXE + " --help", dir.path());
    ASSERT_EQ(game.exitCode, 0);
    const Ran sim =
        desktop_test::runProgram(desktop_test::gameEnvironment() + FISHBONE_SIM_EXE + " --help", dir.path());
    ASSERT_EQ(sim.exitCode, 0);
    for (const std::string& help : {oneLine(game.out), oneLine(sim.err)}) {
        EXPECT_NE(help.find("5 the save is in use by another game"), std::string::npos) << help;
        EXPECT_NE(help.find("6 the last changes could not be saved"), std::string::npos) << help;
    }
}

}  // namespace
}  // namespace fb
