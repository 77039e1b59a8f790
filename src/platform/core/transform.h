#pragma once
// Positions, rotations and scales of scene objects, local to their parent.
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace fb {

/// A 3D affine matrix: 3 × 3 linear part plus a translation.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t;
    /// The point p transformed.
    Vec3 apply(Vec3 p) const { return applyDirection(p) + t; }
    /// The direction d transformed (no translation).
    Vec3 applyDirection(Vec3 d) const {
        return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z, m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
                m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
    }
    Affine operator*(const Affine& o) const;
    /// Translation, then Euler rotation in degrees (z, then x, then y), then scale.
    static Affine trs(Vec3 position, Vec3 rotationDeg, Vec3 scale);
};

/// An object's transform. Local values are relative to the parent; world values follow the
/// parent chain and are computed on demand.
class Transform {
public:
    Vec3 localPosition;
    Vec3 localRotation;  ///< Euler degrees, applied z, then x, then y
    Vec3 localScale{1, 1, 1};

    /// The position in world units, through every parent.
    Vec3 position() const;
    /// Moves the object so that its world position is p.
    void setPosition(Vec3 p);
    /// The local-to-world matrix through every parent.
    Affine worldMatrix() const;
    /// The world scale along x and y (the lengths of the world axes).
    Vec2 worldScale2D() const;
    /// Sets the rotation so the world rotation is the given Euler angles (degrees, z then x then y).
    /// Exact when the parents don't rotate (only move and scale), as for effects on a fish.
    void setWorldRotation(Vec3 eulerDeg) { localRotation = eulerDeg; }
    /// The world rotation about z in degrees.
    float worldAngleDeg() const;

    ObjectRef owner;  ///< set by the engine
};

}  // namespace fb
