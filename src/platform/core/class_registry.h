#pragma once
// What the tools know of the game's classes: their names, their int, float, bool and 2D
// vector fields, and their public operations. The scenario runner reads and sets fields
// and calls operations through it; a debug overlay can list the same fields. The game may
// also give it a cue reader, which says in a word what an object's cue shows a player now.
//
// A game class describes itself once, next to its definition:
//
//   static void describe(ClassDescription<game_controller>& d) {
//       d.field("htimer", &game_controller::htimer).op("Pause", &game_controller::Pause);
//   }
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_id.h"

namespace fb {

using FieldValue = std::variant<int, float, bool, Vec2>;

struct FieldInfo {
    std::string name;
    std::function<FieldValue(const void*)> get;
    std::function<void(void*, const FieldValue&)> set;
};

struct OperationInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(void*, int)> call;
};

struct ClassInfo {
    std::string name;
    TypeId type = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    /// The field of that name, or nullptr.
    const FieldInfo* field(std::string_view n) const;
    /// The operation of that name, or nullptr.
    const OperationInfo* operation(std::string_view n) const;
};

template <class T>
class ClassDescription {
public:
    explicit ClassDescription(ClassInfo& info) : m_info(info) {}
    /// Exposes an int, float, bool or Vec2 field by name.
    template <class F>
    ClassDescription& field(std::string name, F T::*member) {
        static_assert(std::is_same_v<F, int> || std::is_same_v<F, float> || std::is_same_v<F, bool> ||
                          std::is_same_v<F, Vec2>,
                      "only int, float, bool and Vec2 fields can be exposed");
        m_info.fields.push_back(
            {std::move(name),
             [member](const void* p) { return FieldValue(static_cast<const T*>(p)->*member); },
             [member](void* p, const FieldValue& v) { static_cast<T*>(p)->*member = std::get<F>(v); }});
        return *this;
    }
    /// Exposes a public operation without arguments.
    ClassDescription& op(std::string name, void (T::*fn)()) {
        m_info.operations.push_back(
            {std::move(name), false, [fn](void* p, int) { (static_cast<T*>(p)->*fn)(); }});
        return *this;
    }
    /// Exposes a public operation taking one int.
    ClassDescription& op(std::string name, void (T::*fn)(int)) {
        m_info.operations.push_back(
            {std::move(name), true, [fn](void* p, int v) { (static_cast<T*>(p)->*fn)(v); }});
        return *this;
    }

private:
    ClassInfo& m_info;
};

class ClassRegistry {
public:
    /// Registers T under name; T describes itself with a static describe(ClassDescription<T>&).
    template <class T>
    void add(std::string name) {
        ClassInfo info;
        info.name = name;
        info.type = typeId<T>();
        ClassDescription<T> d(info);
        T::describe(d);
        m_classes[std::move(name)] = std::move(info);
    }
    /// The class of that name, or nullptr.
    const ClassInfo* find(std::string_view name) const;
    /// Every registered class, by name.
    const std::map<std::string, ClassInfo, std::less<>>& all() const { return m_classes; }

    /// What the cue the object wears shows now, in the word the tools print ("food", "danger", or
    /// "none" when it shows nothing or wears no cue).
    using CueReader = const char* (*)(ObjectRef object);
    /// The game that marks its objects with cues gives the tools its reader; null until then.
    void setCueReader(CueReader read) { m_cueReader = read; }
    CueReader cueReader() const { return m_cueReader; }

private:
    std::map<std::string, ClassInfo, std::less<>> m_classes;
    CueReader m_cueReader = nullptr;
};

/// Formats a field value as the tools print it: ints as decimals, floats as %g, bools 0/1, vectors X,Y.
std::string formatFieldValue(const FieldValue& v);
/// Parses text into a value of the same kind as like; nullopt when the text doesn't fit.
std::optional<FieldValue> parseFieldValue(const FieldValue& like, std::string_view text);

}  // namespace fb
