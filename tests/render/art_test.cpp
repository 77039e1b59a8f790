// Pictures from recipes, nine-slice pieces, partial fills and atlas pages, without a window.
#include "platform/render/art.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/atlas.h"
#include "platform/render/geometry.h"

namespace fb {
namespace {

// Registered pictures and the drawing detail are shared by the whole process, so both are reset
// before and after a test. Clearing afterwards matters as well: several recipes capture a local
// counter by reference, and such a recipe must not stay registered once its test has returned.
class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        clearPictures();
        setPictureDetail(1);
    }
    void TearDown() override {
        clearPictures();
        setPictureDetail(1);
    }
};

// The counter in the recipe shows when drawing happens. Registering leaves it at 0, the first
// pictureImage call draws, and neither a second request nor drawAllPictures runs the recipe again.
TEST_F(Pictures, RecipeIsDrawnOnceAtItsSize) {
    int runs = 0;
    PictureId id = registerPicture("test.half", 40, 20, [&runs](Canvas& c) {
        ++runs;
        c.fill(Path::rect({0, 0, 20, 20}), Color{1, 0, 0, 1});
    });
    EXPECT_EQ(id, pictureId("test.half"));
    EXPECT_TRUE(hasPicture(id));
    EXPECT_EQ(runs, 0);  // not drawn until needed
    const Image* img = pictureImage(id);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, 40);
    EXPECT_EQ(img->height, 20);
    // The recipe fills x from 0 to 20 of a picture 40 wide, so column 5 is red and column 35 keeps
    // the alpha of 0 that the canvas starts with.
    EXPECT_EQ(img->at(5, 10), (Color{1, 0, 0, 1}));
    EXPECT_EQ(img->at(35, 10).a, 0.f);
    // Comparing pointers, not pixels: the second request must return the image already held, not
    // an equal copy.
    EXPECT_EQ(pictureImage(id), img);
    drawAllPictures();
    EXPECT_EQ(runs, 1);
}

TEST_F(Pictures, MissingPictureHasNoImage) {
    EXPECT_FALSE(hasPicture(pictureId("test.nothing")));
    EXPECT_EQ(pictureImage(pictureId("test.nothing")), nullptr);
    EXPECT_EQ(pictureInfo(pictureId("test.nothing")), nullptr);
    // Id 0 stands for no picture and must not be reported as registered.
    EXPECT_FALSE(hasPicture(0));
}

// The id follows from the name, so registering the name again keeps the id while its size and
// recipe are replaced. The new revision is how holders of the old pixels, such as RenderAtlas
// below, can tell that the picture changed.
TEST_F(Pictures, RegisteringAgainReplacesThePicture) {
    PictureId id = registerPicture("test.swap", 8, 8, [](Canvas& c) {
        c.fill(Path::rect({0, 0, 8, 8}), {1, 0, 0, 1});
    });
    EXPECT_EQ(pictureImage(id)->at(4, 4), (Color{1, 0, 0, 1}));
    std::uint64_t before = pictureInfo(id)->revision;
    registerPicture("test.swap", 8, 8, [](Canvas& c) { c.fill(Path::rect({0, 0, 8, 8}), {0, 0, 1, 1}); });
    EXPECT_NE(pictureInfo(id)->revision, before);
    // The image is asked for again because the one drawn from the red recipe belongs to the
    // replaced picture.
    EXPECT_EQ(pictureImage(id)->at(4, 4), (Color{0, 0, 1, 1}));
    // One entry, not two: the second registration took the place of the first.
    EXPECT_EQ(registeredPictures().size(), 1u);
}

// A recipe keeps working in its registered coordinates at a higher detail. At detail 2 the 32 × 16
// picture becomes 64 × 32 pixels, and the circle at (8, 8) with radius 6 lands at (16, 16) with
// radius 12.
TEST_F(Pictures, HigherDetailDrawsMorePixelsOfTheSameRecipe) {
    PictureId id = registerPicture("test.detail", 32, 16, [](Canvas& c) {
        // Both quotients must be the same scale, here 64 / 32 = 2 and 32 / 16 = 2; the canvas
        // reports pixels, not recipe units.
        EXPECT_EQ(c.width() / 32, c.height() / 16);
        c.fill(Path::circle({8, 8}, 6), Color{0, 1, 0, 1});
    });
    // Set after registering but before the first request, so the detail counts when the picture is
    // drawn, not when it is registered.
    setPictureDetail(2);
    const Image* img = pictureImage(id);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, 64);
    EXPECT_EQ(img->height, 32);
    EXPECT_EQ(img->at(16, 16), (Color{0, 1, 0, 1}));  // the circle's centre, twice as far in
    EXPECT_EQ(img->at(16, 2).a, 0.f);                 // outside its radius of 12 pixels
    EXPECT_EQ(img->at(40, 16).a, 0.f);
}

// ---- nine-slice ----

/// Draws a nine-slice picture into a w × h image the way the window does, sampling nearest.
Image drawSliced(const Image& src, const NineSlice& slice, int w, int h) {
    Image out(w, h);
    // The target starts at the origin with a scale of 1, so target coordinates are pixels of the
    // output image. The source rectangles come back as fractions of the picture, which is why they
    // are multiplied by its size below.
    for (const SliceQuad& q :
         nineSliceQuads({0, 0, float(w), float(h)}, {float(src.width), float(src.height)}, slice, 1)) {
        // Floor and ceil take in pixels that a piece covers only in part. Neighbouring pieces may
        // therefore both visit a pixel, and the centre test below decides which of them paints it.
        for (int y = int(std::floor(q.target.y)); y < int(std::ceil(q.target.y + q.target.h)); ++y) {
            for (int x = int(std::floor(q.target.x)); x < int(std::ceil(q.target.x + q.target.w)); ++x) {
                // The position of the pixel's centre within the piece, from 0 to 1. For a piece
                // starting at x = 10 and 100 wide, pixel 10 gives (10.5 - 10) / 100 = 0.005.
                float fx = (x + 0.5f - q.target.x) / q.target.w, fy = (y + 0.5f - q.target.y) / q.target.h;
                // The range is half open, so a centre lying exactly on a seam belongs to the piece
                // that starts there and not to the one that ends there.
                if (fx < 0 || fx >= 1 || fy < 0 || fy >= 1) continue;
                // The min guards against float rounding: a fraction just below 1 can still
                // multiply out to src.width, one past the last column.
                int sx = std::min(src.width - 1, int((q.source.x + fx * q.source.w) * src.width));
                int sy = std::min(src.height - 1, int((q.source.y + fy * q.source.h) * src.height));
                std::copy_n(src.pixel(sx, sy), 4, out.pixel(x, y));
            }
        }
    }
    return out;
}

