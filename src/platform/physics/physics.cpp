#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace fb {

namespace {
ObjectRef fromKey(std::uint64_t k) { return ObjectRef(std::uint32_t(k >> 32), std::uint32_t(k)); }

/// The record's collider as the world holds it at the given scale; none when the record is no live collider.
std::optional<physics::ColliderDesc> scaledCollider(const ComponentRecord& r, Vec2 scale) {
    if (r.dead) return std::nullopt;
    physics::ColliderDesc d;
    if (r.ops->type == typeId<BoxCollider>()) {
        const auto* c = static_cast<const BoxCollider*>(r.ptr);
        d.shape = physics::ShapeKind::Box;
        d.size = {c->size.x * scale.x, c->size.y * scale.y};
        d.offset = {c->offset.x * scale.x, c->offset.y * scale.y};
        d.trigger = c->trigger;
        d.layer = c->layer;
    } else if (r.ops->type == typeId<CircleCollider>()) {
        const auto* c = static_cast<const CircleCollider*>(r.ptr);
        d.shape = physics::ShapeKind::Circle;
        d.radius = c->radius * std::max(scale.x, scale.y);
        d.offset = {c->offset.x * scale.x, c->offset.y * scale.y};
        d.trigger = c->trigger;
        d.layer = c->layer;
    } else {
        return std::nullopt;
    }
    return d;
}
}  // namespace

PhysicsSystem::Placement PhysicsSystem::placementOf(const ObjectData& d) {
    Affine m = d.transform.worldMatrix();
    Placement p;
    p.position = m.t.xy();
    p.angle = std::atan2(m.m[1][0], m.m[0][0]) / kDegToRad;
    p.scale = {Vec3(m.m[0][0], m.m[1][0], m.m[2][0]).length(),
               Vec3(m.m[0][1], m.m[1][1], m.m[2][1]).length()};
    return p;
}

PhysicsSystem::Placement PhysicsSystem::placementNow(Entry& e, const ObjectData& d) {
    const Transform& t = d.transform;
    const bool atRoot = !d.parent.alive();
    // At the root the world matrix's translation is the local position itself, and its turn and
    // scale come from the local rotation and scale alone.
    if (atRoot && e.placedAtRoot && t.localRotation == e.placedRotation && t.localScale == e.placedScale)
        return {t.localPosition.xy(), e.placedAngle, e.placedScale2};
    Placement p = placementOf(d);
    e.placedAtRoot = atRoot;
    e.placedRotation = t.localRotation;
    e.placedScale = t.localScale;
    e.placedAngle = p.angle;
    e.placedScale2 = p.scale;
    return p;
}

void Body::attached() {
    if (auto* s = engine().physics()) s->markChanged(object());
}
void Body::detached() {
    if (auto* s = engine().physics()) s->forget(object());
}
void BoxCollider::attached() {
    if (auto* s = engine().physics()) s->markChanged(object());
}
void BoxCollider::detached() {
    if (auto* s = engine().physics()) s->forget(object());
}
void CircleCollider::attached() {
    if (auto* s = engine().physics()) s->markChanged(object());
}
void CircleCollider::detached() {
    if (auto* s = engine().physics()) s->forget(object());
}

PhysicsSystem::PhysicsSystem(Engine& e) : m_engine(e) {
    m_engine.setPhysics(this);
    m_engine.addSystem(this);
    // Components made before the system existed.
    for (TypeId t : {typeId<Body>(), typeId<BoxCollider>(), typeId<CircleCollider>()})
        for (ComponentRecord* r : m_engine.recordsOf(t)) markChanged(r->owner);
}

PhysicsSystem::~PhysicsSystem() {
    m_engine.removeSystem(this);
    if (m_engine.physics() == this) m_engine.setPhysics(nullptr);
}

void PhysicsSystem::markChanged(ObjectRef object) {
    std::uint64_t k = key(object);
    auto [it, inserted] = m_entries.try_emplace(k, nullptr);
    if (inserted) {
        it->second = takeEntry();
        it->second->object = object;
        m_order.emplace_back(k, it->second);
    }
    it->second->dirty = true;
}

void PhysicsSystem::forget(ObjectRef object) {
    auto it = m_entries.find(key(object));
    if (it == m_entries.end()) return;
    drop(*it->second);
    it->second->dirty = true;  // other components of the object may stay: rebuilt if the object lives on
}

void PhysicsSystem::sceneUnloading() {
    // Objects that survive the load keep their bodies; the scene's layer matrix goes with it.
    for (int a = 0; a < physics::kLayerCount; ++a)
        for (int b = a; b < physics::kLayerCount; ++b) m_world.setLayersMeet(a, b, true);
}

PhysicsSystem::Entry* PhysicsSystem::takeEntry() {
    if (!m_freeEntries.empty()) {
        Entry* e = m_freeEntries.back();
        m_freeEntries.pop_back();
        return e;
    }
    return &m_entryStore.emplace_back();
}

void PhysicsSystem::drop(Entry& e) {
    e.bodyComponent = nullptr;
    if (e.body != physics::kNoId) m_world.destroyBody(e.body);
    e.body = physics::kNoId;
    e.colliders.clear();
}

