// The player's folders: a base-folder variable is used only when it names an absolute path;
// empty or relative, it counts as unset and the folder under $HOME is used.
#include "platform/core/user_folders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fixture/scoped_env.h"

namespace fb {
namespace {

using test::ScopedEnv;

// Checks userFolder against a table of environments. Each row gives a value for the base-folder
// variable, one for HOME, and the folder expected from them. The one test body puts both values in
// place, asks for the folder with ".cache" as the fallback name, and compares the answer with the
// row.
struct FolderCase {
    const char* name;
    // nullopt stands for a variable that isn't set at all, which is a different input from one set
    // to an empty text.
    std::optional<std::string> variable, home;
    std::string folder;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FolderCase's namespace;
// without it a failing row would be printed as raw bytes.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class UserFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UserFolderTest, AnAbsoluteValueIsUsedAndAnythingElseFallsBackToHome) {
    const FolderCase& c = GetParam();
    ScopedEnv variable("FISHBONE_TEST_BASE_FOLDER", c.variable), home("HOME", c.home);
    EXPECT_EQ(userFolder("FISHBONE_TEST_BASE_FOLDER", ".cache"), c.folder)
        << "variable=" << c.variable.value_or("(unset)") << " HOME=" << c.home.value_or("(unset)");
}

// Trailing slashes are dropped, but a lone "/" stays, and HOME at "/" gives "/.cache" with one
// slash. Row names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Values, UserFolderTest,
    ::testing::Values(
        FolderCase{"AnAbsolutePathIsUsed", "/var/cache/diver", "/home/diver", "/var/cache/diver"},
        FolderCase{"ItsTrailingSlashesGo", "/var/cache/diver//", "/home/diver", "/var/cache/diver"},
        FolderCase{"TheRootIsAFolderToo", "/", "/home/diver", "/"},
        FolderCase{"WithoutHomeAnAbsolutePathIsStillUsed", "/var/cache/diver", std::nullopt,
                   "/var/cache/diver"},
        FolderCase{"UnsetGivesTheFolderInHome", std::nullopt, "/home/diver", "/home/diver/.cache"},
        FolderCase{"EmptyIsUnset", "", "/home/diver", "/home/diver/.cache"},
        FolderCase{"ARelativePathIsUnset", "cache", "/home/diver", "/home/diver/.cache"},
        FolderCase{"ADotIsRelative", ".", "/home/diver", "/home/diver/.cache"},
        FolderCase{"ADotSlashPathIsRelative", "./cache", "/home/diver", "/home/diver/.cache"},
        FolderCase{"ATildeIsNotExpandedSoItIsRelative", "~/cache", "/home/diver", "/home/diver/.cache"},
        FolderCase{"HomesTrailingSlashGoes", std::nullopt, "/home/diver/", "/home/diver/.cache"},
        FolderCase{"HomeAtTheRoot", std::nullopt, "/", "/.cache"},
        FolderCase{"RelativeWithoutHomeIsNoFolder", "cache", std::nullopt, ""},
        FolderCase{"NeitherKnownIsNoFolder", std::nullopt, "", ""}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fb
