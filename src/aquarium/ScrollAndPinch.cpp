#include "aquarium/ScrollAndPinch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

namespace fb {

namespace {

constexpr Vec3 kUp{0, 1, 0};

bool began(const Touch& t) { return t.phase == TouchPhase::Began; }
bool moved(const Touch& t) { return t.phase == TouchPhase::Moved; }
bool lifted(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; }

// The shorter side of the screen, in pixels.
float shorterSide() {
    Vec2 s = engine().input().screenSize();
    return std::min(s.x, s.y);
}

Ray rayThrough(const Camera& cam, Vec2 pixels) {
    return cam.screenPointToRay(pixels, engine().input().screenSize());
}

// The point of the line q + e × s at height h.
Vec3 atHeight(Vec3 q, Vec3 e, float h) {
    float s = dot(Vec3{0, h, 0} - q, kUp) / dot(e, kUp);
    return q + e * s;
}

}  // namespace

void ScrollAndPinch::start() { destination = position(); }

const Camera& ScrollAndPinch::camera() const { return *object().get<Camera>(); }
Vec3 ScrollAndPinch::position() const { return transform().position(); }
void ScrollAndPinch::setPosition(Vec3 p) { transform().setPosition(p); }

Vec3 ScrollAndPinch::Damp(Vec3 a, Vec3 b, float lambda) const {
    float k = std::clamp(1 - std::exp(-lambda * engine().deltaTime()), 0.f, 1.f);
    return a + (b - a) * k;
}

Vec3 ScrollAndPinch::groundPoint(Vec2 pixels) const {
    Ray r = rayThrough(camera(), pixels);
    float t = -dot(r.origin, kUp) / dot(r.direction, kUp);
    return r.origin + r.direction * t;
}

void ScrollAndPinch::frame() {
    const Input& input = engine().input();
    const std::vector<Touch>& touches = input.touches();
    // Rays need the camera this sits beside; without one the view can only coast.
    bool free = !shopPanel.activeInHierarchy() && object().get<Camera>() != nullptr;
    bool handle = !touches.empty() && touches[0].fingerId <= 1 && free;
    if (handle) {
        wheelZooming = false;  // a finger takes over from the wheel
        const Touch& t0 = touches[0];
        if (began(t0)) {
            delta0 = 0;
            origin0Set = false;
            middleSet = false;
            destination = position();
            velocitySet = false;
            origin0 = groundPoint(t0.position);
        }
        if (touches.size() >= 2 && touches[1].fingerId == 1)
            twoFingers(t0, touches[1]);
        else
            oneFinger(t0);
    } else if (input.wheel() != 0 && free) {
        wheelZoom(input.wheel());
    } else if (wheelZooming) {
        followWheel();
    } else {
        coast();
    }

    // The bounds, each written back at once.
    Vec3 p = position();
    if (p.z >= kMaxZ) {
        p.z = kMaxZ;
        setPosition(p);
    }
    if (p.z <= kMinZ) {
        p.z = kMinZ;
        setPosition(p);
    }
    if (p.x <= kMinX) {
        p.x = kMinX;
        setPosition(p);
    }
    if (p.x >= kMaxX) {
        p.x = kMaxX;
        setPosition(p);
    }
}

void ScrollAndPinch::coast() {
    Vec3 p = position();
    if (!velocitySet) {
        velocity = Damp(p, destination, smoothSpeed) - p;
        velocitySet = true;
    }
    p = p + velocity;
    p.y = std::clamp(p.y, minY, maxY);
    setPosition(p);
    velocity = Damp(velocity, {}, smoothSpeed * 0.5f);
}

void ScrollAndPinch::oneFinger(const Touch& t0) {
    double now = engine().now();
    if (now - zoomTimer < zoomTimeOut) coast();
    if (moved(t0)) {
        delta0 += t0.deltaPosition.length() / shorterSide();
        if (delta0 >= minDelta) {
            if (!origin0Set) {
                origin0 = groundPoint(t0.position);
                origin0Set = true;
            }
            // From here, at the camera's present height, the finger's ray runs through origin0.
            Vec3 d = rayThrough(camera(), t0.position).direction;
            float u = -dot(position(), kUp) / dot(d, kUp);
            destination = origin0 - d * u;
        }
    }
    if (lifted(t0) && now - zoomTimer >= zoomTimeOut) velocitySet = false;
    if (origin0Set) setPosition(Damp(position(), destination, smoothSpeed));
}

void ScrollAndPinch::twoFingers(const Touch& t0, const Touch& t1) {
    if (began(t1)) {
        delta1 = 0;
        origin1Set = false;
        middleSet = false;
        destination = position();
        velocitySet = false;
        origin1 = groundPoint(t1.position);
    }
    if (moved(t0) || moved(t1)) {
        float side = shorterSide();
        delta0 += t0.deltaPosition.length() / side;
        delta1 += t1.deltaPosition.length() / side;
        if (delta0 >= minDelta || delta1 >= minDelta) {
            if (!origin0Set) {
                origin0 = groundPoint(t0.position);
                velocitySet = false;
                origin0Set = true;
                middleSet = false;
            }
            if (!origin1Set) {
                origin1 = groundPoint(t1.position);
                velocitySet = false;
                origin1Set = true;
                middleSet = false;
            }
            if (!middleSet) {
                middle = (origin0 + origin1) * 0.5f;
                radius = (origin0 - origin1).length() * 0.5f;
                middleSet = true;
                // The held points, made symmetric about their midpoint along the camera's right.
                Vec3 r = camera().right();
                origin0 = middle - r * radius;
                origin1 = middle + r * radius;
            }
            pinch(t0, t1);
        }
    }
    double now = engine().now();
    if (lifted(t0)) {
        origin0Set = false;
        origin1Set = false;
        zoomTimer = float(now);
    }
    if (lifted(t1)) {
        origin0Set = false;
        origin1Set = false;
        zoomTimer = float(now);
    }
    if (origin0Set || origin1Set) setPosition(Damp(position(), destination, smoothSpeed));
}

void ScrollAndPinch::pinch(const Touch& t0, const Touch& t1) {
    const Camera& cam = camera();
    Vec3 c = position();
    Vec3 r = cam.right();

    // How far apart the fingers are on the ground now.
    Vec3 d0 = rayThrough(cam, t0.position).direction;
    Vec3 d1 = rayThrough(cam, t1.position).direction;
    Vec3 g0 = groundPoint(t0.position);
    Vec3 g1 = groundPoint(t1.position);
    float m = (g0 - g1).length() * 0.5f;

    // The points the camera would see in the held points' directions, spread as the fingers are.
    Vec3 pa = middle - r * m;
    Vec3 pb = middle + r * m;
    Vec3 a = pa - c, b = pb - c;
    Vec3 ea = normalized(a), eb = normalized(b);

    // The camera positions from which each held point lies in that direction, cut at both heights.
    Vec3 qa = origin0 - a, qb = origin1 - b;
    Vec3 aMin = atHeight(qa, ea, minY), aMax = atHeight(qa, ea, maxY);
    Vec3 bMin = atHeight(qb, eb, minY), bMax = atHeight(qb, eb, maxY);

    // Where the two segments come closest, as a parameter along the first.
    Vec3 fa = aMax - aMin, fb = bMax - bMin;
    Vec3 w = bMin - aMin;
    Vec3 n = cross(fa, fb);
    float k = dot(cross(w, fb), n) / std::max(dot(n, n), 0.0000001f);
    Vec3 target = k < 0 ? (aMin + bMin) * 0.5f : k > 1 ? (aMax + bMax) * 0.5f : aMin + fa * k;

    // At that height, the position from which each finger's ray runs through its held point.
    Vec3 c0 = origin0 + d0 * (dot(target, kUp) / dot(d0, kUp));
    Vec3 c1 = origin1 + d1 * (dot(target, kUp) / dot(d1, kUp));
    destination = (c0 + c1) * 0.5f;
}

void ScrollAndPinch::wheelZoom(float notches) {
    // Turns add up: one made while the camera is still on its way goes on from where it was going.
    Vec3 from = wheelZooming ? destination : position();
    // As a pinch about the middle of the screen: along the ray through it, toward its ground point.
    Vec3 d = camera().forward();
    if (d.y > -0.0001f) d = {0, -1, 0};  // a camera that doesn't look down goes straight up and down
    Vec3 ground = atHeight(from, d, 0);
    Vec3 to = ground + (from - ground) * std::pow(1 - wheelStep, notches);
    // Kept to the heights a pinch reaches, and to the bounds, so that the camera arrives.
    if (to.y < minY || to.y > maxY) to = atHeight(from, d, std::clamp(to.y, minY, maxY));
    to.x = std::clamp(to.x, kMinX, kMaxX);
    to.z = std::clamp(to.z, kMinZ, kMaxZ);
    destination = to;
    wheelZooming = true;
    followWheel();
}

void ScrollAndPinch::followWheel() {
    // Smoothly, as the camera follows the fingers; it comes to rest where it arrives.
    Vec3 p = Damp(position(), destination, smoothSpeed);
    if ((destination - p).length() < 0.001f) {
        p = destination;
        wheelZooming = false;
        velocity = {};
        velocitySet = true;
    }
    p.y = std::clamp(p.y, minY, maxY);
    setPosition(p);
}

void ScrollAndPinch::describe(ClassDescription<ScrollAndPinch>& d) {
    using S = ScrollAndPinch;
    d.field("smoothSpeed", &S::smoothSpeed)
        .field("zoomTimeOut", &S::zoomTimeOut)
        .field("minDelta", &S::minDelta)
        .field("minY", &S::minY)
        .field("maxY", &S::maxY)
        .field("delta0", &S::delta0)
        .field("origin0Set", &S::origin0Set)
        .field("delta1", &S::delta1)
        .field("origin1Set", &S::origin1Set)
        .field("middleSet", &S::middleSet)
        .field("radius", &S::radius)
        .field("velocitySet", &S::velocitySet)
        .field("zoomTimer", &S::zoomTimer)
        .field("wheelStep", &S::wheelStep)
        .field("wheelZooming", &S::wheelZooming);
}

}  // namespace fb
