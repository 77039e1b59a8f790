#pragma once
// World-space pictures and effects.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/names.h"

namespace fb {

class Engine;

/// A steady beat a sprite record is drawn with, worked out once a frame by the drawer, so that
/// nothing has to write the record while it beats. At game time t the beat is
/// w = (0.5 + 0.5 sin(2π hz t))^power, from 0 to 1, and the sprite is drawn with alpha
/// color.a + alphaGain w and at size × (1 + sizeGain w). A clear sprite stays clear.
struct SpritePulse {
    float hz = 0;  ///< beats a second; 0: none
    float power = 1;
    float alphaGain = 0;
    float sizeGain = 0;
};

/// A picture drawn in the world at its object's transform.
struct Sprite : Component {
    PictureId picture = 0;
    Color color;            ///< tint, with alpha
    bool mirrored = false;  ///< drawn flipped left to right
    int order = 0;          ///< draw order: higher draws on top
    Vec2 size{1, 1};        ///< world units at scale 1
};

/// How a sprite kept as data looks: what a Sprite holds, and where it sits over the object it is
/// drawn on, in that object's units.
struct SpriteLook {
    PictureId picture = 0;
    Color color;        ///< tint, with alpha; a clear one draws nothing
    Vec2 size{1, 1};    ///< world units at the object's scale 1
    SpritePulse pulse;  ///< none unless set
    int order = 0;      ///< draw order among all sprites
    Vec2 offset;        ///< from the object's origin, in its own units
};

/// A sprite a game keeps as data, not as a component of its own (the marks of a crowd): drawn
/// over object `on` as a sprite on a child of it at `look->offset` would be, by its order and
/// then by `sequence` as if created then. Valid while the engine is not called.
struct SpriteRecord {
    ObjectRef on;
    std::uint64_t sequence = 0;  ///< creation order to be drawn by: a component's of `on`
    const SpriteLook* look = nullptr;
};

/// Appends the sprite records of the engine's scene to out: the drawn ones, and with clearToo
/// also the clear ones (for whoever gets their pictures ready ahead of showing them).
using SpriteRecordSource = void (*)(Engine& engine, bool clearToo, std::vector<SpriteRecord>& out);
/// Adds a source of sprite records for every drawer (once each; it stays for the process).
void addSpriteRecordSource(SpriteRecordSource source);
/// Fills out with the records of every source.
void gatherSpriteRecords(Engine& engine, bool clearToo, std::vector<SpriteRecord>& out);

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