/// A 30 × 30 panel with 10 pixel borders: every pixel of the corners has its own colour,
/// the edges are grey and the middle is white.
Image cornerPattern() {
    Image img(30, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            std::uint8_t* p = img.pixel(x, y);
            bool cornerX = x < 10 || x >= 20, cornerY = y < 10 || y >= 20;
            if (cornerX && cornerY) {
                // The products stay within a byte: the largest is 29 × 8 = 232. Since x and y
                // differ from pixel to pixel, a corner that is shifted or stretched by one pixel
                // no longer matches.
                p[0] = std::uint8_t(x * 8);
                p[1] = std::uint8_t(y * 8);
                // Blue tells the four corners apart: 40 top left, 140 top right, 90 bottom left
                // and 190 bottom right.
                p[2] = std::uint8_t(40 + (x >= 20) * 100 + (y >= 20) * 50);
            } else if (cornerX || cornerY) {
                p[0] = p[1] = p[2] = 128;
            } else {
                p[0] = p[1] = p[2] = 255;
            }
            p[3] = 255;
        }
    }
    return img;
}

// Compares the four bytes exactly, alpha included, with no tolerance. Callers must pass positions
// inside both images, as nothing is checked here.
bool samePixel(const Image& a, int ax, int ay, const Image& b, int bx, int by) {
    return std::equal(a.pixel(ax, ay), a.pixel(ax, ay) + 4, b.pixel(bx, by));
}

// Every target is at least 20 pixels in both directions, so the two 10 pixel borders fit and need
// not shrink. The cases cover the picture's own size, stretching along both axes, and targets
// whose middle is only a few pixels across.
TEST(NineSlice, CornersKeepTheirPixelsWhenStretched) {
    const Image src = cornerPattern();
    const NineSlice slice = NineSlice::uniform(10);
    struct Case {
        int w, h;
    };
    for (Case k : {Case{30, 30}, Case{120, 60}, Case{200, 200}, Case{31, 90}, Case{400, 24}}) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        Image out = drawSliced(src, slice, k.w, k.h);
        for (int j = 0; j < 10; ++j) {
            for (int i = 0; i < 10; ++i) {
                ASSERT_TRUE(samePixel(out, i, j, src, i, j)) << "top-left " << i << "," << j;
                // The right corners start 10 pixels before the far edge: in a target 400 wide,
                // output column 390 must equal source column 20. The bottom corners work the same
                // way with rows.
                ASSERT_TRUE(samePixel(out, k.w - 10 + i, j, src, 20 + i, j)) << "top-right " << i << "," << j;
                ASSERT_TRUE(samePixel(out, i, k.h - 10 + j, src, i, 20 + j))
                    << "bottom-left " << i << "," << j;
                ASSERT_TRUE(samePixel(out, k.w - 10 + i, k.h - 10 + j, src, 20 + i, 20 + j))
                    << "bottom-right " << i << "," << j;
            }
        }
        // Edges stretch along one axis only, the middle along both.
        EXPECT_EQ(out.at(k.w / 2, 2).r, 128 / 255.f);
        EXPECT_EQ(out.at(2, k.h / 2).r, 128 / 255.f);
        // The centre is white even in the tightest cases: a height of 24 leaves rows 10 to 13 for
        // the middle and samples row 12, and a width of 31 leaves columns 10 to 20 and samples
        // column 15.
        EXPECT_EQ(out.at(k.w / 2, k.h / 2).r, 1.f);
    }
}

// When two borders don't fit, each gets half of the target along that axis alone. At 16 × 16 the
// borders need 20, so each becomes 8. At scale 2 a border is 20 pixels, and a width of 30 cuts it
// to 15 while the height of 100 leaves it at 20.
TEST(NineSlice, BordersShrinkEvenlyInTooSmallTargets) {
    struct Case {
        Rect target;
        float scale;
        float cornerW, cornerH;
    };
    const Case cases[] = {
        {{0, 0, 16, 16}, 1, 8, 8},      // half the width and height each side
        {{5, 7, 100, 12}, 1, 10, 6},    // wide but short
        {{0, 0, 200, 100}, 2, 20, 20},  // a UI unit is two pixels
        {{0, 0, 30, 100}, 2, 15, 20},
    };
    for (const Case& k : cases) {
        auto quads = nineSliceQuads(k.target, {30, 30}, NineSlice::uniform(10), k.scale);
        ASSERT_FALSE(quads.empty());
        // The checks rely on the top-left corner being the first piece in the list.
        const SliceQuad& first = quads.front();
        EXPECT_FLOAT_EQ(first.target.x, k.target.x);
        EXPECT_FLOAT_EQ(first.target.y, k.target.y);
        EXPECT_FLOAT_EQ(first.target.w, k.cornerW);
        EXPECT_FLOAT_EQ(first.target.h, k.cornerH);
        // Only the target shrinks. The piece still shows the full 10 of 30 source pixels, squeezed
        // together and not cropped.
        EXPECT_FLOAT_EQ(first.source.w, 10.f / 30);
        // The areas of the pieces must add up to the target's area; a gap or an overlap would
        // shift the sum.
        float area = 0;
        for (const SliceQuad& q : quads) area += q.target.w * q.target.h;
        EXPECT_NEAR(area, k.target.w * k.target.h, 0.01f);
    }
}

// The horizontal fill grows from the left and the vertical one from the bottom, in coordinates
// where y grows downwards. A quarter of the 200 wide target starting at 10 ends at 10 + 50 = 60; a
// quarter of the 40 high target ending at 60 starts at 60 - 10 = 50.
TEST(NineSlice, PartialFillCutsThePiecesAtTheFill) {
    Rect target{10, 20, 200, 40};
    auto quads = nineSliceQuads(target, {30, 30}, NineSlice::uniform(10), 1);
    auto horizontal = clipSliceQuads(quads, target, FillMethod::Horizontal, 0.25f);
    float right = 0;
    for (const SliceQuad& q : horizontal) right = std::max(right, q.target.x + q.target.w);
    EXPECT_FLOAT_EQ(right, 60);
    auto vertical = clipSliceQuads(quads, target, FillMethod::Vertical, 0.25f);
    // Starts far below any piece so that the first one replaces it. An empty result would leave
    // this value and fail the comparison.
    float top = 1e9f;
    for (const SliceQuad& q : vertical) top = std::min(top, q.target.y);
    EXPECT_FLOAT_EQ(top, 50);  // the lowest quarter of 20..60
    EXPECT_TRUE(clipSliceQuads(quads, target, FillMethod::Horizontal, 0).empty());
}

