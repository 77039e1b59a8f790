// The vector rasteriser on small canvases: coverage, antialiasing, curves, fill rules,
// strokes, gradients, clipping and opacity.
#include "platform/render/vector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fb {
namespace {

// Paints shapes on small canvases, turns each canvas into an Image and checks pixels at places
// worked out by hand. Alpha serves as the measure of coverage: 1 for a pixel wholly inside the
// shape, 0 for one outside, and a fraction on an edge. The last test skips the canvas and calls
// the coverage functions directly on flattened outlines. The tests share no state, only small
// helpers and case tables, so they can run in any order. Pixel x spans x to x + 1, so exact checks
// need pixels that no edge crosses.
constexpr float kPi = 3.14159265358979323846f;

float alphaAt(const Image& img, int x, int y) { return img.at(x, y).a; }

// With opaque paint on an empty canvas each pixel's alpha is the fraction of it that is covered,
// so the sum is the shape's area in square pixels and can be held against a formula.
float totalCoverage(const Image& img) {
    float sum = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) sum += alphaAt(img, x, y);
    return sum;
}

TEST(Rasteriser, FilledCircleCoversItsInsideWithSoftEdges) {
    const Vec2 centre{24, 24};
    const float r = 14.5f;
    Canvas c(48, 48);
    c.fill(Path::circle(centre, r), Color{1, 0, 0, 1});
    Image img = c.toImage();

    EXPECT_EQ(img.at(24, 24), (Color{1, 0, 0, 1}));
    int partial = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            float d = (Vec2{x + 0.5f, y + 0.5f} - centre).length();
            float a = alphaAt(img, x, y);
            // A pixel's corners lie at most 0.71 from its centre, so a margin of 0.75 leaves out
            // every pixel the rim can touch. With r = 14.5, centres nearer than 13.75 must be full
            // and those beyond 15.25 empty; the ring between is left to the count and the sum
            // below.
            if (d < r - 0.75f) {
                EXPECT_EQ(a, 1.f) << x << "," << y;
            } else if (d > r + 0.75f) {
                EXPECT_EQ(a, 0.f) << x << "," << y;
            }
            // The rim is about 91 pixels long, and the check below wants more than 54 partly
            // covered ones. Hard edges would give none.
            if (a > 0.05f && a < 0.95f) ++partial;
        }
    }
    // The rim is antialiased all round, not stair-stepped.
    EXPECT_GT(partial, int(2 * kPi * r * 0.6f));
    // Coverage adds up to the circle's area.
    EXPECT_NEAR(totalCoverage(img), kPi * r * r, kPi * r * r * 0.01f);
}

TEST(Rasteriser, EdgePixelCoverageFollowsTheAreaInside) {
    // A vertical edge at x = 10.25 covers three quarters of pixel 10; a horizontal one at
    // y = 5.5 half of row 5.
    Canvas c(16, 16);
    // The rectangle is given as x, y, width, height, so it ends at x = 2 + 8.25 = 10.25 and y =
    // 5.5 + 8 = 13.5.
    c.fill(Path::rect({2, 5.5f, 8.25f, 8}), Color{0, 0, 1, 1});
    Image img = c.toImage();
    // Pixel 10 is covered from 10 to 10.25, a quarter of it. Row 9 is clear of the top and bottom
    // edges, so only the vertical edge counts here.
    EXPECT_NEAR(alphaAt(img, 10, 9), 0.25f, 0.02f);
    EXPECT_NEAR(alphaAt(img, 5, 5), 0.5f, 0.04f);
    EXPECT_EQ(alphaAt(img, 5, 9), 1.f);
    EXPECT_EQ(alphaAt(img, 11, 9), 0.f);
}

// A pixel and whether the shape holds it. The checks want exactly 1 or 0, so a new case must name
// a pixel that the outline doesn't cross.
struct PointCase {
    Vec2 at;
    bool inside;
};

TEST(Rasteriser, CubicBezierPathFillsItsInterior) {
    // A lens between two cubics: the upper one peaks at y = 8, the lower at y = 56.
    Path lens;
    // The middle of a cubic weighs its four points 1, 3, 3, 1 over 8: (32 + 0 + 0 + 32) / 8 = 8
    // above and (32 + 192 + 192 + 32) / 8 = 56 below. The curve stays well short of its control
    // points.
    lens.moveTo({4, 32}).cubicTo({20, 0}, {44, 0}, {60, 32}).cubicTo({44, 64}, {20, 64}, {4, 32}).close();
    Canvas c(64, 64);
    c.fill(lens, Color{1, 1, 1, 1});
    Image img = c.toImage();
    const PointCase cases[] = {{{32, 32}, true},  {{32, 11}, true}, {{32, 53}, true}, {{32, 4}, false},
                               {{32, 60}, false}, {{8, 32}, true},  {{2, 32}, false}, {{12, 14}, false}};
    for (const PointCase& pc : cases)
        EXPECT_EQ(alphaAt(img, int(pc.at.x), int(pc.at.y)), pc.inside ? 1.f : 0.f)
            << pc.at.x << "," << pc.at.y;
}

