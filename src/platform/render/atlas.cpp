/*
 * Packs images into larger pages and tells where each one lies. Atlas reserves a bordered place
 * and copies pixels into it, either into the page's own image, where a dirty rectangle tracks
 * changes, or out as blocks for a sink or a queue. RowFill fills one place band by band.
 * RenderAtlas maps pictures and glyphs to texture coordinates: picture() finds or fills a place,
 * large pictures go through drawAhead and drawPieces, and releasePage remembers places so that
 * they are filled again where they were. Clearing makes earlier regions and coordinates invalid.
 */
#include "platform/render/atlas.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/render/art.h"

namespace fb {

// The packer holds pointers into itself and into nodes, so a page must not be moved, nor its nodes
// resized, after openPage. m_pages holds pointers to pages and can grow without moving them.
struct Atlas::Page {
    int width = 0, height = 0;
    Image pixels;  // none while the pages keep no pixels
    stbrp_context packer{};
    std::vector<stbrp_node> nodes;
    bool single = false;  // holds one oversized image; nothing else fits
    int rows = 0;         // the rows down to the lowest place kept in it
    Dirty dirty;
};

namespace {

/// Gives fully transparent pixels next to coloured ones the average colour of those
/// neighbours (two rings), keeping their alpha at 0.
void bleedColours(Image& img) {
    // Each pass fills one ring, because known is taken before the pass and not updated during it.
    // Pixels the first pass gave a colour other than black count as known in the second, although
    // their alpha is 0.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::uint8_t> known(std::size_t(img.width) * img.height);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const std::uint8_t* p = img.pixel(x, y);
                known[std::size_t(y) * img.width + x] = p[3] > 0 || p[0] || p[1] || p[2];
            }
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                if (known[std::size_t(y) * img.width + x]) continue;
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height) continue;
                        if (!known[std::size_t(ny) * img.width + nx]) continue;
                        const std::uint8_t* q = img.pixel(nx, ny);
                        for (int k = 0; k < 3; ++k) sum[k] += q[k];
                        ++count;
                    }
                if (!count) continue;
                std::uint8_t* p = img.pixel(x, y);
                for (int k = 0; k < 3; ++k) p[k] = std::uint8_t(sum[k] / count);
            }
        }
    }
}

}  // namespace

Atlas::Atlas(int pageSize, int border) : m_pageSize(std::max(64, pageSize)), m_border(std::max(0, border)) {}

Atlas::~Atlas() = default;

void Atlas::clear() {
    m_pages.clear();
    m_blocks.clear();
    ++m_generation;
}

const Image& Atlas::page(int index) const { return m_pages[index]->pixels; }

std::pair<int, int> Atlas::pageSize(int index) const {
    const Page& p = *m_pages[std::size_t(index)];
    return {p.width, p.height};
}

int Atlas::usedRows(int index) const { return m_pages[std::size_t(index)]->rows; }

void Atlas::setKeepsPixels(bool keep) {
    if (keep == m_keepsPixels) return;
    clear();
    m_keepsPixels = keep;
}

std::vector<Atlas::Block> Atlas::takeBlocks() { return std::exchange(m_blocks, {}); }

Atlas::Dirty Atlas::dirty(int index) const { return m_pages[index]->dirty; }

void Atlas::markClean(int index) { m_pages[index]->dirty = {}; }

void Atlas::setPageSize(int pageSize) {
    clear();
    m_pageSize = std::max(64, pageSize);
}

Atlas::Page* Atlas::openPage(int w, int h) {
    auto page = std::make_unique<Page>();
    page->width = w;
    page->height = h;
    if (m_keepsPixels) page->pixels = Image(w, h);
    // With as many nodes as the page is wide, stb_rect_pack can't run out of them.
    page->nodes.resize(std::size_t(w));
    stbrp_init_target(&page->packer, w, h, page->nodes.data(), int(page->nodes.size()));
    m_pages.push_back(std::move(page));
    return m_pages.back().get();
}

