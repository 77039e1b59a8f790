// The game installed by `cmake --install` into a fresh prefix: exactly the program, its fonts, its
// desktop entry and its icons; the entry valid and naming the installed program and icon; every
// icon a PNG of its folder's size; and the installed program answering --version and --help and
// drawing with the fonts installed beside it, wherever the prefix is moved.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/run_program.h"
#include "main/command_line.h"

namespace fb {
namespace {

namespace fs = std::filesystem;
using desktop_test::Ran;
using desktop_test::readText;
using desktop_test::runProgram;
using desktop_test::ScratchFolder;
using desktop_test::writeText;

const int kIconSizes[] = {16, 32, 48, 64, 128, 256, 512};

/// The keys of the [Desktop Entry] group, which must come first; a line that is neither a key,
/// a comment nor blank fails the test.
std::map<std::string, std::string> desktopEntry(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::istringstream in(text);
    std::string line;
    bool inGroup = false, sawGroup = false;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            EXPECT_FALSE(sawGroup && !inGroup) << "a group before [Desktop Entry]";
            inGroup = line == "[Desktop Entry]";
            EXPECT_TRUE(inGroup || sawGroup) << "the first group is " << line;
            sawGroup = true;
            continue;
        }
        std::size_t eq = line.find('=');
        EXPECT_NE(eq, std::string::npos) << "not a key: " << line;
        EXPECT_TRUE(sawGroup) << "a key before any group: " << line;
        if (eq == std::string::npos || !inGroup) continue;
        EXPECT_EQ(keys.count(line.substr(0, eq)), 0u) << "twice: " << line;
        keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

/// Every file and link under root, as paths from it.
std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory()) out.insert(fs::relative(e.path(), root).string());
    return out;
}

class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override {
        m_prefix = m_scratch.path() / "prefix";
        std::string cmd = std::string("'") + CMAKE_COMMAND + "' --install '" + FISHBONE_BUILD_DIR +
                          "' --prefix '" + m_prefix.string() + "'";
        Ran r = runProgram(cmd, m_scratch.path());
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    }
    void TearDown() override {
        if (HasFailure()) m_scratch.keep();
    }
    /// Runs the installed game (or the one at exe) with the player's folders in the scratch folder
    /// and SDL's off-screen window.
    Ran game(const std::string& args, const fs::path& exe = {}) {
        fs::path home = m_scratch.path() / "home";
        fs::create_directories(home);
        std::string env = desktop_test::gameEnvironment() + "HOME='" + home.string() + "' XDG_DATA_HOME='" +
                          (home / "data").string() + "' XDG_CACHE_HOME='" + (home / "cache").string() +
                          "' SDL_VIDEODRIVER=dummy ";
        const fs::path program = exe.empty() ? m_prefix / "bin" / "fishbone" : exe;
        return runProgram(env + "'" + program.string() + "' " + args, m_scratch.path());
    }

    ScratchFolder m_scratch{"install"};
    fs::path m_prefix;
};

TEST_F(InstalledGame, PutsTheGameItsFontsItsEntryAndItsIconsAndNothingElse) {
    std::set<std::string> expected = {
        "bin/fishbone",
        "share/applications/fishbone.desktop",
        "share/fishbone/fonts/DejaVuSans.ttf",
        "share/fishbone/fonts/DejaVuSans-Bold.ttf",
    };
    for (int size : kIconSizes)
        expected.insert("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                        "/apps/fishbone.png");
    std::set<std::string> found = filesUnder(m_prefix);
    found.erase("share/fishbone/fonts/DejaVu-copyright");  // the fonts' licence, where Debian has it
    EXPECT_EQ(found, expected);
    EXPECT_EQ(::access((m_prefix / "bin" / "fishbone").c_str(), X_OK), 0);
    // The very fonts the game in the build tree reads, so that it draws the same.
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        EXPECT_EQ(readText(m_prefix / "share" / "fishbone" / "fonts" / font),
                  readText(fs::path("/usr/share/fonts/truetype/dejavu") / font))
            << font;
}

TEST_F(InstalledGame, TheDesktopEntryHasWhatTheMenuNeeds) {
    const fs::path entryFile = m_prefix / "share" / "applications" / "fishbone.desktop";
    std::map<std::string, std::string> entry = desktopEntry(readText(entryFile));
    EXPECT_EQ(entry["Type"], "Application");
    EXPECT_EQ(entry["Name"], "Fishbone");
    EXPECT_EQ(entry["Categories"], "Game;ArcadeGame;");
    EXPECT_GT(entry["Comment"].size(), 10u);
    EXPECT_EQ(entry["Terminal"], "false");
    // Exec names the installed program, which runs.
    EXPECT_EQ(entry["Exec"], (m_prefix / "bin" / "fishbone").string());
    EXPECT_EQ(::access(entry["Exec"].c_str(), X_OK), 0) << entry["Exec"];
    // Icon names the installed icons.
    ASSERT_FALSE(entry["Icon"].empty());
    EXPECT_TRUE(fs::exists(m_prefix / "share/icons/hicolor/48x48/apps" / (entry["Icon"] + ".png")))
        << entry["Icon"];
}

TEST_F(InstalledGame, TheDesktopEntryPassesDesktopFileValidate) {
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "desktop-file-validate is not installed (Debian's desktop-file-utils; "
                        "scripts/install-deps.sh installs it)";
    Ran r = runProgram(
        "desktop-file-validate '" + (m_prefix / "share/applications/fishbone.desktop").string() + "'",
        m_scratch.path());
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.out + r.err, "");  // no hints or warnings either
}

