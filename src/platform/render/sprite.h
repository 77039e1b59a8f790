#pragma once
// World-space pictures and effects.
#include <cstdint>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/names.h"

namespace fb {

/// A picture drawn in the world at its object's transform.
struct Sprite : Component {
    PictureId picture = 0;
    Color color;            ///< tint, with alpha
    bool mirrored = false;  ///< drawn flipped left to right
    int order = 0;          ///< draw order: higher draws on top
    Vec2 size{1, 1};        ///< world units at scale 1
};

/// A particle burst; play() starts it from the beginning. It bursts in the world at its
/// transform, or, on a UI element, in the overlay over the element's rectangle, in its
/// canvas's drawing order (so it can show over a menu that covers the world).
struct ParticleEffect : Component {
    PictureId picture = 0;
    Color color;
    float duration = 0.5f;  ///< seconds of game time one burst lasts
    int particles = 16;
    int order = 10;  ///< draw order among world sprites and bursts; an overlay burst goes by its element

    /// Starts (or restarts) the burst.
    void play();
    /// True while a burst is running.
    bool isPlaying() const;
    /// Seconds since the last play(), in game time; negative when never played.
    double age() const;
    int timesPlayed = 0;  ///< how often play() was called

private:
    double m_startedAt = -1;
};

}  // namespace fb