// The place includes the border on every side, but the region returned is the inside only: with a
// border of 2, a 100 × 50 image takes 104 × 54, and a place at (0, 0) gives the region (2, 2, 100,
// 50).
Atlas::Region Atlas::reserve(int width, int height) {
    int w = std::max(1, width), h = std::max(1, height);
    int bw = w + 2 * m_border, bh = h + 2 * m_border;
    int pageIndex = -1;
    stbrp_rect rect{};
    rect.w = bw;
    rect.h = bh;
    if (bw > m_pageSize || bh > m_pageSize) {
        return reserveAlone(w, h);
    } else {
        // The first page with room wins, so later small images fill gaps in earlier pages. Pages
        // with one oversized image are passed over, as their packer knows nothing of that image.
        for (int i = 0; i < pageCount() && pageIndex < 0; ++i) {
            if (m_pages[i]->single) continue;
            rect.was_packed = 0;
            if (stbrp_pack_rects(&m_pages[i]->packer, &rect, 1) && rect.was_packed) pageIndex = i;
        }
        if (pageIndex < 0) {
            Page* p = openPage(m_pageSize, m_pageSize);
            // This fits: the bordered size was checked against the page size above, and the page
            // is empty.
            stbrp_pack_rects(&p->packer, &rect, 1);
            pageIndex = pageCount() - 1;
        }
        Page& page = *m_pages[std::size_t(pageIndex)];
        page.rows = std::max(page.rows, rect.y + bh);
    }
    return {pageIndex, rect.x + m_border, rect.y + m_border, w, h};
}

// The page is made to measure and the packer bypassed; single keeps reserve() from placing
// something over the image.
Atlas::Region Atlas::reserveAlone(int width, int height) {
    int w = std::max(1, width), h = std::max(1, height);
    Page* page = openPage(w + 2 * m_border, h + 2 * m_border);
    page->single = true;
    page->rows = page->height;
    return {pageCount() - 1, m_border, m_border, w, h};
}

void Atlas::fill(const Region& region, const Image& source) {
    Image image = source;
    bleedColours(image);
    placeRows(region, image, 0, 0, region.h);
}

// Copies the region's rows from rowFrom up to but not including rowTo; row 0 of image stands for
// region row rowsFrom, so image may be just a band. The upper border goes with the first row and
// the lower one with the last: with a border of 2 and height 100, a call for 0 to 40 writes rows
// -2 to 39, and one for 40 to 100 writes rows 40 to 101.
void Atlas::placeRows(const Region& region, const Image& image, int rowsFrom, int rowFrom, int rowTo) {
    const int w = region.w, h = region.h, b = m_border;
    // The rows with their border, into rows of `stride` bytes starting at `to` (the top-left of
    // the first of them): coordinates outside the image repeat its nearest edge pixel.
    const int top = rowFrom == 0 ? -b : rowFrom, bottom = rowTo == h ? h + b : rowTo;
    auto copyBordered = [&](std::uint8_t* to, std::size_t stride) {
        for (int y = top; y < bottom; ++y) {
            // Clamped to the rows being placed, then turned into a row of image. Rows that image
            // doesn't have are written as zeros.
            int sy = std::clamp(y, std::max(0, rowFrom), std::max(0, rowTo - 1)) - rowsFrom;
            std::uint8_t* row = to + std::size_t(y - top) * stride;
            for (int x = -b; x < w + b; ++x) {
                int sx = std::clamp(x, 0, std::max(0, image.width - 1));
                std::uint8_t* d = row + std::size_t(x + b) * 4;
                if (image.empty() || sy < 0 || sy >= image.height)
                    std::memset(d, 0, 4);
                else
                    std::memcpy(d, image.pixel(sx, sy), 4);
            }
        }
    };
    const int x0 = region.x - b, y0 = region.y + top, x1 = region.x + w + b, y1 = region.y + bottom;
    if (y0 >= y1) return;
    Page& page = *m_pages[std::size_t(region.page)];
    // The page has no pixels to write to here, so the rows leave as a block of their own, straight
    // to the sink or into the queue for takeBlocks.
    if (!m_keepsPixels) {
        Block block{region.page, x0, y0, x1 - x0, y1 - y0, {}};
        block.pixels.resize(std::size_t(block.w) * block.h * 4);
        copyBordered(block.pixels.data(), std::size_t(block.w) * 4);
        if (m_sink)
            m_sink(std::move(block));
        else
            m_blocks.push_back(std::move(block));
        return;
    }
    copyBordered(page.pixels.pixel(x0, y0), std::size_t(page.pixels.width) * 4);
    Dirty& dirty = page.dirty;
    // An empty rectangle is replaced, not joined, since joining would pull its meaningless corners
    // into the area.
    if (dirty.x0 >= dirty.x1)
        dirty = {x0, y0, x1, y1};
    else
        dirty = {std::min(dirty.x0, x0), std::min(dirty.y0, y0), std::max(dirty.x1, x1),
                 std::max(dirty.y1, y1)};
}

