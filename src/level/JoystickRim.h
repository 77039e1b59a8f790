#pragma once
#include "level/MovementJoystick.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

/// Draws the joystick's rim where the boost starts: a faint ring round the base, as far out as
/// the knob goes. The joystick takes its rim from its base's height when it starts; the ring,
/// a child of the base (so it follows it under the finger), takes its size from the joystick.
class JoystickRim : public Component {
public:
    Ref<MovementJoystick> joystick;  ///< the joystick whose rim this is
    float radius = 0;                ///< the ring's radius now, UI units

    /// Sizes the ring to the joystick's rim (from its first frame on, once the joystick started),
    /// faint while no finger is on the joystick.
    void frame();

    static void describe(ClassDescription<JoystickRim>& d);

    /// Where the ring runs in the rim picture, out from its middle: a share of its width.
    static constexpr float kRingShare = 240.f / 512.f;
    /// How much of the ring shows while no finger is on the joystick (all of it while one is).
    static constexpr float kRestingAlpha = 0.35f;
};

}  // namespace fb
