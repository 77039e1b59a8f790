#pragma once
// Small helpers shared by the physics world tests.
#include <algorithm>
#include <vector>

#include "platform/physics/physics_world.h"

namespace fb::physics::testing {

constexpr float kStep = 1.0f / 60;

/// A body of the given kind at a position, with no gravity so that only what a test does moves it.
inline BodyId makeBody(PhysicsWorld& world, BodyKind kind, Vec2 at, float angleDeg = 0) {
    BodyDesc d;
    d.kind = kind;
    d.position = at;
    d.angleDeg = angleDeg;
    d.gravityScale = 0;
    return world.createBody(d);
}

/// A circle collider description.
inline ColliderDesc circle(float radius, bool trigger = true, int layer = 0, Vec2 offset = {}) {
    ColliderDesc d;
    d.shape = ShapeKind::Circle;
    d.radius = radius;
    d.trigger = trigger;
    d.layer = layer;
    d.offset = offset;
    return d;
}

/// A box collider description with full width and height.
inline ColliderDesc box(Vec2 size, bool trigger = true, int layer = 0, Vec2 offset = {}) {
    ColliderDesc d;
    d.shape = ShapeKind::Box;
    d.size = size;
    d.trigger = trigger;
    d.layer = layer;
    d.offset = offset;
    return d;
}

/// Steps once and returns the contacts that began.
inline std::vector<ContactEvent> stepOnce(PhysicsWorld& world, float dt = kStep) {
    std::vector<ContactEvent> began;
    world.step(dt, began);
    return began;
}

/// Steps n times and returns every contact that began.
inline std::vector<ContactEvent> stepMany(PhysicsWorld& world, int n, float dt = kStep) {
    std::vector<ContactEvent> began;
    for (int i = 0; i < n; ++i) world.step(dt, began);
    return began;
}

/// How many of the events are of the kind and between the two colliders, in either order.
inline int countPair(const std::vector<ContactEvent>& events, ContactEvent::Kind kind, ColliderId x,
                     ColliderId y) {
    return int(std::count_if(events.begin(), events.end(), [&](const ContactEvent& e) {
        return e.kind == kind && ((e.a == x && e.b == y) || (e.a == y && e.b == x));
    }));
}

}  // namespace fb::physics::testing
