// The physics world. Solid colliders live in Box2D, which gives them their response and
// reports which solid pairs touch. Triggers never enter Box2D: after each Box2D step our
// own pass tests every pair of colliders that can meet, one meeting layer pair at a time,
// so layers that never meet are never paired and thousands of triggers moved by setting
// their position cost little. Bodies without solid colliders stay out of Box2D too and
// are moved here.
#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/overlap.h"

namespace fb::physics {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
/// Box2D refuses boxes without area and circles without size; solid shapes are kept at least this big.
constexpr float kMinSolidHalf = 0.005f;
constexpr std::uint32_t kNoSlot = 0xffffffffu;
/// A layer pair with at most this many colliders on one side is tested all against all.
constexpr std::size_t kBruteSide = 32;
/// A layer meeting itself with at most this many colliders is tested all against all.
constexpr std::size_t kBruteSingle = 48;

bool validLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

/// One key per unordered pair of colliders, the lower id in the high half.
std::uint64_t pairKey(ColliderId a, ColliderId b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}

b2BodyType toBox2D(BodyKind kind) {
    switch (kind) {
        case BodyKind::Static:
            return b2_staticBody;
        case BodyKind::Kinematic:
            return b2_kinematicBody;
        case BodyKind::Dynamic:
            return b2_dynamicBody;
    }
    return b2_staticBody;
}

b2Vec2 toBox2D(Vec2 v) { return {v.x, v.y}; }

/// The slots of a body's colliders, in the order added. Most bodies have one or two, kept in
/// the body itself: placing a moved body's colliders then reads no list elsewhere in memory.
class ColliderSlots {
public:
    const std::uint32_t* begin() const { return data(); }
    const std::uint32_t* end() const { return data() + m_size; }
    std::size_t size() const { return m_size; }
    void push_back(std::uint32_t slot) {
        if (m_size < kInline) {
            m_inline[m_size++] = slot;
            return;
        }
        if (m_size == kInline) m_more.assign(m_inline, m_inline + kInline);
        m_more.push_back(slot);
        ++m_size;
    }
    /// Removes the slot (it must be in the list).
    void erase(std::uint32_t slot) {
        if (m_size <= kInline) {
            std::uint32_t* last = std::remove(m_inline, m_inline + m_size, slot);
            m_size = std::uint32_t(last - m_inline);
            return;
        }
        m_more.erase(std::find(m_more.begin(), m_more.end(), slot));
        --m_size;
        if (m_size == kInline) {
            std::copy(m_more.begin(), m_more.end(), m_inline);
            m_more.clear();
        }
    }

private:
    static constexpr std::uint32_t kInline = 2;
    const std::uint32_t* data() const { return m_size <= kInline ? m_inline : m_more.data(); }
    std::uint32_t m_size = 0;
    std::uint32_t m_inline[kInline] = {};
    std::vector<std::uint32_t> m_more;  ///< every slot, once there are more than kInline
};

struct Body {
    BodyId id = kNoId;  ///< kNoId while the slot is free
    BodyKind kind = BodyKind::Static;
    Vec2 position;
    float angleDeg = 0;
    float angleRad = 0;     ///< the angle as Box2D holds it
    float rotationDeg = 0;  ///< the angle that `rotation` was computed for
    Vec2 rotation{1, 0};    ///< cosine and sine of the angle
    Vec2 velocity;
    float gravityScale = 1;
    bool fixedRotation = false;
    float linearDamping = 0;
    std::uint64_t user = 0;
    b2Body* box2d = nullptr;  ///< only while the body has solid colliders
    ColliderSlots colliders;
    int solidCount = 0;
    bool dirty = false;  ///< its colliders' world shapes need placing
};

struct Collider {
    ColliderId id = kNoId;  ///< kNoId while the slot is free
    std::uint32_t body = kNoSlot;
    ColliderDesc desc;
    b2Fixture* fixture = nullptr;  ///< solid colliders only
    std::uint32_t entry = 0;       ///< index into its layer's entries
    WorldShape shape;
};

/// What the trigger pass reads about one collider, packed per layer.
struct Entry {
    Aabb bounds;
    ColliderId id = kNoId;
    std::uint32_t collider = kNoSlot;
    std::uint32_t body = kNoSlot;
    bool trigger = false;
    bool onStatic = false;
};

struct Layer {
    std::vector<Entry> entries;
    int triggers = 0;
};

/// One collider's extent along the sweep axis.
struct SweepItem {
    float lo, hi;
    std::uint32_t entry;
    /// Ordered by where the extent starts, ties broken by entry so the order is always the same.
    bool operator<(const SweepItem& o) const { return lo < o.lo || (lo == o.lo && entry < o.entry); }
};

/// Keeps Box2D from pairing solid colliders whose layers don't meet. Box2D's own category bits have
/// room for only 16 layers, so the layer matrix is asked directly.
class LayerFilter : public b2ContactFilter {
public:
    /// Reads layers from the world's colliders and the world's layer matrix.
    LayerFilter(const std::vector<Collider>& colliders, const std::uint32_t* meet)
        : m_colliders(colliders), m_meet(meet) {}
    /// Whether Box2D may make a contact between the two fixtures.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        int la = m_colliders[a->GetUserData().pointer].desc.layer;
        int lb = m_colliders[b->GetUserData().pointer].desc.layer;
        return (m_meet[la] >> lb) & 1u;
    }

private:
    const std::vector<Collider>& m_colliders;
    const std::uint32_t* m_meet;
};

}  // namespace

