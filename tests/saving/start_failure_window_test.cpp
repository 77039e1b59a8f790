// When a save the game can't open stops it at start, the desktop also shows the sentence in a
// message window, but only to a player: never in a run of a fixed number of frames (tests and
// screenshots) and never without a display, so no test waits on a window.
#include <gtest/gtest.h>

#include "main/game_window.h"

namespace fb::test {
namespace {

struct WindowCase {
    const char* name;
    int frames;
    const char* display;
    const char* wayland;
    bool videoStarts;
    bool shown;
    bool videoAsked;  ///< SDL's video is started only when everything else allows the window
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class StartFailureWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(StartFailureWindowTest, IsShownOnlyToAPlayerWithADisplay) {
    const WindowCase& c = GetParam();
    bool asked = false;
    bool shown = showsStartFailureWindow(c.frames, c.display, c.wayland, [&] {
        asked = true;
        return c.videoStarts;
    });
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(asked, c.videoAsked);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StartFailureWindowTest,
    ::testing::Values(WindowCase{"X11", 0, ":0", nullptr, true, true, true},
                      WindowCase{"Wayland", 0, nullptr, "wayland-0", true, true, true},
                      WindowCase{"Both", 0, ":1", "wayland-0", true, true, true},
                      WindowCase{"VideoWillNotStart", 0, ":0", nullptr, false, false, true},
                      WindowCase{"NoDisplay", 0, nullptr, nullptr, true, false, false},
                      WindowCase{"EmptyDisplay", 0, "", "", true, false, false},
                      WindowCase{"FixedFrames", 5, ":0", nullptr, true, false, false},
                      WindowCase{"OneFrameOnWayland", 1, nullptr, "wayland-0", true, false, false}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fb::test
