#pragma once
// The cue a sea creature wears to show what a touch of the player's fish would do now: a soft
// green glow behind food, a spiky red ring behind a danger with a pulsing "!" badge above it,
// and nothing on a creature the fish can't touch. It is data on the creature: it reads the
// creature's decision every frame and, when that changes, sets the looks of its ring and its
// badge, which the crowd hands the drawer as sprite records (their pulses are drawn). It never
// touches the creature itself (its look, scale, colliders and fields stay as they are).
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "sealife/sea_creature.h"

namespace fb {

class DangerCue : public Component {
public:
    /// Reads what the decision of the creature on the given object (the cue's own) would be
    /// now. `found` keeps the creature's own component between frames: null until the reader
    /// first finds it. (The outcome alone: a whole Decision goes back through memory.)
    using Reader = sea::Decision::Outcome (*)(ObjectRef creature, const Component*& found);

    Reader read = nullptr;
    Vec2 look{1, 1};  ///< what the ring goes round: the creature's picture, in its own units
    float badgeSize = 1;
    sea::Decision::Outcome shown = sea::Decision::Outcome::Nothing;  ///< what the cue shows now
    SpriteLook ring;   ///< the glow or ring behind the creature, as drawn now
    SpriteLook badge;  ///< the "!" badge above it, as drawn now

    void frame();

    /// What a cue shows, as a player reads it.
    enum class Shows : std::uint8_t { Food, Danger, Harmless };
    /// What the cue on the creature shows now, or nothing when it wears none.
    static std::optional<Shows> shownOn(ObjectRef creature);
    /// The cues' rings and badges of the engine's scene, as sprite records for the drawer: those
    /// that show, and with clearToo the clear ones as well.
    static void records(Engine& engine, bool clearToo, std::vector<SpriteRecord>& out);

private:
    /// Something of the creature's found at run time and kept between frames (its component).
    /// A copy of the cue (a creature made from a template, or from a live one) starts without
    /// it: what it found belongs to the original's objects.
    template <class T>
    struct Found {
        T* ptr = nullptr;
        Found() = default;
        Found(const Found&) {}
        Found& operator=(const Found&) {
            ptr = nullptr;
            return *this;
        }
    };
    Found<const Component> m_found;
    /// Whether the looks were set for what m_setFor says (a copy sets its own at its first frame).
    struct SetFor {
        bool set = false;
        sea::Decision::Outcome shows = sea::Decision::Outcome::Nothing;
        SetFor() = default;
        SetFor(const SetFor&) {}
        SetFor& operator=(const SetFor&) {
            set = false;
            return *this;
        }
    };
    SetFor m_setFor;
};

namespace sea {

/// Whether the creature is done with the fish: eaten, or done killing it, it stays a moment as
/// it leaves but its touches do nothing more. A kind without a caught flag never is.
template <class C>
bool doneWithTheFish(const C& c) {
    if constexpr (requires { c.caught; })
        return c.caught;
    else
        return false;
}

/// The outcome of the decision of the creature of class C on object o, or Nothing when it has none
/// or is done with the fish.
template <class C>
Decision::Outcome decisionOn(ObjectRef o, const Component*& found) {
    if (!found) found = o.get<C>();
    if (!found) return Decision::Outcome::Nothing;
    const C& c = static_cast<const C&>(*found);
    return doneWithTheFish(c) ? Decision::Outcome::Nothing : currentDecision(c).outcome;
}

/// For a creature of class C outside the eat rule, whose every touch of the player's fish does
/// the same whatever the fish and the score (the shark, the whale and the diver end the run;
/// plankton feeds any fish): that, on object o, until it is done with the fish; Nothing when o
/// has no C.
template <class C, Decision::Outcome always>
Decision::Outcome sameEveryTouchOn(ObjectRef o, const Component*& found) {
    if (!found) found = o.get<C>();
    if (!found) return Decision::Outcome::Nothing;
    return doneWithTheFish(static_cast<const C&>(*found)) ? Decision::Outcome::Nothing : always;
}

/// The picture names of the cue.
inline constexpr const char* kCueFood = "cue_food";
inline constexpr const char* kCueDanger = "cue_danger";
inline constexpr const char* kCueAlert = "cue_alert";

/// Gives the creature on object o (of picture size look, in the stage) its cue, read by read.
/// Look is in the creature's own units, before its scale (a picture whose body fills little of
/// it may give the part the body fills); the badge is as large on screen whatever the
/// creature's scale.
void attachCue(Engine& e, ObjectRef o, Vec2 look, int stage, DangerCue::Reader read);

/// The same for a creature of class C.
template <class C>
void attachCue(Engine& e, ObjectRef o, Vec2 look) {
    attachCue(e, o, look, C::kind.stage, &decisionOn<C>);
}

/// The same for a creature of class C outside the eat rule, in the stage, whose every touch does
/// `always`.
template <class C, Decision::Outcome always>
void attachCue(Engine& e, ObjectRef o, Vec2 look, int stage) {
    attachCue(e, o, look, stage, &sameEveryTouchOn<C, always>);
}

}  // namespace sea

}  // namespace fb
