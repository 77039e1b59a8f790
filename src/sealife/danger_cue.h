#pragma once
// The cue a sea creature wears to show what a touch of the player's fish would do now: a soft
// green glow behind food, a spiky red ring behind a danger with a pulsing "!" badge above it,
// and nothing on a creature the fish can't touch. It sits on a child object of the creature
// with its own sprites, reads the creature's decision every frame and never touches the
// creature itself (its scale, colliders and fields stay as they are).
#include <optional>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "sealife/sea_creature.h"

namespace fb {

class DangerCue : public Component {
public:
    /// Reads the decision of the creature on the given object (the cue's parent). `found` keeps
    /// the creature's own component between frames: null until the reader first finds it.
    using Reader = sea::Decision (*)(ObjectRef creature, const Component*& found);

    Reader read = nullptr;
    ObjectRef badge;  ///< the "!" badge above the creature, a sibling of the cue
    Vec2 look{1, 1};  ///< the creature's picture size in world units
    float badgeSize = 1;
    sea::Decision::Outcome shown = sea::Decision::Outcome::Nothing;  ///< what the cue shows now

    void frame();

    /// What a cue shows, as a player reads it.
    enum class Shows : std::uint8_t { Food, Danger, Harmless };
    /// Whether the object is part of a creature's cue (its ring or its badge), not a creature.
    static bool isCue(ObjectRef o);
    /// What the cue on the creature shows now, or nothing when it wears none.
    static std::optional<Shows> shownOn(ObjectRef creature);

private:
    /// The creature's component the reader found, kept so that each frame doesn't look it up
    /// again. A copy of the cue (a creature made from a template) starts without it: it belongs
    /// to the original's creature.
    struct Found {
        const Component* component = nullptr;
        Found() = default;
        Found(const Found&) {}
        Found& operator=(const Found&) {
            component = nullptr;
            return *this;
        }
    };
    Found m_found;
};

namespace sea {

/// The decision of the creature of class C on object o, or Nothing when it has none.
template <class C>
Decision decisionOn(ObjectRef o, const Component*& found) {
    if (!found) found = o.get<C>();
    return found ? currentDecision(static_cast<const C&>(*found)) : Decision{};
}

/// The picture names of the cue.
inline constexpr const char* kCueFood = "cue_food";
inline constexpr const char* kCueDanger = "cue_danger";
inline constexpr const char* kCueAlert = "cue_alert";

/// Gives the creature on object o (of picture size look, in the stage) its cue, read by read.
/// The cue's objects are named after the creature: "NAME.cue" and "NAME.alert".
void attachCue(Engine& e, ObjectRef o, Vec2 look, int stage, DangerCue::Reader read);

/// The same for a creature of class C.
template <class C>
void attachCue(Engine& e, ObjectRef o, Vec2 look) {
    attachCue(e, o, look, C::kind.stage, &decisionOn<C>);
}

}  // namespace sea

}  // namespace fb
