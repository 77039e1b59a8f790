#pragma once
// Puts a frame's triangles on an SDL renderer: keeps one texture per atlas page, uploads the
// parts of pages that changed, and draws each batch in one call. The window and the
// off-screen frame both paint through it, so what a test samples is what the window shows.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/atlas.h"
#include "platform/render/geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace fb {

/// The atlas page size for renderer: 1024, within what its textures allow (SDL's software
/// renderer also draws wrong parts of 2048-pixel pages, and reads past them).
int atlasPageSizeFor(SDL_Renderer* renderer);
/// The detail pictures are drawn at for a drawing area of these pixels (1 to 2).
float pictureDetailFor(Vec2 pixels);

class SdlPainter {
public:
    SdlPainter() = default;
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    /// Clears the renderer to background and draws list from atlas's pages, uploading the pages
    /// that changed first; a texture that can't be made is reported to log. Returns the draw calls.
    int paint(SDL_Renderer* renderer, Atlas& atlas, const DrawList& list, Color background, Log& log);
    /// From now on, each picture atlas fills goes up to its page's texture at once, instead of
    /// at the next paint (the atlas keeps no pixels); renderer, atlas and log must outlive the
    /// painter or the next call. Pass nullptr to stop.
    void uploadAsFilled(SDL_Renderer* renderer, Atlas* atlas, Log* log);
    /// True when the page's texture has been made (its memory is spent).
    bool hasTexture(int page) const {
        return page >= 0 && page < int(m_textures.size()) && m_textures[std::size_t(page)];
    }
    /// Forgets every texture (before the renderer they belong to goes).
    void dropTextures();
    /// Gives back the page's texture; the page's next picture makes it again.
    void dropTexture(int page);
    /// Rows of the page's texture (0 while it has none): a page of an atlas that keeps no pixels
    /// gets a texture only as tall as the rows it uses, rounded up to a power of two, made taller
    /// as its places fill further down.
    int textureRows(int page) const {
        return page >= 0 && page < int(m_rows.size()) && hasTexture(page) ? m_rows[std::size_t(page)] : 0;
    }

private:
    void upload(SDL_Renderer* renderer, Atlas& atlas, Log& log);
    void uploadBlock(SDL_Renderer* renderer, const Atlas& atlas, const Atlas::Block& block, Log& log);
    /// Drops the textures when the atlas has started afresh since they were made.
    void followGeneration(const Atlas& atlas);
    /// The page's texture, made (empty) when first asked for, at least rows tall; nullptr when
    /// it can't be made.
    SDL_Texture* texture(SDL_Renderer* renderer, const Atlas& atlas, int page, Log& log, int rows = 0);
    /// The rows a texture of the page is made with, holding at least rows.
    int rowsFor(SDL_Renderer* renderer, const Atlas& atlas, int page, int rows) const;
    std::vector<SDL_Texture*> m_textures;
    std::vector<int> m_rows;              // each texture's rows (a page's, or fewer)
    std::vector<DrawVertex> m_stretched;  // the frame's vertices, v stretched to short textures
    std::vector<bool> m_failed;           // pages whose texture could not be made
    std::uint64_t m_texturesOf = 0;       // the atlas generation the textures hold
    Atlas* m_streamed = nullptr;          // the atlas whose blocks come up as filled
    // For SDL's software renderer: each page's texture size, and the frame's triangles cut for it.
    std::vector<std::pair<int, int>> m_sides;
    DrawList m_cut;
};

/// At a new scene's first frame (list, built while atlas held its drawing): gives back the
/// textures of the pages list draws nothing from (but for a page with a picture still drawn in
/// pieces), and lets go of what was drawn on them, each
/// picture keeping its place, so that a later frame showing it draws it into the same pixels.
/// Only for an atlas whose pages keep no pixels (see RenderAtlas::setStreaming); does nothing
/// otherwise. Returns the pictures let go, in id order.
std::vector<PictureId> giveBackPagesNotDrawn(const DrawList& list, RenderAtlas& atlas, SdlPainter& painter);

/// The renderer's picture as RGBA rows, fully opaque; nullopt (with SDL's reason in *why) when
/// it can't be read.
std::optional<Image> readRendererPixels(SDL_Renderer* renderer, int width, int height, std::string* why);

}  // namespace fb
