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
#include <deque>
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
        // The Body's fields as the world's body was last given them.
        float lastGravityScale = 1;
        bool lastFixedRotation = false;
        BodyKind lastKind = BodyKind::Static;
        bool dirty = true;
        /// The world body may differ from the object after this step (just made, or given a new
        /// velocity or kind): read back even if the step itself leaves it alone.
        bool readBack = true;
        Body* bodyComponent = nullptr;  ///< the object's Body, found at the last rebuild
        // The placement last worked out from the world matrix of the object at the root, and the
        // local rotation and scale it was worked out for: while they stay, only the position moves.
        bool placedAtRoot = false;
        Vec3 placedRotation, placedScale;
        float placedAngle = 0;
        Vec2 placedScale2;
    };
    static std::uint64_t key(ObjectRef o) { return (std::uint64_t(o.index()) << 32) | o.generation(); }
    /// Makes the entry's body and colliders anew from the object; their contacts begin anew.
    void rebuild(Entry& e);
    /// Gives the entry's colliders the size of the object's new world scale, keeping their contacts.
    void resize(Entry& e, const ObjectData& d, Vec2 scale);
    void drop(Entry& e);
    /// Hands what the game changed on the object (place, size, body fields) to its body.
    void push(Entry& e, const ObjectData& d);
    void pull(Entry& e);
    /// Where an object is in the world: position, angle in degrees and the scale along its own axes.
    struct Placement {
        Vec2 position;
        float angle = 0;
        Vec2 scale{1, 1};
    };
    /// The object's placement, read from its world matrix.
    static Placement placementOf(const ObjectData& d);
    /// The same, for the entry's object now (a root object that only moved needs no world matrix).
    Placement placementNow(Entry& e, const ObjectData& d);

    Engine& m_engine;
    physics::PhysicsWorld m_world;
    /// An entry from the store: a freed one, else a new one at its end.
    Entry* takeEntry();

    // The entries sit side by side in the store, which never moves them; freed ones are reused.
    std::deque<Entry> m_entryStore;
    std::vector<Entry*> m_freeEntries;
    std::unordered_map<std::uint64_t, Entry*> m_entries;
    // Entries in the order first seen, for repeatable runs.
    std::vector<std::pair<std::uint64_t, Entry*>> m_order;
    std::vector<physics::ContactEvent> m_events;
};

}  // namespace fb
