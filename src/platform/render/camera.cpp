/*
 * Converts between screen pixels and world space, in both directions. Each conversion passes
 * through -1 to 1 screen coordinates and the camera's right, up and forward axes. The two must
 * keep the same aspect and scale formulas to stay inverses.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/core/transform.h"

namespace fb {

namespace {
// The camera's world rotation without its scale.
Affine rotationOf(const Transform& t) {
    Affine m = t.worldMatrix();
    // A column of zero length is left alone, which avoids dividing by zero; normalized() then
    // gives a zero vector.
    for (int c = 0; c < 3; ++c) {
        Vec3 axis{m.m[0][c], m.m[1][c], m.m[2][c]};
        float l = axis.length();
        if (l > 0)
            for (int r = 0; r < 3; ++r) m.m[r][c] /= l;
    }
    m.t = {};
    return m;
}
}  // namespace

Vec3 Camera::right() const { return normalized(rotationOf(transform()).applyDirection({1, 0, 0})); }
Vec3 Camera::up() const { return normalized(rotationOf(transform()).applyDirection({0, 1, 0})); }
Vec3 Camera::forward() const { return normalized(rotationOf(transform()).applyDirection({0, 0, 1})); }

Ray Camera::screenPointToRay(Vec2 pixel, Vec2 screen) const {
    float aspect = screen.y > 0 ? screen.x / screen.y : 16.f / 9.f;
    // -1 … 1 across the screen.
    float nx = screen.x > 0 ? pixel.x / screen.x * 2 - 1 : 0;
    float ny = screen.y > 0 ? pixel.y / screen.y * 2 - 1 : 0;
    Vec3 position = transform().position();
    Vec3 r = right(), u = up(), f = forward();
    if (!perspective) {
        // With size 5 on a 1600 × 900 screen, the right edge (nx = 1) starts 5 × 16/9 ≈ 8.89 units
        // from the centre.
        float h = orthographicSize;
        return {position + r * (nx * h * aspect) + u * (ny * h), f};
    }
    float t = std::tan(fieldOfView * kDegToRad / 2);
    Vec3 d = f + r * (nx * t * aspect) + u * (ny * t);
    return {position, normalized(d)};
}

Vec3 Camera::worldToScreen(Vec3 world, Vec2 screen) const {
    float aspect = screen.y > 0 ? screen.x / screen.y : 16.f / 9.f;
    Vec3 rel = world - transform().position();
    float x = dot(rel, right()), y = dot(rel, up()), z = dot(rel, forward());
    float nx, ny;
    if (!perspective) {
        nx = x / (orthographicSize * aspect);
        ny = y / orthographicSize;
    } else {
        float t = std::tan(fieldOfView * kDegToRad / 2);
        // Only depths near zero are replaced; a negative depth keeps its sign, so points behind
        // the camera land mirrored through the centre and callers must check the returned z.
        float depth = std::fabs(z) > 1e-6f ? z : 1e-6f;
        nx = x / (depth * t * aspect);
        ny = y / (depth * t);
    }
    return {(nx + 1) / 2 * screen.x, (ny + 1) / 2 * screen.y, z};
}

}  // namespace fb
