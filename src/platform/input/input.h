#pragma once
// Pointer, touch, key and game controller input, queued by the platform and delivered at the
// start of a frame.
//
// Pointer positions are in UI units (the 1280 × 720 reference overlay); touch positions
// and movements are in screen pixels. The back key (Escape, or Back on a phone) is "down
// this frame" on exactly the frame in which it is pressed; so is a turn of the mouse wheel. A
// back-key press is also kept until it is taken (takeBack), for a reader that looks only now and
// then, so that no press falls between its looks.
// Keys and controller buttons are held from the frame their press is delivered in to the frame
// their release is; a press and release queued for one frame is pressed in it, and not held.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/input/viewport.h"

namespace fb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       ///< screen pixels, origin bottom-left
    Vec2 deltaPosition;  ///< screen pixels moved since the last frame
};

enum class PointerKind { Down, Drag, Up };

/// The keys the game reads, the back key aside (it has its own queue call). Shift is either one.
enum class Key : std::uint8_t { Left, Right, Up, Down, W, A, S, D, Shift, P, Enter };
inline constexpr int kKeyCount = int(Key::Enter) + 1;

/// The buttons of a game controller the game reads, named as on the usual pad (A at the bottom
/// of the four, B to its right). B is the back key.
enum class PadButton : std::uint8_t { A, B, Start };
inline constexpr int kPadButtonCount = int(PadButton::Start) + 1;

struct PointerEvent {
    PointerKind kind = PointerKind::Down;
    Vec2 position;      ///< UI units, origin bottom-left of the 1280 × 720 overlay
    int pointerId = 0;  ///< also the finger id of its touch
};

/// Hears every call of the platform's side of the input as it is made, in the order made (a
/// recording of a desktop session): what it hears is what the frames then get. Calls the input
/// turns away (a wheel turn or a stick that isn't a number, a key it doesn't know) are not heard, a
/// stick is heard as kept (within -1 to 1), and scripted clicks are no platform input.
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void pointer(PointerKind kind, Vec2 uiPosition, int pointerId) = 0;
    virtual void touch(int fingerId, TouchPhase phase, Vec2 pixels) = 0;
    virtual void back() = 0;
    virtual void wheel(float notches) = 0;
    virtual void secondary(PointerKind kind, Vec2 uiPosition) = 0;
    virtual void key(Key key, bool down) = 0;
    virtual void padAdded(int pad) = 0;
    virtual void padRemoved(int pad) = 0;
    virtual void padButton(int pad, PadButton button, bool down) = 0;
    virtual void padStick(int pad, Vec2 axes) = 0;
    virtual void screenSize(Vec2 pixels) = 0;
};

class Input {
public:
    static constexpr float kUiWidth = UiViewport::kWidth, kUiHeight = UiViewport::kHeight;

    // ---- the platform's side (main thread) ----
    /// Queues a pointer event at a UI position; it also drives the touch of the same finger.
    void queuePointer(PointerKind kind, Vec2 uiPosition, int pointerId = 0);
    /// Queues one finger's state for the next frame's touch list (pixels, origin bottom-left).
    /// Touches queued for one frame come first in the list, in the order queued; fingers still
    /// down from before follow, standing still.
    void queueTouch(int fingerId, TouchPhase phase, Vec2 pixels);
    /// Queues a press of the back key.
    void queueBack();
    /// Queues a turn of the mouse wheel, in notches (fractions from fine wheels and touchpads),
    /// positive away from the player. Turns queued for one frame add up.
    void queueWheel(float notches);
    /// Queues a press or release of the mouse's other (right) button, at a UI position. It moves a
    /// touch of its own, finger kSecondaryFinger, and makes no pointer event, so it presses no
    /// control: a drag with it is a finger that only pans.
    void queueSecondary(PointerKind kind, Vec2 uiPosition);
    /// Queues a key going down or up.
    void queueKey(Key key, bool down);
    /// Queues a game controller being plugged in or taken away; pad is the platform's number for
    /// it. A controller taken away lets go of its buttons and its stick.
    void queuePadAdded(int pad);
    void queuePadRemoved(int pad);
    /// Queues a button of a plugged-in controller going down or up (others' are ignored).
    void queuePadButton(int pad, PadButton button, bool down);
    /// Queues where a plugged-in controller's left stick is: each axis -1 to 1, x to the right,
    /// y away from the player (up).
    void queuePadStick(int pad, Vec2 axes);
    /// Queues a click on a button, as if pressed and released over it (scripted input).
    void queueClick(ObjectRef button);
    /// Sets the screen size in pixels (the headless screen is 1280 × 720).
    void setScreenSize(Vec2 pixels);
    /// Lets observer hear the calls above from now on (nullptr: nobody); not owned.
    void setObserver(InputObserver* observer) { m_observer = observer; }

