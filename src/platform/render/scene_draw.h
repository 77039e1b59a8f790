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

/// Builds the triangles of frames.
class SceneDrawer {
public:
    /// Draws with pictures and glyphs from atlas, which must outlive the drawer.
    explicit SceneDrawer(RenderAtlas& atlas);
    /// Fills list with the current scene drawn into a window of windowPixels and returns the
    /// colour to clear the window with (the camera's background). The first time a picture
    /// without a recipe is met, the engine's log says so.
    Color build(Engine& engine, Vec2 windowPixels, DrawList& list);
    /// What the last build drew. Valid until the next build.
    const DrawCounts& counts() const { return m_counts; }

private:
    struct WorldItem {
        int order;
        std::uint64_t sequence;
        void* component;
        bool particles;
    };
    void drawSprite(const Sprite& sprite, const WorldView& view, Vec2 window, DrawList& list);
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
    std::vector<WorldItem> m_items;
};

}  // namespace fb