// ---- partial fills ----

bool insideFan(const std::vector<Vec2>& fan, Vec2 p) {
    // Twice the signed area of a triangle; its sign tells on which side of the line from a to b
    // the point c lies.
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    // The fan is read as triangles that share point 0: (0, 1, 2), (0, 2, 3) and so on. Writing the
    // bound as i + 1 < size keeps an empty fan from wrapping below zero, so it yields no triangle
    // and contains no point.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        float d1 = cross(fan[0], fan[i], p), d2 = cross(fan[i], fan[i + 1], p),
              d3 = cross(fan[i + 1], fan[0], p);
        // A point is outside a triangle when the three signs disagree. Testing for a mix of signs
        // accepts either winding, and a point exactly on an edge counts as inside.
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

float fanArea(const std::vector<Vec2>& fan) {
    float area = 0;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        Vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        // The absolute value is taken for each triangle, so the winding doesn't matter. Triangles
        // that overlap would be counted twice, which the expected area then exposes.
        area += std::fabs(a.x * b.y - a.y * b.x) / 2;
    }
    return area;
}

// The points lie in a unit square with y growing upwards, the opposite of the pixel coordinates
// above, and area is the fraction of that square covered.
struct FillCase {
    FillMethod method;
    float amount;
    float area;
    std::vector<Vec2> shown, hidden;
};

// Both the covered area and a few sample points are checked, since a fan of the right size could
// still sit on the wrong side. The None case keeps the full area although its amount is 0.3, and
// the Radial cases open clockwise from the top.
TEST(FillAmount, ShowsTheRightPartOfTheImage) {
    // The radial amount is a share of the full turn, not of the area. A tenth is 36 degrees, short
    // of the square's corner at 45, so the shape is one triangle 0.5 high with a base of 0.5 × tan
    // 36° ≈ 0.363. Its area is about 0.091, not 0.1.
    const float radialTenth = 0.5f * 0.5f * std::tan(0.2f * 3.14159265f) / 2;  // a thin triangle from the top
    const FillCase cases[] = {
        {FillMethod::None, 0.3f, 1, {{0.9f, 0.9f}, {0.1f, 0.1f}}, {}},
        {FillMethod::Horizontal, 0.5f, 0.5f, {{0.25f, 0.5f}, {0.45f, 0.9f}}, {{0.55f, 0.5f}, {0.9f, 0.1f}}},
        {FillMethod::Horizontal, 1, 1, {{0.99f, 0.5f}}, {}},
        {FillMethod::Horizontal, 0, 0, {}, {{0.01f, 0.5f}}},
        {FillMethod::Vertical, 0.5f, 0.5f, {{0.5f, 0.25f}}, {{0.5f, 0.75f}}},
        {FillMethod::Radial,
         0.25f,
         0.25f,
         {{0.75f, 0.75f}},
         {{0.25f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.25f}}},
        {FillMethod::Radial, 0.5f, 0.5f, {{0.75f, 0.75f}, {0.75f, 0.25f}}, {{0.25f, 0.75f}, {0.25f, 0.25f}}},
        {FillMethod::Radial, 0.75f, 0.75f, {{0.25f, 0.25f}}, {{0.25f, 0.75f}}},
        {FillMethod::Radial, 0.1f, radialTenth, {{0.55f, 0.9f}}, {{0.45f, 0.9f}, {0.9f, 0.6f}}},
    };
    for (const FillCase& k : cases) {
        SCOPED_TRACE("method " + std::to_string(int(k.method)) + " amount " + std::to_string(k.amount));
        std::vector<Vec2> fan = fillFan(k.method, k.amount);
        EXPECT_NEAR(fanArea(fan), k.area, 1e-4f);
        for (Vec2 p : k.shown) EXPECT_TRUE(insideFan(fan, p)) << p.x << "," << p.y;
        for (Vec2 p : k.hidden) EXPECT_FALSE(insideFan(fan, p)) << p.x << "," << p.y;
    }
}

// ---- atlas ----

Image solidImage(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Image img(w, h);
    for (int i = 0; i < w * h; ++i) {
        img.pixels[i * 4] = r;
        img.pixels[i * 4 + 1] = g;
        img.pixels[i * 4 + 2] = b;
        img.pixels[i * 4 + 3] = 255;
    }
    return img;
}

