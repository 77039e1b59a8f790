#pragma once
// Components and behaviours.
//
// A behaviour is a plain class with public fields and the entry points it needs. It may
// derive from Component, which gives it its object and transform; no virtual functions.
// The engine finds the entry points at compile time and keeps one list per entry point,
// so a class without a frame entry point costs nothing per frame:
//
//   void created();                          once, when its object is created active, or first activated
//   void start();                            once, before its first frame or fixed step
//   void frame();                            every frame, also at time scale 0
//   void fixedStep();                        every fixed step (0.02 s of game time)
//   void triggerEntered(const Contact& c);   a trigger contact began with c.other
//   void collisionEntered(const Contact& c); a solid contact began with c.other
//
// Engine components (sprites, bodies, UI widgets) may also define
//   void attached();                         right after being added to an object (or copied)
//   void detached();                         right before being destroyed
#include <concepts>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "platform/core/object_ref.h"
#include "platform/core/type_id.h"

namespace fb {

class Transform;

/// The other side of a contact. Valid for the duration of the entered call.
struct Contact {
    ObjectRef other;  ///< the object of the other collider
    /// The other collider's object name.
    const std::string& name() const { return other.name(); }
    /// The other collider's object tag.
    const std::string& tag() const { return other.tag(); }
};

/// Optional base of components: the owning object and its transform.
class Component {
public:
    /// The object this component sits on.
    ObjectRef object() const { return m_object; }
    /// The owning object's transform.
    Transform& transform() const { return m_object.transform(); }

private:
    friend void setComponentOwner(Component& c, ObjectRef owner);
    ObjectRef m_object;
};

struct ComponentOps;

/// Sets the owner of a Component base; used by the engine only.
void setComponentOwner(Component& c, ObjectRef owner);

/// One component on one object, as the engine keeps it.
struct ComponentRecord {
    void* ptr = nullptr;
    const ComponentOps* ops = nullptr;
    ObjectRef owner;
    std::uint64_t sequence = 0;  ///< creation order
    bool created = false;
    bool started = false;
    bool dead = false;
};

/// A component of type T and its record, made in one allocation: the frame loop reads the record
/// and then the component, which lies right after it in memory.
template <class T>
struct RecordedComponent {
    ComponentRecord record;
    alignas(T) unsigned char storage[sizeof(T)];
    T* value() { return std::launder(reinterpret_cast<T*>(storage)); }

    /// A new block holding a component built from args, its record pointing at it; nothing is
    /// left behind if building throws.
    template <class... Args>
    static ComponentRecord* make(Args&&... args) {
        std::unique_ptr<RecordedComponent> block(new RecordedComponent);
        block->record.ptr = ::new (static_cast<void*>(block->storage)) T(std::forward<Args>(args)...);
        return &block.release()->record;
    }
};

/// What the engine knows of a component type, built at compile time.
struct ComponentOps {
    TypeId type;
    void (*destroy)(void*);  ///< ends the component's life (its memory goes with its record)
    /// A new record with a copy of the component; nullptr when the type can't be copied.
    ComponentRecord* (*clone)(const void*);
    /// Frees a record and the memory of its component, whose life has already ended.
    void (*release)(ComponentRecord*);
    void (*setOwner)(void*, ObjectRef);
    void (*created)(void*);
    void (*start)(void*);
    void (*frame)(void*);
    void (*fixedStep)(void*);
    void (*triggerEntered)(void*, const Contact&);
    void (*collisionEntered)(void*, const Contact&);
    void (*attached)(void*);
    void (*detached)(void*);
    /// True when the type has any behaviour entry point (created … collisionEntered).
    bool behaves() const {
        return created || start || frame || fixedStep || triggerEntered || collisionEntered;
    }
};

namespace detail {
template <class T>
concept HasCreated = requires(T& t) {
    t.created();
};
template <class T>
concept HasStart = requires(T& t) {
    t.start();
};
template <class T>
concept HasFrame = requires(T& t) {
    t.frame();
};
template <class T>
concept HasFixedStep = requires(T& t) {
    t.fixedStep();
};
template <class T>
concept HasTrigger = requires(T& t, const Contact& c) {
    t.triggerEntered(c);
};
template <class T>
concept HasCollision = requires(T& t, const Contact& c) {
    t.collisionEntered(c);
};
template <class T>
concept HasAttached = requires(T& t) {
    t.attached();
};
template <class T>
concept HasDetached = requires(T& t) {
    t.detached();
};
}  // namespace detail

/// The operations table of type T.
template <class T>
const ComponentOps* componentOps() {
    static const ComponentOps ops = [] {
        ComponentOps o{};
        o.type = typeId<T>();
        o.destroy = [](void* p) { std::destroy_at(static_cast<T*>(p)); };
        if constexpr (std::is_copy_constructible_v<T>)
            o.clone = [](const void* p) { return RecordedComponent<T>::make(*static_cast<const T*>(p)); };
        // The record is the block's first member, so its address is the block's.
        static_assert(std::is_standard_layout_v<RecordedComponent<T>>);
        o.release = [](ComponentRecord* r) { delete reinterpret_cast<RecordedComponent<T>*>(r); };
        o.setOwner = [](void* p, ObjectRef owner) {
            if constexpr (std::is_base_of_v<Component, T>) {
                setComponentOwner(*static_cast<Component*>(static_cast<T*>(p)), owner);
            } else {
                (void)p;
                (void)owner;
            }
        };
        if constexpr (detail::HasCreated<T>) o.created = [](void* p) { static_cast<T*>(p)->created(); };
        if constexpr (detail::HasStart<T>) o.start = [](void* p) { static_cast<T*>(p)->start(); };
        if constexpr (detail::HasFrame<T>) o.frame = [](void* p) { static_cast<T*>(p)->frame(); };
        if constexpr (detail::HasFixedStep<T>) o.fixedStep = [](void* p) { static_cast<T*>(p)->fixedStep(); };
        if constexpr (detail::HasTrigger<T>)
            o.triggerEntered = [](void* p, const Contact& c) { static_cast<T*>(p)->triggerEntered(c); };
        if constexpr (detail::HasCollision<T>)
            o.collisionEntered = [](void* p, const Contact& c) { static_cast<T*>(p)->collisionEntered(c); };
        if constexpr (detail::HasAttached<T>) o.attached = [](void* p) { static_cast<T*>(p)->attached(); };
        if constexpr (detail::HasDetached<T>) o.detached = [](void* p) { static_cast<T*>(p)->detached(); };
        return o;
    }();
    return &ops;
}

}  // namespace fb