/// Where the live thing with each id is kept. Ids are handed out one after another from 1 and
/// never again, so the table is a plain array by id: a look-up is one read, not a hash.
class IdSlots {
public:
    std::uint32_t find(std::uint32_t id) const { return id < m_slots.size() ? m_slots[id] : kNoSlot; }
    void set(std::uint32_t id, std::uint32_t slot) {
        if (id >= m_slots.size()) m_slots.resize(std::size_t(id) + 1, kNoSlot);
        if (m_slots[id] == kNoSlot) ++m_live;
        m_slots[id] = slot;
    }
    void erase(std::uint32_t id) {
        if (id < m_slots.size() && m_slots[id] != kNoSlot) {
            m_slots[id] = kNoSlot;
            --m_live;
        }
    }
    std::size_t size() const { return m_live; }

private:
    std::vector<std::uint32_t> m_slots;  // by id; kNoSlot for ids not (or no longer) live
    std::size_t m_live = 0;
};

struct PhysicsWorld::Impl {
    std::uint32_t meet[kLayerCount];  ///< bit b of meet[a]: layers a and b meet
    std::vector<Body> bodies;
    std::vector<std::uint32_t> freeBodies;
    std::vector<Collider> colliders;
    std::vector<std::uint32_t> freeColliders;
    IdSlots bodySlots;
    IdSlots colliderSlots;
    Layer layers[kLayerCount];
    std::vector<std::uint32_t> dirty;
    /// The user tags of the bodies whose place, angle or velocity the last step changed.
    std::vector<std::uint64_t> changed;
    BodyId nextBody = 1;
    ColliderId nextCollider = 1;
    Vec2 gravity{0, -9.81f};

    // Overlapping trigger pairs and touching solid pairs of the last step, sorted.
    std::vector<std::uint64_t> triggerPairs, solidPairs;
    // Scratch reused by every step.
    std::vector<std::uint64_t> nowPairs;
    std::vector<SweepItem> sweepA, sweepB;
    std::vector<std::uint32_t> activeA, activeB;
    std::vector<ContactEvent> fresh;

    LayerFilter filter{colliders, meet};
    b2World world{b2Vec2(gravity.x, gravity.y)};

    Impl() {
        std::fill(std::begin(meet), std::end(meet), 0xffffffffu);
        world.SetAllowSleeping(false);
        world.SetContactFilter(&filter);
    }

