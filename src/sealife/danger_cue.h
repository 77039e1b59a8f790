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
    /// Reads the decision of the creature on the given object (the cue's parent).
    using Reader = sea::Decision (*)(ObjectRef creature);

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
};

namespace sea {

/// The decision of the creature of class C on object o, or Nothing when it has none.
template <class C>
Decision decisionOn(ObjectRef o) {
    const C* c = o.get<C>();
    return c ? currentDecision(*c) : Decision{};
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
