// The mouse wheel of the desktop window reaches the aquarium: each SDL wheel event becomes the
// input's turn for the next frame, counted away from the player however the system scrolls,
// and a turn away from the player zooms the aquarium in. On SDL's stand-in video driver.
#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "desktop_window_test_util.h"

namespace fb::test {

namespace {

class DesktopWheelTest : public DesktopWindowTest {
protected:
    /// Puts a wheel event in the window's queue, as SDL reports one.
    void push(float preciseY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
        SDL_Event ev{};
        ev.type = SDL_MOUSEWHEEL;
        ev.wheel.which = which;
        ev.wheel.y = int(preciseY);
        ev.wheel.preciseY = preciseY;
        ev.wheel.direction = direction;
        ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    }
};

struct WheelEvent {
    const char* what;
    float preciseY;
    Uint32 direction;
    Uint32 which;
    float notches;  ///< the turn the frame reads
};

TEST_F(DesktopWheelTest, EachWheelEventIsTheNextFramesTurnAwayFromThePlayer) {
    const WheelEvent cases[] = {
        {"a notch forward", 1, SDL_MOUSEWHEEL_NORMAL, 0, 1},
        {"a notch back", -1, SDL_MOUSEWHEEL_NORMAL, 0, -1},
        {"a fine wheel's part of a notch", 0.25f, SDL_MOUSEWHEEL_NORMAL, 0, 0.25f},
        {"forward on a wheel the system flips", -1, SDL_MOUSEWHEEL_FLIPPED, 0, 1},
        {"back on a wheel the system flips", 2, SDL_MOUSEWHEEL_FLIPPED, 0, -2},
        {"one a touch screen made up", 1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID, 0},
    };
    for (const WheelEvent& c : cases) {
        SCOPED_TRACE(c.what);
        push(c.preciseY, c.direction, c.which);
        ASSERT_TRUE(game->stepFrame());
        EXPECT_FLOAT_EQ(input().wheel(), c.notches);
        ASSERT_TRUE(game->stepFrame());
        EXPECT_EQ(input().wheel(), 0);
    }
    // Two events before one frame add up.
    push(1);
    push(0.5f);
    ASSERT_TRUE(game->stepFrame());
    EXPECT_FLOAT_EQ(input().wheel(), 1.5f);
}

TEST_F(DesktopWheelTest, AWheelTurnAwayFromThePlayerZoomsTheAquariumIn) {
    ASSERT_TRUE(game->engine().loadSceneNow("MySea"));
    ASSERT_TRUE(game->stepFrame());
    ObjectRef camera;
    for (ObjectRef r : game->engine().objects())
        if (r.name() == "Main Camera") camera = r;
    ASSERT_TRUE(camera);
    float start = camera.transform().position().y;
    push(1);
    push(1);
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(game->stepFrame());
    float in = camera.transform().position().y;
    EXPECT_LT(in, start - 0.2f);
    push(-1);
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(game->stepFrame());
    EXPECT_GT(camera.transform().position().y, in + 0.1f);
}

}  // namespace

}  // namespace fb::test