    /// The live body with the id, or null.
    Body* findBody(BodyId id) {
        std::uint32_t slot = bodySlots.find(id);
        return slot == kNoSlot ? nullptr : &bodies[slot];
    }
    /// The live body with the id, or null.
    const Body* findBody(BodyId id) const {
        std::uint32_t slot = bodySlots.find(id);
        return slot == kNoSlot ? nullptr : &bodies[slot];
    }
    /// Where the live body with the id is kept, or kNoSlot.
    std::uint32_t bodySlot(BodyId id) const { return bodySlots.find(id); }
    /// Where the live collider with the id is kept, or kNoSlot.
    std::uint32_t colliderSlot(ColliderId id) const { return colliderSlots.find(id); }

    /// Queues the body's colliders to be placed again before the next trigger pass.
    void markDirty(std::uint32_t slot) {
        Body& b = bodies[slot];
        if (!b.dirty) {
            b.dirty = true;
            dirty.push_back(slot);
        }
    }

    // --- Box2D side ---------------------------------------------------------------------------------

    /// Fills the Box2D shape matching the collider's geometry, in the body's frame.
    static void shapeSolid(const Collider& c, b2CircleShape& circle, b2PolygonShape& box) {
        const ColliderDesc& d = c.desc;
        if (d.shape == ShapeKind::Circle) {
            circle.m_p = toBox2D(d.offset);
            circle.m_radius = std::max(std::fabs(d.radius), kMinSolidHalf);
        } else {
            box.SetAsBox(std::max(std::fabs(d.size.x) / 2, kMinSolidHalf),
                         std::max(std::fabs(d.size.y) / 2, kMinSolidHalf), toBox2D(d.offset), 0);
        }
    }

    /// Gives the solid collider its Box2D fixture on the body.
    void makeFixture(b2Body* body, std::uint32_t slot) {
        Collider& c = colliders[slot];
        b2CircleShape circle;
        b2PolygonShape box;
        shapeSolid(c, circle, box);
        b2FixtureDef def;
        def.shape = c.desc.shape == ShapeKind::Circle ? static_cast<b2Shape*>(&circle) : &box;
        def.density = c.desc.density;
        def.friction = c.desc.friction;
        def.restitution = c.desc.restitution;
        def.userData.pointer = slot;
        c.fixture = body->CreateFixture(&def);
    }

    /// Puts the body into Box2D with all its solid colliders.
    void enterBox2D(std::uint32_t slot) {
        Body& b = bodies[slot];
        b2BodyDef def;
        def.type = toBox2D(b.kind);
        def.position = toBox2D(b.position);
        def.angle = b.angleRad;
        def.linearVelocity = toBox2D(b.velocity);
        def.linearDamping = b.linearDamping;
        def.gravityScale = b.gravityScale;
        def.fixedRotation = b.fixedRotation;
        def.allowSleep = false;
        def.awake = true;
        def.userData.pointer = slot;
        b.box2d = world.CreateBody(&def);
        for (std::uint32_t cs : b.colliders) {
            if (!colliders[cs].desc.trigger) makeFixture(b.box2d, cs);
        }
    }

    /// Takes the body out of Box2D; its state was already copied back after the last step.
    void leaveBox2D(Body& b) {
        if (!b.box2d) return;
        world.DestroyBody(b.box2d);
        b.box2d = nullptr;
        for (std::uint32_t cs : b.colliders) colliders[cs].fixture = nullptr;
    }

    /// Copies the bodies Box2D moved back into ours.
    void readBackBox2D() {
        for (b2Body* bb = world.GetBodyList(); bb; bb = bb->GetNext()) {
            if (bb->GetType() == b2_staticBody) continue;
            std::uint32_t slot = std::uint32_t(bb->GetUserData().pointer);
            Body& b = bodies[slot];
            b2Vec2 p = bb->GetPosition();
            b2Vec2 v = bb->GetLinearVelocity();
            float a = bb->GetAngle();
            const bool moved = p.x != b.position.x || p.y != b.position.y || a != b.angleRad;
            if (moved || v.x != b.velocity.x || v.y != b.velocity.y) changed.push_back(b.user);
            b.velocity = {v.x, v.y};
            if (moved) {
                b.position = {p.x, p.y};
                if (a != b.angleRad) {
                    b.angleRad = a;
                    b.angleDeg = a / kDegToRad;
                }
                markDirty(slot);
            }
        }
    }

