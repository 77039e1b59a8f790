// Pictures drawn a band of rows at a time: the bands put together give the very bytes of the
// picture drawn whole, for shapes that reach across bands (blurs, clips, gradients, strokes,
// opacity) and for every picture the game registers, at the details the windows draw at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "art/game_art.h"
#include "platform/render/art.h"
#include "platform/render/vector.h"

namespace fb {
namespace {

/// The first row where two images of the same size differ, or -1 when they are the same.
int firstDifferentRow(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return 0;
    const std::size_t row = std::size_t(a.width) * 4;
    for (int y = 0; y < a.height; ++y)
        if (std::memcmp(&a.pixels[std::size_t(y) * row], &b.pixels[std::size_t(y) * row], row) != 0) return y;
    return -1;
}

/// Copies a band's image into rows from y on of whole.
void putRows(Image& whole, const Image& band, int y) {
    ASSERT_EQ(band.width, whole.width);
    ASSERT_LE(y + band.height, whole.height);
    std::copy(band.pixels.begin(), band.pixels.end(),
              whole.pixels.begin() + std::ptrdiff_t(whole.pixel(0, y) - whole.pixels.data()));
}

/// A small scene of everything that isn't row by row: a soft shadow spreading above and below
/// its shape, a clip with a blur and a gradient inside it, a half-opaque radial glow, a stroke.
void drawScene(Canvas& c) {
    c.fillBlurred(Path::roundedRect({8, 14, 26, 20}, 5), Paint::solid(Color{0, 0.1f, 0.3f, 0.8f}), 9);
    c.save();
    c.clipPath(Path::circle({24, 30}, 17));
    c.fillPath(Path::rect({0, 0, 48, 64}),
               Paint::linear({0, 10}, {0, 52}, Color{0.9f, 0.4f, 0.1f, 1}, Color{0.1f, 0.5f, 0.9f, 0.7f}));
    c.fillBlurred(Path::ellipse({20, 24}, {9, 5}), Paint::solid(Color{1, 1, 1, 0.6f}), 5);
    c.restore();
    c.save();
    c.setOpacity(0.55f);
    c.translate({30, 44});
    c.rotate(20);
    c.fillPath(Path::circle({0, 0}, 12),
               Paint::radial({0, 0}, 12, Color{1, 1, 0.5f, 1}, Color{1, 0.3f, 0, 0}));
    c.restore();
    c.strokePath(Path::polyline({{4, 60}, {20, 40}, {44, 58}}), Paint::solid(Color{0.2f, 0.9f, 0.3f, 1}),
                 {3.5f, LineJoin::Miter, LineCap::Square});
}

struct BandCase {
    const char* name;
    int rows;      // rows a band
    bool carried;  // the soft fills carried from band to band
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class BandedCanvas : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandedCanvas, BandsPutTogetherAreTheWholeCanvasToTheByte) {
    constexpr int kWidth = 48, kHeight = 64;
    Canvas whole(kWidth, kHeight);
    drawScene(whole);
    const Image expected = whole.toImage();

    Image joined(kWidth, kHeight);
    SoftCarry carry;
    for (int y = 0; y < kHeight; y += GetParam().rows) {
        Canvas band(kWidth, kHeight, y, std::min(kHeight, y + GetParam().rows),
                    GetParam().carried ? &carry : nullptr);
        EXPECT_EQ(band.width(), kWidth);
        EXPECT_EQ(band.height(), kHeight);
        drawScene(band);
        Image rows = band.toImage();
        ASSERT_EQ(rows.height, std::min(kHeight, y + GetParam().rows) - y);
        putRows(joined, rows, y);
    }
    EXPECT_EQ(firstDifferentRow(joined, expected), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BandedCanvas,
    ::testing::Values(BandCase{"OneRowEach", 1, false}, BandCase{"SevenRowsEach", 7, false},
                      BandCase{"BandsNarrowerThanTheBlur", 3, false}, BandCase{"TwoUnevenBands", 40, false},
                      BandCase{"OneRowEachCarried", 1, true}, BandCase{"SevenRowsEachCarried", 7, true},
                      BandCase{"BandsNarrowerThanTheBlurCarried", 3, true},
                      BandCase{"TwoUnevenBandsCarried", 40, true}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

struct DetailCase {
    const char* name;
    float detail;
    bool carried;  // the soft fills carried from band to band, as the window draws them
};

void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name; }

class BandedGameArt : public ::testing::TestWithParam<DetailCase> {
protected:
    void SetUp() override {
        clearPictures();
        registerGameArt();
        setPictureDetail(GetParam().detail);
    }
    void TearDown() override {
        setPictureDetail(1);
        clearPictures();
    }
};

TEST_P(BandedGameArt, EveryPictureDrawnInBandsIsTheWholePictureToTheByte) {
    const std::vector<PictureId> pictures = registeredPictures();
    ASSERT_GT(pictures.size(), 50u);
    for (PictureId id : pictures) {
        const std::string name = pictureInfo(id)->name;
        const Image expected = *pictureImage(id);
        releasePictureImage(id);
        // Bands of three sizes in turn, so that their edges fall at many places: on a shape's
        // edge, inside a blur's reach, a single row.
        const int h = expected.height;
        const int sizes[] = {std::max(1, h / 3), 1, std::max(2, h / 5 + 1)};
        Image joined(expected.width, h);
        SoftCarry carry;
        int y = 0;
        for (int k = 0; y < h; ++k) {
            const int to = std::min(h, y + sizes[k % 3]);
            Image rows = drawPictureRows(id, y, to, GetParam().carried ? &carry : nullptr);
            ASSERT_EQ(rows.width, expected.width) << name;
            ASSERT_EQ(rows.height, to - y) << name;
            putRows(joined, rows, y);
            y = to;
        }
        EXPECT_EQ(firstDifferentRow(joined, expected), -1) << name << " at detail " << GetParam().detail;
    }
}

INSTANTIATE_TEST_SUITE_P(Details, BandedGameArt,
                         ::testing::Values(DetailCase{"OneImagePixelAPicturePixel", 1, false},
                                           DetailCase{"OneImagePixelAPicturePixelCarried", 1, true},
                                           DetailCase{"ThePhonePagesDetailCarried", 1.5f, true},
                                           DetailCase{"TwoImagePixelsAPicturePixelCarried", 2, true}),
                         [](const ::testing::TestParamInfo<DetailCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace fb
