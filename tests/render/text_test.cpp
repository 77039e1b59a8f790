// Fonts, glyphs, text layout and measurement.
#include "platform/render/text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fb {
namespace {

// Each text extends the one before it, so every step must add width. Starting `previous` at 0
// makes even the lone "i" prove that it has some width.
TEST(Text, MeasuredWidthGrowsWithTheText) {
    const char* texts[] = {"i", "il", "ilW", "ilW fish", "ilW fish 1 250"};
    float previous = 0;
    for (const char* t : texts) {
        Vec2 size = measureText(t, 32);
        EXPECT_GT(size.x, previous) << t;
        EXPECT_GT(size.y, 30.f) << t;
        EXPECT_LT(size.y, 45.f) << t;
        previous = size.x;
    }
    // Only the width of empty text is pinned to 0; its height is left unchecked.
    EXPECT_EQ(measureText("", 32).x, 0.f);
}

TEST(Text, MeasurementScalesWithSizeAndWeight) {
    Vec2 small = measureText("Score 120", 20), big = measureText("Score 120", 40);
    EXPECT_NEAR(big.x, 2 * small.x, 0.01f * big.x);
    EXPECT_NEAR(big.y, 2 * small.y, 0.01f * big.y);
    EXPECT_GT(measureText("Score 120", 40, true).x, big.x);
}

TEST(Text, LinesStackAndTheWidestSetsTheWidth) {
    Vec2 one = measureText("abcd", 30);
    Vec2 two = measureText("ab\nabcd", 30);
    // The empty line in the middle must still take a full line's height, which makes three lines
    // here and not two.
    Vec2 three = measureText("ab\n\nab", 30);
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_NEAR(two.y, 2 * one.y, 1e-3f);
    EXPECT_NEAR(three.y, 3 * one.y, 1e-3f);
}

TEST(Text, AlignmentPlacesShortLinesWithinTheWidest) {
    struct Case {
        TextAlign align;
        float expectedShare;  // of the width difference left before the short line
    };
    for (Case k : {Case{TextAlign::Left, 0}, Case{TextAlign::Center, 0.5f}, Case{TextAlign::Right, 1}}) {
        TextLayout layout = layoutText("ab\nabcdefgh", 40, false, k.align, false);
        // Two glyphs and eight make ten: the line break yields no glyph, so index 2 is the first
        // letter of the second line.
        ASSERT_EQ(layout.glyphs.size(), 10u);
        float shortWidth = measureText("ab", 40).x;
        float gap = layout.size.x - shortWidth;
        // With a gap of 100, the short line would start at 0, 50 or 100 for left, center and
        // right.
        EXPECT_NEAR(layout.glyphs[0].pen.x, gap * k.expectedShare, 0.01f);
        EXPECT_NEAR(layout.glyphs[2].pen.x, 0, 0.01f);  // the widest line starts at 0
        // Pen y grows downwards, so the second line has the larger value.
        EXPECT_GT(layout.glyphs[2].pen.y, layout.glyphs[0].pen.y);
    }
}

TEST(Text, GlyphsHavePixelsAndSpacesHaveNone) {
    const GlyphBitmap& a = glyphBitmap(false, 32, U'A');
    EXPECT_GT(a.width, 10);
    EXPECT_GT(a.height, 15);
    EXPECT_LT(a.top, 0);  // above the baseline
    int inked = 0;
    // The comparison adds 1 for each pixel more than about half covered, so faint edge pixels
    // don't count as ink.
    for (std::uint8_t c : a.coverage) inked += c > 128;
    EXPECT_GT(inked, 40);
    const GlyphBitmap& boldA = glyphBitmap(true, 32, U'A');
    int boldInked = 0;
    for (std::uint8_t c : boldA.coverage) boldInked += c > 128;
    EXPECT_GT(boldInked, inked);
    const GlyphBitmap& space = glyphBitmap(false, 32, U' ');
    EXPECT_EQ(space.width * space.height, 0);
}

TEST(Text, RenderedTextHasInkWhereTheLettersAre) {
    Image img = renderText("Hi", 40, true, Color{1, 1, 1, 1});
    ASSERT_FALSE(img.empty());
    int opaque = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) opaque += img.at(x, y).a > 0.9f;
    EXPECT_GT(opaque, 100);
    EXPECT_EQ(img.at(0, 0).a, 0.f);
}

TEST(Text, PixelSizeFollowsTheWindowScale) {
    EXPECT_EQ(textPixelSize(32, 1), 32);
    EXPECT_EQ(textPixelSize(32, 1.5f), 48);
    // 30 * 0.78125 is 23.4375, so the result must not be rounded up.
    EXPECT_EQ(textPixelSize(30, 0.78125f), 23);
    // Size 0 still gives one pixel, the least a caller gets here.
    EXPECT_EQ(textPixelSize(0, 2), 1);
}

TEST(Text, Utf8IsDecodedAndBrokenBytesReplaced) {
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the "b" would become part of \xA9.
    EXPECT_EQ(decodeUtf8("a\xC3\xA9"
                         "b"),
              U"a\u00E9b");
    EXPECT_EQ(decodeUtf8("\xE2\x82\xAC"), U"\u20AC");
    EXPECT_EQ(decodeUtf8("x\xFFy"), U"x\uFFFDy");
    // A lead byte with nothing after it gives one replacement character, and decoding must not
    // read past the end.
    EXPECT_EQ(decodeUtf8("\xC3"), U"\uFFFD");
}

TEST(Text, MissingFontFileIsReportedByName) {
    setFontFiles("/nonexistent/NoSuchFont.ttf", kDefaultBoldFont);
    try {
        measureText("fish", 20);
        ADD_FAILURE() << "no error for a missing font";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/NoSuchFont.ttf"), std::string::npos) << e.what();
    }
    // Asking again after the failure must throw again, so a failed load can't pass for a finished
    // one.
    EXPECT_THROW(loadFonts(), FontError);
    // The font paths outlive this test, so the defaults go back for whatever runs next in the
    // process.
    setFontFiles(kDefaultRegularFont, kDefaultBoldFont);
    EXPECT_NO_THROW(loadFonts());
    EXPECT_GT(measureText("fish", 20).x, 0.f);
}

TEST(Text, AFileThatIsNoFontIsReportedByNameAndTheGameDrawsOnOnceItIsMended) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::path(::testing::TempDir()) / ("fonts_" + std::to_string(::getpid()));
    // A folder with a font's name: the path exists, yet there is no file to read. The call makes
    // the parent folder too.
    fs::create_directories(dir / "a folder.ttf");
    std::ofstream(dir / "empty.ttf").flush();
    // The temporary stream closes at the end of the statement, so the words are on disk before the
    // fonts are loaded.
    std::ofstream(dir / "words.ttf") << "not a font at all, only words that go on for a while";
    for (const char* name : {"empty.ttf", "words.ttf", "a folder.ttf"}) {
        std::string path = (dir / name).string();
        setFontFiles(path, kDefaultBoldFont);
        try {
            loadFonts();
            ADD_FAILURE() << "no error for " << name;
        } catch (const FontError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    setFontFiles(kDefaultRegularFont, kDefaultBoldFont);
    EXPECT_NO_THROW(loadFonts());
    EXPECT_GT(measureText("fish", 20).x, 0.f);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fb
