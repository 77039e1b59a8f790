/*
 * Renders an engine's scene to an image in memory. Each draw fits the surface and its renderer to
 * the asked size, has the drawer fill the list, lets the painter upload the atlas and paint, then
 * reads the pixels back.
 */
#include "platform/sdl/offscreen_frame.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/render/art.h"
#include "platform/render/text.h"

namespace fb {

OffscreenFrame::OffscreenFrame() : m_atlas(2048), m_drawer(m_atlas) { loadFonts(); }

OffscreenFrame::~OffscreenFrame() {
    // Must precede the renderer's end: SDL frees a renderer's textures with it, and the painter's
    // own destructor runs later.
    m_painter.dropTextures();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

void OffscreenFrame::resize(int width, int height) {
    if (m_surface && m_surface->w == width && m_surface->h == height) return;
    m_painter.dropTextures();  // textures belong to the renderer that goes
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
    // Stays null if a step below throws, so the destroyed renderer is not destroyed again.
    m_renderer = nullptr;
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!m_surface)
        throw std::runtime_error(std::string("cannot make a picture to draw in: ") + SDL_GetError());
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) throw std::runtime_error(std::string("cannot draw into a picture: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // m_pageSize starts at 0, so the first renderer always sets the atlas's page size.
    if (int size = atlasPageSizeFor(m_renderer); size != m_pageSize) {
        m_atlas.setPageSize(size);
        m_pageSize = size;
    }
}

Image OffscreenFrame::draw(Engine& engine, int width, int height) {
    resize(std::max(1, width), std::max(1, height));
    Vec2 px{float(m_surface->w), float(m_surface->h)};
    // A height of 1.2 times UiViewport::kHeight gives ceil(2.4) / 2 = 1.5.
    setPictureDetail(pictureDetailFor(px));
    Color bg = m_drawer.build(engine, px, m_list);
    m_painter.paint(m_renderer, m_atlas.atlas(), m_list, bg, engine.diagnostics());
    std::string why;
    std::optional<Image> shot = readRendererPixels(m_renderer, m_surface->w, m_surface->h, &why);
    if (!shot) throw std::runtime_error("cannot read the drawn picture: " + why);
    return std::move(*shot);
}

}  // namespace fb
