#include "platform/sdl/sdl_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/input/viewport.h"
#include "platform/sdl/software_geometry.h"

namespace fb {

static_assert(sizeof(Vec2) == 2 * sizeof(float), "positions are handed over as float pairs");
static_assert(sizeof(Rgba8) == sizeof(SDL_Color), "colours are handed over as SDL colours");

// Rounds the height ratio up to the next half step, then limits it: a ratio of 1.2 doubles to 2.4,
// rounds up to 3 and gives 1.5, while 0.4 gives 1 and 3 gives 2. Width plays no part.
float pictureDetailFor(Vec2 pixels) {
    return std::clamp(std::ceil(pixels.y / UiViewport::kHeight * 2) / 2, 1.f, 2.f);
}

int atlasPageSizeFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // A scene keeps the textures of only the pages it draws from, and a smaller page holds
    // fewer pictures of other scenes beside its own.
    int size = 1024;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
        int limit = std::min(info.max_texture_width > 0 ? info.max_texture_width : 4096,
                             info.max_texture_height > 0 ? info.max_texture_height : 4096);
        size = std::min(size, limit);
    }
    return size;
}

void SdlPainter::dropTextures() {
    for (SDL_Texture* t : m_textures)
        if (t) SDL_DestroyTexture(t);
    m_textures.clear();
    m_failed.clear();
    m_rows.clear();
}

void SdlPainter::dropTexture(int page) {
    if (page < 0 || page >= int(m_textures.size())) return;
    if (SDL_Texture*& t = m_textures[std::size_t(page)]) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    m_failed[std::size_t(page)] = false;
}

std::vector<PictureId> giveBackPagesNotDrawn(const DrawList& list, RenderAtlas& atlas, SdlPainter& painter) {
    std::vector<PictureId> released;
    if (!atlas.streaming()) return released;
    std::vector<bool> drawn(std::size_t(atlas.atlas().pageCount()), false);
    for (const DrawBatch& b : list.batches())
        if (b.indexCount > 0 && b.page >= 0 && b.page < int(drawn.size())) drawn[std::size_t(b.page)] = true;
    for (int page = 0; page < int(drawn.size()); ++page) {
        // (A page with a picture half drawn in pieces keeps its texture: its rows are there.)
        if (drawn[std::size_t(page)] || !painter.hasTexture(page) || atlas.pagePending(page)) continue;
        painter.dropTexture(page);
        std::vector<PictureId> ids = atlas.releasePage(page);
        released.insert(released.end(), ids.begin(), ids.end());
    }
    std::sort(released.begin(), released.end());
    return released;
}

int SdlPainter::rowsFor(SDL_Renderer* renderer, const Atlas& atlas, int page, int rows) const {
    const int height = atlas.pageSize(page).second;
    SDL_RendererInfo info{};
    // Only where the pages keep no pixels: a taller texture is made from the shorter one on the
    // graphics side.
    if (atlas.keepsPixels() || !renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
        !(info.flags & SDL_RENDERER_TARGETTEXTURE))
        return height;
    // A power of two, so that stretching the page's texture coordinates to it is exact: every
    // texel is sampled with the very weights the page's full height would give it.
    const int needed = std::max(atlas.usedRows(page), rows);
    int shortRows = 64;
    while (shortRows < needed) shortRows *= 2;
    return shortRows < height && height % shortRows == 0 ? shortRows : height;
}