    /// Asks Box2D to filter again every solid collider on the layer.
    void refilterLayer(int layer) {
        for (const Entry& e : layers[layer].entries) {
            if (b2Fixture* f = colliders[e.collider].fixture) f->Refilter();
        }
    }

    // --- bodies Box2D doesn't hold --------------------------------------------------------------------

    /// Moves the bodies Box2D doesn't hold: kinematic ones by their velocity, dynamic ones under gravity.
    void integrateOwnBodies(float dt) {
        for (std::uint32_t slot = 0; slot < bodies.size(); ++slot) {
            Body& b = bodies[slot];
            if (b.id == kNoId || b.box2d || b.kind == BodyKind::Static) continue;
            const Vec2 before = b.velocity;
            if (b.kind == BodyKind::Dynamic) {
                // The same order as Box2D: gravity, then damping, then the move.
                b.velocity += gravity * (b.gravityScale * dt);
                b.velocity = b.velocity * (1.0f / (1.0f + dt * b.linearDamping));
            }
            const Vec2 place = b.position;
            if (b.velocity.x != 0 || b.velocity.y != 0) {
                b.position += b.velocity * dt;
                markDirty(slot);
            }
            if (!(b.velocity == before) || !(b.position == place)) changed.push_back(b.user);
        }
    }

    // --- the trigger pass ---------------------------------------------------------------------------

    /// Recomputes the world shapes and bounds of the body's colliders.
    void placeColliders(Body& b) {
        if (b.rotationDeg != b.angleDeg) {
            b.rotation = rotationOf(b.angleDeg);
            b.rotationDeg = b.angleDeg;
        }
        const Vec2 r = b.rotation;
        for (std::uint32_t cs : b.colliders) {
            Collider& c = colliders[cs];
            const ColliderDesc& d = c.desc;
            WorldShape& w = c.shape;
            w.circle = d.shape == ShapeKind::Circle;
            w.center =
                b.position + Vec2{r.x * d.offset.x - r.y * d.offset.y, r.y * d.offset.x + r.x * d.offset.y};
            w.axisX = r;
            w.half = {std::fabs(d.size.x) / 2, std::fabs(d.size.y) / 2};
            w.radius = std::fabs(d.radius);
            layers[d.layer].entries[c.entry].bounds = boundsOf(w);
        }
    }

    /// Places the colliders of every body that moved or changed since the last pass.
    void placeDirty() {
        for (std::uint32_t slot : dirty) {
            Body& b = bodies[slot];
            if (b.id == kNoId || !b.dirty) continue;
            b.dirty = false;
            placeColliders(b);
        }
        dirty.clear();
    }

    /// Records the pair if it is a trigger contact whose shapes overlap; bounds already overlap.
    void consider(const Entry& p, const Entry& q) {
        if (!(p.trigger || q.trigger) || (p.onStatic && q.onStatic) || p.body == q.body) return;
        if (shapesOverlap(colliders[p.collider].shape, colliders[q.collider].shape)) {
            nowPairs.push_back(pairKey(p.id, q.id));
        }
    }

    /// Sweep axis for a set of entries: whichever of x and y their bounds spread wider along.
    static bool sweepAlongY(const std::vector<Entry>& a, const std::vector<Entry>* b) {
        float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
        auto widen = [&](const std::vector<Entry>& list) {
            for (const Entry& e : list) {
                minX = std::min(minX, e.bounds.minX);
                maxX = std::max(maxX, e.bounds.maxX);
                minY = std::min(minY, e.bounds.minY);
                maxY = std::max(maxY, e.bounds.maxY);
            }
        };
        widen(a);
        if (b) widen(*b);
        return maxY - minY > maxX - minX;
    }

