// SDL's software renderer and the triangles it gets: cut to the window and split until its 32-bit
// texel arithmetic holds, upright rectangles kept whole; and, painted through SdlPainter into a
// picture in memory, large triangles whose texels lie far into their page show the texels they
// map, not whatever the wrapped arithmetic reached.
#include "platform/sdl/software_geometry.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/art.h"
#include "platform/sdl/sdl_painter.h"

namespace fb {
namespace {

DrawVertex corner(float x, float y, float u, float v, Rgba8 color = {}) { return {{x, y}, color, {u, v}}; }

/// A triangle to draw, its window and its texture's size.
struct CutCase {
    const char* name;
    Vec2 window;
    int textureWidth, textureHeight;
    DrawVertex a, b, c;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

double cross(Vec2 a, Vec2 b, Vec2 p) {
    return double(b.x - a.x) * double(p.y - a.y) - double(b.y - a.y) * double(p.x - a.x);
}

/// The barycentric weights of p in the triangle, or nullopt when p is outside it.
std::optional<std::array<double, 3>> weights(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    const double whole = cross(a, b, c);
    if (whole == 0) return std::nullopt;
    const double wa = cross(b, c, p) / whole, wb = cross(c, a, p) / whole, wc = cross(a, b, p) / whole;
    const double slack = -1e-6;
    if (wa < slack || wb < slack || wc < slack) return std::nullopt;
    return std::array<double, 3>{wa, wb, wc};
}

class SoftwareCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(SoftwareCut, EveryPieceFitsTheArithmeticLiesInTheWindowAndMapsTheSameTexels) {
    const CutCase& k = GetParam();
    DrawList in, out;
    const DrawVertex v[3] = {k.a, k.b, k.c};
    const int index[3] = {0, 1, 2};
    in.add(0, v, index);
    cutForSoftwareRenderer(in, k.window, {{k.textureWidth, k.textureHeight}}, out);

