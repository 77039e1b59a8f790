#pragma once
#include <cstdint>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace fb {

/// Marks the player's own fish: its rim, a picture of the fish's outline widened into a band,
/// drawn behind it on a child object. The fish's picture mirrors to face its way and swells at a
/// bite or a growth step; the rim follows its size and its mirroring every frame, after every
/// frame entry point (the swell's own among them), so never a frame behind. The fish's scale,
/// which the rim inherits as a child, and its collider are the run's.
class FishRim : public Component {
public:
    bool mirrored = false;  ///< the rim faces the way the fish does now

    void start();
    /// Starts the following again if it stopped (the fish was switched off and on).
    void frame();
    /// Takes the fish picture's size and facing now.
    void follow();

    static void describe(ClassDescription<FishRim>& d);

    /// The rim picture against the fish's: the same 512 × 320 with 32 more pixels on every side.
    static constexpr Vec2 kSpread{576.f / 512.f, 384.f / 320.f};

private:
    /// Follows the fish once a frame, when the frame's routines run.
    Routine following();
    std::uint64_t m_followedOn = 0;  ///< the frame it last followed on
};

}  // namespace fb
