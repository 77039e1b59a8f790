#pragma once
// The running scene drawn into a picture in memory, with no window and no display: SDL's
// software renderer on a surface, painted exactly as the window paints. Layout and contrast
// checks sample it; one frame keeps its drawn pictures across window sizes and scenes.
#include <memory>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/render/atlas.h"
#include "platform/render/scene_draw.h"
#include "platform/sdl/sdl_painter.h"

struct SDL_Surface;

namespace fb {

class OffscreenFrame {
public:
    /// Reads the fonts (throws FontError when one is missing).
    OffscreenFrame();
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    /// The engine's current scene as a window of width × height pixels would show it. Throws
    /// std::runtime_error when SDL can't make the surface or its renderer.
    Image draw(Engine& engine, int width, int height);
    /// What the last draw drew.
    const DrawCounts& counts() const { return m_drawer.counts(); }

private:
    void resize(int width, int height);
    SDL_Surface* m_surface = nullptr;
    struct SDL_Renderer* m_renderer = nullptr;
    RenderAtlas m_atlas;
    SceneDrawer m_drawer;
    DrawList m_list;
    SdlPainter m_painter;
    int m_pageSize = 0;
};

}  // namespace fb