TEST(Rasteriser, QuadraticBezierBulgesPastItsChord) {
    // The curve from (0,40) through control (32,-24) to (64,40) reaches y = 8 in the middle
    // and y = 26 at x = 8.
    Path arch;
    // Here x = 64t, so x = 8 is t = 1/8 and y = 30.625 - 5.25 + 0.625 = 26. Closing the path adds
    // the chord at y = 40, which is why (32,44) lies outside.
    arch.moveTo({0, 40}).quadTo({32, -24}, {64, 40}).close();
    Canvas c(64, 48);
    c.fill(arch, Color{1, 1, 1, 1});
    Image img = c.toImage();
    const PointCase cases[] = {{{32, 12}, true}, {{32, 4}, false},  {{8, 30}, true},
                               {{8, 22}, false}, {{32, 44}, false}, {{56, 30}, true}};
    for (const PointCase& pc : cases)
        EXPECT_EQ(alphaAt(img, int(pc.at.x), int(pc.at.y)), pc.inside ? 1.f : 0.f)
            << pc.at.x << "," << pc.at.y;
}

TEST(Rasteriser, FillRulesDecideNestedShapes) {
    Path nested = Path::rect({4, 4, 24, 24});
    nested.add(Path::rect({12, 12, 8, 8}));  // same winding
    struct Case {
        FillRule rule;
        bool middleFilled;
    };
    // The middle is wound twice. Two is not zero, so NonZero fills it; two is even, so EvenOdd
    // leaves a hole. The frame around it is wound once and is filled under both rules.
    for (Case k : {Case{FillRule::NonZero, true}, Case{FillRule::EvenOdd, false}}) {
        Canvas c(32, 32);
        c.fillPath(nested, Paint::solid({1, 1, 1, 1}), k.rule);
        Image img = c.toImage();
        EXPECT_EQ(alphaAt(img, 16, 16), k.middleFilled ? 1.f : 0.f);
        EXPECT_EQ(alphaAt(img, 6, 6), 1.f);
        EXPECT_EQ(alphaAt(img, 1, 1), 0.f);
    }
}

TEST(Rasteriser, StrokeBandHasItsWidthAndCaps) {
    struct Case {
        LineCap cap;
        bool pastTheEnd;  // pixel 6 (2 pixels before the start at x = 8) is covered
    };
    for (Case k : {Case{LineCap::Butt, false}, Case{LineCap::Round, true}, Case{LineCap::Square, true}}) {
        Canvas c(64, 32);
        // Half the width lies on each side of y = 16, which fills rows 13 to 18. Butt stops at x =
        // 8, while Round and Square reach 3 further, to x = 5, so pixel 6 tells them apart and
        // pixel 3 stays empty for all three caps.
        c.strokePath(Path::polyline({{8, 16}, {56, 16}}), Paint::solid({1, 1, 1, 1}),
                     {6, LineJoin::Round, k.cap});
        Image img = c.toImage();
        for (int y = 13; y < 19; ++y) EXPECT_EQ(alphaAt(img, 32, y), 1.f) << y;
        EXPECT_EQ(alphaAt(img, 32, 12), 0.f);
        EXPECT_EQ(alphaAt(img, 32, 19), 0.f);
        EXPECT_EQ(alphaAt(img, 6, 16) > 0.9f, k.pastTheEnd) << int(k.cap);
        EXPECT_EQ(alphaAt(img, 3, 16), 0.f);
    }
}

TEST(Rasteriser, ClosedStrokeLeavesTheMiddleEmpty) {
    Canvas c(40, 40);
    // A 4 wide band centred on the outline covers 4 to 8 along the top and left sides, so pixel 6
    // is wholly inside it and pixel 1 is outside.
    c.stroke(Path::roundedRect({6, 6, 28, 28}, 6), Color{1, 1, 1, 1}, 4);
    Image img = c.toImage();
    EXPECT_EQ(alphaAt(img, 20, 20), 0.f);
    EXPECT_EQ(alphaAt(img, 20, 6), 1.f);  // on the top edge
    EXPECT_EQ(alphaAt(img, 6, 20), 1.f);  // on the left edge
    EXPECT_EQ(alphaAt(img, 1, 1), 0.f);
}