// Takes the next rows, top to bottom; they must be as wide as the region, and rows beyond its
// height are ignored. With height 100 and bands of 40, the first call places rows 0 to 37 and
// holds 36 to 39, the second places 38 to 77 and holds 76 to 79, and the third takes 20 rows and
// places 78 to 99.
void Atlas::RowFill::add(Atlas& atlas, const Image& rows) {
    if (done() || rows.empty()) return;
    const int h = m_region.h;
    const int taken = std::min(rows.height, h - m_next);
    const int heldFrom = std::max(0, m_placed - 2);
    // The rows held and the new ones, one image from heldFrom on.
    Image window(m_region.w, m_held.height + taken);
    std::copy(m_held.pixels.begin(), m_held.pixels.end(), window.pixels.begin());
    std::copy_n(rows.pixels.begin(), std::size_t(taken) * std::size_t(m_region.w) * 4,
                window.pixels.begin() + std::ptrdiff_t(m_held.pixels.size()));
    m_next += taken;
    // A pixel's bleeding looks two rows up and down (two rings of neighbours): a row is settled
    // once two rows below it are known, and the window's own top two rows are only there to be
    // looked at (they went to the page before).
    Image bled = window;
    bleedColours(bled);
    const int placeTo = m_next >= h ? h : m_next - 2;
    if (placeTo > m_placed) {
        atlas.placeRows(m_region, bled, heldFrom, m_placed, placeTo);
        m_placed = placeTo;
    }
    // Keep what the next rows' bleeding looks at, and what is not in the page yet.
    const int keepFrom = std::max(0, m_placed - 2);
    if (done()) {
        m_held = Image();
        return;
    }
    // Copied from window, not from bled: rows already bled would count as coloured, and the colour
    // would spread further than two rings.
    Image held(m_region.w, m_next - keepFrom);
    std::copy(window.pixels.begin() + std::ptrdiff_t(std::size_t(keepFrom - heldFrom) * m_region.w * 4),
              window.pixels.end(), held.pixels.begin());
    m_held = std::move(held);
}

Atlas::Region Atlas::add(const Image& source) {
    Region region = reserve(std::max(1, source.width), std::max(1, source.height));
    fill(region, source);
    return region;
}

RenderAtlas::RenderAtlas(int pageSize) : m_atlas(pageSize) {}

// Divides by the page's own size, since a page with a single image has its own. The border is left
// out: x 2 and width 100 on a page 1024 wide give u from 2/1024 to 102/1024.
AtlasUv RenderAtlas::uvOf(const Atlas::Region& r) const {
    auto [width, height] = m_atlas.pageSize(r.page);
    float pw = float(width), ph = float(height);
    return {r.page, r.x / pw, r.y / ph, (r.x + r.w) / pw, (r.y + r.h) / ph};
}

Atlas::Region RenderAtlas::placeFor(std::uint64_t key, int w, int h) {
    auto kept = m_reserved.find(key);
    if (kept != m_reserved.end() && kept->second.detail == pictureDetail() && kept->second.region.w == w &&
        kept->second.region.h == h) {
        // Its place was kept for it when the pictures were listed (or when its page was let
        // go); it is drawn into it now.
        Atlas::Region region = kept->second.region;
        m_reserved.erase(kept);
        return region;
    }
    return m_atlas.reserve(w, h);
}

