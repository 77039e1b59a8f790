#pragma once
// The desktop game: the headless game (engine, UI, physics) with a window that draws it and
// whose mouse, touch, keyboard and window events become the engine's input.
//
//  - The mouse is pointer 0 (and so finger 0 of the touch list): a left press, drag and
//    release become Down, Drag and Up at UI positions.
//  - Fingers on a touch screen become pointers too, each with the smallest id not in use.
//  - Escape (and a phone's Back key) is the back key; F11 switches to the whole screen and back;
//    the mouse wheel turns in notches (away from the player is positive, whatever the system's
//    scrolling direction).
//  - The right mouse button is the input's secondary button: a drag with it moves a touch that
//    presses nothing (the aquarium pans).
//  - The arrow keys, W A S D (by their place on the keyboard, whatever its layout), either Shift,
//    P and Enter (the keypad's too) become the input's keys; a key's repeats are not presses.
//  - Game controllers are opened as they are plugged in (and those plugged in at the start) and
//    closed as they are taken away: A, B and Start, and the left stick, go to the input.
//  - A change of window size becomes the input's screen size; losing the focus lets go of
//    every held pointer away from everything (so nothing is clicked) and calls onFocusLost;
//    closing the window ends run().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/headless.h"
#include "platform/sdl/sdl_renderer.h"

union SDL_Event;
struct _SDL_GameController;

namespace fb {

struct DesktopOptions {
    std::uint64_t seed = 1;
    std::string storePath = ":memory:";  ///< ":memory:" or a database file
    WindowOptions window;
    float fixedFrameSeconds = 0;  ///< each frame's duration in seconds; 0 for the real time between frames
};

class DesktopGame {
public:
    /// Builds the engine and its systems and lets registerGame add the scenes and classes;
    /// no window yet. Throws StoreError when the store can't be opened safely.
    DesktopGame(const DesktopOptions& options, void (*registerGame)(Engine&, ClassRegistry&),
                std::string* storeWarning = nullptr);
    /// Closes the window, then shuts the engine down (the store commits).
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    /// Called after each frame has been drawn and shown, with its number (1 for the first).
    std::function<void(int frame)> afterFrame;
    /// Opens the window. Throws RenderError or FontError.
    void openWindow();
    /// The engine.
    Engine& engine() { return m_game->engine(); }
    /// The class registry the game filled.
    ClassRegistry& classes() { return m_game->classes(); }
    /// The window's renderer; openWindow() must have been called.
    SdlRenderer& renderer() { return *m_renderer; }

    /// Handles every queued window event; false once the window has been closed.
    bool pollEvents();
    /// Runs frames (events, then one engine frame) until the window closes, or until maxFrames
    /// frames when maxFrames > 0. Returns how many frames ran.
    int run(int maxFrames = 0);
    /// Runs one frame without waiting: handles the queued events, then runs the engine for the
    /// real time since the last step (or the fixed frame time). False, with no frame run, once
    /// the window has been closed. openWindow() must have been called. A browser calls it
    /// once a frame; run() is made of it.
    bool stepFrame();
    /// True once the window has been closed.
    bool quitRequested() const { return m_quit; }

    /// Called before each frame of run() or stepFrame() handles its events, with the frame's
    /// number in this run (the first is 1): a test program pushes its scripted events here.
    std::function<void(int frame)> beforeFrame;
    /// Called when the window loses the keyboard focus (the game pauses a run).
    std::function<void()> onFocusLost;
    /// Called with each frame's time in seconds (the real time since the last step, or the fixed
    /// frame time) after the frame's events were handled, just before the engine runs it.
    std::function<void(float seconds)> beforeEngineFrame;

private:
    struct Finger {
        std::int64_t sdlId;
        int pointerId;
        Vec2 ui;
    };
    void handle(const SDL_Event& event);
    Vec2 pointsToUi(Vec2 points) const;
    Vec2 pixelsToUi(Vec2 pixels) const;
    int freePointerId() const;
    void releaseAll();
    void key(const SDL_Event& event, bool down);
    void controller(const SDL_Event& event);

    struct Pad {
        std::int32_t id;  ///< SDL's instance id, also the input's number for it
        _SDL_GameController* sdl;
        Vec2 stick;
    };
    /// The open controller with SDL's instance id, or m_pads.end().
    std::vector<Pad>::iterator padOf(std::int32_t id);

    DesktopOptions m_options;
    std::unique_ptr<HeadlessGame> m_game;
    std::unique_ptr<SdlRenderer> m_renderer;
    bool m_quit = false;
    bool m_mouseDown = false;
    Vec2 m_mouseUi;
    bool m_rightDown = false;  ///< the right button is held: a touch of the secondary finger
    Vec2 m_rightUi;
    struct HeldKey {
        int scancode;  ///< SDL's
        Key key;
    };
    std::vector<HeldKey> m_heldKeys;  ///< keys held that the input knows, in the order pressed
    bool m_controllers = false;       ///< SDL's game controller part was started
    std::vector<Pad> m_pads;
    std::vector<Finger> m_fingers;
    int m_frames = 0;
    std::uint64_t m_lastStep = 0;  ///< SDL's performance counter at the last step; 0 before the first
};

}  // namespace fb