// One paint and the colour expected at one pixel; the name tells failures apart.
struct GradientCase {
    const char* name;
    Paint paint;
    Vec2 at;
    Color expected;
};

TEST(Rasteriser, GradientsHaveTheirColoursAtTheirEnds) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // The ends sit on pixel centres, 8.5 for pixel 8 and 55.5 for pixel 55, so those two pixels
    // should show the pure end colours.
    Paint linear = Paint::linear({8.5f, 0}, {55.5f, 0}, red, blue);
    Paint radial = Paint::radial({32, 32}, 24, red, blue);
    Paint threeStops = Paint::linear({0, 0.5f}, {0, 63.5f}, red, blue);
    // The added stop lies at y = 32. The centre of pixel 32 is half a pixel past it, which the
    // tolerance of 0.04 absorbs.
    threeStops.stop(0.5f, Color{0, 1, 0, 1});
    const GradientCase cases[] = {
        {"linear start", linear, {8, 10}, red},
        {"linear end", linear, {55, 10}, blue},
        {"linear before the start is clamped", linear, {0, 40}, red},
        {"linear past the end is clamped", linear, {63, 40}, blue},
        {"radial centre", radial, {32, 32}, red},
        {"radial rim", radial, {32, 56}, blue},
        {"radial outside is clamped", radial, {1, 1}, blue},
        {"middle stop", threeStops, {20, 32}, {0, 1, 0, 1}},
    };
    for (const GradientCase& k : cases) {
        Canvas c(64, 64);
        c.fillPath(Path::rect({0, 0, 64, 64}), k.paint);
        Color got = c.toImage().at(int(k.at.x), int(k.at.y));
        EXPECT_NEAR(got.r, k.expected.r, 0.04f) << k.name;
        EXPECT_NEAR(got.g, k.expected.g, 0.04f) << k.name;
        EXPECT_NEAR(got.b, k.expected.b, 0.04f) << k.name;
        EXPECT_EQ(got.a, 1.f) << k.name;
    }
    // Halfway along the linear gradient is halfway between the colours.
    Canvas c(64, 8);
    c.fillPath(Path::rect({0, 0, 64, 8}), linear);
    // The centre of pixel 32 is (32.5 - 8.5) / 47 = 0.51 of the way along.
    Color mid = c.toImage().at(32, 4);
    EXPECT_NEAR(mid.r, 0.5f, 0.04f);
    EXPECT_NEAR(mid.b, 0.5f, 0.04f);
}

TEST(Rasteriser, FadeToTransparentKeepsTheHue) {
    // Both ends have the same red, green and blue and differ only in alpha. Halfway, red must
    // still read 1 and not 0.5, so the colour read back must not be scaled by its alpha.
    Paint fade = Paint::linear({0, 0}, {64, 0}, Color{1, 0.5f, 0, 1}, Color{1, 0.5f, 0, 0});
    Canvas c(64, 4);
    c.fillPath(Path::rect({0, 0, 64, 4}), fade);
    Color mid = c.toImage().at(32, 2);
    EXPECT_NEAR(mid.a, 0.5f, 0.03f);
    EXPECT_NEAR(mid.r, 1.f, 0.02f);
    EXPECT_NEAR(mid.g, 0.5f, 0.03f);
}

TEST(Rasteriser, AlphaAndOpacityBlendOver) {
    Canvas c(8, 8);
    c.fill(Path::rect({0, 0, 8, 8}), Color{1, 1, 1, 0.5f});
    EXPECT_NEAR(c.toImage().at(4, 4).a, 0.5f, 0.01f);
    // The second coat covers half of what the first left open: 0.5 + 0.5 * (1 - 0.5) = 0.75.
    c.fill(Path::rect({0, 0, 8, 8}), Color{1, 1, 1, 0.5f});
    EXPECT_NEAR(c.toImage().at(4, 4).a, 0.75f, 0.01f);
    // Opacity holds for the fills that follow. At 0 even opaque black must leave the white as it
    // was.
    c.setOpacity(0);
    c.fill(Path::rect({0, 0, 8, 8}), Color{0, 0, 0, 1});
    EXPECT_NEAR(c.toImage().at(4, 4).r, 1.f, 0.01f);
}

