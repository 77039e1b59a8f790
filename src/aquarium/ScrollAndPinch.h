#pragma once
// The aquarium camera: one finger pans the view over the ground, two fingers pinch to zoom,
// and on the desktop the mouse wheel zooms too, about the middle of the view. The camera
// coasts on for a moment after the fingers lift and stays inside fixed bounds. While the
// decoration shop is open it ignores touches and the wheel.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/input/input.h"

namespace fb {

struct Camera;

class ScrollAndPinch : public Component {
public:
    float smoothSpeed = 10;    ///< rate per second at which the camera follows its destination
    float zoomTimeOut = 0.2f;  ///< seconds after a pinch in which one finger keeps the coasting going
    float minDelta = 0.01f;    ///< dead zone: travel needed, as a fraction of the shorter screen side
    float minY = 1, maxY = 1;  ///< the camera's height limits
    /// Each notch of the wheel away from the player takes the camera this share of the way to
    /// the ground point in the middle of the view (a notch back, as far away again).
    float wheelStep = 0.065f;
    float delta0 = 0;  ///< finger 0's travel in this gesture, as a fraction of the shorter side
    bool origin0Set = false;
    Vec3 origin0;  ///< the ground point finger 0 holds
    float delta1 = 0;
    bool origin1Set = false;
    Vec3 origin1;  ///< the ground point finger 1 holds
    bool middleSet = false;
    Vec3 middle;       ///< midpoint of the two held points
    float radius = 0;  ///< half the distance between them
    bool velocitySet = false;
    Vec3 velocity;              ///< the coasting step, added to the position once a frame
    Vec3 destination;           ///< where the camera is heading
    float zoomTimer = -1;       ///< game time at which the last pinch ended
    ObjectRef shopPanel;        ///< while it is shown, touches and the wheel are ignored
    bool wheelZooming = false;  ///< on the way to where the wheel sent it (destination)

    /// The camera's bounds across (x) and toward the tank (z): it is put back on them each frame.
    static constexpr float kMinX = 0, kMaxX = 23, kMinZ = -10, kMaxZ = -8;

    void start();
    void frame();

    /// a moved toward b: a + (b − a) × k with k = 1 − e^(−lambda × Δt), kept within 0 … 1.
    Vec3 Damp(Vec3 a, Vec3 b, float lambda) const;

    /// Where the camera's ray through a screen position (pixels) meets the ground, the plane
    /// through the origin facing up; the ray counts in both directions.
    Vec3 groundPoint(Vec2 pixels) const;

    static void describe(ClassDescription<ScrollAndPinch>& d);

private:
    const Camera& camera() const;
    Vec3 position() const;
    void setPosition(Vec3 p);
    void coast();
    void oneFinger(const Touch& t0);
    void twoFingers(const Touch& t0, const Touch& t1);
    void pinch(const Touch& t0, const Touch& t1);
    void wheelZoom(float notches);
    void followWheel();
};

}  // namespace fb