// The key has the id in its low 32 bits and the grey flag in bit 32, so both versions of a picture
// can lie in the atlas. A held entry counts as found whatever its revision, as it is yet to be
// drawn. The result is nullopt for an unknown id, or for a large picture whose bands aren't all
// drawn yet.
std::optional<AtlasUv> RenderAtlas::picture(PictureId id, bool grey) {
    const PictureInfo* info = pictureInfo(id);
    if (!info) return std::nullopt;
    std::uint64_t key = std::uint64_t(id) | (std::uint64_t(grey) << 32);
    auto it = m_pictures.find(key);
    if (it != m_pictures.end() &&
        (it->second.held || (it->second.revision == info->revision && it->second.detail == pictureDetail())))
        return it->second.uv;
    if (m_deferred) {
        m_deferred->emplace_back(id, grey);
        return white();
    }
    if (!grey && drawnInPieces(id)) {
        drawAhead(id, true);  // what a frame shows goes before what is drawn ahead
        return std::nullopt;
    }
    std::optional<std::pair<int, int>> size = pictureImageSize(id);
    if (!size) return std::nullopt;
    const int w = std::max(1, size->first), h = std::max(1, size->second);
    const Atlas::Region region = placeFor(key, w, h);
    Placed& placed = m_pictures[key];
    // The revision stays 0 until fillPicture has drawn the picture, because drawing can change it.
    placed = Placed{0, pictureDetail(), uvOf(region), region, true};
    if (m_holding) {
        m_held.push_back(key);
        return placed.uv;
    }
    // Copied first, because fillPicture erases the entry when there is no image, and placed would
    // then dangle.
    AtlasUv uv = placed.uv;
    fillPicture(key);
    return uv;
}

void RenderAtlas::fillPicture(std::uint64_t key) {
    auto it = m_pictures.find(key);
    if (it == m_pictures.end() || !it->second.held) return;
    const PictureId id = PictureId(key & 0xffffffffu);
    const Image* image = pictureImage(id);  // may draw it, which changes its revision
    if (!image) {
        m_pictures.erase(it);
        return;
    }
    if (key >> 32) {
        Image faded = *image;
        // Brightness is weighted by channel, then squeezed into 40 to 231: black becomes 40 and
        // white 255 × 0.75 + 40, cut to 231. Alpha stays, so the shape is unchanged.
        for (std::size_t i = 0; i < faded.pixels.size(); i += 4) {
            std::uint8_t* p = &faded.pixels[i];
            float lum = 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2];
            p[0] = p[1] = p[2] = std::uint8_t(std::min(255.f, lum * 0.75f + 40));
        }
        m_atlas.fill(it->second.region, faded);
    } else {
        m_atlas.fill(it->second.region, *image);
    }
    if (m_streaming) releasePictureImage(id);
    it->second.revision = pictureInfo(id)->revision;
    it->second.held = false;
}

// While holding, picture() hands out coordinates at once and only queues the drawing; ending the
// hold draws the queue in the order asked.
void RenderAtlas::holdDrawing(bool hold) {
    m_holding = hold;
    if (hold) return;
    for (std::uint64_t key : std::exchange(m_held, {})) fillPicture(key);
}

// Forgets what was drawn on the page but remembers each place, so that a later picture() or
// glyph() can fill the same spot. Held entries stay, as fillPicture still needs them. Grey
// versions are released too, but only coloured pictures are listed in the result.
std::vector<PictureId> RenderAtlas::releasePage(int page) {
    std::vector<PictureId> released;
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        if (it->second.region.page != page || it->second.held) {
            ++it;
            continue;
        }
        m_reserved[it->first] = {it->second.region, it->second.detail};
        if (!(it->first >> 32)) released.push_back(PictureId(it->first));
        it = m_pictures.erase(it);
    }
    for (auto it = m_glyphs.begin(); it != m_glyphs.end();) {
        if (it->second.region.page != page) {
            ++it;
            continue;
        }
        m_keptGlyphs[it->first] = it->second.region;
        it = m_glyphs.erase(it);
    }
    // Only the coordinates go; m_whiteRegion stays, so white() fills the same place again.
    if (m_white && m_whiteRegion && m_whiteRegion->page == page) m_white.reset();
    std::sort(released.begin(), released.end());
    return released;
}

