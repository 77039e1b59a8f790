#pragma once
// Handles to scene objects.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/core/type_id.h"

namespace fb {

struct ObjectData;
class Transform;

/// One row of the running engine's object table: the handle generation it answers to, and
/// the object's data while it lives.
struct ObjectSlot {
    std::uint32_t generation = 1;
    /// The object's ObjectData::activeInTree, kept beside the generation so that the frame loop
    /// can skip inactive objects without reading their data.
    bool activeInTree = false;
    std::unique_ptr<ObjectData> data;
};

namespace detail {
/// The running engine's object table, as handles read it (set by the engine as the table grows;
/// empty while no engine exists). Kept here so that resolving a handle is a few inline reads.
inline constinit const ObjectSlot* g_objectSlots = nullptr;
inline constinit std::uint32_t g_objectSlotCount = 0;
/// True on this thread while a template is being copied (handles are then remapped).
inline constinit thread_local bool g_remapping = false;
}  // namespace detail

/// A handle to a scene object. It knows when its object has gone: a handle to a removed
/// object compares equal to nullptr, so a handle may be kept and tested at any time. Every
/// query on it but one is then harmless (an empty name, no parent, no component, and setters
/// that do nothing); transform() throws std::logic_error, as there is no transform to give.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(std::uint32_t index, std::uint32_t generation) : m_index(index), m_generation(generation) {}
    /// Copies are remapped while a template is being copied, so that references inside the
    /// template point at the copy's own objects (see Engine::instantiate).
    ObjectRef(const ObjectRef& other) : m_index(other.m_index), m_generation(other.m_generation) {
        if (detail::g_remapping) remap();
    }
    ObjectRef& operator=(const ObjectRef& other) {
        m_index = other.m_index;
        m_generation = other.m_generation;
        if (detail::g_remapping) remap();
        return *this;
    }

    /// The object's data, or nullptr when the object has gone. Valid until the end of the frame.
    ObjectData* data() const {
        if (m_index == 0 || m_index >= detail::g_objectSlotCount) return nullptr;
        const ObjectSlot& s = detail::g_objectSlots[m_index];
        return s.generation == m_generation ? s.data.get() : nullptr;
    }
    /// True while the object exists.
    bool alive() const { return data() != nullptr; }
    explicit operator bool() const { return alive(); }
    bool operator==(const ObjectRef& o) const;
    bool operator==(std::nullptr_t) const { return !alive(); }

    /// The object's name, or "" once gone.
    const std::string& name() const;
    /// The object's tag, or "" once gone.
    const std::string& tag() const;
    /// Renames the object (nothing once it has gone).
    void setName(std::string name) const;
    /// Gives the object a tag, as the objects the game looks up by tag are marked (nothing once gone).
    void setTag(std::string tag) const;
    /// Sets the object's own active flag; activating runs the created step of behaviours never created.
    void setActive(bool active) const;
    /// The object's own active flag.
    bool activeSelf() const;
    /// Active itself and every parent active.
    bool activeInHierarchy() const;
    /// The object's transform. Must only be called on a live object.
    Transform& transform() const;
    /// The parent object, or none.
    ObjectRef parent() const;

    /// The first component of type T on the object, or nullptr. Valid until the end of the frame.
    template <class T>
    T* get() const {
        return static_cast<T*>(getComponent(typeId<T>()));
    }
    void* getComponent(TypeId type) const;

    std::uint32_t index() const { return m_index; }
    std::uint32_t generation() const { return m_generation; }

private:
    /// Points the handle at the copy's object when it names one inside the template being copied.
    void remap();

    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;
};

/// A scene-set reference to a component on another object, resolved on each use, so it never
/// dangles: it reads as nullptr once the object has gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(ObjectRef object) : m_object(object) {}
    /// The component, or nullptr when the object or the component is gone.
    T* get() const { return m_object.template get<T>(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    /// The object the reference points at.
    ObjectRef object() const { return m_object; }

private:
    ObjectRef m_object;
};

}  // namespace fb