// The atlas has pages of 128 pixels and a border of 2 round each image. Regions describe the image
// without its border, so the border pixels lie at negative offsets and past w and h.
TEST(AtlasPages, ImagesAreCopiedWithRepeatedBorders) {
    Atlas atlas(128, 2);
    Image a = solidImage(10, 6, 255, 0, 0);
    a.pixel(0, 0)[1] = 200;  // a marked corner
    Atlas::Region ra = atlas.add(a);
    Atlas::Region rb = atlas.add(solidImage(20, 20, 0, 0, 255));
    EXPECT_EQ(atlas.pageCount(), 1);
    EXPECT_EQ(ra.w, 10);
    EXPECT_EQ(ra.h, 6);
    const Image& page = atlas.page(0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_TRUE(samePixel(page, ra.x + x, ra.y + y, a, x, y));
    // The border repeats the nearest edge pixel, the marked corner included.
    EXPECT_TRUE(samePixel(page, ra.x - 2, ra.y - 2, a, 0, 0));
    // The image's columns are 0 to 9, so offset 11 is the outer of the two border columns on the
    // right. It must repeat column 9 of the same row.
    EXPECT_TRUE(samePixel(page, ra.x + 11, ra.y + 3, a, 9, 3));
    EXPECT_EQ(page.at(rb.x + 5, rb.y + 5), (Color{0, 0, 1, 1}));
    // The two images don't overlap, borders included.
    bool apart = ra.x + ra.w + 2 <= rb.x - 2 || rb.x + rb.w + 2 <= ra.x - 2 || ra.y + ra.h + 2 <= rb.y - 2 ||
                 rb.y + rb.h + 2 <= ra.y - 2;
    EXPECT_TRUE(apart);
    // The dirty area is a half-open range: adding leaves x0 < x1, and markClean makes it empty,
    // which shows as x0 >= x1.
    Atlas::Dirty d = atlas.dirty(0);
    EXPECT_LT(d.x0, d.x1);
    atlas.markClean(0);
    EXPECT_GE(atlas.dirty(0).x0, atlas.dirty(0).x1);
}

// With its border a 28 pixel image takes 28 + 2 × 2 = 32, so a 64 pixel page holds two by two and
// the fifth image opens page 1. The 100 × 70 image fits no regular page and gets one of exactly
// its bordered size, 104 wide.
TEST(AtlasPages, FullPagesOpenNewOnesAndBigImagesGetTheirOwn) {
    Atlas atlas(64, 2);
    for (int i = 0; i < 5; ++i) atlas.add(solidImage(28, 28, 0, 255, 0));  // four fit in a page
    EXPECT_EQ(atlas.pageCount(), 2);
    Atlas::Region big = atlas.add(solidImage(100, 70, 9, 9, 9));
    EXPECT_EQ(atlas.pageCount(), 3);
    EXPECT_EQ(big.page, 2);
    EXPECT_EQ(atlas.page(2).width, 104);
    EXPECT_EQ(atlas.page(2).at(big.x + 50, big.y + 35).r, 9 / 255.f);
}

// Smooth sampling at an edge mixes in the colour of transparent neighbours, even though they can't
// be seen. Unless they carry the colour next to them, the picture gets a dark rim. Only the colour
// spreads; alpha stays 0.
TEST(AtlasPages, TransparentPixelsTakeTheColourOfTheirNeighbours) {
    Image img(3, 1);
    std::uint8_t* mid = img.pixel(1, 0);
    mid[0] = 255, mid[1] = 128, mid[3] = 255;
    Atlas atlas(64, 1);
    Atlas::Region r = atlas.add(img);
    Color left = atlas.page(0).at(r.x, r.y);
    EXPECT_EQ(left.a, 0.f);
    EXPECT_EQ(left.r, 1.f);
    EXPECT_NEAR(left.g, 128 / 255.f, 1e-6f);
}

// Listing the pictures first keeps the pages as they would be with every picture drawn at once,
// whichever a frame asks for first: the same places, the same pixels, so frames drawn from them
// come out the same to the last byte.
TEST_F(Pictures, ReservedPicturesKeepTheirPlacesWhicheverIsDrawnFirst) {
    std::vector<PictureId> ids;
    const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        // Copied into the recipe by value, because the recipe runs long after this loop step has
        // ended.
        Color c = colours[i];
        ids.push_back(
            registerPicture("test.kept" + std::to_string(i), 20 + 7 * i, 30 - 5 * i, [c](Canvas& canvas) {
                // Larger than every picture here, the widest being 41 and the tallest 30, so the
                // whole canvas is filled whatever its size.
                canvas.fill(Path::rect({0, 0, 60, 60}), c);
            }));
    }
    RenderAtlas all(128), kept(128);
    std::vector<AtlasUv> expected;
    for (PictureId id : ids) expected.push_back(*all.picture(id));
    // Reserved in the order in which the other atlas draws them. The places follow from this
    // order, so the later drawing order can't change them.
    for (PictureId id : ids) kept.reserve(id);
    // Checked before anything is drawn into this atlas: reserving alone already opens the pages.
    EXPECT_EQ(kept.atlas().pageCount(), all.atlas().pageCount());
    for (int i : {2, 0, 3, 1}) {  // drawn in another order
        SCOPED_TRACE(i);
        AtlasUv uv = *kept.picture(ids[std::size_t(i)]);
        EXPECT_EQ(uv.page, expected[std::size_t(i)].page);
        EXPECT_EQ(uv.u0, expected[std::size_t(i)].u0);
        EXPECT_EQ(uv.v0, expected[std::size_t(i)].v0);
        EXPECT_EQ(uv.u1, expected[std::size_t(i)].u1);
        EXPECT_EQ(uv.v1, expected[std::size_t(i)].v1);
    }
    for (int p = 0; p < all.atlas().pageCount(); ++p)
        EXPECT_EQ(kept.atlas().page(p).pixels, all.atlas().page(p).pixels) << "page " << p;
    // A picture that changes after its place was kept gets a new place, as before.
    RenderAtlas again(128);
    // The place is reserved for the 20 × 30 picture. Registering 40 × 10 under the same name then
    // makes it stale, and the width of 40 shows that the new size was used.
    again.reserve(ids[0]);
    registerPicture("test.kept0", 40, 10, [](Canvas& c) {
        c.fill(Path::rect({0, 0, 40, 10}), {1, 1, 1, 1});
    });
    auto changed = again.picture(ids[0]);
    ASSERT_TRUE(changed);
    EXPECT_NEAR((changed->u1 - changed->u0) * 128, 40, 1e-3f);
}

TEST_F(Pictures, RenderAtlasPlacesPicturesOnceAndAgainWhenChanged) {
    RenderAtlas atlas(256);
    // A picture that isn't registered gives an empty result and not a place.
    EXPECT_FALSE(atlas.picture(pictureId("test.none")));
    PictureId id = registerPicture("test.tile", 16, 8, [](Canvas& c) {
        c.fill(Path::rect({0, 0, 16, 8}), {1, 1, 0, 1});
    });
    auto first = atlas.picture(id);
    ASSERT_TRUE(first);
    EXPECT_LT(first->u0, first->u1);
    EXPECT_LT(first->v0, first->v1);
    EXPECT_NEAR((first->u1 - first->u0) * 256, 16, 1e-3f);
    auto again = atlas.picture(id);
    EXPECT_EQ(again->u0, first->u0);
    EXPECT_EQ(again->v0, first->v0);
    const Image& page = atlas.atlas().page(first->page);
    // Three pixels in from the corner stays well inside the 16 × 8 picture. The page index and the
    // coordinates are taken from the result, so no layout is assumed.
    EXPECT_EQ(page.at(int(first->u0 * 256) + 3, int(first->v0 * 256) + 3), (Color{1, 1, 0, 1}));

    // The grey version is a picture of its own in the atlas. It is read through the page reference
    // taken above, which counts on these small pictures sharing one 256 pixel page.
    auto grey = atlas.picture(id, true);
    ASSERT_TRUE(grey);
    Color g = page.at(int(grey->u0 * 256) + 3, int(grey->v0 * 256) + 3);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);

    registerPicture("test.tile", 16, 8, [](Canvas& c) { c.fill(Path::rect({0, 0, 16, 8}), {0, 1, 1, 1}); });
    auto changed = atlas.picture(id);
    ASSERT_TRUE(changed);
    // The changed picture is given a fresh place and does not overwrite the old one, although the
    // size is the same.
    EXPECT_FALSE(changed->u0 == first->u0 && changed->v0 == first->v0);
    const Image& page2 = atlas.atlas().page(changed->page);
    EXPECT_EQ(page2.at(int(changed->u0 * 256) + 3, int(changed->v0 * 256) + 3), (Color{0, 1, 1, 1}));

    // White is returned as a single point, with u0 equal to u1, so a shape drawn with it samples
    // the same white texel however large it is.
    AtlasUv white = atlas.white();
    EXPECT_EQ(white.u0, white.u1);
    EXPECT_EQ(atlas.atlas().page(white.page).at(int(white.u0 * 256), int(white.v0 * 256)),
              (Color{1, 1, 1, 1}));
}