    /// The list's extents along the sweep axis, sorted by where they start.
    static void sortedSweep(const std::vector<Entry>& list, bool alongY, std::vector<SweepItem>& out) {
        out.resize(list.size());
        for (std::uint32_t i = 0; i < list.size(); ++i) {
            const Aabb& bb = list[i].bounds;
            out[i] = alongY ? SweepItem{bb.minY, bb.maxY, i} : SweepItem{bb.minX, bb.maxX, i};
        }
        std::sort(out.begin(), out.end());
    }

    /// Drops the items that end before `from` and tests the entry against the rest.
    void sweepAgainst(const Entry& e, float from, std::vector<std::uint32_t>& active,
                      const std::vector<SweepItem>& items, const std::vector<Entry>& list) {
        std::size_t kept = 0;
        for (std::uint32_t item : active) {
            if (items[item].hi < from) continue;
            active[kept++] = item;
            const Entry& other = list[items[item].entry];
            if (boundsOverlap(e.bounds, other.bounds)) consider(e, other);
        }
        active.resize(kept);
    }

    /// Records the overlapping trigger pairs between two different layers.
    void pairLayers(const std::vector<Entry>& a, const std::vector<Entry>& b) {
        const std::vector<Entry>& small = a.size() <= b.size() ? a : b;
        const std::vector<Entry>& large = a.size() <= b.size() ? b : a;
        if (small.size() <= kBruteSide) {
            // The small side stays in cache while the large one streams past once.
            for (const Entry& l : large) {
                for (const Entry& s : small) {
                    if (boundsOverlap(l.bounds, s.bounds)) consider(l, s);
                }
            }
            return;
        }
        bool alongY = sweepAlongY(a, &b);
        sortedSweep(a, alongY, sweepA);
        sortedSweep(b, alongY, sweepB);
        activeA.clear();
        activeB.clear();
        std::size_t i = 0, j = 0;
        while (i < sweepA.size() || j < sweepB.size()) {
            bool takeA = j == sweepB.size() || (i < sweepA.size() && !(sweepB[j] < sweepA[i]));
            if (takeA) {
                const Entry& e = a[sweepA[i].entry];
                sweepAgainst(e, sweepA[i].lo, activeB, sweepB, b);
                activeA.push_back(std::uint32_t(i++));
            } else {
                const Entry& e = b[sweepB[j].entry];
                sweepAgainst(e, sweepB[j].lo, activeA, sweepA, a);
                activeB.push_back(std::uint32_t(j++));
            }
        }
    }