    // ---- the engine's side ----
    /// Phase 2: makes the queued events this frame's events, and ages the touch list. Every
    /// touch shows Began in one frame and its end in a later one: a press and release within
    /// one frame shows Began now and Ended in the next.
    void beginFrame();
    /// This frame's pointer events, in the order they happened.
    const std::vector<PointerEvent>& pointerEvents() const { return m_framePointers; }
    /// Hands out this frame's pointer events one at a time, in order, for delivery; false when
    /// all have been handed out. As an event of the primary pointer is handed out, the pointer
    /// position moves to it, so what its receiver reads is where that pointer is at its event.
    bool nextPointerEvent(PointerEvent& out);
    /// This frame's scripted clicks.
    const std::vector<ObjectRef>& clicks() const { return m_frameClicks; }

    // ---- the game's side ----
    /// The touch finger the other mouse button moves (see queueSecondary).
    static constexpr int kSecondaryFinger = 1;
    /// True on exactly the frame in which the back key (or a controller's B) went down.
    bool backDown() const { return m_backThisFrame; }
    /// True when the back key (or a controller's B) has gone down since the last take, and takes
    /// that press: it waits, from the frame it is delivered in, for the first reader to take it,
    /// however many frames later, and only that one gets it (presses waiting together are one).
    /// A scene load forgets a press nobody took, so it never acts in the scene after.
    bool takeBack() { return std::exchange(m_backUntaken, false); }
    /// Forgets a back-key press nobody took (the engine's scene load does it).
    void forgetBack() { m_backUntaken = false; }
    /// True while the key is held down, as of this frame.
    bool keyHeld(Key key) const { return m_keys[std::size_t(key)].held; }
    /// True in the frame in which the key went down (also when it came up again in that frame).
    bool keyPressed(Key key) const { return m_keys[std::size_t(key)].pressed; }
    /// True in the frame in which the button went down on any plugged-in controller.
    bool padPressed(PadButton button) const { return m_padPressed[std::size_t(button)]; }
    /// How many controllers are plugged in, as of this frame.
    int padCount() const { return int(m_pads.size()); }
    /// The left stick of the plugged-in controller pushed farthest, as queuePadStick gave it
    /// (each axis -1 to 1, y up); (0, 0) with none.
    Vec2 padStick() const;
    /// How far the mouse wheel turned for this frame, in notches, positive away from the player;
    /// 0 in a frame without a turn.
    float wheel() const { return m_wheelThisFrame; }
    /// Where the primary pointer (the mouse, or on a touch screen the first finger: pointer 0)
    /// is, or was last, in UI units, as of the pointer event being delivered.
    Vec2 pointerPosition() const { return m_pointer; }
    /// The touches of this frame.
    const std::vector<Touch>& touches() const { return m_touches; }
    /// The screen size in pixels.
    Vec2 screenSize() const { return m_screen; }
    /// A UI position converted to screen pixels (origin bottom-left), with the overlay fitted to
    /// the screen as it is drawn.
    Vec2 uiToScreen(Vec2 ui) const { return UiViewport::fit(m_screen).toPixelsFromBottom(ui); }

private:
    /// A touch for a finger not in the list: it begins now (one seen lifting ends next frame).
    Touch newTouch(int fingerId, TouchPhase phase, Vec2 pixels, std::vector<int>& held);
    /// Applies one change of this frame to a finger's touch, or holds it for the next frame.
    void changeTouch(Touch& t, TouchPhase phase, Vec2 pixels, std::vector<int>& held);

    /// A key or controller event, kept in the order queued until the next frame takes it.
    struct ControlEvent {
        enum class Kind : std::uint8_t { Key, PadAdded, PadRemoved, PadButton, PadStick } kind;
        int pad = 0;
        int code = 0;  ///< the Key or PadButton
        bool down = false;
        Vec2 axes;
    };
    struct Held {
        bool held = false, pressed = false;
    };
    struct Pad {
        int id = 0;
        Vec2 stick;
        std::array<bool, kPadButtonCount> held{};
    };
    void applyControl(const ControlEvent& c);
    Pad* padOf(int id);

    std::vector<ControlEvent> m_queuedControls;
    std::array<Held, kKeyCount> m_keys{};
    std::array<bool, kPadButtonCount> m_padPressed{};
    std::vector<Pad> m_pads;
    std::vector<PointerEvent> m_queuedPointers, m_framePointers;
    std::size_t m_nextPointer = 0;  ///< the next of m_framePointers to hand out
    std::vector<ObjectRef> m_queuedClicks, m_frameClicks;
    bool m_backQueued = false, m_backThisFrame = false;
    bool m_backUntaken = false;  ///< a press delivered and not taken yet
    float m_wheelQueued = 0, m_wheelThisFrame = 0;
    std::vector<Touch> m_touches;
    std::vector<Touch> m_queuedTouches;
    std::vector<Touch> m_heldTouches;  ///< changes that wait for the next frame, in order
    Vec2 m_screen{kUiWidth, kUiHeight};
    Vec2 m_pointer;
    InputObserver* m_observer = nullptr;
};

}  // namespace fb
