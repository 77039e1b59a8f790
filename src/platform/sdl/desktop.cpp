/*
 * Turns SDL's events into input for a headless engine and runs that engine frame by frame. Each
 * step empties SDL's queue through handle, which queues pointer changes itself and leaves keys and
 * controllers to their own methods; the engine then runs the frame on that input. What is held
 * (mouse, right button, fingers, keys, sticks) is remembered between events, so that it can be let
 * go when the focus is lost. The window must be open before events are handled, because positions
 * are converted through its renderer.
 */
#include "platform/sdl/desktop.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace fb {

namespace {

/// The input's key for an SDL key, if it is one the game reads. The arrows and W A S D go by
/// their place on the keyboard, the others by what they say.
std::optional<Key> keyOf(const SDL_Keysym& k) {
    // Place is tried first: on a French keyboard the key in W's place prints Z and still gives
    // Key::W.
    switch (k.scancode) {
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        default:
            break;
    }
    switch (k.sym) {
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_p:
            return Key::P;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        default:
            return std::nullopt;
    }
}

// Buttons without a counterpart give nothing, and controller then queues nothing for them.
std::optional<PadButton> padButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        default:
            return std::nullopt;
    }
}

/// An SDL stick axis, -32768 to 32767, as -1 to 1.
float axisShare(Sint16 value) { return std::clamp(float(value) / 32767.f, -1.f, 1.f); }

}  // namespace

DesktopGame::DesktopGame(const DesktopOptions& options, void (*registerGame)(Engine&, ClassRegistry&),
                         std::string* storeWarning)
    : m_options(options) {
    HeadlessOptions h;
    h.seed = options.seed;
    h.storePath = options.storePath;
    // The headless game gets a positive frame time even when the desktop runs on real time (0
    // becomes 1/60). stepFrame goes by m_options instead and passes its own seconds to the engine.
    h.frameSeconds = options.fixedFrameSeconds > 0 ? options.fixedFrameSeconds : 1.f / 60.f;
    m_game = std::make_unique<HeadlessGame>(h, registerGame, storeWarning);
}