    /// Records the overlapping trigger pairs within one layer that meets itself.
    void pairWithin(const std::vector<Entry>& list) {
        if (list.size() <= kBruteSingle) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                for (std::size_t j = i + 1; j < list.size(); ++j) {
                    if (boundsOverlap(list[i].bounds, list[j].bounds)) consider(list[i], list[j]);
                }
            }
            return;
        }
        sortedSweep(list, sweepAlongY(list, nullptr), sweepA);
        activeA.clear();
        for (std::uint32_t i = 0; i < sweepA.size(); ++i) {
            sweepAgainst(list[sweepA[i].entry], sweepA[i].lo, activeA, sweepA, list);
            activeA.push_back(i);
        }
    }

    /// Fills nowPairs with every overlapping trigger pair, sorted.
    void findTriggerPairs() {
        nowPairs.clear();
        for (int la = 0; la < kLayerCount; ++la) {
            const Layer& a = layers[la];
            if (a.entries.empty()) continue;
            for (int lb = la; lb < kLayerCount; ++lb) {
                const Layer& b = layers[lb];
                if (b.entries.empty() || !((meet[la] >> lb) & 1u) || (a.triggers == 0 && b.triggers == 0)) {
                    continue;
                }
                if (la == lb) {
                    pairWithin(a.entries);
                } else {
                    pairLayers(a.entries, b.entries);
                }
            }
        }
        std::sort(nowPairs.begin(), nowPairs.end());
        nowPairs.erase(std::unique(nowPairs.begin(), nowPairs.end()), nowPairs.end());
    }

    /// Fills nowPairs with every touching solid pair Box2D holds, sorted.
    void findSolidPairs() {
        nowPairs.clear();
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching()) continue;
            ColliderId a = colliders[c->GetFixtureA()->GetUserData().pointer].id;
            ColliderId b = colliders[c->GetFixtureB()->GetUserData().pointer].id;
            nowPairs.push_back(pairKey(a, b));
        }
        std::sort(nowPairs.begin(), nowPairs.end());
        nowPairs.erase(std::unique(nowPairs.begin(), nowPairs.end()), nowPairs.end());
    }

    /// Adds an event for each pair in nowPairs that was not in `last`, then makes nowPairs the new last.
    void reportNew(std::vector<std::uint64_t>& last, ContactEvent::Kind kind) {
        std::size_t j = 0;
        for (std::uint64_t key : nowPairs) {
            while (j < last.size() && last[j] < key) ++j;
            if (j < last.size() && last[j] == key) continue;
            ContactEvent e;
            e.kind = kind;
            e.a = ColliderId(key >> 32);
            e.b = ColliderId(key & 0xffffffffu);
            e.userA = colliders[colliderSlot(e.a)].desc.user;
            e.userB = colliders[colliderSlot(e.b)].desc.user;
            fresh.push_back(e);
        }
        last.swap(nowPairs);
    }

    // --- removal ------------------------------------------------------------------------------------

    /// Takes the collider out of its layer and frees its slot; Box2D and its body are handled by the caller.
    void dropCollider(std::uint32_t slot) {
        Collider& c = colliders[slot];
        Layer& layer = layers[c.desc.layer];
        std::uint32_t at = c.entry;
        if (c.desc.trigger) --layer.triggers;
        if (at + 1 != layer.entries.size()) {
            layer.entries[at] = layer.entries.back();
            colliders[layer.entries[at].collider].entry = at;
        }
        layer.entries.pop_back();
        colliderSlots.erase(c.id);
        c = Collider{};
        freeColliders.push_back(slot);
    }
};

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(Vec2 g) {
    m_impl->gravity = g;
    m_impl->world.SetGravity(toBox2D(g));
}

void PhysicsWorld::setLayersMeet(int a, int b, bool meet) {
    if (!validLayer(a) || !validLayer(b) || layersMeet(a, b) == meet) return;
    Impl& w = *m_impl;
    if (meet) {
        w.meet[a] |= 1u << b;
        w.meet[b] |= 1u << a;
    } else {
        w.meet[a] &= ~(1u << b);
        w.meet[b] &= ~(1u << a);
    }
    w.refilterLayer(a);
    if (b != a) w.refilterLayer(b);
}

bool PhysicsWorld::layersMeet(int a, int b) const {
    return validLayer(a) && validLayer(b) && ((m_impl->meet[a] >> b) & 1u);
}

BodyId PhysicsWorld::createBody(const BodyDesc& desc) {
    Impl& w = *m_impl;
    std::uint32_t slot;
    if (w.freeBodies.empty()) {
        slot = std::uint32_t(w.bodies.size());
        w.bodies.emplace_back();
    } else {
        slot = w.freeBodies.back();
        w.freeBodies.pop_back();
    }
    Body& b = w.bodies[slot];
    b.id = w.nextBody++;
    b.kind = desc.kind;
    b.position = desc.position;
    b.angleDeg = desc.angleDeg;
    b.angleRad = desc.angleDeg * kDegToRad;
    b.rotationDeg = desc.angleDeg;
    b.rotation = rotationOf(desc.angleDeg);
    b.velocity = desc.kind == BodyKind::Static ? Vec2{} : desc.velocity;
    b.gravityScale = desc.gravityScale;
    b.fixedRotation = desc.fixedRotation;
    b.linearDamping = desc.linearDamping;
    b.user = desc.user;
    w.bodySlots.set(b.id, slot);
    return b.id;
}

