#pragma once
// What a run shows around its rules: a "+N" that rises where a creature is eaten, a bite of the
// fish's picture, a swell, a golden burst round the fish, a lit growth-bar slot and a "GROWN!"
// banner with the new food at a growth step, and a flash where a creature catches the fish,
// with the catch kept for the game-over screen. They change pictures only (a sprite's own size,
// a label, an overlay): never an object's scale, which the run controller and the colliders own,
// and never the run's state.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace fb {

namespace fx {

/// A creature worth score points is eaten at `at` (world): the "+score" pop and the fish's bite.
void eaten(Vec3 at, int score);
/// The fish has grown a step to the level whose badge is `badge`: its picture swells, a burst
/// rings it, the badge's slot lights up, a banner over the growth bar says so with the badge's
/// picture (what the fish eats from now on), and the fanfare plays.
void grew(ObjectRef fish, ObjectRef badge);
/// What caught the fish.
enum class Catcher : std::uint8_t { Unknown = 0, BiggerFish = 1, Shark = 2, Whale = 3, Diver = 4 };
/// The creature `catcher` has caught the fish: a flash at the fish, on real time, since the catch
/// stops game time, and the scene's CatchRecord says what caught it, where and how it looked.
void caught(Catcher who, const Component& catcher);

/// How long each effect lasts, seconds.
inline constexpr float kPopLife = 0.9f;
inline constexpr float kBiteLife = 0.18f;
inline constexpr float kSwellLife = 0.8f;
inline constexpr float kGlowLife = 0.9f;
inline constexpr float kFlashLife = 0.7f;
inline constexpr float kBurstLife = 0.75f;
inline constexpr float kBannerLife = 1.8f;

}  // namespace fx

/// The "+N" over the spot of a bite: a label on the effects canvas that follows its world
/// spot, rising and fading on game time, then goes.
class ScorePop : public Component {
public:
    Vec3 spot;       ///< where the creature was eaten, world units
    float age = 0;   ///< seconds of game time since the bite
    float rise = 0;  ///< world units above the spot now

    void frame();
};

/// Pulses the size of its object's picture (the Sprite's own size, not the object's scale): a
/// quick squash for a bite, a bouncing swell for a growth step. At rest the picture has the
/// size it was given; a size set by anyone else is taken as the new rest size.
class PicturePulse : public Component {
public:
    float biteAge = -1;   ///< seconds since the last bite, negative when none plays
    float swellAge = -1;  ///< seconds since the last growth swell, negative when none plays
    Vec2 rest{0, 0};      ///< the picture's own size at rest
    Vec2 written{0, 0};   ///< the size this pulse set last
    float factor = 1;     ///< the width factor shown now

    void bite() { biteAge = 0; }
    void swell() { swellAge = 0; }
    void frame();
};

/// A glow over a growth-bar slot whose alpha pulses, then goes.
class SlotGlow : public Component {
public:
    float age = 0;

    void frame();
};

/// The golden burst round the fish at a growth step: a ring of light on a child of the fish, behind
/// it, that spreads and fades on game time, then goes. It grows with the fish's own scale.
class GrowthBurst : public Component {
public:
    float age = 0;    ///< seconds of game time since the step
    float reach = 2;  ///< the burst's full width, in the fish's own units

    void frame();
};

/// The banner over the growth bar at a growth step: "GROWN!" and what the fish eats from now on,
/// on a dark plate. It comes in, stays a moment and fades on game time (frozen while paused),
/// then goes; a newer step's banner takes its place.
class GrowthBanner : public Component {
public:
    float age = 0;                   ///< seconds of game time since the step
    ObjectRef badge;                 ///< the badge of the level it announces
    std::array<ObjectRef, 3> parts;  ///< its words, its caption and the picture of the food
    float alpha = 0;                 ///< how much of it shows now, 0 to 1

    /// Shows it at alpha a, plate, words and picture.
    void show(float a);
    void frame();
};

/// The last catch of the fish in the scene, kept for the game-over screen: what caught it, where it
/// and the fish were, and how the catcher looked. It lives on the object "catchRecord", is
/// written once a catch and changes nothing of the run.
class CatchRecord : public Component {
public:
    int catcher = 0;          ///< fx::Catcher
    std::string name;         ///< the catcher's object name
    Vec3 spot;                ///< where the catcher was, world units
    Vec3 fishAt;              ///< where the fish was
    PictureId picture = 0;    ///< the catcher's picture, 0 for none
    Vec2 look{0, 0};          ///< the catcher's picture as drawn, world units
    bool mirrored = false;    ///< drawn flipped left to right
    float turn = 0;           ///< its rotation about z, degrees
    ObjectRef creature;       ///< the catcher: gone by the next frame when it left at the catch
    std::uint64_t frame = 0;  ///< the frame of the catch

    /// The scene's record, or nullptr before the first catch.
    static CatchRecord* find();
    static void describe(ClassDescription<CatchRecord>& d);
};

/// The flash where the fish is caught: a burst that grows and fades on real time, so it plays
/// while the game stands frozen behind the advert and the panel.
class CatchFlash : public Component {
public:
    float age = 0;    ///< real seconds since the catch
    float reach = 3;  ///< the burst's full width, world units

    void frame();
};

}  // namespace fb
