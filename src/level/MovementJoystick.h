#pragma once
// The floating joystick: touching its area places it under the finger, dragging steers,
// and dragging to the rim with half an energy bar or more switches the boost on.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/ui/ui.h"

namespace fb {

class game_controller;

class MovementJoystick : public Component {
public:
    ObjectRef joystick;        ///< the knob
    ObjectRef joystickBG;      ///< the base
    Vec2 joystickVec;          ///< unit drag direction, or (0, 0)
    Vec2 joystickTouchPos;     ///< where the finger went down, UI units
    Vec2 joystickOriginalPos;  ///< resting place of the base and the knob
    float joystickRadius = 0;  ///< rim radius, UI units
    bool bsson = false;        ///< rim flag: reached the rim with energy to boost
    bool bsenergyup = false;   ///< a finger is on the joystick
    Ref<game_controller> gc;

    void start();
    /// A press where the primary pointer is (the mouse, or the first finger).
    void PointerDown();
    /// A press where its own event is: the finger that pressed, whichever finger that is.
    void PointerDown(const PointerData& eventData);
    /// What PointerDown does, for a press at p (UI units) that no pointer made: the keyboard's and
    /// the controller's hold on the joystick.
    void PointerDownAt(Vec2 p);
    void Drag(const PointerData& eventData);
    void PointerUp();

    static void describe(ClassDescription<MovementJoystick>& d);
};

}  // namespace fb