DesktopGame::~DesktopGame() {
    // The controllers are closed while SDL's controller part still runs, and that part is only
    // quit if openWindow managed to start it.
    for (const Pad& p : m_pads) SDL_GameControllerClose(p.sdl);
    m_pads.clear();
    if (m_controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The renderer was built on the engine, so it goes before the game that owns the engine.
    m_renderer.reset();
    m_game.reset();  // shuts the engine down: the store commits
}

void DesktopGame::openWindow() {
    // A second call does nothing, so run() can call this whether or not the window is open
    // already.
    if (m_renderer) return;
    m_renderer = std::make_unique<SdlRenderer>(engine(), m_options.window);
    engine().input().setScreenSize(m_renderer->pixelSize());
    // Controllers plugged in already arrive as plugged in, in the first events.
    m_controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Vec2 DesktopGame::pixelsToUi(Vec2 pixels) const { return m_renderer->viewport().toUi(pixels); }

// Mouse events count in window points, which on a dense display are larger than pixels: at 2
// pixels a point, (100, 50) is pixel (200, 100), and only that goes through the viewport.
Vec2 DesktopGame::pointsToUi(Vec2 points) const {
    Vec2 k = m_renderer->pixelsPerPoint();
    return pixelsToUi({points.x * k.x, points.y * k.y});
}

// Tries ids upwards from 0 and returns the first that nothing holds. The mouse's 0 and the
// secondary finger's id count as taken only while their buttons are down. With fingers on 0 and 2
// and no button held, the next finger gets 1.
int DesktopGame::freePointerId() const {
    for (int id = 0;; ++id) {
        bool used = (id == 0 && m_mouseDown) || (id == Input::kSecondaryFinger && m_rightDown) ||
                    std::any_of(m_fingers.begin(), m_fingers.end(),
                                [id](const Finger& f) { return f.pointerId == id; });
        if (!used) return id;
    }
}

void DesktopGame::releaseAll() {
    // Let go far outside the overlay: a button held when the focus goes is not clicked.
    const Vec2 away{-100000, -100000};
    // Each part queues something only for what is held, so a second call straight after the first
    // adds nothing.
    Input& in = engine().input();
    if (m_mouseDown) in.queuePointer(PointerKind::Up, away, 0);
    m_mouseDown = false;
    for (const Finger& f : m_fingers) in.queuePointer(PointerKind::Up, away, f.pointerId);
    // With the list empty, a later motion or release of one of these fingers finds no entry and is
    // dropped in handle.
    m_fingers.clear();
    if (m_rightDown) in.queueSecondary(PointerKind::Up, m_rightUi);
    m_rightDown = false;
    // Keys and sticks held as the focus goes are let go: nothing steers a run behind the player's back.
    for (const HeldKey& k : m_heldKeys) in.queueKey(k.key, false);
    m_heldKeys.clear();
    for (Pad& p : m_pads)
        if (p.stick != Vec2{}) {
            // The pad stays in the list because it is still open; only its stick goes back to the
            // centre, and a stick already there is not queued again.
            p.stick = {};
            in.queuePadStick(p.id, p.stick);
        }
}

void DesktopGame::key(const SDL_Event& e, bool down) {
    std::optional<Key> k = keyOf(e.key.keysym);
    if (!k) return;
    int scancode = int(e.key.keysym.scancode);
    // Looked up by scancode and not by Key, so that the left and right Shift each have their own
    // entry.
    auto held = std::find_if(m_heldKeys.begin(), m_heldKeys.end(),
                             [scancode](const HeldKey& h) { return h.scancode == scancode; });
    if (down == (held != m_heldKeys.end())) return;  // a repeat, or a release of a key never seen down
    // Past the check above, a release has found its entry, so erase never gets the end iterator.
    if (down)
        m_heldKeys.push_back({scancode, *k});
    else
        m_heldKeys.erase(held);
    // Both Shift keys are the one Shift: it goes down with the first and up with the last.
    bool other = std::any_of(m_heldKeys.begin(), m_heldKeys.end(),
                             [&](const HeldKey& h) { return h.key == *k && h.scancode != scancode; });
    // Left Shift down queues a press; right Shift down then finds the left one and queues nothing.
    // Letting go of the left still finds the right, so only the last release is queued.
    if (!other) engine().input().queueKey(*k, down);
}

// The iterator lasts only until m_pads next grows or shrinks.
std::vector<DesktopGame::Pad>::iterator DesktopGame::padOf(std::int32_t id) {
    return std::find_if(m_pads.begin(), m_pads.end(), [id](const Pad& p) { return p.id == id; });
}

void DesktopGame::controller(const SDL_Event& e) {
    Input& in = engine().input();
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // In this event `which` is a device index, good only for opening; the later events
            // carry the instance id, so that is what gets stored.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) break;
            std::int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (padOf(id) != m_pads.end()) {
                // SDL counts how often a controller is opened, so this gives back the extra
                // opening and the first handle stays good.
                SDL_GameControllerClose(c);  // opened once already (SDL may say so twice at the start)
                break;
            }
            m_pads.push_back({id, c, {}});
            in.queuePadAdded(id);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = padOf(e.cdevice.which);
            if (it == m_pads.end()) break;
            SDL_GameControllerClose(it->sdl);
            m_pads.erase(it);
            // The id comes from the event because the erase above has ended the iterator.
            in.queuePadRemoved(e.cdevice.which);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = padOf(e.caxis.which);
            if (it == m_pads.end()) break;
            // An event carries one axis, but the input takes the whole stick, so the other axis is
            // kept from before. With x at 0.5, a move of y alone sends 0.5 and the new y. Other
            // axes leave without queueing anything.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                it->stick.x = axisShare(e.caxis.value);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                it->stick.y = -axisShare(e.caxis.value);  // SDL counts down the screen
            else
                break;
            in.queuePadStick(it->id, it->stick);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (std::optional<PadButton> b = padButtonOf(e.cbutton.button))
                in.queuePadButton(e.cbutton.which, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}

void DesktopGame::handle(const SDL_Event& e) {
    Input& in = engine().input();
    switch (e.type) {
        case SDL_QUIT:
            // Only a flag: the events still in the queue are handled before pollEvents reports the
            // end.
            m_quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    m_quit = true;
                    break;
                // SDL sends this for every change of size, whether the player or the program made
                // it.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    in.setScreenSize(m_renderer->pixelSize());
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The releases are queued before the callback runs, so they are already in the
                    // input when the game hears of the lost focus.
                    releaseAll();
                    if (onFocusLost) onFocusLost();
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            releaseAll();
            if (onFocusLost) onFocusLost();
            break;
        case SDL_KEYDOWN:
            // key would drop repeats too, but Escape and F11 never reach it: without this, holding
            // F11 would keep switching the window back and forth.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                in.queueBack();
            else if (e.key.keysym.sym == SDLK_F11)
                m_renderer->toggleFullscreen();
            else
                key(e, true);
            break;
        case SDL_KEYUP:
            // Releases of Escape and F11 come here as well and end in keyOf, which knows neither.
            key(e, false);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            controller(e);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id. Fingers have their own
            // events below, so taking both would press twice for one touch.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_RIGHT) {
                m_rightUi = pointsToUi({float(e.button.x), float(e.button.y)});
                // A press while the button already counts as held first ends the old one, so the
                // input never gets two Downs in a row from it.
                if (m_rightDown) in.queueSecondary(PointerKind::Up, m_rightUi);
                m_rightDown = true;
                in.queueSecondary(PointerKind::Down, m_rightUi);
                break;
            }
            if (e.button.button != SDL_BUTTON_LEFT) break;
            m_mouseUi = pointsToUi({float(e.button.x), float(e.button.y)});
            if (m_mouseDown) in.queuePointer(PointerKind::Up, m_mouseUi, 0);
            m_mouseDown = true;
            in.queuePointer(PointerKind::Down, m_mouseUi, 0);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Both buttons can be held at once, and one motion then drags both the secondary touch
            // and the mouse pointer.
            if (m_rightDown) {
                m_rightUi = pointsToUi({float(e.motion.x), float(e.motion.y)});
                in.queueSecondary(PointerKind::Drag, m_rightUi);
            }
            if (!m_mouseDown) break;
            m_mouseUi = pointsToUi({float(e.motion.x), float(e.motion.y)});
            in.queuePointer(PointerKind::Drag, m_mouseUi, 0);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_RIGHT && m_rightDown) {
                m_rightUi = pointsToUi({float(e.button.x), float(e.button.y)});
                m_rightDown = false;
                in.queueSecondary(PointerKind::Up, m_rightUi);
                break;
            }
            // A release after releaseAll has already let the button go stops here, so no second Up
            // is queued.
            if (e.button.button != SDL_BUTTON_LEFT || !m_mouseDown) break;
            m_mouseUi = pointsToUi({float(e.button.x), float(e.button.y)});
            m_mouseDown = false;
            in.queuePointer(PointerKind::Up, m_mouseUi, 0);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Notches away from the player count up, however the system is set to scroll pages:
            // a flipped ("natural") wheel reports the other way round.
            float notches = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            in.queueWheel(notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are shares of the window, not points, so they are scaled straight
            // to pixels: 0.5 across a window 1280 pixels wide is pixel 640.
            Vec2 px = m_renderer->pixelSize();
            Vec2 ui = pixelsToUi({e.tfinger.x * px.x, e.tfinger.y * px.y});
            std::int64_t id = std::int64_t(e.tfinger.fingerId);
            auto it = std::find_if(m_fingers.begin(), m_fingers.end(),
                                   [id](const Finger& f) { return f.sdlId == id; });
            if (e.type == SDL_FINGERDOWN) {
                // A finger that goes down twice without a release has its old touch ended where it
                // was last seen, which also frees its pointer id for the new one.
                if (it != m_fingers.end()) {
                    in.queuePointer(PointerKind::Up, it->ui, it->pointerId);
                    m_fingers.erase(it);
                }
                int pointer = freePointerId();
                m_fingers.push_back({id, pointer, ui});
                in.queuePointer(PointerKind::Down, ui, pointer);
            } else if (it != m_fingers.end()) {
                it->ui = ui;
                if (e.type == SDL_FINGERMOTION) {
                    in.queuePointer(PointerKind::Drag, ui, it->pointerId);
                } else {
                    // Queued before the erase, which ends the iterator that holds the pointer id.
                    in.queuePointer(PointerKind::Up, ui, it->pointerId);
                    m_fingers.erase(it);
                }
            }
            break;
        }
        default:
            break;
    }
}

bool DesktopGame::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !m_quit;
}

