#include "platform/input/input.h"

#include <algorithm>

namespace fb {

void Input::queuePointer(PointerKind kind, Vec2 uiPosition, int pointerId) {
    m_queuedPointers.push_back({kind, uiPosition, pointerId});
}

void Input::queueBack() { m_backQueued = true; }

void Input::queueTouch(int fingerId, TouchPhase phase, Vec2 pixels) {
    m_queuedTouches.push_back({fingerId, phase, pixels, {}});
}

void Input::queueClick(ObjectRef button) { m_queuedClicks.push_back(button); }

void Input::beginFrame() {
    m_backThisFrame = m_backQueued;
    m_backQueued = false;
    m_framePointers.swap(m_queuedPointers);
    m_queuedPointers.clear();
    m_frameClicks.swap(m_queuedClicks);
    m_queuedClicks.clear();

    // Touches that ended last frame go; the others stand still unless an event moves them.
    std::erase_if(m_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    });
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    if (!m_queuedTouches.empty()) {
        std::vector<Touch> list;
        for (const Touch& q : m_queuedTouches) {
            auto before = std::find_if(m_touches.begin(), m_touches.end(),
                                       [&](const Touch& t) { return t.fingerId == q.fingerId; });
            Touch t = q;
            if (before != m_touches.end()) {
                if (q.phase != TouchPhase::Began) t.deltaPosition = q.position - before->position;
                m_touches.erase(before);
            }
            list.push_back(t);
        }
        for (const Touch& rest : m_touches) list.push_back(rest);
        m_touches = std::move(list);
        m_queuedTouches.clear();
    }
    for (const PointerEvent& e : m_framePointers) {
        Vec2 px = uiToScreen(e.position);
        auto it = std::find_if(m_touches.begin(), m_touches.end(),
                               [&](const Touch& t) { return t.fingerId == e.pointerId; });
        switch (e.kind) {
            case PointerKind::Down:
                if (it == m_touches.end())
                    m_touches.push_back({e.pointerId, TouchPhase::Began, px, {}});
                else
                    *it = {e.pointerId, TouchPhase::Began, px, {}};
                break;
            case PointerKind::Drag:
                if (it != m_touches.end()) {
                    it->deltaPosition += px - it->position;
                    it->position = px;
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                }
                break;
            case PointerKind::Up:
                if (it != m_touches.end()) {
                    it->deltaPosition += px - it->position;
                    it->position = px;
                    it->phase = TouchPhase::Ended;
                }
                break;
        }
    }
}

}  // namespace fb