void RenderAtlas::reserve(PictureId id, bool alone) {
    if (m_pictures.count(std::uint64_t(id)) || m_reserved.count(std::uint64_t(id))) return;
    std::optional<std::pair<int, int>> size = pictureImageSize(id);
    if (!size) return;
    m_reserved[std::uint64_t(id)] = {
        alone ? m_atlas.reserveAlone(size->first, size->second) : m_atlas.reserve(size->first, size->second),
        pictureDetail()};
}

std::optional<int> RenderAtlas::reservedPage(PictureId id) const {
    auto it = m_reserved.find(std::uint64_t(id));
    if (it == m_reserved.end()) return std::nullopt;
    return it->second.region.page;
}

bool RenderAtlas::drawnInPieces(PictureId id) const {
    if (!m_streaming || m_piecesOver <= 0) return false;
    std::optional<std::pair<int, int>> size = pictureImageSize(id);
    return size && long(size->first) * size->second > m_piecesOver;
}

bool RenderAtlas::pending(PictureId id) const {
    return std::any_of(m_pieces.begin(), m_pieces.end(), [id](const Pieces& p) { return p.id == id; });
}

// Queues a large picture for drawPieces and ignores others. One already queued keeps the rows
// drawn so far; first then only moves it to the front, leaving the rest in order.
void RenderAtlas::drawAhead(PictureId id, bool first) {
    if (!drawnInPieces(id)) return;
    auto at = std::find_if(m_pieces.begin(), m_pieces.end(), [id](const Pieces& p) { return p.id == id; });
    if (at != m_pieces.end()) {
        if (first && at != m_pieces.begin()) std::rotate(m_pieces.begin(), at, at + 1);
        return;
    }
    const PictureInfo* info = pictureInfo(id);
    auto placed = m_pictures.find(std::uint64_t(id));
    if (placed != m_pictures.end() && placed->second.revision == info->revision &&
        placed->second.detail == pictureDetail())
        return;
    auto [w, h] = *pictureImageSize(id);
    const Atlas::Region region = placeFor(std::uint64_t(id), w, h);
    // Bands of about a thirtieth of a megapixel: a few milliseconds each, some ten or twenty
    // where a picture is dense (thinner ones cost more in all: each runs the recipe again).
    constexpr long kBandPixels = 32L * 1024;
    // A picture 1024 wide gets 32 rows a band; one 8192 wide would get 4 and is raised to 8.
    const int rows = int(std::max(8L, kBandPixels / std::max(1, w)));
    Pieces p{id, info->revision, pictureDetail(), rows, Atlas::RowFill(region)};
    m_pieces.insert(first ? m_pieces.begin() : m_pieces.end(), std::move(p));
}

bool RenderAtlas::pagePending(int page) const {
    return std::any_of(m_pieces.begin(), m_pieces.end(),
                       [page](const Pieces& p) { return p.fill.region().page == page; });
}

// A dropped picture keeps its place in m_reserved but loses its progress: asking for it again
// starts a new RowFill.
void RenderAtlas::dropPending(const std::function<bool(PictureId)>& keep) {
    std::erase_if(m_pieces, [&](const Pieces& p) {
        if (keep(p.id)) return false;
        m_reserved[p.id] = {p.fill.region(), p.detail};
        return true;
    });
}

