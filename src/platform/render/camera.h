#pragma once
// The world camera: what part of the world the window shows.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace fb {

/// A ray: every point origin + direction × t.
struct Ray {
    Vec3 origin;
    Vec3 direction;  ///< unit length
};

/// Sits on the object named "Main Camera" and looks along its local +z axis, with local +y up
/// and local +x to the right (the object's rotation turns all three). Orthographic cameras
/// show orthographicSize world units from the centre to the top edge; the width follows the
/// screen's aspect. A perspective camera (the aquarium) has the given vertical field of view.
struct Camera : Component {
    bool perspective = false;
    float orthographicSize = 5;  ///< world units, centre to top edge
    float fieldOfView = 60;      ///< degrees, vertical, for perspective cameras
    float nearPlane = 0.3f, farPlane = 1000;
    Color background = Color::hex(0x0b3d5c);

    /// The ray from the camera through a screen point (pixels from the bottom-left of a screen
    /// of the given size). Orthographic rays start on the camera's plane and run along its view.
    Ray screenPointToRay(Vec2 pixel, Vec2 screen) const;
    /// Where a world point lands on a screen of the given size, in pixels from the bottom-left,
    /// and its depth along the view (negative: behind the camera).
    Vec3 worldToScreen(Vec3 world, Vec2 screen) const;
    /// The camera's right, up and forward directions in the world (unit vectors).
    Vec3 right() const;
    Vec3 up() const;
    Vec3 forward() const;
};

/// Vector helpers the camera maths uses.
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
/// a scaled to length 1, or the zero vector when its length is at most 0.00001.
inline Vec3 normalized(Vec3 a) {
    float l = a.length();
    return l > 0.00001f ? a * (1 / l) : Vec3{};
}

}  // namespace fb
