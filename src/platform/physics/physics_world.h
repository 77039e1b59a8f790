#pragma once
// The physics world: rigid bodies and their colliders, stepped in fixed steps.
//
// It knows nothing of scene objects. The engine's body and collider components own one
// body each and mirror the object's transform into it (see physics.h). Solid
// colliders get their response from Box2D; trigger contacts are found by our own
// overlap pass, so thousands of triggers moved by setting their position stay cheap and
// layers that never meet are never paired.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace fb::physics {

enum class BodyKind { Static, Kinematic, Dynamic };
enum class ShapeKind { Box, Circle };

constexpr int kLayerCount = 32;

/// Handles stay valid until destroyed; a destroyed handle is never reused within a world.
using BodyId = std::uint32_t;
using ColliderId = std::uint32_t;
constexpr std::uint32_t kNoId = 0;

struct BodyDesc {
    BodyKind kind = BodyKind::Static;
    Vec2 position;       ///< world units
    float angleDeg = 0;  ///< counter-clockwise, degrees
    Vec2 velocity;       ///< world units per second
    float gravityScale = 1;
    bool fixedRotation = false;
    float linearDamping = 0;
    std::uint64_t user = 0;  ///< the owner's tag, handed back in contacts
};

struct ColliderDesc {
    ShapeKind shape = ShapeKind::Box;
    Vec2 offset;          ///< centre relative to the body, in the body's frame, world units
    Vec2 size{1, 1};      ///< box: full width and height, world units
    float radius = 0.5f;  ///< circle radius, world units
    bool trigger = false;
    int layer = 0;  ///< 0 to kLayerCount - 1
    float density = 1;
    float friction = 0.4f;
    float restitution = 0;
    std::uint64_t user = 0;  ///< the owner's tag, handed back in contacts
};

struct ContactEvent {
    enum class Kind { Trigger, Collision };
    Kind kind = Kind::Trigger;
    ColliderId a = kNoId, b = kNoId;
    std::uint64_t userA = 0, userB = 0;  ///< the colliders' user tags
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// World gravity in units per second squared; default (0, -9.81).
    void setGravity(Vec2 g);
    /// Whether colliders on layers a and b can meet. Default: every pair meets.
    void setLayersMeet(int a, int b, bool meet);
    /// Whether colliders on layers a and b meet.
    bool layersMeet(int a, int b) const;

    /// Adds a body; valid until destroyBody.
    BodyId createBody(const BodyDesc& desc);
    /// Removes the body and all its colliders; no contact events are reported for them afterwards.
    void destroyBody(BodyId body);
    /// Adds a collider to a body; kNoId for an unknown body or a layer outside 0 to kLayerCount - 1.
    ColliderId addCollider(BodyId body, const ColliderDesc& desc);
    /// Removes one collider; its contacts are never reported afterwards.
    void removeCollider(ColliderId collider);
    /// Changes a collider's shape size and offset (e.g. when its object is scaled).
    void setColliderGeometry(ColliderId collider, Vec2 offset, Vec2 size, float radius);

    /// Teleports the body. Never loses, freezes or duplicates contacts.
    void setTransform(BodyId body, Vec2 position, float angleDeg);
    /// The body's position, world units.
    Vec2 position(BodyId body) const;
    /// The body's angle, degrees counter-clockwise.
    float angleDeg(BodyId body) const;
    /// Sets the body's velocity, world units per second (static bodies ignore it).
    void setVelocity(BodyId body, Vec2 v);
    /// The body's velocity, world units per second.
    Vec2 velocity(BodyId body) const;
    /// Changes the body's kind, keeping its position and velocity.
    void setKind(BodyId body, BodyKind kind);
    /// The body's kind.
    BodyKind kind(BodyId body) const;
    /// How much of the world gravity the body feels.
    void setGravityScale(BodyId body, float scale);
    /// Whether the body is kept from rotating.
    void setFixedRotation(BodyId body, bool fixed);

    /// Advances the world by dt seconds and appends the contacts that began in this step:
    /// trigger contacts (at least one trigger, layers meet, not static with static) and
    /// collision contacts (two solid colliders that began to touch). Each contact is
    /// reported once, however many steps the overlap lasts; a pair that separates and
    /// meets again is reported again.
    void step(float dt, std::vector<ContactEvent>& began);
    /// The user tags of the bodies whose position, angle or velocity the last step changed, in
    /// no particular order (a body moved only by setTransform, or standing still, is not among them).
    const std::vector<std::uint64_t>& changedByLastStep() const;

    /// Live counts, for tests and benchmarks.
    /// Live bodies.
    int bodyCount() const;
    /// Live colliders.
    int colliderCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace fb::physics
