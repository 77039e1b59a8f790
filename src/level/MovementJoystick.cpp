/*
 * Turns a press and its drags into a unit steering direction and a rim flag. A press moves base
 * and knob to the finger and sets the point that drags are measured from, each drag works out
 * joystickVec afresh, and a release clears it and returns both to the place read by start.
 */
#include "level/MovementJoystick.h"

#include "level/game_controller.h"

namespace fb {

void MovementJoystick::start() {
    joystickOriginalPos = uiPositionOf(joystickBG);
    // A base 120 units high gives a rim 200 units out.
    joystickRadius = uiRectOf(joystickBG).h / 0.6f;
}

void MovementJoystick::PointerDown() { PointerDown(PointerData{engine().input().pointerPosition()}); }

void MovementJoystick::PointerDown(const PointerData& eventData) { PointerDownAt(eventData.position); }

void MovementJoystick::PointerDownAt(Vec2 p) {
    setUiPosition(joystick, p);
    setUiPosition(joystickBG, p);
    joystickTouchPos = p;
    bsenergyup = true;
}

void MovementJoystick::Drag(const PointerData& eventData) {
    Vec2 p = eventData.position;
    Vec2 d = p - joystickTouchPos;
    float length = d.length();
    // A drag with almost no length has no direction; it gives (0, 0) instead of dividing by zero.
    joystickVec = length > 0.00001f ? d / length : Vec2{};
    float dist = length;
    // With a rim of 200, a drag of 150 puts the knob 150 out; one of 260 stops it at 200.
    if (dist < joystickRadius) {
        setUiPosition(joystick, joystickTouchPos + joystickVec * dist);
        bsson = false;
    } else {
        setUiPosition(joystick, joystickTouchPos + joystickVec * joystickRadius);
        // Only reaching the rim with enough energy starts a boost; a boost under way goes on.
        if (gc && gc->etimer >= 0.5f) bsson = true;
    }
}

void MovementJoystick::PointerUp() {
    joystickVec = {};
    setUiPosition(joystick, joystickOriginalPos);
    setUiPosition(joystickBG, joystickOriginalPos);
    bsenergyup = false;
}

void MovementJoystick::describe(ClassDescription<MovementJoystick>& d) {
    d.field("joystickVec", &MovementJoystick::joystickVec)
        .field("joystickTouchPos", &MovementJoystick::joystickTouchPos)
        .field("joystickOriginalPos", &MovementJoystick::joystickOriginalPos)
        .field("joystickRadius", &MovementJoystick::joystickRadius)
        .field("bsson", &MovementJoystick::bsson)
        .field("bsenergyup", &MovementJoystick::bsenergyup)
        .op("PointerDown", &MovementJoystick::PointerDown)
        .op("PointerUp", &MovementJoystick::PointerUp);
}

}  // namespace fb
