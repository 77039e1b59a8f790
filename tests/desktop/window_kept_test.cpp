// The window kept between starts, in real windows under a virtual X display of 1600 × 900 (the
// window tests' program, which closes the window at a given frame and says where it was): the
// size and place come back, a damaged or off-screen setting gives way to the defaults, --store
// elsewhere leaves the file beside the default save, and runs of a fixed number of frames neither
// read nor write it. Skipped when xvfb-run is not installed.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "desktop/run_program.h"
#include "main/window_settings.h"

namespace fb {
namespace {

namespace fs = std::filesystem;
using desktop_test::Ran;
using desktop_test::readText;
using desktop_test::runProgram;
using desktop_test::ScratchFolder;
using desktop_test::writeText;

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

class WindowKept : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
        m_settings = m_scratch.path() / "data" / "fishbone" / "window.conf";
        m_store = m_scratch.path() / "elsewhere" / "progress.db";
    }
    void TearDown() override {
        if (HasFailure()) m_scratch.keep();
    }
    /// Starts the game's window with the player's data folder in the scratch folder and the save
    /// elsewhere; it closes at frame 5 unless args run a fixed number of frames.
    Ran start(const std::string& args) {
        std::string env = desktop_test::gameEnvironment() + "HOME='" + (m_scratch.path() / "home").string() +
                          "' XDG_DATA_HOME='" + (m_scratch.path() / "data").string() +
                          "' FISHBONE_PICTURE_CACHE=off ";
        Ran r;
        // Parallel tests pick different display numbers; a lost race for one is tried again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            int server = 100 + int((::getpid() * 11 + attempt * 137) % 800);
            std::string cmd = env + "xvfb-run -a -n " + std::to_string(server) +
                              " -s '-screen 0 1600x900x24' " + FISHBONE_WINDOW_CHECK_EXE + " --store '" +
                              m_store.string() + "' " + args;
            r = runProgram(cmd, m_scratch.path());
            if (r.err.find("Xvfb failed to start") == std::string::npos) break;
        }
        return r;
    }
    /// Where the window was when it closed, as the program said.
    std::string closedAt(const Ran& r) {
        std::size_t at = r.out.find("window: ");
        EXPECT_NE(at, std::string::npos) << r.out << r.err;
        if (at == std::string::npos) return "";
        return r.out.substr(at + 8, r.out.find('\n', at) - at - 8);
    }
    WindowSettings kept() {
        std::string problem;
        WindowSettings s = readWindowSettings(m_settings.string(), &problem);
        EXPECT_EQ(problem, "");
        EXPECT_TRUE(fs::is_regular_file(m_settings)) << m_settings;
        return s;
    }

    ScratchFolder m_scratch{"window-kept"};
    fs::path m_settings, m_store;
};

TEST_F(WindowKept, TheSizeAndPlaceComeBackAndStayBesideTheDefaultSave) {
    Ran first = start("--size 900x500 --test-close 5");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(closedAt(first), "900x500 at 350,200, in a window");  // centred on the screen
    WindowSettings s = kept();
    EXPECT_EQ(s.width, 900);
    EXPECT_EQ(s.height, 500);
    EXPECT_EQ(s.x, 350);
    EXPECT_EQ(s.y, 200);
    EXPECT_FALSE(s.fullscreen);
    // --store put the save elsewhere, and nothing else went there.
    EXPECT_TRUE(fs::exists(m_store));
    for (const auto& e : fs::directory_iterator(m_store.parent_path()))
        EXPECT_EQ(e.path().filename().string().rfind("progress.db", 0), 0u) << e.path();

    // The next start, without --size, opens it as it was; a place moved in the file is used.
    Ran again = start("--test-close 5");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(closedAt(again), "900x500 at 350,200, in a window");
    writeText(m_settings, "width=700\nheight=400\nx=100\ny=60\n");
    Ran moved = start("--test-close 5");
    EXPECT_EQ(closedAt(moved), "700x400 at 100,60, in a window");
    // --size wins over the kept size, and what it was is kept at the close.
    Ran sized = start("--size 1000x600 --test-close 5");
    EXPECT_EQ(closedAt(sized), "1000x600 at 100,60, in a window");
    EXPECT_EQ(kept().width, 1000);
}

