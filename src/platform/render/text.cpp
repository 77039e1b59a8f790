/*
 * Turns UTF-8 text into glyph positions and glyph coverage, and can combine the two into an image.
 * Both halves get their font through face(), which opens a file at its first use, and share one
 * process-wide store of two faces and a glyph cache. layoutText() decodes the text, moves a pen
 * along each line, then shifts the finished lines to align them; measureText() and renderText()
 * build on it. The store has no lock, so calls that touch it must not overlap.
 */
#include "platform/render/text.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <unordered_map>
#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fb {

namespace {

/// A font file's bytes. On the desktop the file is mapped, not read: only the parts the glyphs
/// drawn need come into memory (a fifth of the file or so), and they can be given back.
class FontBytes {
public:
    explicit FontBytes(const std::string& path) {
#ifndef __EMSCRIPTEN__
        // The ways of getting the bytes are tried in order: a mapping first, then an ordinary read
        // if the file can't be opened, has size zero or won't map.
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            struct stat st {};
            if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
                m_error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;  // a folder, a device: no font
                ::close(fd);
                return;
            }
            if (st.st_size > 0) {
                void* at = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
                if (at != MAP_FAILED) {
                    m_mapped = at;
                    m_data = static_cast<const unsigned char*>(at);
                    m_size = std::size_t(st.st_size);
                }
            }
            ::close(fd);
            // A mapping stays valid after its descriptor is closed, so only the pointer and size
            // are kept.
            if (m_mapped) return;
        }
#endif
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            // A failed stream open isn't guaranteed to set errno; the fallback keeps error()
            // nonzero, which is how face() notices the failure.
            m_error = errno != 0 ? errno : ENOENT;
            return;
        }
        try {
            m_read.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } catch (const std::exception&) {  // the library's own failure to read (a folder, say)
            m_error = EIO;
            return;
        }
        m_data = m_read.data();
        m_size = m_read.size();
    }
    ~FontBytes() {
#ifndef __EMSCRIPTEN__
        if (m_mapped) ::munmap(m_mapped, m_size);
#endif
    }
    // A copy would unmap the same memory a second time.
    FontBytes(const FontBytes&) = delete;
    FontBytes& operator=(const FontBytes&) = delete;

    /// The reason the file could not be opened (an errno value), or 0.
    int error() const { return m_error; }
    const unsigned char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    // Filled only when the file isn't mapped; m_data then points into it, so it must not change
    // after construction.
    std::vector<unsigned char> m_read;
#ifndef __EMSCRIPTEN__
    void* m_mapped = nullptr;
#endif
    const unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
    int m_error = 0;
};

// A font and its parsed tables. info points into the bytes data owns, so the two must be replaced
// together. The vertical metrics are in unscaled font units.
struct Face {
    std::string path;
    std::unique_ptr<FontBytes> data;
    stbtt_fontinfo info{};
    bool loaded = false;
    int ascent = 0, descent = 0, lineGap = 0;
};

struct Fonts {
    Face faces[2] = {{kDefaultRegularFont, {}, {}, false, 0, 0, 0},
                     {kDefaultBoldFont, {}, {}, false, 0, 0, 0}};
    // References to elements of an unordered_map survive rehashing, which lets glyphBitmap() hand
    // them out while the cache grows.
    std::unordered_map<std::uint64_t, GlyphBitmap> glyphs;
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

// Loads the face on demand. loaded is set only after every step has succeeded, so a call that
// threw is followed by a fresh attempt next time.
Face& face(bool bold) {
    Face& f = fonts().faces[bold ? 1 : 0];
    if (f.loaded) return f;
    f.data = std::make_unique<FontBytes>(f.path);
    if (f.data->error() != 0) {
        int err = f.data->error();
        f.data.reset();
        throw FontError("cannot read the font file " + f.path + " (" + std::strerror(err) +
                        "); on Debian it comes with the package fonts-dejavu-core");
    }
    // The offset lookup reads the header without being told a length, so an empty file is turned
    // away first. Index 0 also picks the first font of a collection.
    int offset = f.data->size() == 0 ? -1 : stbtt_GetFontOffsetForIndex(f.data->data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f.info, f.data->data(), offset))
        throw FontError("the file " + f.path + " is not a TrueType font");
    stbtt_GetFontVMetrics(&f.info, &f.ascent, &f.descent, &f.lineGap);
    f.loaded = true;
    return f;
}

