#include "platform/render/atlas.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/render/art.h"

namespace fb {

struct Atlas::Page {
    int width = 0, height = 0;
    Image pixels;  // none while the pages keep no pixels
    stbrp_context packer{};
    std::vector<stbrp_node> nodes;
    bool single = false;  // holds one oversized image; nothing else fits
    Dirty dirty;
};

namespace {

/// Gives fully transparent pixels next to coloured ones the average colour of those
/// neighbours (two rings), keeping their alpha at 0.
void bleedColours(Image& img) {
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
    page->nodes.resize(std::size_t(w));
    stbrp_init_target(&page->packer, w, h, page->nodes.data(), int(page->nodes.size()));
    m_pages.push_back(std::move(page));
    return m_pages.back().get();
}

Atlas::Region Atlas::reserve(int width, int height) {
    int w = std::max(1, width), h = std::max(1, height);
    int bw = w + 2 * m_border, bh = h + 2 * m_border;
    int pageIndex = -1;
    stbrp_rect rect{};
    rect.w = bw;
    rect.h = bh;
    if (bw > m_pageSize || bh > m_pageSize) {
        openPage(bw, bh)->single = true;
        pageIndex = pageCount() - 1;
        rect.x = rect.y = 0;
    } else {
        for (int i = 0; i < pageCount() && pageIndex < 0; ++i) {
            if (m_pages[i]->single) continue;
            rect.was_packed = 0;
            if (stbrp_pack_rects(&m_pages[i]->packer, &rect, 1) && rect.was_packed) pageIndex = i;
        }
        if (pageIndex < 0) {
            Page* p = openPage(m_pageSize, m_pageSize);
            stbrp_pack_rects(&p->packer, &rect, 1);
            pageIndex = pageCount() - 1;
        }
    }
    return {pageIndex, rect.x + m_border, rect.y + m_border, w, h};
}

void Atlas::fill(const Region& region, const Image& source) {
    Image image = source;
    bleedColours(image);
    const int w = region.w, h = region.h, b = m_border;
    // Copies the image with its border into rows of `stride` bytes starting at `to` (the
    // border's top-left): coordinates outside the image repeat its nearest edge pixel.
    auto copyBordered = [&](std::uint8_t* to, std::size_t stride) {
        for (int y = -b; y < h + b; ++y) {
            int sy = std::clamp(y, 0, std::max(0, image.height - 1));
            std::uint8_t* row = to + std::size_t(y + b) * stride;
            for (int x = -b; x < w + b; ++x) {
                int sx = std::clamp(x, 0, std::max(0, image.width - 1));
                std::uint8_t* d = row + std::size_t(x + b) * 4;
                if (image.empty())
                    std::memset(d, 0, 4);
                else
                    std::memcpy(d, image.pixel(sx, sy), 4);
            }
        }
    };
    const int x0 = region.x - b, y0 = region.y - b, x1 = region.x + w + b, y1 = region.y + h + b;
    Page& page = *m_pages[std::size_t(region.page)];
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
    if (dirty.x0 >= dirty.x1)
        dirty = {x0, y0, x1, y1};
    else
        dirty = {std::min(dirty.x0, x0), std::min(dirty.y0, y0), std::max(dirty.x1, x1),
                 std::max(dirty.y1, y1)};
}

Atlas::Region Atlas::add(const Image& source) {
    Region region = reserve(std::max(1, source.width), std::max(1, source.height));
    fill(region, source);
    return region;
}

RenderAtlas::RenderAtlas(int pageSize) : m_atlas(pageSize) {}

AtlasUv RenderAtlas::uvOf(const Atlas::Region& r) const {
    auto [width, height] = m_atlas.pageSize(r.page);
    float pw = float(width), ph = float(height);
    return {r.page, r.x / pw, r.y / ph, (r.x + r.w) / pw, (r.y + r.h) / ph};
}

std::optional<AtlasUv> RenderAtlas::picture(PictureId id, bool grey) {
    const PictureInfo* info = pictureInfo(id);
    if (!info) return std::nullopt;
    std::uint64_t key = std::uint64_t(id) | (std::uint64_t(grey) << 32);
    auto it = m_pictures.find(key);
    if (it != m_pictures.end() && it->second.revision == info->revision &&
        it->second.detail == pictureDetail())
        return it->second.uv;
    if (m_deferred) {
        m_deferred->emplace_back(id, grey);
        return white();
    }
    const Image* image = pictureImage(id);  // may draw it, which changes its revision
    if (!image) return std::nullopt;
    Atlas::Region region;
    auto held = grey ? m_reserved.end() : m_reserved.find(id);
    if (held != m_reserved.end() && held->second.detail == pictureDetail() &&
        held->second.region.w == std::max(1, image->width) &&
        held->second.region.h == std::max(1, image->height)) {
        // Its place was kept for it when the pictures were listed; it is drawn into it now.
        region = held->second.region;
        m_reserved.erase(held);
        m_atlas.fill(region, *image);
        if (m_streaming) releasePictureImage(id);
    } else if (grey) {
        Image faded = *image;
        for (std::size_t i = 0; i < faded.pixels.size(); i += 4) {
            std::uint8_t* p = &faded.pixels[i];
            float lum = 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2];
            p[0] = p[1] = p[2] = std::uint8_t(std::min(255.f, lum * 0.75f + 40));
        }
        region = m_atlas.add(faded);
        if (m_streaming) releasePictureImage(id);
    } else {
        region = m_atlas.add(*image);
        if (m_streaming) releasePictureImage(id);
    }
    Placed placed{pictureInfo(id)->revision, pictureDetail(), uvOf(region)};
    m_pictures[key] = placed;
    return placed.uv;
}

void RenderAtlas::reserve(PictureId id) {
    if (m_pictures.count(std::uint64_t(id)) || m_reserved.count(id)) return;
    std::optional<std::pair<int, int>> size = pictureImageSize(id);
    if (!size) return;
    m_reserved[id] = {m_atlas.reserve(size->first, size->second), pictureDetail()};
}

std::optional<int> RenderAtlas::reservedPage(PictureId id) const {
    auto it = m_reserved.find(id);
    if (it == m_reserved.end()) return std::nullopt;
    return it->second.region.page;
}

AtlasUv RenderAtlas::white() {
    if (!m_white) {
        Image patch(4, 4);
        std::fill(patch.pixels.begin(), patch.pixels.end(), std::uint8_t(255));
        AtlasUv uv = uvOf(m_atlas.add(patch));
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
    std::uint64_t key = (std::uint64_t(bold) << 63) | (std::uint64_t(pixelSize) << 32) | std::uint64_t(ch);
    auto it = m_glyphs.find(key);
    if (it == m_glyphs.end()) {
        Image img(bm.width, bm.height);
        for (std::size_t i = 0; i < bm.coverage.size(); ++i) {
            std::uint8_t* p = &img.pixels[i * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = bm.coverage[i];
        }
        it = m_glyphs.emplace(key, uvOf(m_atlas.add(img))).first;
    }
    return std::pair{it->second, &bm};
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

void RenderAtlas::clear() {
    m_atlas.clear();
    m_pictures.clear();
    m_glyphs.clear();
    m_reserved.clear();
    m_white.reset();
}

}  // namespace fb