/// The pages a streaming atlas's blocks paint, laid on blank pages of its sizes.
std::vector<Image> pagesFromBlocks(Atlas& atlas) {
    std::vector<Image> pages;
    for (int p = 0; p < atlas.pageCount(); ++p) {
        // The size is asked for separately because a streaming atlas has no page pixels to
        // measure.
        auto [w, h] = atlas.pageSize(p);
        pages.emplace_back(w, h);
    }
    // Taking the blocks empties the atlas's queue, so a second call sees only what was filled
    // since. The rows in a block are packed without gaps, b.w × 4 bytes each, and are laid down in
    // the order they were handed over.
    for (const Atlas::Block& b : atlas.takeBlocks())
        for (int y = 0; y < b.h; ++y)
            std::copy_n(&b.pixels[std::size_t(y) * b.w * 4], std::size_t(b.w) * 4,
                        pages[std::size_t(b.page)].pixel(b.x, b.y + y));
    return pages;
}

// Two atlases get the same images in the same order, one keeping its pages and one handing out
// blocks. Both must choose the same places, and the blocks laid on blank pages must equal the kept
// pages, borders and bled colours included.
TEST(AtlasPages, AStreamingAtlasHandsOverWhatAKeptPageHolds) {
    Atlas kept(64, 2), streaming(64, 2);
    streaming.setKeepsPixels(false);
    EXPECT_FALSE(streaming.keepsPixels());
    Image marked = solidImage(10, 6, 255, 0, 0);
    marked.pixel(0, 0)[1] = 200;
    Image soft(7, 5);  // transparent round a red middle: the bled colours go over too
    soft.pixel(3, 2)[0] = 255;
    soft.pixel(3, 2)[3] = 255;
    // The first image comes a second time on purpose: the atlas doesn't merge equal images, and
    // both atlases must still agree on its place.
    for (const Image* img : {&marked, &soft, &marked}) {
        Atlas::Region a = kept.add(*img), b = streaming.add(*img);
        EXPECT_EQ(a.page, b.page);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
    }
    Atlas::Region big = kept.add(solidImage(100, 70, 9, 9, 9));  // a page of its own
    streaming.add(solidImage(100, 70, 9, 9, 9));
    ASSERT_EQ(streaming.pageCount(), kept.pageCount());
    EXPECT_TRUE(streaming.page(0).empty());  // no pixels of its own
    EXPECT_EQ(streaming.pageSize(big.page), (std::pair{104, 74}));
    std::vector<Image> pages = pagesFromBlocks(streaming);
    for (int p = 0; p < kept.pageCount(); ++p)
        EXPECT_EQ(pages[std::size_t(p)].pixels, kept.page(p).pixels) << p;
    EXPECT_TRUE(streaming.takeBlocks().empty());  // each block is handed over once
    // The queue was emptied just above, so this leaves exactly one image's pixels waiting for
    // clear to drop.
    streaming.add(soft);
    streaming.clear();
    EXPECT_TRUE(streaming.takeBlocks().empty());  // a cleared atlas sends nothing of before
    EXPECT_TRUE(kept.takeBlocks().empty());       // a kept atlas holds its pixels instead
}

// The same work goes to an atlas that queues its blocks and one with a sink. The sink must receive
// the same blocks in the same order, and nothing may be left in that atlas's own queue.
TEST(AtlasPages, ASinkGetsEachBlockTheMomentItIsFilledAndNothingWaits) {
    Atlas queued(64, 2), sunk(64, 2);
    queued.setKeepsPixels(false);
    sunk.setKeepsPixels(false);
    // The sink holds a reference to this vector, so the vector has to outlive the last fill made
    // while the sink is set.
    std::vector<Atlas::Block> received;
    sunk.setBlockSink([&received](Atlas::Block&& b) { received.push_back(std::move(b)); });
    Image red = solidImage(10, 6, 255, 0, 0), grey = solidImage(5, 9, 90, 90, 90);
    queued.add(red);
    sunk.add(red);
    ASSERT_EQ(received.size(), 1u);  // at once, not at the next take
    Atlas::Region kept = sunk.reserve(5, 9);
    queued.fill(queued.reserve(5, 9), grey);
    // The sink gets a block when a place is filled, not when it is reserved: the count checked at
    // the end is 2, one for the red image and one for this fill.
    sunk.fill(kept, grey);
    EXPECT_TRUE(sunk.takeBlocks().empty());
    std::vector<Atlas::Block> waited = queued.takeBlocks();
    ASSERT_EQ(received.size(), waited.size());
    for (std::size_t i = 0; i < waited.size(); ++i) {
        EXPECT_EQ(received[i].page, waited[i].page);
        EXPECT_EQ(std::tie(received[i].x, received[i].y, received[i].w, received[i].h),
                  std::tie(waited[i].x, waited[i].y, waited[i].w, waited[i].h));
        EXPECT_EQ(received[i].pixels, waited[i].pixels) << i;
    }
    sunk.setBlockSink(nullptr);  // without a sink they wait again
    sunk.add(grey);
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(sunk.takeBlocks().size(), 1u);
}

/// An image whose bleeding reaches across rows: opaque dots and stripes in a transparent field,
/// colours from a seeded generator.
Image speckled(int w, int h, unsigned seed) {
    Image img(w, h);
    unsigned state = seed;
    // Seeded arithmetic on unsigned values, which wrap by definition, gives the same image on
    // every run. The higher bits are used because the low ones of such a generator repeat quickly.
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0xff;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // next() comes first in the condition, so a value is drawn for each pixel whether it
            // is painted or not. About 41 in 256 pixels become dots, and every seventh row
            // starting at row 3 is painted all the way across.
            if (next() > 40 && y % 7 != 3) continue;
            std::uint8_t* p = img.pixel(x, y);
            p[0] = std::uint8_t(next());
            p[1] = std::uint8_t(next());
            p[2] = std::uint8_t(next());
            // From 1 to 255, so a painted pixel is at least slightly opaque and counts as a source
            // for the bleeding.
            p[3] = std::uint8_t(1 + next() % 255);
        }
    return img;
}