// Glyph 0 is the font's own "missing" shape. It is returned only when U+FFFD is absent too. Layout
// and drawing both choose glyphs here, so advances match the shapes drawn.
int glyphIndex(const Face& f, char32_t ch) {
    int g = stbtt_FindGlyphIndex(&f.info, int(ch));
    if (g == 0 && ch != U'\uFFFD') g = stbtt_FindGlyphIndex(&f.info, 0xFFFD);
    return g;
}

}  // namespace

void setFontFiles(std::string regularPath, std::string boldPath) {
    Fonts& f = fonts();
    // Replacing the whole Face drops the old bytes and clears loaded. The glyph cache must go as
    // well, because its keys don't say which file a bitmap came from.
    f.faces[0] = {std::move(regularPath), {}, {}, false, 0, 0, 0};
    f.faces[1] = {std::move(boldPath), {}, {}, false, 0, 0, 0};
    f.glyphs.clear();
}

void loadFonts() {
    face(false);
    face(true);
}

const GlyphBitmap& glyphBitmap(bool bold, int pixelSize, char32_t ch) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    // Bit 63 holds the weight, the bits from 32 up the size, the low 32 the character: bold 'A' at
    // 20 pixels gives 0x8000001400000041. The clamp above keeps the size clear of the weight bit.
    std::uint64_t key = (std::uint64_t(bold) << 63) | (std::uint64_t(pixelSize) << 32) | std::uint64_t(ch);
    auto& cache = fonts().glyphs;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Face& f = face(bold);
    float scale = stbtt_ScaleForMappingEmToPixels(&f.info, float(pixelSize));
    int g = glyphIndex(f, ch);
    GlyphBitmap bm;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // A space has no outline, so its box stays zero and an empty bitmap is cached for it.
    if (!stbtt_IsGlyphEmpty(&f.info, g))
        stbtt_GetGlyphBitmapBox(&f.info, g, scale, scale, &x0, &y0, &x1, &y1);
    bm.left = x0;
    bm.top = y0;
    bm.width = std::max(0, x1 - x0);
    bm.height = std::max(0, y1 - y0);
    bm.coverage.assign(std::size_t(bm.width) * bm.height, 0);
    if (bm.width > 0 && bm.height > 0)
        stbtt_MakeGlyphBitmap(&f.info, bm.coverage.data(), bm.width, bm.height, bm.width, scale, scale, g);
    return cache.emplace(key, std::move(bm)).first->second;
}

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0)
            extra = 1, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            extra = 2, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            extra = 3, cp = c & 0x07;
        // A stray continuation byte leaves extra at 0, and a sequence cut off by the end of the
        // text fails the length test. C3 A9 passes and gives (3 << 6) | 0x29 = 0xE9.
        bool ok = extra > 0 && i + extra < n;
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            // Only one byte is skipped, so decoding picks up again at the next valid character; a
            // final E2 82 becomes two U+FFFD.
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

