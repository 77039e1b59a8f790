#pragma once
// Turns the running scene into triangles: the world's sprites and particle bursts through the
// "Main Camera", then the UI overlay. A particle burst on a UI element bursts in the overlay,
// in its canvas's drawing order, over its element's rectangle. Nothing here needs a window;
// the renderer hands the result to the graphics card.
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/atlas.h"
#include "platform/render/geometry.h"
#include "platform/render/sprite.h"

namespace fb {

/// What one frame drew.
struct DrawCounts {
    int sprites = 0;    ///< world sprites inside the window
    int particles = 0;  ///< particles of running bursts, in the world and in the overlay
    int images = 0;     ///< UI images
    int glyphs = 0;     ///< glyphs of labels
};

/// The name of the picture particle bursts use when theirs isn't registered.
inline constexpr const char* kDefaultParticlePicture = "engine.particle";

/// One world sprite or particle burst waiting to be drawn: its component's creation order, its
/// draw order, and which of the frame's items it is.
struct DrawOrderItem {
    std::uint64_t sequence = 0;  ///< sortByDrawOrder may leave another number here
    int order = 0;
    std::uint32_t item = 0;
};

/// Sorts items by order, then by sequence (each sequence appears once).
void sortByDrawOrder(std::vector<DrawOrderItem>& items);

/// Builds the triangles of frames.
class SceneDrawer {
public:
    /// Draws with pictures and glyphs from atlas, which must outlive the drawer.
    explicit SceneDrawer(RenderAtlas& atlas);
    /// Fills list with the current scene drawn into a window of windowPixels and returns the
    /// colour to clear the window with (the camera's background). The first time a picture
    /// without a recipe is met, the engine's diagnostic output says so.
    Color build(Engine& engine, Vec2 windowPixels, DrawList& list);
    /// What the last build drew. Valid until the next build.
    const DrawCounts& counts() const { return m_counts; }
    /// With true, build() walks the world the plain way: every sprite and burst sorted, each
    /// sprite's matrix through its handle, each picture asked of the atlas. The triangles are
    /// the same either way (the tests hold the quick walk to it).
    void setPlainWalk(bool plain) { m_plainWalk = plain; }

private:
    /// A world sprite placed on screen the full way, waiting for its turn in the draw order.
    struct PlacedSprite {
        Vec2 corners[4];
        const Sprite* sprite;
    };
    /// A sprite on an object without a parent, turned about z alone, under a flat view: the
    /// numbers its corners come from when its turn comes (see flatCorners).
    struct FlatSprite {
        Vec3 at;
        Vec3 scale;
        Vec2 size;
        float turn;  // degrees about z
        const Sprite* sprite;
        const ObjectData* data;
    };
    /// A picture's place in the atlas as the current build found it.
    struct PictureSlot {
        std::uint32_t build = 0;  // the build that found it; 0: none yet
        AtlasUv uv;
    };
    void gatherWorld(Engine& engine, const WorldView& view, Vec2 window);
    void gatherBursts(Engine& engine);
    void drawFlatSprite(std::size_t index, const WorldView& view, Vec2 window, DrawList& list);
    void addSprite(const Sprite& sprite, const Vec2 (&corners)[4], DrawList& list);
    /// The frame's sprite records: those drawn, in the draw order's items (placed now by the
    /// quick walk, when their turn comes by the plain walk).
    void gatherRecords(Engine& engine, const WorldView* placeBy, Vec2 window);
    /// Where a record's corners are on screen, or false when it is not in the window.
    bool placeRecord(const SpriteRecord& record, const WorldView& view, Vec2 window, Vec2 (&corners)[4]);
    void drawRecord(std::size_t index, const WorldView& view, Vec2 window, DrawList& list);
    void gatherWorldPlainly(Engine& engine);
    void drawSprite(const Sprite& sprite, const WorldView& view, Vec2 window, DrawList& list);
    /// Where a sprite's picture is (the white patch for none; page -1 while it is drawn in
    /// pieces), asked of the atlas once a build.
    AtlasUv spritePicture(PictureId id) {
        if (id < m_pictures.size() && m_pictures[id].build == m_build) return m_pictures[id].uv;
        return findSpritePicture(id);
    }
    AtlasUv findSpritePicture(PictureId id);
    /// The beat of a pulse at this build's game time, worked out once a build for each kind.
    float beat(const SpritePulse& p);
    /// A sprite record's size and colour as drawn now, its pulse applied.
    Vec2 drawnSize(const SpriteLook& s) {
        return s.pulse.hz == 0 ? s.size : s.size * (1 + s.pulse.sizeGain * beat(s.pulse));
    }
    Color drawnColor(const SpriteLook& s) {
        if (s.pulse.hz == 0 || s.pulse.alphaGain == 0) return s.color;
        Color c = s.color;
        c.a = c.a + s.pulse.alphaGain * beat(s.pulse);
        return c;
    }
    void drawParticles(const ParticleEffect& effect, const WorldView& view, DrawList& list);
    void drawUiParticles(const ParticleEffect& effect, Rect pixels, DrawList& list);
    /// The picture of a burst's pieces, or nullopt when there is none to draw with.
    std::optional<AtlasUv> particlePicture(const ParticleEffect& effect);
    void drawUi(const UiViewport& viewport, DrawList& list);
    void drawLabel(const Label& label, Rect pixels, float uiScale, Color tint, DrawList& list);
    void drawImage(const UiImage& image, Rect pixels, float uiScale, Color color, bool grey, DrawList& list);
    void reportMissing(PictureId id);

    RenderAtlas& m_atlas;
    Engine* m_engine = nullptr;
    std::unordered_set<PictureId> m_missing;  // pictures without a recipe, already reported
    DrawCounts m_counts;
    bool m_plainWalk = false;
    std::vector<DrawOrderItem> m_order;
    std::vector<PlacedSprite> m_sprites;          // by item, the quick walk's placed the full way
    std::vector<FlatSprite> m_flat;               // by item minus kFlat, the quick walk's
    std::vector<Vec2> m_turns;                    // by flat sprite, cosine and sine of its turn
    std::vector<const void*> m_components;        // by item, the plain walk's sprites
    std::vector<const ParticleEffect*> m_bursts;  // by item minus kBurst
    struct Corners {
        Vec2 at[4];
    };
    std::vector<SpriteRecord> m_records;   // by item minus kRecord
    std::vector<Corners> m_recordCorners;  // by record, as the quick walk placed it
    std::vector<PictureSlot> m_pictures;   // by picture id
    /// The beats this build has worked out, by their pulse's rate and power.
    struct Beat {
        float hz, power, value;
    };
    std::vector<Beat> m_beats;
    float m_beatTime = 0;  // the game time the beats are worked out at
    std::uint32_t m_build = 0;
};

}  // namespace fb
