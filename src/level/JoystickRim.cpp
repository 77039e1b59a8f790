#include "level/JoystickRim.h"

#include "platform/ui/ui.h"

namespace fb {

void JoystickRim::frame() {
    const MovementJoystick* j = joystick.get();
    UiRect* ring = object().get<UiRect>();
    if (!j || !ring || j->joystickRadius <= 0) return;
    radius = j->joystickRadius;
    float across = radius / kRingShare;
    if (ring->size.x != across || ring->size.y != across) ring->size = {across, across};
    // A hint at rest, in full while a thumb steers: where it must go to boost.
    if (UiImage* image = object().get<UiImage>()) image->color.a = j->bsenergyup ? 1.f : kRestingAlpha;
}

void JoystickRim::describe(ClassDescription<JoystickRim>& d) { d.field("radius", &JoystickRim::radius); }

}  // namespace fb
