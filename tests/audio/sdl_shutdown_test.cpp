// The desktop's SDL backends share one SDL: the window going first leaves the sound playing,
// and SDL is shut down only once the last of them has closed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/app/headless.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_renderer.h"

namespace fb {
namespace {

class SdlShutdownTest : public ::testing::Test {
protected:
    SdlShutdownTest() {
        setAudioOut(nullptr);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    ~SdlShutdownTest() override {
        setAudioOut(nullptr);
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_VIDEODRIVER");
    }
    static WindowOptions smallWindow() {
        WindowOptions w;
        w.width = 64;
        w.height = 48;
        w.vsync = false;
        w.softwareOnly = true;
        return w;
    }
};

TEST_F(SdlShutdownTest, TheWindowClosingFirstLeavesTheSoundDeviceOpen) {
    HeadlessGame game(HeadlessOptions{}, [](Engine&, ClassRegistry&) {});
    auto audio = std::make_unique<DesktopAudio>();
    if (!audio->live()) GTEST_SKIP() << "SDL has no dummy audio driver here: " << audio->error();
    std::unique_ptr<SdlRenderer> window;
    try {
        window = std::make_unique<SdlRenderer>(game.engine(), smallWindow());
    } catch (const RenderError& e) {
        GTEST_SKIP() << "no dummy display here: " << e.what();
    }
    ASSERT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);

    window.reset();  // the desktop's order: the window goes, the sound lives on until the end
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL was shut down under the open audio device";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);

    audio.reset();
    EXPECT_EQ(SDL_WasInit(0), 0u) << "the last backend out shuts SDL down";
}

TEST_F(SdlShutdownTest, TheSoundClosingFirstLeavesTheWindowUsable) {
    HeadlessGame game(HeadlessOptions{}, [](Engine&, ClassRegistry&) {});
    auto audio = std::make_unique<DesktopAudio>();
    std::unique_ptr<SdlRenderer> window;
    try {
        window = std::make_unique<SdlRenderer>(game.engine(), smallWindow());
    } catch (const RenderError& e) {
        GTEST_SKIP() << "no dummy display here: " << e.what();
    }
    audio.reset();
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(window->pixelSize(), (Vec2{64, 48}));
    window.reset();
    EXPECT_EQ(SDL_WasInit(0), 0u);
}

}  // namespace
}  // namespace fb
