/*
 * Collects input as it arrives and turns it into per-frame state. The queue calls store an event
 * and then tell the observer, while keys, touches and pads as read by the game stay unchanged
 * until beginFrame. That call empties the queues: controls are replayed through applyControl, and
 * touches and then pointer events are merged by newTouch and changeTouch into one list with a
 * single entry per finger. Changes that come too early for a finger go to m_heldTouches and lead
 * the next frame's touches. Pointer events are then handed out singly by nextPointerEvent.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

namespace fb {

void Input::queuePointer(PointerKind kind, Vec2 uiPosition, int pointerId) {
    m_queuedPointers.push_back({kind, uiPosition, pointerId});
    if (m_observer) m_observer->pointer(kind, uiPosition, pointerId);
}

void Input::queueBack() {
    // Being a flag, several presses queued before one frame count as one, though the observer
    // hears each.
    m_backQueued = true;
    if (m_observer) m_observer->back();
}

void Input::queueWheel(float notches) {
    // One NaN added to the sum would swallow every other turn queued for the frame.
    if (!std::isfinite(notches)) return;
    m_wheelQueued += notches;
    if (m_observer) m_observer->wheel(notches);
}

void Input::queueTouch(int fingerId, TouchPhase phase, Vec2 pixels) {
    m_queuedTouches.push_back({fingerId, phase, pixels, {}});
    if (m_observer) m_observer->touch(fingerId, phase, pixels);
}

void Input::queueClick(ObjectRef button) { m_queuedClicks.push_back(button); }

void Input::queueSecondary(PointerKind kind, Vec2 uiPosition) {
    TouchPhase phase = kind == PointerKind::Down   ? TouchPhase::Began
                       : kind == PointerKind::Drag ? TouchPhase::Moved
                                                   : TouchPhase::Ended;
    // Converted with the screen size at the time of the call, whereas queuePointer's positions are
    // converted in beginFrame.
    m_queuedTouches.push_back({kSecondaryFinger, phase, uiToScreen(uiPosition), {}});
    if (m_observer) m_observer->secondary(kind, uiPosition);
}

void Input::queueKey(Key key, bool down) {
    // The code later indexes m_keys unchecked. Key is unsigned underneath, so only the upper end
    // needs testing.
    if (int(key) >= kKeyCount) return;
    m_queuedControls.push_back({ControlEvent::Kind::Key, 0, int(key), down, {}});
    if (m_observer) m_observer->key(key, down);
}

void Input::queuePadAdded(int pad) {
    m_queuedControls.push_back({ControlEvent::Kind::PadAdded, pad, 0, false, {}});
    if (m_observer) m_observer->padAdded(pad);
}

void Input::queuePadRemoved(int pad) {
    m_queuedControls.push_back({ControlEvent::Kind::PadRemoved, pad, 0, false, {}});
    if (m_observer) m_observer->padRemoved(pad);
}

void Input::queuePadButton(int pad, PadButton button, bool down) {
    if (int(button) >= kPadButtonCount) return;
    m_queuedControls.push_back({ControlEvent::Kind::PadButton, pad, int(button), down, {}});
    if (m_observer) m_observer->padButton(pad, button, down);
}

void Input::queuePadStick(int pad, Vec2 axes) {
    if (!std::isfinite(axes.x) || !std::isfinite(axes.y)) return;
    axes = {std::clamp(axes.x, -1.f, 1.f), std::clamp(axes.y, -1.f, 1.f)};
    m_queuedControls.push_back({ControlEvent::Kind::PadStick, pad, 0, false, axes});
    if (m_observer) m_observer->padStick(pad, axes);
}

void Input::setScreenSize(Vec2 pixels) {
    m_screen = pixels;
    if (m_observer) m_observer->screenSize(pixels);
}

// The pointer leads into m_pads, so adding or removing a pad invalidates it; use it at once.
Input::Pad* Input::padOf(int id) {
    auto it = std::find_if(m_pads.begin(), m_pads.end(), [id](const Pad& p) { return p.id == id; });
    return it == m_pads.end() ? nullptr : &*it;
}

Vec2 Input::padStick() const {
    Vec2 farthest;
    // Picks one pad's whole stick rather than mixing axes: (0.6, 0) and (0, -0.8) give (0, -0.8).
    // On a tie the pad earlier in the list wins.
    for (const Pad& p : m_pads)
        if (p.stick.length() > farthest.length()) farthest = p.stick;
    return farthest;
}

void Input::applyControl(const ControlEvent& c) {
    using Kind = ControlEvent::Kind;
    switch (c.kind) {
        case Kind::Key: {
            Held& k = m_keys[std::size_t(c.code)];
            // A repeated down for a held key is no new press. Down then up in one frame leaves
            // pressed true and held false.
            if (c.down && !k.held) k.pressed = true;
            k.held = c.down;
            break;
        }
        case Kind::PadAdded:
            // A second add of the same id keeps the pad's buttons and stick as they are.
            if (!padOf(c.pad)) m_pads.push_back({c.pad, {}, {}});
            break;
        case Kind::PadRemoved:
            std::erase_if(m_pads, [&](const Pad& p) { return p.id == c.pad; });
            break;
        case Kind::PadButton:
            // Events apply in queue order, so a button queued ahead of its pad's PadAdded is
            // dropped.
            if (Pad* p = padOf(c.pad)) {
                bool& held = p->held[std::size_t(c.code)];
                if (c.down && !held) {
                    m_padPressed[std::size_t(c.code)] = true;
                    if (PadButton(c.code) == PadButton::B) m_backThisFrame = m_backUntaken = true;
                }
                held = c.down;
            }
            break;
        case Kind::PadStick:
            if (Pad* p = padOf(c.pad)) p->stick = c.axes;
            break;
    }
}

void Input::beginFrame() {
    // Assigned before the controls are replayed, because a pad's B sets the same flag in
    // applyControl and would otherwise be overwritten.
    m_backThisFrame = m_backQueued;
    m_backUntaken = m_backUntaken || m_backQueued;
    m_backQueued = false;
    m_wheelThisFrame = m_wheelQueued;
    m_wheelQueued = 0;
    // The swap followed by clear discards last frame's events, including those not handed out, and
    // lets both vectors keep their storage.
    m_framePointers.swap(m_queuedPointers);
    m_queuedPointers.clear();
    m_nextPointer = 0;
    m_frameClicks.swap(m_queuedClicks);
    m_queuedClicks.clear();
    // Presses last one frame, so they are cleared before this frame's controls set new ones; held
    // carries over.
    for (Held& k : m_keys) k.pressed = false;
    m_padPressed = {};
    std::vector<ControlEvent> controls;
    controls.swap(m_queuedControls);
    for (const ControlEvent& c : controls) applyControl(c);

    // Touches that ended last frame go; the others stand still unless an event moves them.
    std::erase_if(m_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    });
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // What was held back last frame comes first, then this frame's queued touches, which lead
    // the list in the order queued; fingers still down from before follow.
    std::vector<Touch> queued;
    queued.swap(m_heldTouches);
    queued.insert(queued.end(), m_queuedTouches.begin(), m_queuedTouches.end());
    m_queuedTouches.clear();
    std::vector<int> held;  // fingers whose next change waits for the next frame
    if (!queued.empty()) {
        std::vector<Touch> list;
        for (const Touch& q : queued) {
            auto inList = std::find_if(list.begin(), list.end(),
                                       [&](const Touch& t) { return t.fingerId == q.fingerId; });
            if (inList != list.end()) {
                changeTouch(*inList, q.phase, q.position, held);
                continue;
            }
            auto before = std::find_if(m_touches.begin(), m_touches.end(),
                                       [&](const Touch& t) { return t.fingerId == q.fingerId; });
            if (before != m_touches.end()) {
                // Copied out before the erase invalidates the iterator. Moving the finger to the
                // new list leaves in m_touches only the fingers without a queued change.
                Touch t = *before;
                m_touches.erase(before);
                changeTouch(t, q.phase, q.position, held);
                list.push_back(t);
            } else {
                list.push_back(newTouch(q.fingerId, q.phase, q.position, held));
            }
        }
        for (const Touch& rest : m_touches) list.push_back(rest);
        m_touches = std::move(list);
    }
    // These run after the queued touches and share their held list, so a finger already waiting
    // keeps its changes in order.
    for (const PointerEvent& e : m_framePointers) {
        Vec2 px = uiToScreen(e.position);
        auto it = std::find_if(m_touches.begin(), m_touches.end(),
                               [&](const Touch& t) { return t.fingerId == e.pointerId; });
        TouchPhase phase = e.kind == PointerKind::Down   ? TouchPhase::Began
                           : e.kind == PointerKind::Drag ? TouchPhase::Moved
                                                         : TouchPhase::Ended;
        // A drag or release for a finger not in the list is ignored here, while a queued touch of
        // any phase starts one.
        if (it != m_touches.end())
            changeTouch(*it, phase, px, held);
        else if (e.kind == PointerKind::Down)
            m_touches.push_back(newTouch(e.pointerId, phase, px, held));
    }
}

bool Input::nextPointerEvent(PointerEvent& out) {
    if (m_nextPointer >= m_framePointers.size()) return false;
    out = m_framePointers[m_nextPointer++];
    if (out.pointerId == 0) m_pointer = out.position;
    return true;
}

Touch Input::newTouch(int fingerId, TouchPhase phase, Vec2 pixels, std::vector<int>& held) {
    // A finger first seen lifting was down for this frame at least: it ends in the next.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // Marks the finger so that its later changes this frame line up behind the waiting end.
        held.push_back(fingerId);
        m_heldTouches.push_back({fingerId, phase, pixels, {}});
    }
    return {fingerId, TouchPhase::Began, pixels, {}};
}

void Input::changeTouch(Touch& t, TouchPhase phase, Vec2 pixels, std::vector<int>& held) {
    bool waits = std::find(held.begin(), held.end(), t.fingerId) != held.end();
    bool lifting = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    bool over = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    // A touch shows its Began in one frame and its end in a later one, so a press and release
    // within one frame (a quick tap) is seen whole; what comes after, a new press of the same
    // finger among it, waits its turn.
    if (waits || over || (lifting && t.phase == TouchPhase::Began)) {
        // Once one change waits, all later ones of that finger must too, or a move could overtake
        // its release. Down, up, down, up in one frame shows Began, Ended, Began, Ended over four
        // frames.
        if (!waits) held.push_back(t.fingerId);
        m_heldTouches.push_back({t.fingerId, phase, pixels, {}});
        return;
    }
    if (phase == TouchPhase::Began) {
        // A new press of a finger still down restarts its touch with no movement, so the jump
        // isn't taken for a drag.
        t = {t.fingerId, TouchPhase::Began, pixels, {}};
        return;
    }
    // Adds up over the frame: x going from 10 to 14 to 20 gives 4 + 6 = 10.
    t.deltaPosition += pixels - t.position;
    t.position = pixels;
    // A move in the frame of the press shifts the position but leaves the phase at Began, so the
    // press is still seen.
    if (lifting || t.phase != TouchPhase::Began) t.phase = phase;
}

}  // namespace fb
