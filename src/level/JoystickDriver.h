#pragma once
// Steers with the keyboard and a game controller's left stick through the floating joystick,
// as a finger would: a held direction presses the joystick at its resting place and drags the
// knob that way, inside the rim (with Shift, out to the rim, so the boost starts under the rule
// of a drag to the rim); letting go lifts it. The stick drags the knob as far as it is pushed,
// the rim at full deflection. Only the joystick's own operations are called, so the run's rules
// are those of a finger. A finger on the joystick has it first.
#include "level/MovementJoystick.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class JoystickDriver : public Component {
public:
    Ref<MovementJoystick> mj;  ///< the joystick it steers
    bool steering = false;     ///< it holds the joystick now
    Vec2 aim;                  ///< where it drags the knob to, from the press, UI units

    /// How far a held key drags the knob, in rim radii: well inside the rim.
    static constexpr float kKeyReach = 0.6f;
    /// How far a drag to the rim goes, in rim radii: past it, as a thumb does (the knob stops on it).
    static constexpr float kRimReach = 1.1f;
    /// The stick's dead zone and the deflection taken as full, 0 to 1.
    static constexpr float kDeadZone = 0.15f, kFullDeflection = 0.95f;
    /// A drag exactly along the horizontal stands the fish still (a thumb is never that exact);
    /// a key held left or right drags this many UI units off it, the way the fish went last.
    static constexpr float kOffLevel = 0.01f;

    /// Reads the frame's keys and sticks and moves the joystick; called in phase 2 of each frame.
    void steer();

    static void describe(ClassDescription<JoystickDriver>& d);

private:
    /// Where the keys and the stick want the knob, from the press; false for nowhere.
    bool wanted(const MovementJoystick& j, Vec2& out);

    Vec2 m_press;        ///< where it pressed the joystick
    float m_lastUp = 1;  ///< the sign of the last vertical direction asked for
};

}  // namespace fb
