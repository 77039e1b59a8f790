/*
 * Turns keys or a pad stick into the joystick's own press, drag and lift. steer() asks wanted()
 * for a knob offset, presses once when a direction appears, drags when the offset changes and
 * lifts when it ends. The remembered press position tells its own hold from a finger's.
 */
#include "level/JoystickDriver.h"

#include <algorithm>
#include <cmath>

namespace fb {

bool JoystickDriver::wanted(const MovementJoystick& j, Vec2& out) {
    const Input& in = engine().input();
    auto held = [&](Key a, Key b) { return in.keyHeld(a) || in.keyHeld(b); };
    Vec2 keys{float(held(Key::Right, Key::D)) - float(held(Key::Left, Key::A)),
              float(held(Key::Up, Key::W)) - float(held(Key::Down, Key::S))};
    if (keys.x != 0 || keys.y != 0) {
        float reach = (in.keyHeld(Key::Shift) ? kRimReach : kKeyReach) * j.joystickRadius;
        // Dividing by the length gives diagonals the same reach as straight directions.
        out = keys / keys.length() * reach;
    } else {
        Vec2 stick = in.padStick();
        float pushed = stick.length();
        if (pushed <= kDeadZone) return false;
        // Rescaled so movement starts from zero at the dead zone's edge: a push of 0.55 gives
        // (0.55 - 0.15) / 0.8 = 0.5, half the rim radius.
        float share = std::min((pushed - kDeadZone) / (kFullDeflection - kDeadZone), 1.f);
        out = stick / pushed * (share >= 1 ? kRimReach : share) * j.joystickRadius;
    }
    if (out.y != 0)
        m_lastUp = out.y > 0 ? 1.f : -1.f;
    else
        out.y = kOffLevel * m_lastUp;
    return true;
}

void JoystickDriver::steer() {
    MovementJoystick* j = mj.get();
    if (!j) return;
    // A finger pressed the joystick since: it is the finger's now.
    if (steering && j->joystickTouchPos != m_press) steering = false;
    Vec2 want;
    if (!wanted(*j, want)) {
        // Lifts only its own hold; with no key held, a finger's drag must go on.
        if (steering) j->PointerUp();
        steering = false;
        return;
    }
    if (!steering) {
        if (j->bsenergyup) return;  // held by a finger
        j->PointerDownAt(j->joystickOriginalPos);
        m_press = j->joystickTouchPos;
        steering = true;
    } else if (want == aim) {
        return;  // a knob held still is not dragged, as a finger held still is not
    }
    aim = want;
    j->Drag(PointerData{m_press + aim});
}

void JoystickDriver::describe(ClassDescription<JoystickDriver>& d) {
    d.field("steering", &JoystickDriver::steering).field("aim", &JoystickDriver::aim);
}

}  // namespace fb