TEST_F(InstalledGame, EveryIconIsAPngOfItsFoldersSize) {
    for (int size : kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = m_prefix / "share/icons/hicolor" / folder / "apps/fishbone.png";
        SCOPED_TRACE(icon.string());
        const std::string bytes = readText(icon);
        ASSERT_GE(bytes.size(), 8u);
        EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(icon.c_str(), &w, &h, &n, 4);
        ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
        EXPECT_EQ(w, size);
        EXPECT_EQ(h, size);
        // Drawn, not blank: a transparent (rounded) corner and an opaque middle.
        EXPECT_EQ(pixels[3], 0);
        EXPECT_EQ(pixels[(std::size_t(size / 2) * size + size / 2) * 4 + 3], 255);
        stbi_image_free(pixels);
    }
}

TEST_F(InstalledGame, TheInstalledProgramAnswersVersionAndHelp) {
    Ran version = game("--version");
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out.rfind(std::string("fishbone ") + FISHBONE_VERSION + " ", 0), 0u) << version.out;
    Ran help = game("--help");
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_EQ(help.out.rfind("usage: fishbone ", 0), 0u) << help.out;
    for (const char* option :
         {"--store", "--seed", "--scene", "--size", "--frames", "--screenshot", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    Ran bad = game("--no-such-option");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err, std::string("fishbone: unknown option '--no-such-option'\n") + kHelpHint + "\n");
}

/// Reads a screenshot's pixels, or fails.
std::vector<unsigned char> pixelsOf(const fs::path& png, int& w, int& h) {
    int n = 0;
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &n, 4);
    EXPECT_NE(data, nullptr) << png;
    if (!data) return {};
    std::vector<unsigned char> out(data, data + std::size_t(w) * h * 4);
    stbi_image_free(data);
    return out;
}

TEST_F(InstalledGame, ReadsTheFontsInstalledBesideItWhereverThePrefixIsMoved) {
    // Moved after the install: the game finds its data from its own place, not the prefix it had.
    const fs::path moved = m_scratch.path() / "moved" / "elsewhere";
    fs::create_directories(moved.parent_path());
    fs::rename(m_prefix, moved);
    const fs::path exe = moved / "bin" / "fishbone";
    const std::string shot = "--store :memory: --scene Menu --frames 3 --screenshot ";

    Ran installed = game(shot + (m_scratch.path() / "installed.png").string(), exe);
    ASSERT_EQ(installed.exitCode, 0) << installed.err;
    Ran built = game(shot + (m_scratch.path() / "built.png").string(), FISHBONE_EXE);
    ASSERT_EQ(built.exitCode, 0) << built.err;
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    std::vector<unsigned char> a = pixelsOf(m_scratch.path() / "installed.png", w1, h1);
    std::vector<unsigned char> b = pixelsOf(m_scratch.path() / "built.png", w2, h2);
    EXPECT_EQ(w1, 1280);
    EXPECT_EQ(h1, 720);
    EXPECT_TRUE(w1 == w2 && h1 == h2 && a == b)
        << "the installed game draws the menu as the build tree's does";

    // And it is those files it reads: a damaged one is named.
    const fs::path font = moved / "share" / "fishbone" / "fonts" / "DejaVuSans-Bold.ttf";
    writeText(font, "not a font");
    Ran damaged = game(shot + (m_scratch.path() / "damaged.png").string(), exe);
    EXPECT_EQ(damaged.exitCode, 4);
    EXPECT_NE(damaged.err.find("the file " + font.string() + " is not a TrueType font"), std::string::npos)
        << damaged.err;
}

}  // namespace
}  // namespace fb
