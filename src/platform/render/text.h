#pragma once
// Text: DejaVu Sans (regular and bold) read with stb_truetype, glyphs drawn at whole pixel
// sizes and cached, lines laid out with kerning and aligned.
//
// The window draws a label at its font size times the UI scale, rounded to whole pixels,
// so text is drawn afresh for each size it appears at and stays crisp at any window size.
// Measurements in UI units do not depend on the window.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/vector.h"
#include "platform/ui/ui.h"

namespace fb {

/// Raised when a font file can't be read or isn't a font.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The regular and bold font files used unless setFontFiles says otherwise.
inline constexpr const char* kDefaultRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

/// Chooses the font files (read at the next use); forgets every cached glyph.
void setFontFiles(std::string regularPath, std::string boldPath);
/// Reads both font files now; throws FontError naming the file that is missing or broken.
void loadFonts();

/// One glyph drawn at a whole pixel size: coverage 0 to 255, row by row.
struct GlyphBitmap {
    int width = 0, height = 0;  ///< pixels
    int left = 0, top = 0;      ///< pixels from the pen on the baseline to the bitmap's top-left (y down)
    std::vector<std::uint8_t> coverage;
};

/// The bitmap of a character at pixelSize pixels per em (cached). Throws FontError when the
/// font can't be read. Valid until setFontFiles.
const GlyphBitmap& glyphBitmap(bool bold, int pixelSize, char32_t ch);

/// A glyph placed in a block of text.
struct PlacedGlyph {
    char32_t ch = 0;
    Vec2 pen;  ///< the glyph's pen position on its baseline, pixels from the block's top-left (y down)
};

/// Lines of text set at one size.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    Vec2 size;             ///< pixels: the widest line's width, and line height × lines
    float lineHeight = 0;  ///< pixels from one baseline to the next
    float ascent = 0;      ///< pixels from a line's top to its baseline
    int lines = 0;
};

/// The characters of UTF-8 text (malformed bytes become U+FFFD).
std::u32string decodeUtf8(std::string_view utf8);
/// Lays text out at pixelSize pixels per em: lines split at '\n', each aligned within the
/// widest line, glyph pens on whole pixels when snap is set. Throws FontError when the font
/// can't be read.
TextLayout layoutText(std::string_view utf8, float pixelSize, bool bold, TextAlign align, bool snap = true);
/// The size in UI units of text at fontSize UI units: the widest line and the height of every
/// line. Throws FontError when the font can't be read.
Vec2 measureText(std::string_view utf8, float fontSize, bool bold = false);
/// The whole pixel size at which text of fontSize UI units draws when a UI unit is uiScale pixels.
int textPixelSize(float fontSize, float uiScale);
/// Text drawn into a new image just large enough for it, in colour (tests and tools).
Image renderText(std::string_view utf8, int pixelSize, bool bold, Color color,
                 TextAlign align = TextAlign::Left);

}  // namespace fb