void PhysicsWorld::destroyBody(BodyId body) {
    Impl& w = *m_impl;
    std::uint32_t slot = w.bodySlot(body);
    if (slot == kNoSlot) return;
    Body& b = w.bodies[slot];
    w.leaveBox2D(b);
    for (std::uint32_t cs : b.colliders) w.dropCollider(cs);
    w.bodySlots.erase(b.id);
    b = Body{};
    w.freeBodies.push_back(slot);
}

ColliderId PhysicsWorld::addCollider(BodyId body, const ColliderDesc& desc) {
    Impl& w = *m_impl;
    std::uint32_t bodySlot = w.bodySlot(body);
    if (bodySlot == kNoSlot || !validLayer(desc.layer)) return kNoId;
    std::uint32_t slot;
    if (w.freeColliders.empty()) {
        slot = std::uint32_t(w.colliders.size());
        w.colliders.emplace_back();
    } else {
        slot = w.freeColliders.back();
        w.freeColliders.pop_back();
    }
    Body& b = w.bodies[bodySlot];
    Collider& c = w.colliders[slot];
    c.id = w.nextCollider++;
    c.body = bodySlot;
    c.desc = desc;
    Layer& layer = w.layers[desc.layer];
    c.entry = std::uint32_t(layer.entries.size());
    Entry e;
    e.id = c.id;
    e.collider = slot;
    e.body = bodySlot;
    e.trigger = desc.trigger;
    e.onStatic = b.kind == BodyKind::Static;
    layer.entries.push_back(e);
    if (desc.trigger) ++layer.triggers;
    w.colliderSlots.set(c.id, slot);
    b.colliders.push_back(slot);
    if (!desc.trigger) {
        ++b.solidCount;
        if (b.box2d) {
            w.makeFixture(b.box2d, slot);
        } else {
            w.enterBox2D(bodySlot);
        }
    }
    w.markDirty(bodySlot);
    return c.id;
}

void PhysicsWorld::removeCollider(ColliderId collider) {
    Impl& w = *m_impl;
    std::uint32_t slot = w.colliderSlot(collider);
    if (slot == kNoSlot) return;
    Collider& c = w.colliders[slot];
    Body& b = w.bodies[c.body];
    if (!c.desc.trigger) {
        --b.solidCount;
        if (b.solidCount == 0) {
            w.leaveBox2D(b);
        } else if (c.fixture) {
            b.box2d->DestroyFixture(c.fixture);
        }
    }
    b.colliders.erase(slot);
    w.dropCollider(slot);
}

void PhysicsWorld::setColliderGeometry(ColliderId collider, Vec2 offset, Vec2 size, float radius) {
    Impl& w = *m_impl;
    std::uint32_t slot = w.colliderSlot(collider);
    if (slot == kNoSlot) return;
    Collider& c = w.colliders[slot];
    c.desc.offset = offset;
    c.desc.size = size;
    c.desc.radius = radius;
    Body& b = w.bodies[c.body];
    if (c.fixture) {
        // The shape is changed in place so that contacts it already has go on rather than begin anew.
        b2CircleShape circle;
        b2PolygonShape box;
        w.shapeSolid(c, circle, box);
        if (c.desc.shape == ShapeKind::Circle) {
            *static_cast<b2CircleShape*>(c.fixture->GetShape()) = circle;
        } else {
            *static_cast<b2PolygonShape*>(c.fixture->GetShape()) = box;
        }
        b.box2d->ResetMassData();
        // Setting the same transform refreshes the fixture's broad-phase bounds.
        b.box2d->SetTransform(b.box2d->GetPosition(), b.box2d->GetAngle());
    }
    w.markDirty(c.body);
}