// Draws bands of the front picture until more() says stop. It asks before each band, so a call
// runs over by one band at most. Returns whether work is left.
bool RenderAtlas::drawPieces(const std::function<bool()>& more) {
    while (!m_pieces.empty() && more()) {
        Pieces& p = m_pieces.front();
        const PictureInfo* info = pictureInfo(p.id);
        if (!info || info->revision != p.revision || p.detail != pictureDetail()) {
            m_pieces.erase(m_pieces.begin());  // registered again meanwhile: picture() starts afresh
            continue;
        }
        const int from = p.fill.next();
        p.fill.add(m_atlas, drawPictureRows(p.id, from, std::min(p.fill.region().h, from + p.rowsABand),
                                            p.carry.get()));
        if (!p.fill.done()) continue;
        // Entered only when complete, so picture() doesn't hand out a half-filled place.
        m_pictures[std::uint64_t(p.id)] = {p.revision, p.detail, uvOf(p.fill.region()), p.fill.region(),
                                           false};
        m_pieces.erase(m_pieces.begin());
    }
    return !m_pieces.empty();
}

AtlasUv RenderAtlas::white() {
    if (!m_white) {
        Image patch(4, 4);
        std::fill(patch.pixels.begin(), patch.pixels.end(), std::uint8_t(255));
        if (m_whiteRegion)
            m_atlas.fill(*m_whiteRegion, patch);  // again where it was before its page was let go
        else
            m_whiteRegion = m_atlas.add(patch);
        AtlasUv uv = uvOf(*m_whiteRegion);
        // Sample the middle only, away from any neighbour.
        float cu = (uv.u0 + uv.u1) / 2, cv = (uv.v0 + uv.v1) / 2;
        m_white = AtlasUv{uv.page, cu, cv, cu, cv};
    }
    return *m_white;
}

std::optional<std::pair<AtlasUv, const GlyphBitmap*>> RenderAtlas::glyph(bool bold, int pixelSize,
                                                                         char32_t ch) {
    const GlyphBitmap& bm = glyphBitmap(bold, pixelSize, ch);
    if (bm.width <= 0 || bm.height <= 0) return std::nullopt;
    // Bit 63 holds bold, the bits from 32 up the size and the low 32 the character, so a size must
    // not be negative.
    std::uint64_t key = (std::uint64_t(bold) << 63) | (std::uint64_t(pixelSize) << 32) | std::uint64_t(ch);
    auto it = m_glyphs.find(key);
    if (it == m_glyphs.end()) {
        Image img(bm.width, bm.height);
        for (std::size_t i = 0; i < bm.coverage.size(); ++i) {
            std::uint8_t* p = &img.pixels[i * 4];
            // White everywhere with the coverage as alpha, so the glyph can be tinted when drawn.
            // As no pixel is black, bleedColours leaves them all as they are.
            p[0] = p[1] = p[2] = 255;
            p[3] = bm.coverage[i];
        }
        Atlas::Region region;
        auto kept = m_keptGlyphs.find(key);
        if (kept != m_keptGlyphs.end() && kept->second.w == bm.width && kept->second.h == bm.height) {
            region = kept->second;  // again where it was before its page was let go
            m_atlas.fill(region, img);
        } else {
            region = m_atlas.add(img);
        }
        if (kept != m_keptGlyphs.end()) m_keptGlyphs.erase(kept);
        it = m_glyphs.emplace(key, PlacedGlyph{uvOf(region), region}).first;
    }
    return std::pair{it->second.uv, &bm};
}

void RenderAtlas::setStreaming(bool streaming) {
    clear();
    m_streaming = streaming;
    m_atlas.setKeepsPixels(!streaming);
}

void RenderAtlas::setPageSize(int pageSize) {
    clear();
    m_atlas.setPageSize(pageSize);
}

// These tables hold places in the atlas, so they must be emptied together with it; an entry left
// over would point into pages that no longer exist.
void RenderAtlas::clear() {
    m_atlas.clear();
    m_pictures.clear();
    m_glyphs.clear();
    m_reserved.clear();
    m_pieces.clear();
    m_keptGlyphs.clear();
    m_white.reset();
    m_whiteRegion.reset();
    m_held.clear();
}

}  // namespace fb