SDL_Texture* SdlPainter::texture(SDL_Renderer* renderer, const Atlas& atlas, int page, Log& log, int rows) {
    if (page >= int(m_textures.size())) {
        m_textures.resize(std::size_t(page) + 1, nullptr);
        m_failed.resize(std::size_t(page) + 1, false);
        m_rows.resize(std::size_t(page) + 1, 0);
    }
    SDL_Texture*& t = m_textures[std::size_t(page)];
    int& have = m_rows[std::size_t(page)];
    if (m_failed[std::size_t(page)] || (t && rows <= have)) return t;
    const int w = atlas.pageSize(page).first, h = rowsFor(renderer, atlas, page, rows);
    SDL_Texture* made = SDL_CreateTexture(
        renderer, SDL_PIXELFORMAT_RGBA32,
        h < atlas.pageSize(page).second || t ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w, h);
    if (!made) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
        m_failed[std::size_t(page)] = true;  // told once; the page's pictures stay undrawn
        log.error(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    if (t) {
        // Taller now: what the shorter texture holds is copied over, texel for texel.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        SDL_Texture* target = SDL_GetRenderTarget(renderer);
        const SDL_Rect rect{0, 0, w, have};
        if (SDL_SetRenderTarget(renderer, made) != 0 || SDL_RenderCopy(renderer, t, &rect, &rect) != 0)
            log.error(std::string("cannot copy a texture: ") + SDL_GetError());
        SDL_SetRenderTarget(renderer, target);
        SDL_DestroyTexture(t);
    }
    t = made;
    have = h;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SdlPainter::~SdlPainter() {
    // The sink's lambda holds this painter, so it is removed before the painter goes.
    uploadAsFilled(nullptr, nullptr, nullptr);
    dropTextures();
}

void SdlPainter::followGeneration(const Atlas& atlas) {
    if (m_texturesOf != atlas.generation()) {  // the atlas started afresh
        dropTextures();
        m_texturesOf = atlas.generation();
    }
}

void SdlPainter::uploadBlock(SDL_Renderer* renderer, const Atlas& atlas, const Atlas::Block& b, Log& log) {
    followGeneration(atlas);
    SDL_Rect r{b.x, b.y, b.w, b.h};
    if (SDL_Texture* t = texture(renderer, atlas, b.page, log, b.y + b.h))
        SDL_UpdateTexture(t, &r, b.pixels.data(), b.w * 4);
}

void SdlPainter::uploadAsFilled(SDL_Renderer* renderer, Atlas* atlas, Log* log) {
    // The previous atlas is let go first, so switching atlases leaves no sink behind on the old
    // one.
    if (m_streamed) m_streamed->setBlockSink(nullptr);
    m_streamed = renderer && atlas && log ? atlas : nullptr;
    if (!m_streamed) return;
    atlas->setBlockSink(
        [this, renderer, atlas, log](Atlas::Block&& b) { uploadBlock(renderer, *atlas, b, *log); });
}

void SdlPainter::upload(SDL_Renderer* renderer, Atlas& atlas, Log& log) {
    followGeneration(atlas);
    if (!atlas.keepsPixels()) {
        // Only what was filled goes up, block by block: a page's texture is made when its first
        // picture arrives, and the parts of it nothing was drawn into are never written.
        for (const Atlas::Block& b : atlas.takeBlocks()) uploadBlock(renderer, atlas, b, log);
        return;
    }
    for (int i = 0; i < atlas.pageCount(); ++i) {
        const Image& page = atlas.page(i);
        if (i >= int(m_textures.size())) {
            if (SDL_Texture* t = texture(renderer, atlas, i, log))
                SDL_UpdateTexture(t, nullptr, page.pixels.data(), page.width * 4);
            // Marked clean even when the texture could not be made; texture() has grown the list,
            // so later frames take the path below and skip the page.
            atlas.markClean(i);
            continue;
        }
        Atlas::Dirty d = atlas.dirty(i);
        // The far edges are exclusive: x0 = 10 and x1 = 74 make a width of 64, and equal edges
        // mean nothing changed.
        if (d.x0 >= d.x1 || d.y0 >= d.y1 || !m_textures[std::size_t(i)]) continue;
        SDL_Rect r{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
        // The source points into the full page, so the row pitch is the page's width, not the
        // rectangle's.
        SDL_UpdateTexture(m_textures[std::size_t(i)], &r, page.pixel(d.x0, d.y0), page.width * 4);
        atlas.markClean(i);
    }
}

int SdlPainter::paint(SDL_Renderer* renderer, Atlas& atlas, const DrawList& given, Color bg, Log& log) {
    upload(renderer, atlas, log);
    auto byte = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    SDL_SetRenderDrawColor(renderer, byte(bg.r), byte(bg.g), byte(bg.b), 255);
    SDL_RenderClear(renderer);
    // SDL's software renderer gets its triangles cut to the window and small enough for its
    // arithmetic (see software_geometry.h); the others draw them as they are.
    const DrawList* drawn = &given;
    SDL_RendererInfo info{};
    int width = 0, height = 0;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
        SDL_GetRendererOutputSize(renderer, &width, &height) == 0) {
        // The page's sides: a short texture's v is stretched after the cut, to the same texels.
        m_sides.clear();
        for (std::size_t i = 0; i < m_textures.size(); ++i)
            m_sides.push_back(m_textures[i] ? atlas.pageSize(int(i)) : std::pair<int, int>{0, 0});
        cutForSoftwareRenderer(given, {float(width), float(height)}, m_sides, m_cut);
        drawn = &m_cut;
    }
    const DrawList& list = *drawn;
    const std::vector<DrawVertex>& v = list.vertices();
    const std::vector<int>& indices = list.indices();
    int calls = 0;
    if (v.empty()) return calls;
    // A page whose texture is shorter than the page: its v stretched by a power of two (exact).
    const DrawVertex* vertices = v.data();
    for (const DrawBatch& b : list.batches()) {
        const int rows = textureRows(b.page);
        if (!rows || rows == atlas.pageSize(b.page).second) continue;
        if (vertices == v.data()) {
            m_stretched = v;
            vertices = m_stretched.data();
        }
        const float stretch = float(atlas.pageSize(b.page).second / rows);
        for (int i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
            const std::size_t k = std::size_t(indices[std::size_t(i)]);
            m_stretched[k].uv.y = v[k].uv.y * stretch;
        }
    }
    const float* xy = &vertices[0].position.x;
    const SDL_Color* colors = reinterpret_cast<const SDL_Color*>(&vertices[0].color);
    const float* uv = &vertices[0].uv.x;
    constexpr int stride = int(sizeof(DrawVertex));
    for (const DrawBatch& b : list.batches()) {
        SDL_Texture* tex = b.page < int(m_textures.size()) ? m_textures[std::size_t(b.page)] : nullptr;
        SDL_RenderGeometryRaw(renderer, tex, xy, stride, colors, stride, uv, stride, int(v.size()),
                              indices.data() + b.firstIndex, b.indexCount, int(sizeof(int)));
        ++calls;
    }
    return calls;
}

std::optional<Image> readRendererPixels(SDL_Renderer* renderer, int w, int h, std::string* why) {
    Image shot(w, h);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot.pixels.data(), w * 4) != 0) {
        if (why) *why = SDL_GetError();
        return std::nullopt;
    }
    // RGBA32 stores alpha as each pixel's fourth byte, hence offsets 3, 7, 11 and so on.
    for (std::size_t i = 3; i < shot.pixels.size(); i += 4) shot.pixels[i] = 255;
    return shot;
}

}  // namespace fb
