#pragma once
// The desktop game with the aquarium in a window of SDL's stand-in video driver, frame by frame
// at a fixed 1/60 s, for tests that put SDL events in its queue.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "aquarium_test_util.h"
#include "platform/sdl/desktop.h"

namespace fb::test {

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        DesktopOptions o;
        o.fixedFrameSeconds = 1.f / 60;
        o.window.vsync = false;
        o.window.softwareOnly = true;
        game = std::make_unique<DesktopGame>(o, registerWithAquarium);
        game->openWindow();
    }
    Input& input() { return game->engine().input(); }
    std::unique_ptr<DesktopGame> game;
};

}  // namespace fb::test
