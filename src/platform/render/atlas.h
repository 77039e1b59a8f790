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
    /// Keeps room for an image of width × height pixels on a page of its own, of the image's
    /// size with its border: a texture that holds nothing else, given back whole when no longer
    /// shown.
    Region reserveAlone(int width, int height);
    /// Copies image (of the region's size) into a region that reserve() kept.
    void fill(const Region& region, const Image& image);
    /// Fills a region that reserve() kept a band of rows at a time, top to bottom, to the very
    /// pixels fill() gives it from the whole image: each band's rows go to the page (or its
    /// block to the sink) as soon as the rows below them can no longer change their colours,
    /// and only those few rows are kept in between.
    class RowFill {
    public:
        explicit RowFill(const Region& region) : m_region(region) {}
        /// Takes the image's next rows (from next() on, of the region's width) into the page.
        void add(Atlas& atlas, const Image& rows);
        /// The image's first row not taken yet.
        int next() const { return m_next; }
        /// True once every row of the image is in the page.
        bool done() const { return m_placed >= m_region.h; }
        /// Where the image goes.
        const Region& region() const { return m_region; }

    private:
        Region m_region;
        int m_next = 0;    // rows taken
        int m_placed = 0;  // rows in the page
        Image m_held;      // the rows taken from m_placed - 2 (or 0) on, not in the page yet
    };
    /// Number of pages.
    int pageCount() const { return int(m_pages.size()); }
    /// A page's size in pixels.
    std::pair<int, int> pageSize(int index) const;
    /// How many of a page's rows, from the top, hold a place kept so far (the rest is empty).
    int usedRows(int index) const;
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
    /// Copies the rows from rowFrom to rowTo of a region's image, bled already, into the page
    /// with their border (the top border with row 0, the bottom one with the last row); rows
    /// holds the image's rows from rowsFrom on.
    void placeRows(const Region& region, const Image& rows, int rowsFrom, int rowFrom, int rowTo);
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
    /// whichever picture a frame draws first. alone puts it on a page of its own (see
    /// Atlas::reserveAlone).
    void reserve(PictureId id, bool alone = false);
    /// The page whose place is kept for the picture (see reserve), while it is not drawn yet.
    std::optional<int> reservedPage(PictureId id) const;
    /// Makes pictures of more than this many image pixels be drawn a band of rows at a time
    /// (0, the default: none): picture() then gives nothing for one until drawPieces() has
    /// drawn it all, and meanwhile it is pending. Only while streaming; forgets nothing placed.
    void setDrawnInPieces(long pixels) { m_piecesOver = pixels; }
    /// True when the picture is drawn a band at a time: picture() would start it.
    bool drawnInPieces(PictureId id) const;
    /// True while the picture is being drawn a band at a time and is not in its page yet.
    bool pending(PictureId id) const;
    /// True while any picture is being drawn a band at a time.
    bool hasPending() const { return !m_pieces.empty(); }
    /// Starts drawing the picture a band at a time, ahead of need (nothing when it is placed,
    /// pending already, or not drawn in pieces). first: before the pictures pending already.
    void drawAhead(PictureId id, bool first = false);
    /// Stops drawing the pending pictures that keep() turns down (a scene gone asked for them):
    /// their places stay kept, and a later picture() or drawAhead() starts them again.
    void dropPending(const std::function<bool(PictureId)>& keep);
    /// True while a picture on the page is being drawn a band at a time: the page holds rows of
    /// it already, so its texture must stay.
    bool pagePending(int page) const;
    /// How many pictures are pending.
    std::size_t pendingCount() const { return m_pieces.size(); }
    /// Draws the next band of the pending pictures, the first one first, while more() says
    /// so (asked before each band); true while any is still pending.
    bool drawPieces(const std::function<bool()>& more);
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
    /// True while the pages keep no pixels (see setStreaming).
    bool streaming() const { return m_streaming; }
    /// While held, picture() places a picture not drawn yet and gives its coordinates at once,
    /// but draws it only when the hold ends: a window can give back the pages a new scene
    /// doesn't show before that scene's pictures are drawn. Ending the hold draws them.
    void holdDrawing(bool hold);
    /// Forgets what is drawn on the page (pictures, grey copies, glyphs, the white patch) while
    /// keeping each one's place: asked for again, it is drawn into the same pixels, so that
    /// nothing else moves. Pictures waiting for the hold's end stay. Returns the pictures let
    /// go (not their grey copies), in id order.
    std::vector<PictureId> releasePage(int page);

private:
    AtlasUv uvOf(const Atlas::Region& r) const;
    /// Where the picture (key as in m_pictures) of w × h image pixels goes: the place kept for it
    /// when it is of that size at this detail (taken), or a new one.
    Atlas::Region placeFor(std::uint64_t key, int w, int h);
    /// Draws the picture under key (id, and bit 32 for the grey copy) into its place.
    void fillPicture(std::uint64_t key);
    struct Placed {
        std::uint64_t revision = 0;
        float detail = 0;
        AtlasUv uv;
        Atlas::Region region;
        bool held = false;  // placed, drawn when the hold ends
    };
    struct PlacedGlyph {
        AtlasUv uv;
        Atlas::Region region;
    };
    Atlas m_atlas;
    std::unordered_map<std::uint64_t, Placed> m_pictures;  // id, and bit 32 for the grey copy
    std::unordered_map<std::uint64_t, PlacedGlyph> m_glyphs;
    struct Reserved {
        Atlas::Region region;
        float detail = 0;
    };
    // Kept places of pictures not drawn yet, or let go with their page (keyed as m_pictures).
    std::unordered_map<std::uint64_t, Reserved> m_reserved;
    std::unordered_map<std::uint64_t, Atlas::Region> m_keptGlyphs;  // places of glyphs let go
    std::optional<AtlasUv> m_white;
    std::optional<Atlas::Region> m_whiteRegion;
    bool m_streaming = false;
    std::vector<std::pair<PictureId, bool>>* m_deferred = nullptr;
    long m_piecesOver = 0;
    /// A picture on its way to its page a band at a time.
    struct Pieces {
        PictureId id = 0;
        std::uint64_t revision = 0;
        float detail = 0;
        int rowsABand = 1;
        Atlas::RowFill fill;
        std::shared_ptr<SoftCarry> carry = std::make_shared<SoftCarry>();
    };
    std::vector<Pieces> m_pieces;  // pending, the next to draw first
    bool m_holding = false;
    std::vector<std::uint64_t> m_held;  // pictures placed while held, to draw when the hold ends
};

}  // namespace fb
