#pragma once
// The world camera: what part of the world the window shows.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace fb {

/// Sits on the object named "Main Camera". Orthographic cameras show orthographicSize world
/// units from the centre to the top edge; the width follows the window's aspect. A perspective
/// camera (the aquarium) looks along +z from its position with the given vertical field of view.
struct Camera : Component {
    bool perspective = false;
    float orthographicSize = 5;  ///< world units, centre to top edge
    float fieldOfView = 60;      ///< degrees, vertical, for perspective cameras
    float nearPlane = 0.3f, farPlane = 1000;
    Color background = Color::hex(0x0b3d5c);
};

}  // namespace fb