TEST(Rasteriser, ClipLimitsPaintingUntilRestored) {
    Canvas c(32, 32);
    c.save();
    c.clipPath(Path::rect({0, 0, 16, 32}));
    c.fill(Path::rect({0, 0, 32, 32}), Color{1, 0, 0, 1});
    c.restore();
    // This strip crosses x = 16, so green at (24,28) shows that restore lifted the clip, while
    // (24,8) stays empty from the clipped fill.
    c.fill(Path::rect({0, 24, 32, 8}), Color{0, 1, 0, 1});
    Image img = c.toImage();
    EXPECT_EQ(img.at(8, 8), (Color{1, 0, 0, 1}));
    EXPECT_EQ(img.at(24, 8).a, 0.f);
    EXPECT_EQ(img.at(24, 28), (Color{0, 1, 0, 1}));
}

TEST(Rasteriser, NestedClipsPaintOnlyWhereBothAllowAndAClipsSoftEdgeIsItsCoverage) {
    // Two rectangles that overlap in x 10..20, y 4..28: only there does the fill land.
    Canvas nested(32, 32);
    nested.clipPath(Path::rect({2, 4, 18, 24}));
    nested.clipPath(Path::rect({10, 0, 20, 32}));
    nested.fill(Path::rect({0, 0, 32, 32}), Color{1, 0, 0, 1});
    Image n = nested.toImage();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool inside = x >= 10 && x < 20 && y >= 4 && y < 28;
            ASSERT_EQ(n.at(x, y).a, inside ? 1.f : 0.f) << x << "," << y;
        }
    // Clips that never meet leave nothing to paint, the blur's spread included.
    Canvas apart(32, 32);
    apart.clipPath(Path::rect({0, 0, 8, 8}));
    apart.clipPath(Path::rect({20, 20, 8, 8}));
    apart.fill(Path::rect({0, 0, 32, 32}), Color{1, 1, 1, 1});
    // The shape reaches into both clips, so a blur held to just one of them would leave bytes that
    // aren't zero.
    apart.fillBlurred(Path::rect({4, 4, 24, 24}), Paint::solid(Color{1, 1, 1, 1}), 3);
    for (std::uint8_t byte : apart.toImage().pixels) ASSERT_EQ(byte, 0);
    // Through a round clip, an opaque fill takes the circle's own coverage at every pixel.
    Canvas disc(40, 30), through(40, 30);
    // The fractional centre and radius give the rim many partial values. Equal bytes then mean
    // that the clip's coverage is applied once, with no rounding of its own that shows.
    disc.fill(Path::circle({23.3f, 14.6f}, 9.7f), Color{1, 1, 1, 1});
    through.clipPath(Path::circle({23.3f, 14.6f}, 9.7f));
    through.fill(Path::rect({0, 0, 40, 30}), Color{1, 1, 1, 1});
    EXPECT_EQ(through.toImage().pixels, disc.toImage().pixels);
}

TEST(Rasteriser, TakingTheImageGivesWhatToImageGives) {
    Canvas c(30, 20);
    c.fillBlurred(Path::circle({12, 9}, 6), Paint::solid(Color{0.2f, 0.5f, 0.9f, 0.8f}), 2.5f);
    c.save();
    c.clipPath(Path::circle({15, 10}, 8));  // still set when the image is taken
    c.fill(Path::rect({0, 0, 30, 20}), Color{1, 0.4f, 0, 0.6f});
    // This copy must come first, because the next line moves from the canvas.
    Image seen = c.toImage();
    Image taken = std::move(c).takeImage();
    EXPECT_EQ(taken.width, 30);
    EXPECT_EQ(taken.height, 20);
    EXPECT_EQ(taken.pixels, seen.pixels);
}

TEST(Rasteriser, TransformMovesAndScalesPathsAndStrokes) {
    Canvas direct(48, 48), moved(48, 48);
    direct.fill(Path::circle({24, 24}, 12), Color{1, 1, 1, 1});
    moved.translate({24, 24});
    // Scaling after the translation acts about the new origin: a point p lands at 24 + 4p, so
    // radius 3 becomes 12 around (24,24). In the other order the centre would land at 96, off the
    // canvas.
    moved.scale(4);
    moved.fill(Path::circle({0, 0}, 3), Color{1, 1, 1, 1});
    Image a = direct.toImage(), b = moved.toImage();
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    for (std::size_t i = 0; i < a.pixels.size(); ++i) EXPECT_NEAR(a.pixels[i], b.pixels[i], 2) << i;

    Canvas scaled(64, 32);
    scaled.scale(2);
    // The scale applies to the width too: the line runs at y = 16 and covers 14 to 18, which is
    // rows 14 to 17.
    scaled.stroke(Path::polyline({{4, 8}, {28, 8}}), Color{1, 1, 1, 1}, 2);  // 4 pixels wide
    Image s = scaled.toImage();
    EXPECT_EQ(s.at(30, 14).a, 1.f);
    EXPECT_EQ(s.at(30, 17).a, 1.f);
    EXPECT_EQ(s.at(30, 12).a, 0.f);
    EXPECT_EQ(s.at(30, 19).a, 0.f);
}