TextLayout layoutText(std::string_view utf8, float pixelSize, bool bold, TextAlign align, bool snap) {
    TextLayout layout;
    Face& f = face(bold);
    float scale = stbtt_ScaleForMappingEmToPixels(&f.info, std::max(pixelSize, 0.f));
    layout.ascent = f.ascent * scale;
    // descent is negative below the baseline, so subtracting it adds to the height.
    layout.lineHeight = (f.ascent - f.descent + f.lineGap) * scale;
    std::u32string text = decodeUtf8(utf8);

    struct Line {
        std::size_t first, last;  // glyph range in layout.glyphs
        float width;
    };
    std::vector<Line> lines;
    std::size_t lineStart = 0;
    float pen = 0;
    int prev = -1;
    float y = snap ? std::round(layout.ascent) : layout.ascent;
    // Closes the current line and resets the pen. It also runs once after the loop, so empty text
    // still has one line and "a\n" has two.
    auto endLine = [&] {
        lines.push_back({lineStart, layout.glyphs.size(), pen});
        lineStart = layout.glyphs.size();
        pen = 0;
        prev = -1;
    };
    for (char32_t ch : text) {
        if (ch == U'\r') continue;
        if (ch == U'\n') {
            endLine();
            // y itself stays unrounded so errors don't build up: from 15 with a line height of
            // 18.6, the snapped baselines are 15, 34 and 52.
            y += layout.lineHeight;
            continue;
        }
        if (ch == U'\t') ch = U' ';
        int g = glyphIndex(f, ch);
        // Kerning depends on the pair of glyphs; prev is -1 at the start of a line, so none
        // carries over a break.
        if (prev >= 0) pen += stbtt_GetGlyphKernAdvance(&f.info, prev, g) * scale;
        layout.glyphs.push_back({ch, {pen, snap ? std::round(y) : y}});
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&f.info, g, &advance, &bearing);
        pen += advance * scale;
        prev = g;
    }
    endLine();
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    for (const Line& l : lines) {
        // With a widest line of 100, a line of 60 moves by 20 when centred and by 40 when
        // right-aligned.
        float shift = align == TextAlign::Left     ? 0
                      : align == TextAlign::Center ? (widest - l.width) / 2
                                                   : widest - l.width;
        for (std::size_t i = l.first; i < l.last; ++i) {
            Vec2& p = layout.glyphs[i].pen;
            p.x += shift;
            // Rounding waits until the shift is known, so fractional advances add up exactly along
            // the line.
            if (snap) p.x = std::round(p.x);
        }
    }
    layout.lines = int(lines.size());
    layout.size = {widest, layout.lineHeight * layout.lines};
    return layout;
}

Vec2 measureText(std::string_view utf8, float fontSize, bool bold) {
    // Snapping is off and the font size stands in for pixels, which keeps the result in UI units.
    return layoutText(utf8, fontSize, bold, TextAlign::Left, false).size;
}

int textPixelSize(float fontSize, float uiScale) {
    // Uses the same range as glyphBitmap(); size 20 at scale 1.33 is 26.6, so 27 pixels.
    return std::clamp(int(std::lround(fontSize * uiScale)), 1, 1024);
}

Image renderText(std::string_view utf8, int pixelSize, bool bold, Color color, TextAlign align) {
    TextLayout layout = layoutText(utf8, float(pixelSize), bold, align);
    // The two extra pixels leave a margin of one on each side, matching the + 1 in the glyph
    // offsets below.
    Image img(std::max(1, int(std::ceil(layout.size.x)) + 2), std::max(1, int(std::ceil(layout.size.y)) + 2));
    for (const PlacedGlyph& pg : layout.glyphs) {
        const GlyphBitmap& bm = glyphBitmap(bold, pixelSize, pg.ch);
        int ox = int(pg.pen.x) + bm.left + 1, oy = int(pg.pen.y) + bm.top + 1;
        for (int y = 0; y < bm.height; ++y) {
            for (int x = 0; x < bm.width; ++x) {
                int px = ox + x, py = oy + y;
                // Glyphs may reach beyond their advance or line box, so what falls outside the
                // image is cut off.
                if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
                std::uint8_t cov = bm.coverage[std::size_t(y) * bm.width + x];
                std::uint8_t* d = img.pixel(px, py);
                // Where neighbouring glyphs overlap, the stronger alpha wins, so an empty part of
                // one box can't erase another glyph. Coverage 200 at alpha 0.5 gives 100.
                int a = std::max<int>(d[3], int(std::lround(cov * std::clamp(color.a, 0.f, 1.f))));
                // The colour is stored at full strength, not multiplied by alpha.
                d[0] = std::uint8_t(std::lround(std::clamp(color.r, 0.f, 1.f) * 255));
                d[1] = std::uint8_t(std::lround(std::clamp(color.g, 0.f, 1.f) * 255));
                d[2] = std::uint8_t(std::lround(std::clamp(color.b, 0.f, 1.f) * 255));
                d[3] = std::uint8_t(a);
            }
        }
    }
    return img;
}

}  // namespace fb
