#pragma once
// Exact overlap tests between colliders placed in the world, used by the trigger pass.
// Shapes that only touch count as overlapping.
#include <cmath>

#include "platform/core/math.h"

namespace fb::physics {

/// An axis-aligned box in world units.
struct Aabb {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

/// A collider's shape placed in the world: a circle or an oriented box.
struct WorldShape {
    bool circle = false;
    Vec2 center;
    Vec2 axisX{1, 0};  ///< the shape's own x axis in world space, unit length
    Vec2 half;         ///< box half extents along its own axes
    float radius = 0;  ///< circle radius
};

/// Cosine and sine of an angle in degrees, exact for multiples of 90 degrees.
Vec2 rotationOf(float angleDeg);
/// The smallest axis-aligned box around the shape. Inline: it runs for every collider that
/// moved, right after the shape was written, and a call would read the shape back from memory.
inline Aabb boundsOf(const WorldShape& s) {
    float ex, ey;
    if (s.circle) {
        ex = ey = s.radius;
    } else {
        const float c = std::fabs(s.axisX.x), n = std::fabs(s.axisX.y);
        ex = s.half.x * c + s.half.y * n;
        ey = s.half.x * n + s.half.y * c;
    }
    return {s.center.x - ex, s.center.y - ey, s.center.x + ex, s.center.y + ey};
}
/// Whether two axis-aligned boxes overlap or touch.
inline bool boundsOverlap(const Aabb& a, const Aabb& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}
/// Whether the two shapes overlap or touch.
bool shapesOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace fb::physics
