// The game executable in a real window under a virtual X display: screenshots carry the
// expected colours at known places, and real SDL mouse events press a button.
// Skipped when xvfb-run is not installed.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/render/vector.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

struct GameRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GameWindow : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("fishbone-window-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(m_dir, ec);
    }

    /// Runs the tests' window program (the game's window with the test scenes and scripted input)
    /// with args; under a virtual display of the given size unless display is false.
    GameRun game(const std::string& args, bool display = true, const std::string& screen = "1280x720") {
        return run(FISHBONE_WINDOW_CHECK_EXE, args, display, screen);
    }
    /// Runs the game as players build it.
    GameRun releaseGame(const std::string& args, bool display = true) {
        return run(FISHBONE_EXE, args, display, "1280x720");
    }
    GameRun run(const std::string& exe, const std::string& args, bool display, const std::string& screen) {
        // In a sanitizer build the game keeps every check but the leak report: the X, OpenGL and
        // D-Bus libraries keep memory until exit, some of it in drivers already unloaded by then,
        // so their reports can't be told apart from ours. (Our drawing code's leaks are checked
        // in this test process.)
        const char* asan = std::getenv("ASAN_OPTIONS");
        std::string cmd = "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' ";
        GameRun r;
        // Parallel tests pick different display numbers; a lost race for one is tried again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            std::string full = cmd;
            if (display) {
                int server = 100 + int((::getpid() * 7 + attempt * 131) % 800);
                full += "xvfb-run -a -n " + std::to_string(server) + " -s \"-screen 0 " + screen + "x24\" ";
            }
            fs::path log = m_dir / "output.txt";
            full += exe + " --store :memory: " + args + " >" + log.string() + " 2>&1";
            int status = std::system(full.c_str());
            r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            r.output = readFile(log);
            if (r.output.find("Xvfb failed to start") == std::string::npos) break;
        }
        return r;
    }

    /// Runs a scene for some frames and reads its screenshot back.
    Image screenshot(const std::string& scene, int frames, const std::string& extra = "",
                     const std::string& screen = "1280x720") {
        fs::path png = m_dir / (scene + ".png");
        GameRun r = game("--scene " + scene + " --frames " + std::to_string(frames) + " --screenshot " +
                             png.string() + " " + extra,
                         true, screen);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        int w = 0, h = 0, n = 0;
        unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &n, 4);
        Image img;
        if (!data) {
            ADD_FAILURE() << "no screenshot at " << png << "\n" << r.output;
            return img;
        }
        img = Image(w, h);
        std::copy(data, data + std::size_t(w) * h * 4, img.pixels.begin());
        stbi_image_free(data);
        return img;
    }

    fs::path m_dir;
};

struct PixelCase {
    const char* what;
    int x, y;
    int r, g, b;
};

void expectPixel(const Image& img, const PixelCase& k, int tolerance = 6) {
    ASSERT_FALSE(img.empty());
    const std::uint8_t* p = img.pixel(k.x, k.y);
    EXPECT_NEAR(p[0], k.r, tolerance) << k.what << " at " << k.x << "," << k.y;
    EXPECT_NEAR(p[1], k.g, tolerance) << k.what << " at " << k.x << "," << k.y;
    EXPECT_NEAR(p[2], k.b, tolerance) << k.what << " at " << k.x << "," << k.y;
}

/// How many pixels of the region are close to white.
int brightPixels(const Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = img.pixel(x, y);
            n += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    return n;
}

constexpr int kBgR = 0x0b, kBgG = 0x3d, kBgB = 0x5c;

TEST_F(GameWindow, FixtureSceneShowsBackgroundSpriteButtonAndLabel) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Image img = screenshot("Fixture", 240);
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    // "fishy": a plain 2 × 2 square at the origin, white at a quarter alpha over the background.
    const int fr = (255 + 3 * kBgR + 2) / 4, fg = (255 + 3 * kBgG + 2) / 4, fb = (255 + 3 * kBgB + 2) / 4;
    const PixelCase cases[] = {
        {"background", 5, 5, kBgR, kBgG, kBgB},
        {"background", 1270, 700, kBgR, kBgG, kBgB},
        {"sprite", 640, 360, fr, fg, fb},
        {"sprite corner", 640 - 70, 360 + 70, fr, fg, fb},
        {"beside the sprite", 640 - 80, 360, kBgR, kBgG, kBgB},
        {"button", 1040, 360, 255, 255, 255},
    };
    for (const PixelCase& k : cases) expectPixel(img, k);
    // The label at the top ("frames N") has white glyph pixels, and only inside its box.
    EXPECT_GT(brightPixels(img, 440, 30, 840, 90), 150);
    EXPECT_EQ(brightPixels(img, 0, 100, 400, 300), 0);
}

