#pragma once
// Texture atlases: pages of RGBA pixels holding many small images side by side, so that the
// window draws thousands of pictures and glyphs from a few textures in a few draw calls.
// Nothing here needs a window: the renderer uploads the pages that changed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/render/text.h"
#include "platform/render/vector.h"

namespace fb {

/// Pages of packed images. Each image gets a border of repeated edge pixels, so that smooth
/// sampling never reaches a neighbour; transparent pixels take the colour of their opaque
/// neighbours, so that soft edges don't darken.
class Atlas {
public:
    /// Where an image sits: its page and its pixels in the page (without the border).
    struct Region {
        int page = -1;
        int x = 0, y = 0, w = 0, h = 0;
    };
    /// The part of a page changed since it was last marked clean (pixels; empty when x0 >= x1).
    struct Dirty {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    /// A filled image on its way to its page's texture, with its border: where it goes in the
    /// page and its rows of RGBA pixels (w × h × 4 bytes).
    struct Block {
        int page = 0;
        int x = 0, y = 0, w = 0, h = 0;
        std::vector<std::uint8_t> pixels;
    };

    /// Pages of pageSize × pageSize pixels; images larger than a page get a page of their own.
    explicit Atlas(int pageSize = 2048, int border = 2);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    /// Copies image into a page (opening a new page when the others are full) and returns where.
    Region add(const Image& image);
    /// Keeps room for an image of width × height pixels, placed as add() would place it, and
    /// returns where; fill() copies the image in later.
    Region reserve(int width, int height);
    /// Copies image (of the region's size) into a region that reserve() kept.
    void fill(const Region& region, const Image& image);
    /// Number of pages.
    int pageCount() const { return int(m_pages.size()); }
    /// A page's size in pixels.
    std::pair<int, int> pageSize(int index) const;
    /// The pixels of a page, while the pages keep their pixels (else an image without pixels).
    /// Valid until the next add or clear.
    const Image& page(int index) const;
    /// What changed in a page since markClean.
    Dirty dirty(int index) const;
    /// Marks a page as uploaded.
    void markClean(int index);
    /// Removes every page.
    void clear();
    /// A number that changes whenever the pages are removed (so their textures must go too).
    std::uint64_t generation() const { return m_generation; }
    /// Removes every page and makes later pages pageSize pixels square.
    void setPageSize(int pageSize);
    /// Whether the pages hold their pixels (the default: page() and dirty() serve them). A window
    /// that uploads each filled image once turns it off: then fill() only hands blocks over
    /// (takeBlocks), and the pages hold no pixels of their own.
    void setKeepsPixels(bool keep);
    /// True while the pages hold their pixels.
    bool keepsPixels() const { return m_keepsPixels; }
    /// The blocks filled since the last call, oldest first (none while the pages keep their pixels).
    std::vector<Block> takeBlocks();
    /// Where each filled block goes the moment it is filled, while the pages keep no pixels, so
    /// that a frame drawing many pictures never holds them all at once; without one (the
    /// default, or an empty function) they wait for takeBlocks.
    void setBlockSink(std::function<void(Block&&)> sink) { m_sink = std::move(sink); }

private:
    struct Page;
    Page* openPage(int w, int h);
    std::vector<std::unique_ptr<Page>> m_pages;
    int m_pageSize, m_border;
    std::uint64_t m_generation = 0;
    bool m_keepsPixels = true;
    std::vector<Block> m_blocks;
    std::function<void(Block&&)> m_sink;
};

/// Texture coordinates of a region: page and 0 to 1 corners (u0, v0 top-left).
struct AtlasUv {
    int page = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

/// The renderer's atlas of pictures, glyphs and a plain white patch (for plain rectangles).
class RenderAtlas {
public:
    /// Pages of pageSize pixels.
    explicit RenderAtlas(int pageSize = 2048);
    /// The picture's coordinates, drawing and placing it first if needed; nullopt when no
    /// picture is registered under id. grey asks for a faded grey copy (disabled buttons).
    /// Valid until the picture changes.
    std::optional<AtlasUv> picture(PictureId id, bool grey = false);
    /// Keeps the picture's place in the pages, as picture() would place it now, without
    /// drawing it: listing every picture this way first keeps the pages' layout the same
    /// whichever picture a frame draws first.
    void reserve(PictureId id);
    /// The page whose place is kept for the picture (see reserve), while it is not drawn yet.
    std::optional<int> reservedPage(PictureId id) const;
    /// A patch of plain white, for untextured shapes.
    AtlasUv white();
    /// A glyph's coordinates and bitmap metrics, placing it first if needed; nullopt for glyphs
    /// without pixels (spaces). The bitmap is valid until setFontFiles.
    std::optional<std::pair<AtlasUv, const GlyphBitmap*>> glyph(bool bold, int pixelSize, char32_t ch);
    /// The pages.
    Atlas& atlas() { return m_atlas; }
    /// Forgets everything placed (pictures are placed again when next asked for).
    void clear();
    /// Forgets everything placed and makes later pages pageSize pixels square.
    void setPageSize(int pageSize);
    /// For a window that uploads what is placed at once: the pages keep no pixels (see
    /// Atlas::setKeepsPixels), and a picture's image is let go once it is in its page (drawn
    /// again should it be needed once more, a grey copy say). Forgets everything placed.
    void setStreaming(bool streaming);
    /// While wanted is set, a picture not placed yet is left undrawn: picture() adds it (and
    /// whether its grey copy was asked for) to wanted and answers with the white patch. A window
    /// learns this way which pictures a frame would show, to draw them a few at a time before it.
    void deferDrawing(std::vector<std::pair<PictureId, bool>>* wanted) { m_deferred = wanted; }

private:
    AtlasUv uvOf(const Atlas::Region& r) const;
    struct Placed {
        std::uint64_t revision = 0;
        float detail = 0;
        AtlasUv uv;
    };
    Atlas m_atlas;
    std::unordered_map<std::uint64_t, Placed> m_pictures;  // id, and bit 32 for the grey copy
    std::unordered_map<std::uint64_t, AtlasUv> m_glyphs;
    struct Reserved {
        Atlas::Region region;
        float detail = 0;
    };
    std::unordered_map<PictureId, Reserved> m_reserved;  // kept places of pictures not drawn yet
    std::optional<AtlasUv> m_white;
    bool m_streaming = false;
    std::vector<std::pair<PictureId, bool>>* m_deferred = nullptr;
};

}  // namespace fb