struct RowSteps {
    const char* name;
    std::vector<int> rows;  // rows a band, in turn
};
// GoogleTest finds this by argument lookup, so it has to stay in the struct's namespace. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const RowSteps& s, std::ostream* os) { *os << s.name; }

class RowFillCase : public ::testing::TestWithParam<RowSteps> {};

// Colours bleed into transparent pixels across rows, so a band's result can depend on rows in
// other bands. The pages must come out the same as from a single fill, both when the atlas keeps
// its pixels and when it streams them.
TEST_P(RowFillCase, ARegionFilledABandAtATimeHoldsWhatAWholeFillGives) {
    const Image image = speckled(23, 41, 7);
    for (bool keep : {true, false}) {
        Atlas whole(64, 2), banded(64, 2);
        whole.setKeepsPixels(keep);
        banded.setKeepsPixels(keep);
        whole.add(solidImage(9, 9, 1, 2, 3));  // not at the page's corner
        banded.add(solidImage(9, 9, 1, 2, 3));
        whole.fill(whole.reserve(image.width, image.height), image);
        Atlas::RowFill fill(banded.reserve(image.width, image.height));
        std::size_t step = 0;
        int bands = 0;
        while (!fill.done()) {
            // The fill itself says which row it wants next; the loop doesn't assume that the last
            // band was used up completely.
            const int from = fill.next();
            // The steps repeat in turn, so {3, 1, 5, 2} is followed by 3 again. The min cuts the
            // last band at row 41, which lets a step of 1000 mean all the rest.
            const int to = std::min(image.height, from + GetParam().rows[step++ % GetParam().rows.size()]);
            Image rows(image.width, to - from);
            // One copy is enough, since the rows lie one after another and the band has the
            // image's full width.
            std::copy_n(image.pixel(0, from), rows.pixels.size(), rows.pixels.begin());
            fill.add(banded, rows);
            ++bands;
            // Stops a fill that makes no progress: with at least one row a band, 41 rows need at
            // most 41 bands.
            ASSERT_LE(bands, image.height) << "a band took no rows";
        }
        if (keep) {
            EXPECT_EQ(banded.page(0).pixels, whole.page(0).pixels);
            EXPECT_EQ(banded.dirty(0).y1, whole.dirty(0).y1);
        } else {
            // The number of blocks may differ between the two, so they are compared as finished
            // pages.
            EXPECT_EQ(pagesFromBlocks(banded)[0].pixels, pagesFromBlocks(whole)[0].pixels);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bands, RowFillCase,
                         ::testing::Values(RowSteps{"OneRowEach", {1}}, RowSteps{"TwoRowsEach", {2}},
                                           RowSteps{"UnevenBands", {3, 1, 5, 2}},
                                           RowSteps{"AllAtOnce", {1000}},
                                           RowSteps{"ABandThenTheRest", {17, 1000}}),
                         [](const ::testing::TestParamInfo<RowSteps>& info) {
                             // GoogleTest builds test names from this and accepts only letters,
                             // digits and underscores, so the case names have no spaces.
                             return std::string(info.param.name);
                         });

// A frame asking for a large picture gets nothing until its last band is in the page. Each
// drawPieces call paints what its budget allows, and the result must equal the picture drawn
// whole, in both place and pixels.
TEST_F(Pictures, ALargePictureComesABandAtATimeAndShowsOnlyOnceItIsAllInItsPage) {
    int runs = 0;
    auto recipe = [&runs](Canvas& c) {
        ++runs;
        c.fill(Path::rect({0, 0, 640, 300}), Color{0.1f, 0.3f, 0.6f, 1});
        // The blurred circle spreads over several bands, so a band cut off without regard to its
        // neighbours would show a seam.
        c.fillBlurred(Path::circle({320, 100}, 40), Paint::solid(Color{1, 1, 1, 0.8f}), 30);
    };
    // Wide enough for several bands of a thirtieth of a megapixel.
    PictureId big = registerPicture("test.big", 640, 300, recipe);
    PictureId small = registerPicture("test.small", 8, 8, [](Canvas& c) {
        c.fill(Path::rect({0, 0, 8, 8}), Color{0, 1, 0, 1});
    });
    RenderAtlas whole(1024), pieces(1024);
    whole.setStreaming(true);
    pieces.setStreaming(true);
    pieces.setDrawnInPieces(1000);
    // The same order in both atlases gives both pictures the same places, which the comparison of
    // coordinates and pages below needs.
    for (RenderAtlas* a : {&whole, &pieces}) {
        a->reserve(small);
        a->reserve(big);
    }
    const AtlasUv expected = *whole.picture(big);
    EXPECT_TRUE(pieces.drawnInPieces(big));
    EXPECT_FALSE(pieces.drawnInPieces(small));
    // Drawing the expected picture above already ran the recipe; from here on only the runs for
    // the pieces count.
    runs = 0;
    EXPECT_FALSE(pieces.picture(big));   // not drawn yet: nothing to show...
    EXPECT_TRUE(pieces.pending(big));    // ...while it is on its way
    EXPECT_EQ(runs, 0);                  // and the frame that asked drew none of it
    EXPECT_TRUE(pieces.picture(small));  // small ones come at once, as before
    // A frame's budget lets one band through: one run of the recipe, and on its way still.
    int bands = 0;
    int frames = 0;
    // The callback is asked before a band and says yes only while bands is 0, so a call draws one
    // band. drawPieces returns true while something is still pending, hence the call that finishes
    // the picture ends the loop without being counted in frames.
    while (pieces.drawPieces([&bands] { return bands++ == 0; })) {
        bands = 0;
        ++frames;
        EXPECT_EQ(runs, frames);
        EXPECT_FALSE(pieces.picture(big));
        // Keeps a picture that never finishes from looping for ever.
        ASSERT_LT(frames, 300);
    }
    // Five bands of 51 rows reach row 255 of 300, and the sixth takes the last 45.
    EXPECT_EQ(frames, 5);  // still pending after five frames' budgets...
    EXPECT_EQ(runs, 6);    // ...done at the sixth: bands of 51 rows, one run of the recipe each
    EXPECT_FALSE(pieces.pending(big));
    std::optional<AtlasUv> uv = pieces.picture(big);
    ASSERT_TRUE(uv);
    EXPECT_EQ(std::tie(uv->page, uv->u0, uv->v0, uv->u1, uv->v1),
              std::tie(expected.page, expected.u0, expected.v0, expected.u1, expected.v1));
    // The other atlas drew its small picture earlier; without this one the pages would differ.
    whole.picture(small);
    EXPECT_EQ(pagesFromBlocks(pieces.atlas())[0].pixels, pagesFromBlocks(whole.atlas())[0].pixels);
    const int ran = runs;
    pieces.picture(big);
    EXPECT_EQ(runs, ran);  // in its page now: not drawn again
}

TEST_F(Pictures, APictureAskedForByAFrameIsDrawnBeforeThoseDrawnAhead) {
    auto fillRecipe = [](Canvas& c) { c.fill(Path::rect({0, 0, 40, 100}), Color{1, 0, 0, 1}); };
    PictureId ahead = registerPicture("test.ahead", 40, 100, fillRecipe);
    PictureId shown = registerPicture("test.shown", 40, 100, fillRecipe);
    RenderAtlas atlas(512);
    atlas.setStreaming(true);
    atlas.setDrawnInPieces(1000);
    atlas.drawAhead(ahead);
    EXPECT_TRUE(atlas.pending(ahead));
    // The empty answer also queues the picture, and ahead of the one from drawAhead although that
    // came first.
    EXPECT_FALSE(atlas.picture(shown));
    while (atlas.pending(shown)) {
        EXPECT_TRUE(atlas.pending(ahead));
        // A new callback is made for each call with n back at 0, so one band is let through at a
        // time. This allows the order to be checked between bands.
        atlas.drawPieces([n = 0]() mutable { return n++ == 0; });
    }
    EXPECT_TRUE(atlas.picture(shown));
    EXPECT_TRUE(atlas.pending(ahead));
    // A budget that never runs out finishes everything still waiting in one call.
    atlas.drawPieces([] { return true; });
    EXPECT_TRUE(atlas.picture(ahead));
    EXPECT_FALSE(atlas.hasPending());
}

// Once its pixels are handed over, a streaming atlas frees the picture's image. Drawing it again
// for someone else must not look like a change, or the atlas would place it a second time.
TEST_F(Pictures, AStreamingAtlasLetsAPictureGoOnceItIsInItsPage) {
    int runs = 0;
    PictureId id = registerPicture("test.stream", 12, 12, [&runs](Canvas& c) {
        ++runs;
        c.fill(Path::rect({0, 0, 12, 12}), Color{0, 0, 1, 1});
    });
    PictureId later = registerPicture("test.later", 8, 8, [](Canvas& c) {
        c.fill(Path::rect({0, 0, 8, 8}), Color{0, 1, 0, 1});
    });
    RenderAtlas atlas(128);
    atlas.setStreaming(true);
    atlas.reserve(id);
    atlas.reserve(later);
    ASSERT_TRUE(atlas.reservedPage(later));
    // The optional is checked first, because page 0 is a valid answer and differs from having no
    // reservation.
    EXPECT_EQ(*atlas.reservedPage(later), 0);
    AtlasUv uv = *atlas.picture(id);
    std::uint64_t revision = pictureInfo(id)->revision;
    EXPECT_FALSE(atlas.reservedPage(id));  // drawn: its place is no longer only kept
    EXPECT_EQ(runs, 1);
    std::vector<Image> pages = pagesFromBlocks(atlas.atlas());
    EXPECT_EQ(pages[0].at(int(uv.u0 * 128) + 5, int(uv.v0 * 128) + 5), (Color{0, 0, 1, 1}));
    // The image was let go: asked for, it is drawn again, and that is no change of the picture.
    const Image* again = pictureImage(id);
    ASSERT_TRUE(again);
    // The second run proves that the image had been freed; a kept one would have been returned
    // without drawing.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(again->at(5, 5), (Color{0, 0, 1, 1}));
    EXPECT_EQ(pictureInfo(id)->revision, revision);
    AtlasUv same = *atlas.picture(id);
    EXPECT_EQ(same.u0, uv.u0);
    EXPECT_EQ(same.v0, uv.v0);
    EXPECT_TRUE(atlas.atlas().takeBlocks().empty());  // not placed a second time
    // Another detail is another picture.
    setPictureDetail(2);
    // Asking for the image draws it at the new detail, and that gives it a new revision even
    // though the recipe is the same.
    pictureImage(id);
    EXPECT_NE(pictureInfo(id)->revision, revision);
}

/// A blue-to-red ramp of side × side picture pixels, counting its recipe's runs.
PictureId rampPicture(const std::string& name, int side, int* runs) {
    // The counter is kept as a pointer, so it must live as long as the picture is registered.
    return registerPicture(name, side, side, [side, runs](Canvas& c) {
        ++*runs;
        // Each column has its own colour, so a picture drawn one pixel off would no longer match.
        for (int x = 0; x < side; ++x)
            c.fill(Path::rect({float(x), 0, 1, float(side)}),
                   Color{float(x) / side, 0, 1 - float(x) / side, 1});
    });
}

// Two 40 pixel pictures need 80 and can't share a 64 pixel page, which gives each its own.
// Releasing a page forgets its pixels but keeps its places, so redrawing sends the same block
// again.
TEST_F(Pictures, APageLetGoGivesItsPicturesBackIntoTheSamePixels) {
    // Three pictures of 40 pixels fill a 64-pixel page each: pages 0, 1 and 2.
    int runs[3] = {0, 0, 0};
    PictureId ids[3] = {rampPicture("test.page0", 40, &runs[0]), rampPicture("test.page1", 40, &runs[1]),
                        rampPicture("test.page2", 40, &runs[2])};
    RenderAtlas atlas(64);
    atlas.setStreaming(true);
    for (PictureId id : ids) atlas.reserve(id);
    ASSERT_EQ(atlas.atlas().pageCount(), 3);
    AtlasUv uv[3];
    std::vector<Atlas::Block> first[3];
    for (int i = 0; i < 3; ++i) {
        uv[i] = *atlas.picture(ids[i]);
        // Taking the blocks after each picture ties a block to its picture, for comparison with
        // the redrawn one later.
        first[i] = atlas.atlas().takeBlocks();
        ASSERT_EQ(first[i].size(), 1u);
        EXPECT_EQ(uv[i].page, i);
    }
    AtlasUv white = atlas.white();
    ASSERT_EQ(atlas.atlas().takeBlocks().size(), 1u);
    const int whitePage = white.page;

    std::vector<PictureId> released = atlas.releasePage(1);
    EXPECT_EQ(released, std::vector<PictureId>{ids[1]});
    ASSERT_TRUE(atlas.reservedPage(ids[1]));  // its place is kept for it
    EXPECT_EQ(*atlas.reservedPage(ids[1]), 1);
    EXPECT_FALSE(atlas.reservedPage(ids[0]));
    // The others stay placed: asked for, nothing is drawn or sent again.
    EXPECT_EQ(atlas.picture(ids[0])->u0, uv[0].u0);
    EXPECT_EQ(atlas.picture(ids[2])->u0, uv[2].u0);
    EXPECT_TRUE(atlas.atlas().takeBlocks().empty());
    // Shown again, the picture let go is drawn into the same pixels, the same, and nothing moves.
    AtlasUv again = *atlas.picture(ids[1]);
    EXPECT_EQ(std::tie(again.page, again.u0, again.v0, again.u1, again.v1),
              std::tie(uv[1].page, uv[1].u0, uv[1].v0, uv[1].u1, uv[1].v1));
    std::vector<Atlas::Block> second = atlas.atlas().takeBlocks();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(std::tie(second[0].page, second[0].x, second[0].y, second[0].w, second[0].h),
              std::tie(first[1][0].page, first[1][0].x, first[1][0].y, first[1][0].w, first[1][0].h));
    EXPECT_EQ(second[0].pixels, first[1][0].pixels);
    EXPECT_EQ(runs[1], 2);
    EXPECT_EQ(atlas.atlas().pageCount(), 3);

    // The white patch and its page go and come back the same way.
    EXPECT_TRUE(atlas.releasePage(whitePage).size() <= 1u);
    // Empties the queue, so a block found after white() can only come from that call.
    atlas.atlas().takeBlocks();
    AtlasUv whiteAgain = atlas.white();
    EXPECT_EQ(std::tie(whiteAgain.page, whiteAgain.u0, whiteAgain.v0),
              std::tie(white.page, white.u0, white.v0));
    EXPECT_FALSE(atlas.atlas().takeBlocks().empty());  // sent again to its page
    EXPECT_EQ(atlas.atlas().pageCount(), 3);
}

// One atlas draws at once and the other while drawing is held. Holding puts off the recipes and
// blocks but not the choice of places, so both must end with the same coordinates and the same
// pixels.
TEST_F(Pictures, HeldDrawingPlacesAtOnceAndDrawsWhenTheHoldEnds) {
    int runs[2] = {0, 0};
    PictureId a = rampPicture("test.helda", 20, &runs[0]), b = rampPicture("test.heldb", 30, &runs[1]);
    RenderAtlas plain(64), held(64);
    plain.setStreaming(true);
    held.setStreaming(true);
    // The second picture is reserved first in both, so it keeps a place taken earlier while the
    // other two are placed on request.
    held.reserve(b);
    plain.reserve(b);
    AtlasUv wantA = *plain.picture(a), wantGrey = *plain.picture(b, true), wantB = *plain.picture(b);
    std::vector<Atlas::Block> want = plain.atlas().takeBlocks();
    // The first atlas has already run the recipes; resetting leaves only the runs of the held one.
    runs[0] = runs[1] = 0;

    held.holdDrawing(true);
    AtlasUv gotA = *held.picture(a), gotGrey = *held.picture(b, true), gotB = *held.picture(b);
    EXPECT_EQ(runs[0] + runs[1], 0) << "nothing is drawn while held";
    EXPECT_TRUE(held.atlas().takeBlocks().empty());
    EXPECT_EQ(held.picture(a)->u0, gotA.u0);           // asked again while held: the same place
    EXPECT_TRUE(held.releasePage(gotA.page).empty());  // a picture waiting to be drawn stays
    for (auto [got, expected] : {std::pair{gotA, wantA}, {gotGrey, wantGrey}, {gotB, wantB}})
        EXPECT_EQ(std::tie(got.page, got.u0, got.v0, got.u1, got.v1),
                  std::tie(expected.page, expected.u0, expected.v0, expected.u1, expected.v1));
    held.holdDrawing(false);
    std::vector<Atlas::Block> got = held.atlas().takeBlocks();
    ASSERT_EQ(got.size(), want.size());
    // Pictures may be drawn in another order once the hold ends. Blocks don't share a position, so
    // page, x and y are enough to line the two lists up.
    std::sort(got.begin(), got.end(),
              [](auto& l, auto& r) { return std::tie(l.page, l.x, l.y) < std::tie(r.page, r.x, r.y); });
    std::sort(want.begin(), want.end(),
              [](auto& l, auto& r) { return std::tie(l.page, l.x, l.y) < std::tie(r.page, r.x, r.y); });
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(std::tie(got[i].page, got[i].x, got[i].y, got[i].w, got[i].h),
                  std::tie(want[i].page, want[i].x, want[i].y, want[i].w, want[i].h));
        EXPECT_EQ(got[i].pixels, want[i].pixels) << i;
    }
    EXPECT_GE(runs[0], 1);
    EXPECT_TRUE(held.atlas().takeBlocks().empty());
    held.picture(b);  // drawn now: not drawn a second time
    EXPECT_TRUE(held.atlas().takeBlocks().empty());
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

TEST(WritePng, WritesAPictureThatReadsBackAndReportsAFailedWrite) {
    Image img(3, 2);
    // The 3 × 2 image has 24 bytes, and 23 × 11 = 253 still fits in one, so all bytes differ. A
    // swapped channel, row or column would show, and so would a change to the alpha.
    for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = std::uint8_t(i * 11);
    std::string path = ::testing::TempDir() + "write_png_test.png";
    std::string why;
    ASSERT_TRUE(writePng(img, path, &why)) << why;
    int w = 0, h = 0, n = 0;
    // The 4 makes stb return four channels whatever the file holds, which matches the layout of
    // img.pixels.
    unsigned char* back = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_TRUE(std::equal(img.pixels.begin(), img.pixels.end(), back));
    stbi_image_free(back);
    std::remove(path.c_str());

    // The bytes of a full disk are refused only as they are written out.
    why.clear();
    // On Linux this device opens normally and fails each write for lack of space. Opening the file
    // is therefore no proof of success: the error can surface as late as the flush or close.
    EXPECT_FALSE(writePng(img, "/dev/full", &why));
    EXPECT_NE(why.find("/dev/full"), std::string::npos) << why;
    // An image without pixels is refused too, even though the path itself can be written.
    EXPECT_FALSE(writePng(Image{}, path, &why));
}

}  // namespace
}  // namespace fb