TEST_F(GameWindow, RenderCheckSceneHasEveryColourInItsPlace) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Image img = screenshot("RenderCheck", 300);
    const PixelCase cases[] = {
        {"background", 20, 20, kBgR, kBgG, kBgB},
        {"red square", 352, 216, 255, 0, 0},
        {"inactive square left out", 532, 216, kBgR, kBgG, kBgB},
        {"green disc centre", 928, 216, 0, 255, 0},
        {"outside the disc, inside its square", 928 - 68, 216 - 68, kBgR, kBgG, kBgB},
        {"mirrored: yellow on the left", 640 - 50, 468, 255, 255, 0},
        {"mirrored: blue on the right", 640 + 50, 468, 0, 0, 255},
        {"turned: right half on top", 964, 468 - 40, 255, 255, 0},
        {"turned: left half below", 964, 468 + 40, 0, 0, 255},
        {"higher order on top", 352, 468, 255, 255, 255},
        {"bar: left half filled", 460, 110, 255, 0, 255},
        {"bar: filled to the middle", 636, 110, 255, 0, 255},
        {"bar: right half empty", 660, 110, kBgR, kBgG, kBgB},
        {"bar: end empty", 830, 110, kBgR, kBgG, kBgB},
        {"pie: top right quarter", 165, 85, 0, 255, 255},
        {"pie: top left empty", 115, 85, kBgR, kBgG, kBgB},
        {"pie: bottom right empty", 165, 135, kBgR, kBgG, kBgB},
        {"column: bottom half filled", 1140, 150, 255, 128, 0},
        {"column: top half empty", 1140, 70, kBgR, kBgG, kBgB},
        {"button", 640, 660, 51, 153, 255},
        {"indicator before any click", 940, 660, 255, 0, 0},
    };
    for (const PixelCase& k : cases) expectPixel(img, k);
    // The disabled blue button (on black) is grey, and not black either.
    const std::uint8_t* locked = img.pixel(340, 660);
    EXPECT_NEAR(locked[0], locked[2], 3);
    EXPECT_NEAR(locked[1], locked[2], 3);
    EXPECT_GT(locked[2], 20);
    expectPixel(img, {"black behind the disabled button", 340 - 85, 660, 0, 0, 0});
    EXPECT_GT(brightPixels(img, 540, 310, 740, 410), 300);  // "Hello"
}

TEST_F(GameWindow, MouseEventsPressTheButton) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // Down on the button at frame 10, two moves on it, up at frame 13: a click.
    Image img = screenshot("RenderCheck", 60, "--test-mouse-path '630,655;640,660;650,662'");
    expectPixel(img, {"indicator after the click", 940, 660, 0, 255, 0});
    // A press that slides off the button before it is let go is no click.
    Image off = screenshot("RenderCheck", 60, "--test-mouse-path '630,655;640,500;650,400'");
    expectPixel(off, {"indicator after sliding off", 940, 660, 255, 0, 0});
}

TEST_F(GameWindow, FingersArePointersFromZeroUp) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // One finger taps the button while a second one touches an empty spot.
    Image two = screenshot("RenderCheck", 40,
                           "--test-touch-path '630,655;640,660' --test-touch-path '100,400;110,410;120,420'");
    const PixelCase twoFingers[] = {
        {"button clicked by a tap", 940, 660, 0, 255, 0},
        {"finger 0 seen", 1200, 260, 0, 255, 0},
        {"finger 1 seen", 1200, 460, 0, 255, 0},
    };
    for (const PixelCase& k : twoFingers) expectPixel(two, k);
    // The mouse is finger 0 of the touch list too, and alone it makes no finger 1.
    Image mouse = screenshot("RenderCheck", 40, "--test-mouse-path '100,400;110,410'");
    const PixelCase mouseOnly[] = {
        {"no click", 940, 660, 255, 0, 0},
        {"finger 0 seen", 1200, 260, 0, 255, 0},
        {"no finger 1", 1200, 460, 255, 0, 0},
    };
    for (const PixelCase& k : mouseOnly) expectPixel(mouse, k);
}

TEST_F(GameWindow, EscapeAndBackKeysAreTheBackKey) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    expectPixel(screenshot("RenderCheck", 30), {"no key: back indicator red", 1200, 360, 255, 0, 0});
    for (const char* key : {"escape", "back"}) {
        Image img = screenshot("RenderCheck", 30, std::string("--test-key ") + key + "@12");
        expectPixel(img, {key, 1200, 360, 0, 255, 0});
    }
}

TEST_F(GameWindow, F11TurnsTheWindowIntoTheWholeScreen) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Image windowed = screenshot("RenderCheck", 40, "--size 800x600");
    EXPECT_EQ(windowed.width, 800);
    EXPECT_EQ(windowed.height, 600);
    Image full = screenshot("RenderCheck", 40, "--size 800x600 --test-key f11@5");
    ASSERT_EQ(full.width, 1280);
    ASSERT_EQ(full.height, 720);
    expectPixel(full, {"button, drawn for the screen's size", 640, 660, 51, 153, 255});
}

