/*
 * Builds an object's local matrix from its position, rotation and scale, and multiplies it onto
 * its parents' matrices, recursively up to the root. Nothing is cached, so each world query walks
 * the parent chain and sees the current local values. Setting a world position goes the other way,
 * through the inverse of the parent's matrix.
 */
#include "platform/core/transform.h"

#include <cmath>

#include "platform/core/engine.h"

namespace fb {

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    // The right-hand matrix acts first, so its translation passes through this whole matrix.
    r.t = apply(o.t);
    return r;
}

static Affine rotationX(float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    Affine a;
    a.m[1][1] = c;
    a.m[1][2] = -s;
    a.m[2][1] = s;
    a.m[2][2] = c;
    return a;
}
static Affine rotationY(float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    Affine a;
    a.m[0][0] = c;
    a.m[0][2] = s;
    a.m[2][0] = -s;
    a.m[2][2] = c;
    return a;
}
static Affine rotationZ(float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    Affine a;
    a.m[0][0] = c;
    a.m[0][1] = -s;
    a.m[1][0] = s;
    a.m[1][1] = c;
    return a;
}

Affine Affine::trs(Vec3 position, Vec3 rotationDeg, Vec3 scale) {
    Affine r;
    if (rotationDeg.x != 0 || rotationDeg.y != 0)
        r = rotationY(rotationDeg.y) * rotationX(rotationDeg.x) * rotationZ(rotationDeg.z);
    else if (rotationDeg.z != 0)
        r = rotationZ(rotationDeg.z);  // the usual case in a flat sea: a turn in the screen's plane
    // Scaling the columns makes the scale act before the rotation: with x scale 2 and a 90 degree
    // z turn, local (1, 0, 0) lands at (0, 2, 0).
    for (int i = 0; i < 3; ++i) {
        r.m[i][0] *= scale.x;
        r.m[i][1] *= scale.y;
        r.m[i][2] *= scale.z;
    }
    r.t = position;
    return r;
}

Affine Transform::worldMatrix() const {
    Affine local = Affine::trs(localPosition, localRotation, localScale);
    ObjectRef p = owner.parent();
    return p ? p.transform().worldMatrix() * local : local;
}

// The object's own rotation and scale don't move its origin, so the parent's matrix is enough.
Vec3 Transform::position() const {
    ObjectRef p = owner.parent();
    return p ? p.transform().worldMatrix().apply(localPosition) : localPosition;
}

void Transform::setPosition(Vec3 world) {
    ObjectRef p = owner.parent();
    if (!p) {
        localPosition = world;
        return;
    }
    // Invert the parent's matrix (general 3 × 3 inverse; parents are never degenerate in a scene).
    Affine a = p.transform().worldMatrix();
    const auto& m = a.m;
    float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // A parent scaled to almost nothing can't be inverted; the object then keeps its old local
    // position.
    if (std::fabs(det) < 1e-12f) return;
    Affine inv;
    inv.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    inv.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    inv.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    inv.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    inv.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    inv.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    inv.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    inv.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    inv.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    // Taking the parent's translation off first leaves only the linear part to undo: under a
    // parent at x 10 with scale 2, world x 14 becomes local x 2.
    localPosition = inv.applyDirection(world - a.t);
}

// Column lengths are never negative, so a mirrored axis reads as a positive scale.
Vec2 Transform::worldScale2D() const {
    Affine a = worldMatrix();
    return {Vec3(a.m[0][0], a.m[1][0], a.m[2][0]).length(), Vec3(a.m[0][1], a.m[1][1], a.m[2][1]).length()};
}

float Transform::worldAngleDeg() const {
    Affine a = worldMatrix();
    // The direction of the local x axis seen in the world's xy plane, from -180 to 180; a negative
    // x scale turns it by half a circle.
    return std::atan2(a.m[1][0], a.m[0][0]) / kDegToRad;
}

}  // namespace fb
