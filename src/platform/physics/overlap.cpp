#include "platform/physics/overlap.h"

#include <algorithm>
#include <cmath>

namespace fb::physics {
namespace {

Vec2 perp(Vec2 v) { return {-v.y, v.x}; }

bool circleCircle(const WorldShape& a, const WorldShape& b) {
    Vec2 d = b.center - a.center;
    float r = a.radius + b.radius;
    return d.dot(d) <= r * r;
}

bool circleBox(const WorldShape& circle, const WorldShape& box) {
    // The circle's centre in the box's frame, then the nearest point of the box to it.
    Vec2 d = circle.center - box.center;
    Vec2 local{d.dot(box.axisX), d.dot(perp(box.axisX))};
    Vec2 nearest{std::clamp(local.x, -box.half.x, box.half.x), std::clamp(local.y, -box.half.y, box.half.y)};
    Vec2 gap = local - nearest;
    return gap.dot(gap) <= circle.radius * circle.radius;
}

/// Half the length of the box's shadow on a unit axis.
float reach(const WorldShape& box, Vec2 axis) {
    return box.half.x * std::fabs(box.axisX.dot(axis)) + box.half.y * std::fabs(perp(box.axisX).dot(axis));
}

bool boxBox(const WorldShape& a, const WorldShape& b) {
    // Two convex boxes are apart exactly when one of their four edge normals separates them.
    Vec2 d = b.center - a.center;
    const Vec2 axes[4] = {a.axisX, perp(a.axisX), b.axisX, perp(b.axisX)};
    for (Vec2 axis : axes) {
        if (std::fabs(d.dot(axis)) > reach(a, axis) + reach(b, axis)) return false;
    }
    return true;
}

}  // namespace

Vec2 rotationOf(float angleDeg) {
    double turn = std::fmod(double(angleDeg), 360.0);
    if (turn < 0) turn += 360.0;
    if (turn == 0) return {1, 0};
    if (turn == 90) return {0, 1};
    if (turn == 180) return {-1, 0};
    if (turn == 270) return {0, -1};
    double rad = turn * 3.14159265358979323846 / 180.0;
    return {float(std::cos(rad)), float(std::sin(rad))};
}

bool shapesOverlap(const WorldShape& a, const WorldShape& b) {
    if (a.circle && b.circle) return circleCircle(a, b);
    if (a.circle) return circleBox(a, b);
    if (b.circle) return circleBox(b, a);
    return boxBox(a, b);
}

}  // namespace fb::physics