TEST_F(GameWindow, LosingTheFocusCallsTheHookAndLetsGoWithoutAClick) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // The button is held from frame 10 and the focus goes at frame 12, before the release.
    fs::path png = m_dir / "focus.png";
    GameRun r = game("--scene RenderCheck --frames 40 --screenshot " + png.string() +
                     " --test-mouse-path '630,655;640,660;650,662' --test-focus-loss 12");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("lost the focus"), std::string::npos) << r.output;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr) << r.output;
    const unsigned char* p = data + (std::size_t(660) * w + 940) * 4;
    EXPECT_EQ(p[0], 255);  // the indicator is still red: no click
    EXPECT_EQ(p[1], 0);
    stbi_image_free(data);
}

TEST_F(GameWindow, SquareWindowKeepsTheOverlayInProportion) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Image img = screenshot("RenderCheck", 30, "--size 1000x1000", "1000x1000");
    ASSERT_EQ(img.width, 1000);
    ASSERT_EQ(img.height, 1000);
    // The overlay is 1000 × 562.5 pixels from y = 218.75; the world fills the whole window
    // at 100 pixels per unit.
    const PixelCase cases[] = {
        {"above the overlay: the world's background", 500, 100, kBgR, kBgG, kBgB},
        {"red square", 100, 300, 255, 0, 0},
        {"bar: left half filled", 360, 305, 255, 0, 255},
        {"bar: right half empty", 590, 305, kBgR, kBgG, kBgB},
        {"button", 500, 735, 51, 153, 255},
    };
    for (const PixelCase& k : cases) expectPixel(img, k);
}

TEST_F(GameWindow, UnknownSceneIsRefusedWithTheListOfScenes) {
    GameRun r = game("--scene NoSuchScene --frames 5", false);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("NoSuchScene"), std::string::npos) << r.output;
    for (const char* name : {"Menu", "Scene1", "Fixture", "RenderCheck"})
        EXPECT_NE(r.output.find(name), std::string::npos) << name << " missing from: " << r.output;
}

TEST_F(GameWindow, AScreenshotThatCannotBeWrittenIsAnError) {
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"a full disk", "/dev/full"},
        {"a folder that isn't there", (m_dir / "no" / "such" / "shot.png").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SDL's own off-screen window is enough for a picture, and leaves xvfb-run's exit status
        // (which can be its own when it fails to tidy up after a busy run) out of the question.
        GameRun r = run(std::string("SDL_VIDEODRIVER=dummy ") + FISHBONE_EXE,
                        "--scene Menu --frames 2 --screenshot " + c.path, false, "1280x720");
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_EQ(r.output.find("wrote"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("cannot write " + c.path), std::string::npos) << r.output;
    }
}

// FISHBONE_PICTURE_CACHE=DIR: the game keeps its pictures in a folder of its own in DIR, and a
// start leaves everything else in DIR as it was, even a folder named as the game names a version.
TEST_F(GameWindow, APictureFolderThePlayerNamesKeepsThePlayersOwnFiles) {
    const fs::path dir = m_dir / "cache", beach = dir / "0123456789abcdef" / "photos" / "beach.txt";
    fs::create_directories(beach.parent_path());
    std::ofstream(beach) << "a day at the beach";
    GameRun r = run("SDL_VIDEODRIVER=dummy FISHBONE_PICTURE_CACHE='" + dir.string() + "' " + FISHBONE_EXE,
                    "--scene Menu --frames 2", false, "1280x720");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(readFile(beach), "a day at the beach");
    int pictures = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir / "fishbone-pictures", ec), end; !ec && it != end;
         it.increment(ec))
        pictures += it->path().extension() == ".png";
    EXPECT_GT(pictures, 0) << "the game's pictures are in its own folder";
}

TEST_F(GameWindow, TheGameAsPlayersBuildItHasNoTestScenesOrTestFlags) {
    GameRun r = releaseGame("--scene Fixture --frames 5", false);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    for (const char* name : {"Menu", "MySea", "Scene1", "Scene2", "Scene3"})
        EXPECT_NE(r.output.find(name), std::string::npos) << name << " missing from: " << r.output;
    for (const char* name : {"Fixture", "RenderCheck", "RenderShowcase"})
        EXPECT_EQ(r.output.find(name + std::string(",")), std::string::npos) << r.output;
    for (const char* flag :
         {"--test-key escape@3", "--test-mouse-path 1,1", "--test-focus-loss 2", "--with-test-scenes"}) {
        GameRun t = releaseGame(std::string("--frames 1 ") + flag, false);
        EXPECT_EQ(t.exitCode, 2) << flag << ": " << t.output;
        EXPECT_NE(t.output.find("usage"), std::string::npos) << flag << ": " << t.output;
    }
}

TEST_F(GameWindow, ScreenshotWithoutFramesIsRefused) {
    GameRun r = game("--scene Fixture --screenshot x.png", false);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("--frames"), std::string::npos) << r.output;
    GameRun bad = game("--frames many", false);
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    EXPECT_NE(bad.output.find("usage"), std::string::npos) << bad.output;
}

}  // namespace
}  // namespace fb