void PhysicsSystem::rebuild(Entry& e) {
    drop(e);
    e.dirty = false;
    ObjectData* d = e.object.data();
    if (!d) return;
    Body* body = e.object.get<Body>();
    e.bodyComponent = body;
    Placement p = placementNow(e, *d);
    bool any = body != nullptr;
    for (ComponentRecord* r : d->components) any = any || scaledCollider(*r, p.scale);
    if (!any) return;

    physics::BodyDesc bd;
    bd.kind = body ? body->kind : BodyKind::Static;
    bd.position = p.position;
    bd.angleDeg = p.angle;
    if (body) {
        bd.velocity = body->velocity;
        bd.gravityScale = body->gravityScale;
        bd.fixedRotation = body->fixedRotation;
        bd.linearDamping = body->linearDamping;
    }
    bd.user = key(e.object);
    e.body = m_world.createBody(bd);
    for (ComponentRecord* r : d->components) {
        if (auto cd = scaledCollider(*r, p.scale)) {
            cd->user = bd.user;
            e.colliders.push_back(m_world.addCollider(e.body, *cd));
        }
    }
    e.lastPosition = p.position;
    e.lastAngle = p.angle;
    e.lastScale = p.scale;
    e.lastVelocity = bd.velocity;
    e.lastGravityScale = bd.gravityScale;
    e.lastFixedRotation = bd.fixedRotation;
    e.lastKind = bd.kind;
    e.readBack = true;
}

void PhysicsSystem::resize(Entry& e, const ObjectData& d, Vec2 scale) {
    // The colliders are changed in place, in the order rebuild made them: they keep their ids,
    // so what they already overlap or touch goes on, and only what they newly reach begins.
    std::size_t i = 0;
    for (ComponentRecord* r : d.components) {
        if (i == e.colliders.size()) break;
        if (auto cd = scaledCollider(*r, scale))
            m_world.setColliderGeometry(e.colliders[i++], cd->offset, cd->size, cd->radius);
    }
    e.lastScale = scale;
}

void PhysicsSystem::push(Entry& e, const ObjectData& d) {
    Placement p = placementNow(e, d);
    if (std::fabs(p.scale.x - e.lastScale.x) > 1e-6f || std::fabs(p.scale.y - e.lastScale.y) > 1e-6f)
        resize(e, d, p.scale);  // a grown fish gets colliders of its new size
    if (!(p.position == e.lastPosition) || p.angle != e.lastAngle) {
        m_world.setTransform(e.body, p.position, p.angle);
        e.lastPosition = p.position;
        e.lastAngle = p.angle;
    }
    if (Body* b = e.bodyComponent) {
        if (!(b->velocity == e.lastVelocity)) {
            m_world.setVelocity(e.body, b->velocity);
            e.lastVelocity = b->velocity;
            e.readBack = true;
        }
        // The world's body changes these only when told, so it is told only when they change.
        if (b->gravityScale != e.lastGravityScale) {
            m_world.setGravityScale(e.body, b->gravityScale);
            e.lastGravityScale = b->gravityScale;
        }
        if (b->fixedRotation != e.lastFixedRotation) {
            m_world.setFixedRotation(e.body, b->fixedRotation);
            e.lastFixedRotation = b->fixedRotation;
        }
        if (b->kind != e.lastKind) {
            m_world.setKind(e.body, b->kind);
            e.lastKind = b->kind;
            e.readBack = true;
        }
    }
}

void PhysicsSystem::pull(Entry& e) {
    Body* b = e.bodyComponent;
    if (!b || b->kind == BodyKind::Static) return;
    Transform& t = e.object.transform();
    Vec2 pos = m_world.position(e.body);
    float angle = m_world.angleDeg(e.body);
    if (!(pos == e.lastPosition)) {
        Vec3 p = t.position();
        t.setPosition({pos.x, pos.y, p.z});
        e.lastPosition = pos;
    }
    if (angle != e.lastAngle) {
        if (!e.object.parent()) t.localRotation.z = angle;
        e.lastAngle = angle;
    }
    b->velocity = m_world.velocity(e.body);
    e.lastVelocity = b->velocity;
}

void PhysicsSystem::fixedStep(float dt) {
    // Entries leave the map only here, so the pointers in m_order stay good until then.
    std::erase_if(m_order, [&](const std::pair<std::uint64_t, Entry*>& entry) {
        if (entry.second->object.alive()) return false;
        drop(*entry.second);
        m_entries.erase(entry.first);
        *entry.second = Entry{};
        m_freeEntries.push_back(entry.second);
        return true;
    });
    for (auto& [k, entry] : m_order) {
        Entry& e = *entry;
        const ObjectData* d = e.object.data();
        if (!d || !d->activeInTree) {
            // An inactive object meets nothing; its contacts begin anew when it comes back.
            if (e.body != physics::kNoId) {
                drop(e);
                e.dirty = true;
            }
            continue;
        }
        if (e.dirty)
            rebuild(e);
        else if (e.body != physics::kNoId)
            push(e, *d);
    }
    m_events.clear();
    m_world.step(dt, m_events);
    // Only bodies the step changed, or that were just given something the world may have
    // refused or reshaped, can differ from their objects: the rest are not read back.
    for (std::uint64_t user : m_world.changedByLastStep())
        if (auto it = m_entries.find(user); it != m_entries.end()) it->second->readBack = true;
    for (auto& [k, entry] : m_order) {
        Entry& e = *entry;
        if (e.readBack && e.body != physics::kNoId) pull(e);
        e.readBack = false;
    }
    for (const physics::ContactEvent& ev : m_events) {
        bool trigger = ev.kind == physics::ContactEvent::Kind::Trigger;
        ObjectRef a = fromKey(ev.userA), b = fromKey(ev.userB);
        m_engine.deliverContact(a, b, trigger);
        m_engine.deliverContact(b, a, trigger);
    }
}

}  // namespace fb