TEST(Rasteriser, BlurredFillIsSoftButKeepsItsWeight) {
    Canvas sharp(64, 64), soft(64, 64);
    sharp.fill(Path::rect({16, 16, 32, 32}), Color{1, 1, 1, 1});
    // The 16 pixels of margin on each side leave room for the spread; coverage that fell off the
    // canvas would be missing from the sum compared below.
    soft.fillBlurred(Path::rect({16, 16, 32, 32}), Paint::solid({1, 1, 1, 1}), 8);
    Image a = sharp.toImage(), b = soft.toImage();
    EXPECT_EQ(b.at(32, 32).a, 1.f);
    EXPECT_GT(b.at(13, 32).a, 0.05f);  // spills past the edge
    EXPECT_LT(b.at(17, 32).a, 0.95f);  // and fades inside it
    EXPECT_NEAR(totalCoverage(b), totalCoverage(a), totalCoverage(a) * 0.02f);
}

TEST(Rasteriser, ArcsAndEllipsesMatchTheirCurves) {
    Canvas c(64, 40);
    // With radii 28 and 12 the ellipse spans x 4 to 60 and y 8 to 32. The checked pixels lie just
    // within or just beyond those limits.
    c.fill(Path::ellipse({32, 20}, {28, 12}), Color{1, 1, 1, 1});
    Image img = c.toImage();
    EXPECT_NEAR(totalCoverage(img), kPi * 28 * 12, kPi * 28 * 12 * 0.01f);
    EXPECT_EQ(img.at(32, 9).a, 1.f);
    EXPECT_EQ(img.at(32, 6).a, 0.f);
    EXPECT_EQ(img.at(58, 20).a, 1.f);
    EXPECT_EQ(img.at(62, 20).a, 0.f);
}

// Where each row's coverage lies, as the painter is told it: every pixel with coverage is
// within its row's span, and asking for the rows changes no coverage.
TEST(Rasteriser, EachRowsSpanHoldsAllOfItsCoverage) {
    struct Case {
        const char* name;
        std::vector<Polyline> polys;
    };
    auto polys = [](const Path& p) { return p.flatten(0.1f); };
    Path two = Path::circle({20, 30}, 8);
    two.add(Path::rect({70, 10, 20, 50}));
    Path slanted;
    slanted.moveTo({5, 2}).lineTo({95, 40}).lineTo({90, 58}).lineTo({2, 20}).close();
    // The shapes cover gaps within a row, edges that shift from row to row, and outlines that run
    // off the grid.
    const Case cases[] = {
        {"a rectangle", polys(Path::rect({10.3f, 5.5f, 60.2f, 30.7f}))},
        {"two shapes apart in one row", polys(two)},
        {"a thin slanted band", polys(slanted)},
        {"a circle cut by the grid's edges", polys(Path::circle({95, 55}, 20))},
        {"a rectangle past every edge", polys(Path::rect({-10, -10, 130, 90}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int w = 100, h = 60;
        // The first call gets an empty vector and must size it itself; the second gets one already
        // sized and zeroed. The comparison below checks the size along with the values.
        std::vector<float> plain, spanned(std::size_t(w) * h, 0.f);
        CoverageBounds a = rasterizeCoverage(c.polys, FillRule::NonZero, w, h, plain);
        CoverageRows rows;
        CoverageBounds b = rasterizeCoverageOnZero(c.polys, FillRule::NonZero, w, h, spanned, &rows);
        EXPECT_EQ(spanned, plain);
        ASSERT_EQ(b.y0, a.y0);
        // There is one span for each row from y0 up to but not including y1, and row y is found at
        // y - y0. This stops the test before a wrong size could lead to a read out of range.
        ASSERT_EQ(rows.size(), std::size_t(b.y1 - b.y0));
        int covered = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A span may hold empty pixels, such as the gap from x = 28 to 70 between the two
                // shapes, so only covered pixels are checked. Its end is exclusive.
                if (spanned[std::size_t(y) * w + x] == 0) continue;
                ++covered;
                ASSERT_TRUE(y >= b.y0 && y < b.y1) << x << "," << y;
                const auto& span = rows[std::size_t(y - b.y0)];
                ASSERT_TRUE(x >= span.first && x < span.second)
                    << x << "," << y << " outside " << span.first << "-" << span.second;
            }
        // Without this, a rasteriser that drew nothing would pass, since every pixel would be
        // skipped.
        EXPECT_GT(covered, 0);
    }
}

}  // namespace
}  // namespace fb