bool DesktopGame::stepFrame() {
    // m_frames counts finished frames, hence the 1 added. This comes before the polling, so events
    // pushed by the callback are handled in this same frame.
    if (beforeFrame) beforeFrame(m_frames + 1);
    if (!pollEvents()) return false;
    Uint64 now = SDL_GetPerformanceCounter();
    // A first step has no earlier one to measure from and lasts 0 seconds. Otherwise ticks are
    // divided by ticks a second: 160,000 at 10,000,000 a second make 0.016.
    float real =
        m_lastStep == 0 ? 0.f : float(double(now - m_lastStep) / double(SDL_GetPerformanceFrequency()));
    // Taken before the engine runs, so the time this frame costs is part of the next frame's
    // duration.
    m_lastStep = now;
    float seconds = m_options.fixedFrameSeconds > 0 ? m_options.fixedFrameSeconds : real;
    if (beforeEngineFrame) beforeEngineFrame(seconds);
    engine().runFrame(seconds);
    ++m_frames;
    if (afterFrame) afterFrame(m_frames);
    return true;
}

int DesktopGame::run(int maxFrames) {
    openWindow();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    // The first frame of a run lasts from here, as it always has.
    m_lastStep = SDL_GetPerformanceCounter();
    int ran = 0;
    // A maxFrames of 0 or less sets no limit; the loop then ends only when stepFrame refuses, and
    // that refused step is not counted.
    while (maxFrames <= 0 || ran < maxFrames) {
        if (!stepFrame()) break;
        ++ran;
        // Without a display that paces frames, keep to about 60 frames a second in real time.
        if (m_options.fixedFrameSeconds <= 0 && !m_renderer->vsync()) {
            // m_lastStep was set inside stepFrame, so this is the time the frame itself took.
            // After 10 ms about 6.67 are left, and the cast cuts the wait to 6 whole milliseconds.
            double spent = double(SDL_GetPerformanceCounter() - m_lastStep) / double(frequency);
            if (spent < 1.0 / 60) SDL_Delay(Uint32((1.0 / 60 - spent) * 1000));
        }
    }
    return ran;
}

}  // namespace fb
