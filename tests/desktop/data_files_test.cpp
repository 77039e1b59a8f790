// Where the game looks for its fonts: beside an installed program, else Debian's.
#include "main/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/run_program.h"
#include "platform/render/text.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

TEST(DataFiles, AnInstalledProgramReadsTheFontsInItsPrefixAndTheBuildTreeDebians) {
    desktop_test::ScratchFolder scratch("data-files");
    const fs::path installed = scratch.path() / "prefix" / "bin" / "fishbone";
    // The data folder is given relative to the program's own. Normalising works on the text alone,
    // so the path can be worked out before the folders exist.
    const fs::path data = (installed.parent_path() / dataFolderFromProgram()).lexically_normal();
    fs::create_directories(installed.parent_path());
    // Only the folder is made, with no font files in it: the choice rests on the folder, and the
    // font paths are returned without the files being there.
    fs::create_directories(data / "fonts");
    EXPECT_EQ(data, scratch.path() / "prefix" / "share" / "fishbone");

    EXPECT_EQ(installedDataFolder(installed), data);
    FontFiles fonts = fontFilesFor(installed);
    EXPECT_EQ(fonts.regular, (data / "fonts" / "DejaVuSans.ttf").string());
    EXPECT_EQ(fonts.bold, (data / "fonts" / "DejaVuSans-Bold.ttf").string());

    // A program with no data folder at that place: the build tree.
    const fs::path built = scratch.path() / "build" / "src" / "fishbone";
    fs::create_directories(built.parent_path());
    // An empty path means no data folder was found.
    EXPECT_EQ(installedDataFolder(built), fs::path());
    fonts = fontFilesFor(built);
    EXPECT_EQ(fonts.regular, kDefaultRegularFont);
    EXPECT_EQ(fonts.bold, kDefaultBoldFont);
    // An unknown program location also falls back to the default fonts.
    EXPECT_EQ(fontFilesFor(fs::path()).regular, kDefaultRegularFont);
}

TEST(DataFiles, TheRunningProgramIsThisTest) {
    // Tied to the name of the test executable, so renaming that breaks this check.
    EXPECT_EQ(runningProgram().filename(), "desktop_tests");
    EXPECT_TRUE(runningProgram().is_absolute());
}

}  // namespace
}  // namespace fb