void PhysicsWorld::setTransform(BodyId body, Vec2 position, float angleDeg) {
    Impl& w = *m_impl;
    std::uint32_t slot = w.bodySlot(body);
    if (slot == kNoSlot) return;
    Body& b = w.bodies[slot];
    if (position == b.position && angleDeg == b.angleDeg) return;
    b.position = position;
    if (angleDeg != b.angleDeg) {
        b.angleDeg = angleDeg;
        b.angleRad = angleDeg * kDegToRad;
    }
    if (b.box2d) b.box2d->SetTransform(toBox2D(position), b.angleRad);
    w.markDirty(slot);
}

Vec2 PhysicsWorld::position(BodyId body) const {
    const Body* b = m_impl->findBody(body);
    return b ? b->position : Vec2{};
}

float PhysicsWorld::angleDeg(BodyId body) const {
    const Body* b = m_impl->findBody(body);
    return b ? b->angleDeg : 0.f;
}

void PhysicsWorld::setVelocity(BodyId body, Vec2 v) {
    Body* b = m_impl->findBody(body);
    if (!b || b->kind == BodyKind::Static) return;  // static bodies never move
    b->velocity = v;
    if (b->box2d) b->box2d->SetLinearVelocity(toBox2D(v));
}

Vec2 PhysicsWorld::velocity(BodyId body) const {
    const Body* b = m_impl->findBody(body);
    return b ? b->velocity : Vec2{};
}

void PhysicsWorld::setKind(BodyId body, BodyKind kind) {
    Impl& w = *m_impl;
    Body* b = w.findBody(body);
    if (!b || b->kind == kind) return;
    b->kind = kind;
    if (kind == BodyKind::Static) b->velocity = {};
    if (b->box2d) {
        b->box2d->SetType(toBox2D(kind));
        b->box2d->SetAwake(true);
        if (kind != BodyKind::Static) b->box2d->SetLinearVelocity(toBox2D(b->velocity));
    }
    for (std::uint32_t cs : b->colliders) {
        const Collider& c = w.colliders[cs];
        w.layers[c.desc.layer].entries[c.entry].onStatic = kind == BodyKind::Static;
    }
}

BodyKind PhysicsWorld::kind(BodyId body) const {
    const Body* b = m_impl->findBody(body);
    return b ? b->kind : BodyKind::Static;
}

void PhysicsWorld::setGravityScale(BodyId body, float scale) {
    Body* b = m_impl->findBody(body);
    if (!b || b->gravityScale == scale) return;
    b->gravityScale = scale;
    if (b->box2d) b->box2d->SetGravityScale(scale);
}

void PhysicsWorld::setFixedRotation(BodyId body, bool fixed) {
    Body* b = m_impl->findBody(body);
    if (!b || b->fixedRotation == fixed) return;
    b->fixedRotation = fixed;
    if (b->box2d) b->box2d->SetFixedRotation(fixed);
}

void PhysicsWorld::step(float dt, std::vector<ContactEvent>& began) {
    Impl& w = *m_impl;
    if (!(dt > 0)) dt = 0;
    w.changed.clear();
    w.integrateOwnBodies(dt);
    w.world.Step(dt, kVelocityIterations, kPositionIterations);
    w.readBackBox2D();
    w.placeDirty();

    w.fresh.clear();
    w.findTriggerPairs();
    w.reportNew(w.triggerPairs, ContactEvent::Kind::Trigger);
    w.findSolidPairs();
    w.reportNew(w.solidPairs, ContactEvent::Kind::Collision);
    // A pair is either a trigger pair or a solid pair, so ordering by ids alone is total.
    std::sort(w.fresh.begin(), w.fresh.end(), [](const ContactEvent& x, const ContactEvent& y) {
        return x.a < y.a || (x.a == y.a && x.b < y.b);
    });
    began.insert(began.end(), w.fresh.begin(), w.fresh.end());
}

const std::vector<std::uint64_t>& PhysicsWorld::changedByLastStep() const { return m_impl->changed; }

int PhysicsWorld::bodyCount() const { return int(m_impl->bodySlots.size()); }

int PhysicsWorld::colliderCount() const { return int(m_impl->colliderSlots.size()); }

}  // namespace fb::physics
