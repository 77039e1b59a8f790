#pragma once
// Bodies and colliders on scene objects, and the system that mirrors them into the physics world.
//
// Game code moves objects by their transform or by a body's velocity field; before each
// physics step the system pushes what the game changed into the world, and after it pulls
// the moved bodies back. An object with colliders but no Body is static. Contacts that
// began in a step are delivered to the behaviours of both objects right after the step.
// A scaled object keeps its colliders, resized in place: what they already overlap or
// touch is not reported again.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace fb {

using physics::BodyKind;

struct Body : Component {
    BodyKind kind = BodyKind::Dynamic;
    Vec2 velocity;  ///< world units per second; set it to move the body
    float gravityScale = 1;
    bool fixedRotation = false;
    float linearDamping = 0;

    void attached();
    void detached();
};

struct BoxCollider : Component {
    Vec2 size{1, 1};  ///< full size at scale 1, world units
    Vec2 offset;
    bool trigger = false;
    int layer = 0;

    void attached();
    void detached();
};

struct CircleCollider : Component {
    float radius = 0.5f;  ///< at scale 1, world units
    Vec2 offset;
    bool trigger = false;
    int layer = 0;

    void attached();
    void detached();
};

class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& e);
    ~PhysicsSystem() override;
    /// The system of the running engine, or nullptr.
    static PhysicsSystem* current();

    /// Whether colliders on layers a and b meet; the scene sets this when it is built.
    void setLayersMeet(int a, int b, bool meet) { m_world.setLayersMeet(a, b, meet); }
    /// World gravity, units per second squared.
    void setGravity(Vec2 g) { m_world.setGravity(g); }
    /// The world, for tests and benchmarks.
    physics::PhysicsWorld& world() { return m_world; }

    void fixedStep(float dt) override;
    void sceneUnloading() override;

    /// A component of object changed its colliders or body; rebuilt before the next step.
    void markChanged(ObjectRef object);
    /// The object's component is going away: its body leaves the world now.
    void forget(ObjectRef object);

private:
    struct Entry {
        ObjectRef object;
        physics::BodyId body = physics::kNoId;
        std::vector<physics::ColliderId> colliders;
        Vec2 lastPosition, lastScale{1, 1}, lastVelocity;
        float lastAngle = 0;
        bool dirty = true;
        Body* bodyComponent = nullptr;  ///< the object's Body, found at the last rebuild
    };
    static std::uint64_t key(ObjectRef o) { return (std::uint64_t(o.index()) << 32) | o.generation(); }
    /// Makes the entry's body and colliders anew from the object; their contacts begin anew.
    void rebuild(Entry& e);
    /// Gives the entry's colliders the size of the object's new world scale, keeping their contacts.
    void resize(Entry& e, const ObjectData& d, Vec2 scale);
    void drop(Entry& e);
    /// Hands what the game changed on the object (place, size, body fields) to its body.
    void push(Entry& e);
    void pull(Entry& e);

    Engine& m_engine;
    physics::PhysicsWorld m_world;
    std::unordered_map<std::uint64_t, Entry> m_entries;
    // Entries in the order first seen, for repeatable runs (map nodes never move).
    std::vector<std::pair<std::uint64_t, Entry*>> m_order;
    std::vector<physics::ContactEvent> m_events;
};

}  // namespace fb
