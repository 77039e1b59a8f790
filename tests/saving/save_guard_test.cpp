// The save guarded from the programs that play on it, each run as a player or a script would run
// it: a second game on a save in use stops with the reason and an exit code of its own; a
// picture or a recording asked to land on the save or a file kept with it is refused before
// anything is written; and a game whose last changes could not be saved says so in its exit
// code too, not only in words.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/run_program.h"
#include "platform/store/sqlite_store.h"
#include "test_files.h"

namespace fb {
namespace {

namespace fs = std::filesystem;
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

/// The names in a folder, sorted.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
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

struct OutputOverTheSave {
    const char* name;
    const char* store;   ///< the save, in the test's folder
    const char* output;  ///< the output option and its file, in the test's folder
    const char* link;    ///< when set, "NAME>TARGET": a link the case makes first
    bool saveExists;
};
void PrintTo(const OutputOverTheSave& c, std::ostream* out) { *out << c.name; }

class OutputOverTheSaveTest : public testing::TestWithParam<OutputOverTheSave> {};

TEST_P(OutputOverTheSaveTest, IsRefusedInOneLineBeforeAnythingIsWritten) {
    const OutputOverTheSave& c = GetParam();
    test::ScratchDir dir;
    const std::string store = dir.file(c.store);
    if (c.saveExists) writeSave(store);
    if (c.link) {
        const std::string made = c.link;
        const std::string name = made.substr(0, made.find('>')), target = made.substr(made.find('>') + 1);
        ASSERT_EQ(::symlink(dir.file(target).c_str(), dir.file(name).c_str()), 0);
    }
    const std::string bytes = c.saveExists ? test::readFile(store) : "";
    const std::vector<std::string> before = namesIn(dir.path());
    const std::string output = c.output;
    const std::string option = output.substr(0, output.find(' '));
    const std::string file = dir.file(output.substr(output.find(' ') + 1));

    Ran r = play(Program::Game, store, option + " '" + file + "'");
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.rfind("fishbone: " + option + " " + file + " would write ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("over the saved progress at " + store), std::string::npos) << r.err;
    EXPECT_EQ(namesIn(dir.path()), before) << "something was written";
    EXPECT_EQ(c.saveExists ? test::readFile(store) : "", bytes) << "the save was changed";
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, OutputOverTheSaveTest,
    testing::Values(
        OutputOverTheSave{"ARecordingOntoTheSave", "progress.db", "--record progress.db", nullptr, true},
        OutputOverTheSave{"TheRecordingsEndOntoTheSave", "play.sim.end", "--record play.sim", nullptr, true},
        OutputOverTheSave{"AScreenshotOntoTheSave", "progress.db", "--screenshot progress.db", nullptr, true},
        OutputOverTheSave{"AScreenshotOntoItsLog", "progress.db", "--screenshot progress.db-wal", nullptr,
                          true},
        OutputOverTheSave{"ARecordingOntoItsLock", "progress.db", "--record progress.db.lock", nullptr, true},
        OutputOverTheSave{"AScreenshotThroughALinkToTheSave", "progress.db", "--screenshot shot.png",
                          "shot.png>progress.db", true},
        OutputOverTheSave{"ARecordingOntoASaveNotYetMade", "progress.db", "--record progress.db", nullptr,
                          false}),
    [](const testing::TestParamInfo<OutputOverTheSave>& info) { return info.param.name; });

// The check refuses only what lands on the save: a picture beside it is written as ever.
TEST(OutputBesideTheSave, IsWrittenAsEver) {
    test::ScratchDir dir;
    const std::string store = dir.file("progress.db");
    writeSave(store);
    Ran r = play(Program::Game, store, "--screenshot '" + dir.file("progress.db.png") + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GT(test::readFile(dir.file("progress.db.png")).size(), 1000u);
    EXPECT_EQ(coinsOnDisk(store), "1480");
}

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