TEST_F(WindowKept, TheWholeScreenIsKeptWithTheWindowToGoBackTo) {
    Ran first = start("--size 900x500 --test-key f11@2 --test-close 5");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(closedAt(first), "1600x900 at 0,0, on the whole screen");
    WindowSettings s = kept();
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.width, 900) << "the window's own size, for F11 to go back to";
    Ran again = start("--test-close 5");
    EXPECT_EQ(closedAt(again), "1600x900 at 0,0, on the whole screen");
    Ran back = start("--test-key f11@2 --test-close 5");
    EXPECT_EQ(closedAt(back), "900x500 at 350,200, in a window");
    EXPECT_FALSE(kept().fullscreen);
}

TEST_F(WindowKept, ADamagedOrOffScreenSettingGivesWayToTheDefaults) {
    struct Case {
        const char* what;
        std::string text;
        const char* window;
        const char* told;  ///< a part of what stderr says, or "" for nothing
    };
    const Case cases[] = {
        {"damaged", "width=900\nthis is not a setting\n", "1280x720 at 160,90, in a window",
         "is damaged (line 2"},
        {"binary",
         std::string("\x7f"
                     "ELF\0\0\x01",
                     7),
         "1280x720 at 160,90, in a window", "it holds binary data"},
        {"a place off every display", "width=900\nheight=500\nx=50000\ny=40\n",
         "900x500 at 350,200, in a window", ""},
        {"a size beyond the limits", "width=900\nheight=99999\nx=10\ny=20\n",
         "1280x720 at 10,20, in a window", "the size 900x99999 is outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(m_settings.parent_path());
        writeText(m_settings, c.text);
        Ran r = start("--test-close 5");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(closedAt(r), c.window);
        if (*c.told) {
            EXPECT_NE(r.err.find("fishbone: the window settings file " + m_settings.string()),
                      std::string::npos)
                << r.err;
            EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
        }
        kept();  // written afresh at the close, whole
    }
}

// A window kept larger than the screen is now (here 1600 × 900) opens on it, whole; a size asked
// for on the command line opens as asked.
TEST_F(WindowKept, AWindowKeptLargerThanTheScreenOpensFittedToIt) {
    fs::create_directories(m_settings.parent_path());
    writeText(m_settings, "width=3000\nheight=2000\nx=400\ny=225\n");
    Ran r = start("--test-close 5");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(closedAt(r), "1600x900 at 0,0, in a window");
    writeText(m_settings, "width=1400\nheight=800\nx=900\ny=500\n");
    Ran moved = start("--test-close 5");
    EXPECT_EQ(closedAt(moved), "1400x800 at 200,100, in a window");
    Ran asked = start("--size 2000x1000 --test-close 5");
    EXPECT_EQ(closedAt(asked), "2000x1000 at 200,100, in a window");
}

TEST_F(WindowKept, RunsOfAFixedNumberOfFramesNeitherReadNorWriteIt) {
    fs::create_directories(m_settings.parent_path());
    const std::string text = "width=900\nheight=500\nx=10\ny=20\nfullscreen=1\n";
    writeText(m_settings, text);
    const fs::path png = m_scratch.path() / "shot.png";
    Ran r = start("--scene Fixture --frames 5 --screenshot " + png.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int w = 0, h = 0, n = 0;
    ASSERT_TRUE(stbi_info(png.c_str(), &w, &h, &n)) << r.out << r.err;
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(readText(m_settings), text);

    // Nor does a fixed run without a screenshot write one where there was none.
    fs::remove(m_settings);
    Ran plain = start("--scene Fixture --frames 5");
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_FALSE(fs::exists(m_settings));
}

}  // namespace
}  // namespace fb
