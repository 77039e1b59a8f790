// The desktop window's keys, right button and game controllers reach the input: each SDL event
// becomes the next frame's key, touch or controller state. On SDL's stand-in video driver, with a
// controller of SDL's own making (a virtual one) plugged in and taken away.
#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "desktop_window_test_util.h"

namespace fb::test {

namespace {

// Each test pushes SDL events with key() or mouse(), runs a frame with step(), then reads input().
// Pushing alone changes nothing that input() shows; the frame in between has to take the queue.
class DesktopControlsTest : public DesktopWindowTest {
protected:
    // The scancode is the key's place on the board and sym the letter the layout puts there. They
    // are passed apart so that a case can make them disagree.
    void key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, bool repeat = false) {
        SDL_Event ev{};
        ev.type = type;
        ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.key.repeat = repeat;
        ev.key.keysym.scancode = scancode;
        ev.key.keysym.sym = sym;
        // A failed ASSERT leaves only this helper. It marks the test as failed, but the test's own
        // body runs on.
        ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    }
    // SDL_Event is a union, so the position has to go into the member that matches the type. A
    // motion event ignores `button` and carries no button state, so a drag is known only from the
    // button event before it.
    void mouse(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event ev{};
        ev.type = type;
        if (type == SDL_MOUSEMOTION) {
            ev.motion.x = x;
            ev.motion.y = y;
        } else {
            ev.button.button = button;
            ev.button.x = x;
            ev.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    }
    void step() { ASSERT_TRUE(game->stepFrame()); }
};

TEST_F(DesktopControlsTest, KeysAreHeldFromTheirPressToTheirReleaseAndRepeatsAreNoPresses) {
    // The French case sends W's scancode with the letter z and still expects Key::W: keys go by
    // place, not by letter. Each case ends with its key up, so the two Enter rows don't disturb
    // each other.
    const struct {
        const char* what;
        SDL_Scancode scancode;
        SDL_Keycode sym;
        Key key;
    } cases[] = {
        {"the left arrow", SDL_SCANCODE_LEFT, SDLK_LEFT, Key::Left},
        {"W", SDL_SCANCODE_W, SDLK_w, Key::W},
        {"the key where W is, on a French keyboard", SDL_SCANCODE_W, SDLK_z, Key::W},
        {"the left Shift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, Key::Shift},
        {"P", SDL_SCANCODE_P, SDLK_p, Key::P},
        {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, Key::Enter},
        {"the keypad's Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, Key::Enter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        key(SDL_KEYDOWN, c.scancode, c.sym);
        step();
        EXPECT_TRUE(input().keyPressed(c.key));
        EXPECT_TRUE(input().keyHeld(c.key));
        key(SDL_KEYDOWN, c.scancode, c.sym, true);  // the system's repeat
        step();
        EXPECT_FALSE(input().keyPressed(c.key));
        EXPECT_TRUE(input().keyHeld(c.key));
        key(SDL_KEYUP, c.scancode, c.sym);
        step();
        EXPECT_FALSE(input().keyHeld(c.key));
    }
}

TEST_F(DesktopControlsTest, EitherShiftHoldsShiftUntilBothAreUp) {
    key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
    key(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT);
    step();
    // The right Shift is still down here. A single flag cleared by any Shift release would fail
    // the next check.
    key(SDL_KEYUP, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
    step();
    EXPECT_TRUE(input().keyHeld(Key::Shift));
    key(SDL_KEYUP, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT);
    step();
    EXPECT_FALSE(input().keyHeld(Key::Shift));
}

TEST_F(DesktopControlsTest, LosingTheFocusLetsGoOfTheKeys) {
    key(SDL_KEYDOWN, SDL_SCANCODE_UP, SDLK_UP);
    step();
    ASSERT_TRUE(input().keyHeld(Key::Up));
    // No key-up is pushed: the window event alone has to release the key, since a key let go while
    // another window has the focus may never be reported here.
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&ev), 1);
    step();
    EXPECT_FALSE(input().keyHeld(Key::Up));
}

TEST_F(DesktopControlsTest, TheRightButtonDragsATouchThatIsNoPointer) {
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 600, 300);
    step();
    ASSERT_EQ(input().touches().size(), 1u);
    EXPECT_EQ(input().touches()[0].fingerId, Input::kSecondaryFinger);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(input().pointerEvents().empty());
    mouse(SDL_MOUSEMOTION, 0, 650, 300);
    step();
    ASSERT_EQ(input().touches().size(), 1u);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Moved);
    EXPECT_GT(input().touches()[0].deltaPosition.x, 0);
    EXPECT_TRUE(input().pointerEvents().empty());
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 650, 300);
    step();
    // The ended touch stays in the list for the frame that reports it, so a reader can see the
    // release.
    ASSERT_EQ(input().touches().size(), 1u);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Ended);
}

TEST_F(DesktopControlsTest, AControllerPluggedInIsOpenedAndTakenAwayIsLetGo) {
    // The stand-in window never has the keyboard's focus, and SDL keeps controllers from windows
    // without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    for (int i = 0; i < 3; ++i) step();
    ASSERT_EQ(input().padCount(), 1) << "opened on its arrival";
    // SDL finds a joystick by instance ID only while it is open, so a non-null result also shows
    // that the game opened it. The pointer is borrowed from the game and isn't closed here.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);
    // Both ends of SDL's uneven range, -32768 to 32767, must read as exactly 1 in size. SDL's y
    // grows downward, so the sign of y is turned over.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: up
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    step();
    EXPECT_FLOAT_EQ(input().padStick().x, 1);
    EXPECT_FLOAT_EQ(input().padStick().y, 1);
    EXPECT_TRUE(input().padPressed(PadButton::Start));
    // Start is still held down, so this checks that a press lasts one frame, however long the
    // button stays down.
    step();
    EXPECT_FALSE(input().padPressed(PadButton::Start));
    // B is the back key: down in exactly the frame it is pressed in.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    step();
    EXPECT_TRUE(input().backDown());
    step();
    EXPECT_FALSE(input().backDown());
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(input().padCount(), 0);
    // The stick was still pushed to its corner when the controller went, so zero here shows that
    // removal clears the last reading.
    EXPECT_EQ(input().padStick(), (Vec2{0, 0}));
}

// One Escape during a run, on a frame that is no refresh frame of the run controller, pauses the
// run by the next one, as the phone's back key does.
TEST_F(DesktopControlsTest, OneEscapeDuringARunPausesIt) {
    Store& s = game->engine().store();
    s.setInt(keys::pint, 1);
    s.setInt(keys::ttgame, 1);
    s.setInt(keys::booster(1), 24);
    s.setInt(keys::health(1), 60);
    ASSERT_TRUE(game->engine().loadSceneNow("Scene1"));
    // Runs at least one frame, then stops at a count such as 28, three past a multiple of 25.
    // Escape then falls on 29, and the refresh frame is 50.
    do step();
    while (game->engine().frameCount() % 25 != 3);
    // Both events reach the same frame, so the key is already up when the frame ends. The press
    // itself has to be remembered until the refresh frame; looking at whether the key is held
    // would miss it.
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    key(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    step();
    EXPECT_EQ(game->engine().timeScale(), 1) << "the pause comes on the refresh frame";
    do step();
    while (game->engine().frameCount() % 25 != 0);
    EXPECT_EQ(game->engine().timeScale(), 0);
    ObjectRef panel = game->engine().find("PauseObj");
    EXPECT_TRUE(panel && panel.activeSelf()) << "the pause panel is up";
}

}  // namespace

}  // namespace fb::test