    // As given, SDL's arithmetic would wrap round (what the case is there for).
    EXPECT_GE(softwareTexelProduct(k.a, k.b, k.c, k.textureWidth, k.textureHeight), 2147483648.0);
    ASSERT_FALSE(out.indices().empty());
    ASSERT_EQ(out.batches().size(), 1u);
    EXPECT_EQ(out.batches()[0].page, 0);
    const std::vector<DrawVertex>& o = out.vertices();
    const std::vector<int>& t = out.indices();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const DrawVertex &a = o[std::size_t(t[i])], &b = o[std::size_t(t[i + 1])],
                         &c = o[std::size_t(t[i + 2])];
        EXPECT_LT(softwareTexelProduct(a, b, c, k.textureWidth, k.textureHeight), 2147483648.0)
            << "piece " << i / 3;
        for (const DrawVertex* p : {&a, &b, &c}) {
            EXPECT_GE(p->position.x, 0);
            EXPECT_LE(p->position.x, k.window.x);
            EXPECT_GE(p->position.y, 0);
            EXPECT_LE(p->position.y, k.window.y);
        }
    }
    // Every point of the window inside the triangle is covered by exactly one piece (away from
    // the pieces' own edges), with the texture coordinate the triangle gives it.
    int inside = 0;
    for (int gy = 1; gy < 24; ++gy)
        for (int gx = 1; gx < 24; ++gx) {
            const Vec2 p{k.window.x * (float(gx) + 0.37f) / 24, k.window.y * (float(gy) + 0.41f) / 24};
            auto w = weights(k.a.position, k.b.position, k.c.position, p);
            if (!w) continue;
            ++inside;
            const double u = (*w)[0] * k.a.uv.x + (*w)[1] * k.b.uv.x + (*w)[2] * k.c.uv.x;
            const double vv = (*w)[0] * k.a.uv.y + (*w)[1] * k.b.uv.y + (*w)[2] * k.c.uv.y;
            int found = 0;
            for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
                const DrawVertex &a = o[std::size_t(t[i])], &b = o[std::size_t(t[i + 1])],
                                 &c = o[std::size_t(t[i + 2])];
                auto pw = weights(a.position, b.position, c.position, p);
                if (!pw) continue;
                ++found;
                EXPECT_NEAR((*pw)[0] * a.uv.x + (*pw)[1] * b.uv.x + (*pw)[2] * c.uv.x, u, 1e-4);
                EXPECT_NEAR((*pw)[0] * a.uv.y + (*pw)[1] * b.uv.y + (*pw)[2] * c.uv.y, vv, 1e-4);
            }
            EXPECT_GE(found, 1) << "the point " << p.x << "," << p.y << " is drawn by no piece";
        }
    EXPECT_GT(inside, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Triangles, SoftwareCut,
    ::testing::Values(
        // A plain tint over half the window, from a white patch near a 1024 page's far corner.
        CutCase{"HalfTheWindowFromAPatchAtThePagesFarCorner",
                {1280, 720},
                1024,
                1024,
                corner(0, 0, 0.99f, 0.99f),
                corner(1280, 0, 0.99f, 0.99f),
                corner(0, 720, 0.99f, 0.99f)},
        // The aquarium's light: a trapezoid wider than the window, from a wide page of its own.
        CutCase{"ATrapezoidWiderThanTheWindowFromAWidePage",
                {1024, 1024},
                2629,
                544,
                corner(-1519, 107, 2 / 2629.f, 2 / 544.f),
                corner(2663, 107, 2627 / 2629.f, 2 / 544.f),
                corner(2163, 792, 2627 / 2629.f, 542 / 544.f)},
        // A backdrop's triangle far past every edge of a tall, one pixel wide window.
        CutCase{"FarPastEveryEdgeOfATallNarrowWindow",
                {1, 16384},
                4096,
                4096,
                corner(-30000, -20000, 0.1f, 0.1f),
                corner(30000, -20000, 0.9f, 0.1f),
                corner(0, 40000, 0.5f, 0.9f)},
        // The largest window and the largest texture, a triangle over all of it.
        CutCase{"TheLargestWindowFromTheLargestTexture",
                {16384, 16384},
                16384,
                16384,
                corner(0, 0, 0.2f, 0.3f),
                corner(16384, 16384, 0.9f, 0.8f),
                corner(0, 16384, 0.7f, 0.95f)},
        // Turned the other way round (SDL takes either), and off the window's left.
        CutCase{"TurnedTheOtherWayAndOffTheLeft",
                {1560, 720},
                1024,
                1024,
                corner(-400, 10, 0.6f, 0.5f),
                corner(1500, 700, 0.95f, 0.9f),
                corner(1550, 20, 0.9f, 0.55f)}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(SoftwareCutRectangle, AnUprightRectangleIsCutToTheWindowAndStaysOneRectangle) {
    DrawList in, out;
    const AtlasUv uv{0, 0.25f, 0.5f, 0.75f, 1.f};
    const Vec2 corners[4] = {{-100, 50}, {300, 50}, {300, 850}, {-100, 850}};
    in.addQuad(0, corners, uv, {10, 20, 30, 40});
    cutForSoftwareRenderer(in, {200, 450}, {{1024, 1024}}, out);
    ASSERT_EQ(out.vertices().size(), 4u);
    EXPECT_EQ(out.indices(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    const std::vector<DrawVertex>& v = out.vertices();
    // Cut at x = 0 and 200 (a quarter and three quarters along), y = 450 (half way down).
    EXPECT_EQ(v[0].position, (Vec2{0, 50}));
    EXPECT_EQ(v[2].position, (Vec2{200, 450}));
    EXPECT_EQ(v[1].position, (Vec2{200, 50}));
    EXPECT_EQ(v[3].position, (Vec2{0, 450}));
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.25f + 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(v[2].uv.x, 0.25f + 0.5f * 0.75f);
    EXPECT_FLOAT_EQ(v[0].uv.y, 0.5f);
    EXPECT_FLOAT_EQ(v[2].uv.y, 0.75f);
    for (const DrawVertex& c : v) EXPECT_EQ(c.color.a, 40);
    // One wholly outside the window is left out.
    DrawList away;
    const Vec2 outside[4] = {{300, 0}, {400, 0}, {400, 10}, {300, 10}};
    away.addQuad(0, outside, uv, {});
    cutForSoftwareRenderer(away, {200, 450}, {{1024, 1024}}, out);
    EXPECT_TRUE(out.vertices().empty());
}

/// Paints list into a picture of window pixels with SDL's software renderer, from one page whose
/// texels are all grey but for a green patch at the far right, 16 pixels square; returns the
/// picture and where the patch's middle is, as texture coordinates.
struct Painted {
    Image picture;
    Vec2 patch;
};

Painted paintFromFarPatch(Vec2 window, const std::function<void(DrawList&, Vec2 patch)>& draw) {
    Atlas atlas(1024);
    Image grey(1000, 200);
    for (std::size_t i = 0; i < grey.pixels.size(); i += 4) {
        grey.pixels[i] = grey.pixels[i + 1] = grey.pixels[i + 2] = 90;
        grey.pixels[i + 3] = 255;
    }
    atlas.add(grey);
    Image green(16, 16);
    for (std::size_t i = 0; i < green.pixels.size(); i += 4) {
        green.pixels[i] = 0;
        green.pixels[i + 1] = 255;
        green.pixels[i + 2] = 0;
        green.pixels[i + 3] = 255;
    }
    Atlas::Region r = atlas.add(green);
    EXPECT_EQ(r.page, 0);
    EXPECT_GT(r.x, 900) << "the patch is far along its page";
    auto [pw, ph] = atlas.pageSize(0);
    const Vec2 patch{(float(r.x) + 8) / float(pw), (float(r.y) + 8) / float(ph)};
    DrawList list;
    draw(list, patch);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, int(window.x), int(window.y), 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    EXPECT_NE(renderer, nullptr) << SDL_GetError();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    Painted out{Image(), patch};
    {
        SdlPainter painter;
        Log log;
        painter.paint(renderer, atlas, list, Color{0, 0, 0, 1}, log);
        std::string why;
        std::optional<Image> shot = readRendererPixels(renderer, int(window.x), int(window.y), &why);
        EXPECT_TRUE(shot) << why;
        if (shot) out.picture = std::move(*shot);
        painter.dropTextures();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return out;
}

/// How many of the picture's pixels inside the triangle (a step in from its edges) aren't the patch's green.
int notGreenInside(const Image& picture, Vec2 a, Vec2 b, Vec2 c) {
    int wrong = 0;
    for (int y = 0; y < picture.height; y += 7)
        for (int x = 0; x < picture.width; x += 7) {
            const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            auto w = weights(a, b, c, p);
            if (!w || (*w)[0] < 0.01 || (*w)[1] < 0.01 || (*w)[2] < 0.01) continue;
            const std::uint8_t* px = picture.pixel(x, y);
            if (px[0] > 8 || px[1] < 247 || px[2] > 8) ++wrong;
        }
    return wrong;
}

TEST(SoftwarePainter, ATriangleOverHalfTheWindowFromFarAlongItsPageShowsItsOwnTexels) {
    const Vec2 window{1280, 720};
    const Vec2 a{0, 0}, b{1280, 0}, c{0, 720};
    Painted p = paintFromFarPatch(window, [&](DrawList& list, Vec2 uv) {
        const DrawVertex v[3] = {corner(a.x, a.y, uv.x, uv.y), corner(b.x, b.y, uv.x, uv.y),
                                 corner(c.x, c.y, uv.x, uv.y)};
        const int index[3] = {0, 1, 2};
        list.add(0, v, index);
    });
    ASSERT_EQ(p.picture.width, 1280);
    EXPECT_EQ(notGreenInside(p.picture, a, b, c), 0);
}

TEST(SoftwarePainter, ATriangleReachingFarPastATallNarrowWindowShowsItsOwnTexels) {
    const Vec2 window{3, 16384};
    const Vec2 a{-20000, -30000}, b{20000, -30000}, c{0, 40000};
    Painted p = paintFromFarPatch(window, [&](DrawList& list, Vec2 uv) {
        const DrawVertex v[3] = {corner(a.x, a.y, uv.x, uv.y), corner(b.x, b.y, uv.x, uv.y),
                                 corner(c.x, c.y, uv.x, uv.y)};
        const int index[3] = {0, 1, 2};
        list.add(0, v, index);
    });
    ASSERT_EQ(p.picture.height, 16384);
    EXPECT_EQ(notGreenInside(p.picture, a, b, c), 0);
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

/// A picture of one colour, 40 pixels square (a 64-pixel page holds one).
PictureId solidPicture(const std::string& name, Color colour) {
    return registerPicture(name, 40, 40, [colour](Canvas& c) { c.fill(Path::rect({0, 0, 40, 40}), colour); });
}

TEST(PageTextures, ANewSceneGivesBackThePagesItDoesNotDrawAndTheirPicturesComeBackTheSame) {
    clearPictures();
    setPictureDetail(1);
    PictureId red = solidPicture("test.red", Color{1, 0, 0, 1}),
              blue = solidPicture("test.blue", Color{0, 0, 1, 1});
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    Log log;
    std::optional<Image> before, after;
    {
        RenderAtlas atlas(64);
        atlas.setStreaming(true);
        SdlPainter painter;
        painter.uploadAsFilled(renderer, &atlas.atlas(), &log);
        atlas.reserve(red);
        atlas.reserve(blue);
        // The whole picture over the whole window.
        auto shown = [&](PictureId id) {
            AtlasUv uv = *atlas.picture(id);
            DrawList list;
            const Vec2 corners[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
            list.addQuad(uv.page, corners, uv, Rgba8{});
            return list;
        };
        DrawList old = shown(red);
        ASSERT_TRUE(painter.hasTexture(0));
        painter.paint(renderer, atlas.atlas(), old, Color{0, 0, 0, 1}, log);
        before = readRendererPixels(renderer, 32, 32, nullptr);
        // The next scene shows only the blue picture: the red one's page goes.
        atlas.holdDrawing(true);
        DrawList next = shown(blue);
        EXPECT_FALSE(painter.hasTexture(1)) << "drawn only after the pages are given back";
        EXPECT_EQ(giveBackPagesNotDrawn(next, atlas, painter), std::vector<PictureId>{red});
        atlas.holdDrawing(false);
        EXPECT_FALSE(painter.hasTexture(0));
        EXPECT_TRUE(painter.hasTexture(1));
        // Nothing goes that the new frame draws.
        EXPECT_TRUE(giveBackPagesNotDrawn(next, atlas, painter).empty());
        EXPECT_TRUE(painter.hasTexture(1));
        // A later scene showing the red one again makes its page anew, the picture the same.
        DrawList later = shown(red);
        EXPECT_TRUE(painter.hasTexture(0));
        painter.paint(renderer, atlas.atlas(), later, Color{0, 0, 0, 1}, log);
        after = readRendererPixels(renderer, 32, 32, nullptr);
        painter.uploadAsFilled(nullptr, nullptr, nullptr);
        painter.dropTextures();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    clearPictures();
    ASSERT_TRUE(before && after);
    EXPECT_EQ(before->at(16, 16), (Color{1, 0, 0, 1}));
    EXPECT_EQ(after->pixels, before->pixels);
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

/// A picture of 40 pixels square whose every row and column differ (a ramp in two colours).
PictureId rampPicture(const std::string& name, float red) {
    return registerPicture(name, 40, 40, [red](Canvas& c) {
        for (int y = 0; y < 40; ++y)
            c.fill(Path::rect({0, float(y), 40, 1}), Color{red, float(y) / 40, 1 - float(y) / 40, 1});
        c.fill(Path::rect({0, 0, 20, 40}), Color{0, 0, 0, 0.5f});
    });
}

/// Paints the picture over the whole 32-pixel window and reads it back.
std::optional<Image> painted(SDL_Renderer* renderer, RenderAtlas& atlas, SdlPainter& painter, PictureId id,
                             Log& log) {
    AtlasUv uv = *atlas.picture(id);
    DrawList list;
    const Vec2 corners[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
    list.addQuad(uv.page, corners, uv, Rgba8{});
    painter.paint(renderer, atlas.atlas(), list, Color{0, 0, 0, 1}, log);
    return readRendererPixels(renderer, 32, 32, nullptr);
}

TEST(PageTextures, APageTextureIsAsTallAsItsRowsAndGrowsKeepingWhatItHolds) {
    clearPictures();
    setPictureDetail(1);
    // Five pictures fill the top row of a 256-pixel page (44 pixels each with their border);
    // a sixth, placed later, starts a row below them.
    std::vector<PictureId> ids;
    for (int i = 0; i < 6; ++i) ids.push_back(rampPicture("test.row" + std::to_string(i), i / 5.f));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    Log log;
    {
        // The same pages with their whole pixels kept, and textures of the pages' full size.
        RenderAtlas whole(256), streamed(256);
        streamed.setStreaming(true);
        SdlPainter wholePainter, painter;
        painter.uploadAsFilled(renderer, &streamed.atlas(), &log);
        for (int i = 0; i < 5; ++i) {
            whole.reserve(ids[std::size_t(i)]);
            streamed.reserve(ids[std::size_t(i)]);
        }
        std::optional<Image> want0 = painted(renderer, whole, wholePainter, ids[0], log);
        std::optional<Image> got0 = painted(renderer, streamed, painter, ids[0], log);
        EXPECT_EQ(painter.textureRows(0), 64) << "the rows its places use, to a power of two";
        EXPECT_EQ(wholePainter.textureRows(0), 256);
        ASSERT_TRUE(want0 && got0);
        EXPECT_NE(want0->at(16, 16), (Color{0, 0, 0, 1}));
        EXPECT_EQ(got0->pixels, want0->pixels);
        // The sixth goes below the first row: the texture grows and keeps what it held.
        std::optional<Image> want5 = painted(renderer, whole, wholePainter, ids[5], log);
        std::optional<Image> got5 = painted(renderer, streamed, painter, ids[5], log);
        EXPECT_EQ(streamed.picture(ids[5])->page, 0);
        EXPECT_EQ(painter.textureRows(0), 128);
        ASSERT_TRUE(want5 && got5);
        EXPECT_EQ(got5->pixels, want5->pixels);
        std::optional<Image> again0 = painted(renderer, streamed, painter, ids[0], log);
        ASSERT_TRUE(again0);
        EXPECT_EQ(again0->pixels, want0->pixels);
        EXPECT_TRUE(log.lines().empty());
        painter.uploadAsFilled(nullptr, nullptr, nullptr);
        painter.dropTextures();
        wholePainter.dropTextures();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    clearPictures();
}

TEST(PageTextures, APageWithAPictureHalfDrawnInPiecesKeepsItsTextureAtASceneChange) {
    clearPictures();
    setPictureDetail(1);
    PictureId red = solidPicture("test.red", Color{1, 0, 0, 1});
    // Wide enough to be drawn in several bands of rows.
    PictureId green = registerPicture("test.green", 1536, 96, [](Canvas& c) {
        c.fill(Path::rect({0, 0, 1536, 96}), Color{0, 1, 0, 1});
    });
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    Log log;
    std::optional<Image> shot;
    {
        RenderAtlas atlas(256);
        atlas.setStreaming(true);
        atlas.setDrawnInPieces(2000);  // the green one, not the red
        SdlPainter painter;
        painter.uploadAsFilled(renderer, &atlas.atlas(), &log);
        atlas.reserve(red);
        atlas.reserve(green, true);  // on a page of its own
        ASSERT_EQ(atlas.reservedPage(green), std::optional<int>(1));
        auto shown = [&](PictureId id) {
            AtlasUv uv = *atlas.picture(id);
            DrawList list;
            const Vec2 corners[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
            list.addQuad(uv.page, corners, uv, Rgba8{});
            return list;
        };
        // The green one is on its way, a band in, ahead of the scene that shows it.
        atlas.drawAhead(green);
        int bands = 0;
        atlas.drawPieces([&] { return bands++ < 1; });
        ASSERT_TRUE(atlas.pending(green));
        ASSERT_TRUE(painter.hasTexture(1));
        // A scene that shows only the red one comes first: the green one's page keeps its rows.
        atlas.holdDrawing(true);
        DrawList next = shown(red);
        giveBackPagesNotDrawn(next, atlas, painter);
        atlas.holdDrawing(false);
        EXPECT_TRUE(painter.hasTexture(1));
        // Finished, it is all there.
        atlas.drawPieces([] { return true; });
        ASSERT_FALSE(atlas.pending(green));
        painter.paint(renderer, atlas.atlas(), shown(green), Color{0, 0, 0, 1}, log);
        shot = readRendererPixels(renderer, 32, 32, nullptr);
        painter.uploadAsFilled(nullptr, nullptr, nullptr);
        painter.dropTextures();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    clearPictures();
    ASSERT_TRUE(shot);
    for (int y : {1, 16, 30}) EXPECT_EQ(shot->at(16, y), (Color{0, 1, 0, 1})) << "row " << y;
}

}  // namespace
}  // namespace fb
