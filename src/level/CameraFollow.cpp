/*
 * Each frame moves the camera a share of the way towards a goal: the player's position, held
 * inside the stage's edges by half the view's size. start() goes the whole way at once, so a stage
 * doesn't open with a glide.
 */
#include "level/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace fb {

void CameraFollow::start() { follow(1); }

// The exponential makes the pace independent of frame rate: with smoothing 4, a 1/60 s frame
// covers about 6.4% of the gap.
void CameraFollow::frame() { follow(1 - std::exp(-smoothing * engine().deltaTime())); }

void CameraFollow::follow(float blend) {
    if (!m_target.activeInHierarchy()) m_target = engine().findWithTag("Player");
    if (!m_target) return;
    const Camera* cam = object().get<Camera>();
    Vec2 screen = engine().input().screenSize();
    float halfH = cam ? cam->orthographicSize : 5;
    float halfW = halfH * (screen.y > 0 ? screen.x / screen.y : 16.f / 9.f);
    Vec3 at = transform().localPosition;
    Vec3 goal = m_target.transform().position();
    auto clampAxis = [](float v, float lo, float hi) {
        // A view larger than the stage gives lo > hi, which std::clamp forbids; the middle is used
        // instead.
        return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi);
    };
    float x = clampAxis(goal.x, minX + halfW, maxX - halfW);
    float y = clampAxis(goal.y, minY + halfH, maxY - halfH);
    transform().localPosition = {at.x + (x - at.x) * blend, at.y + (y - at.y) * blend, at.z};
}

void CameraFollow::describe(ClassDescription<CameraFollow>& d) {
    d.field("minX", &CameraFollow::minX)
        .field("maxX", &CameraFollow::maxX)
        .field("minY", &CameraFollow::minY)
        .field("maxY", &CameraFollow::maxY)
        .field("smoothing", &CameraFollow::smoothing);
}

}  // namespace fb
