// How the UI overlay and the world camera map to window pixels, and how triangles batch.
#include "platform/render/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace fb {
namespace {

struct WindowCase {
    Vec2 window;
    float scale;
    Vec2 offset;
};

const WindowCase kWindows[] = {
    {{1280, 720}, 1, {0, 0}},
    {{1920, 1080}, 1.5f, {0, 0}},
    {{1000, 1000}, 0.78125f, {0, 218.75f}},
    {{2400, 1080}, 1.5f, {240, 0}},
    {{720, 1280}, 0.5625f, {0, 437.5f}},
    {{640, 360}, 0.5f, {0, 0}},
};

TEST(UiMapping, OverlayKeepsItsAspectAndIsCentred) {
    for (const WindowCase& k : kWindows) {
        SCOPED_TRACE(std::to_string(int(k.window.x)) + "x" + std::to_string(int(k.window.y)));
        UiViewport v = UiViewport::fit(k.window);
        EXPECT_FLOAT_EQ(v.scale, k.scale);
        EXPECT_FLOAT_EQ(v.offset.x, k.offset.x);
        EXPECT_FLOAT_EQ(v.offset.y, k.offset.y);
        Rect whole = v.toPixels(Rect{0, 0, Input::kUiWidth, Input::kUiHeight});
        EXPECT_NEAR(whole.w / whole.h, 16.f / 9.f, 1e-4f);
        EXPECT_GE(whole.x, -1e-3f);
        EXPECT_GE(whole.y, -1e-3f);
        EXPECT_LE(whole.x + whole.w, k.window.x + 1e-3f);
        EXPECT_LE(whole.y + whole.h, k.window.y + 1e-3f);
        // It touches two opposite edges of the window.
        bool fillsWidth = std::fabs(whole.w - k.window.x) < 1e-3f,
             fillsHeight = std::fabs(whole.h - k.window.y) < 1e-3f;
        EXPECT_TRUE(fillsWidth || fillsHeight);
        EXPECT_NEAR(whole.x * 2 + whole.w, k.window.x, 1e-3f);
        EXPECT_NEAR(whole.y * 2 + whole.h, k.window.y, 1e-3f);
    }
}

TEST(UiMapping, UiOriginIsBottomLeftAndPixelsTopLeft) {
    UiViewport v = UiViewport::fit({2400, 1080});
    Vec2 bottomLeft = v.toPixels(Vec2{0, 0}), topRight = v.toPixels(Vec2{1280, 720});
    EXPECT_FLOAT_EQ(bottomLeft.x, 240);
    EXPECT_FLOAT_EQ(bottomLeft.y, 1080);
    EXPECT_FLOAT_EQ(topRight.x, 2160);
    EXPECT_FLOAT_EQ(topRight.y, 0);
    Rect r = v.toPixels(Rect{100, 50, 200, 100});  // UI y 50..150 is pixels 855..1005
    EXPECT_FLOAT_EQ(r.x, 390);
    EXPECT_FLOAT_EQ(r.y, 855);
    EXPECT_FLOAT_EQ(r.w, 300);
    EXPECT_FLOAT_EQ(r.h, 150);
}

TEST(UiMapping, PixelsToUiAndBackRoundTrip) {
    for (const WindowCase& k : kWindows) {
        UiViewport v = UiViewport::fit(k.window);
        for (float fx : {0.f, 0.13f, 0.5f, 0.77f, 1.f}) {
            for (float fy : {0.f, 0.31f, 0.5f, 1.f}) {
                Vec2 px{k.window.x * fx, k.window.y * fy};
                Vec2 back = v.toPixels(v.toUi(px));
                EXPECT_NEAR(back.x, px.x, 1e-2f);
                EXPECT_NEAR(back.y, px.y, 1e-2f);
                Vec2 ui{1280 * fx, 720 * fy};
                Vec2 again = v.toUi(v.toPixels(ui));
                EXPECT_NEAR(again.x, ui.x, 1e-2f);
                EXPECT_NEAR(again.y, ui.y, 1e-2f);
            }
        }
        // The middle of the window is the middle of the overlay.
        Vec2 mid = v.toUi(k.window / 2);
        EXPECT_NEAR(mid.x, 640, 1e-3f);
        EXPECT_NEAR(mid.y, 360, 1e-3f);
    }
}

TEST(WorldCamera, OrthographicShowsHalfItsSizeAboveTheCentre) {
    Camera cam;
    cam.orthographicSize = 5;
    struct Case {
        Vec2 window;
        Vec3 eye, world;
        Vec2 expected;
    };
    const Case cases[] = {
        {{1280, 720}, {0, 0, -10}, {0, 0, 0}, {640, 360}},
        {{1280, 720}, {0, 0, -10}, {0, 5, 0}, {640, 0}},
        {{1280, 720}, {0, 0, -10}, {1, -1, 3}, {712, 432}},
        {{1000, 1000}, {2, 1, 0}, {3, 1, 0}, {600, 500}},
        {{1920, 1080}, {0, 0, 0}, {-4, 2, 0}, {640 * 1.5f - 4 * 108, 540 - 2 * 108}},
    };
    for (const Case& k : cases) {
        WorldView view(cam, k.eye, k.window);
        Vec2 px;
        ASSERT_TRUE(view.project(k.world, px));
        EXPECT_NEAR(px.x, k.expected.x, 1e-3f);
        EXPECT_NEAR(px.y, k.expected.y, 1e-3f);
        Vec3 back = view.unproject(px, k.world.z - k.eye.z);
        EXPECT_NEAR(back.x, k.world.x, 1e-4f);
        EXPECT_NEAR(back.y, k.world.y, 1e-4f);
        EXPECT_NEAR(back.z, k.world.z, 1e-4f);
    }
}

TEST(WorldCamera, PerspectiveShrinksWithDistance) {
    Camera cam;
    cam.perspective = true;
    cam.fieldOfView = 90;  // at depth d the view is 2d tall
    WorldView view(cam, {0, 0, -10}, {1280, 720});
    Vec2 near, far, centre, behind;
    ASSERT_TRUE(view.project({1, 1, 0}, near));  // depth 10: 36 pixels per unit
    ASSERT_TRUE(view.project({1, 1, 10}, far));  // depth 20: 18 pixels per unit
    ASSERT_TRUE(view.project({0, 0, 30}, centre));
    EXPECT_NEAR(near.x, 676, 1e-3f);
    EXPECT_NEAR(near.y, 324, 1e-3f);
    EXPECT_NEAR(far.x, 658, 1e-3f);
    EXPECT_NEAR(far.y, 342, 1e-3f);
    EXPECT_NEAR(centre.x, 640, 1e-3f);
    EXPECT_FALSE(view.project({0, 0, -10.1f}, behind));
    EXPECT_FALSE(view.project({0, 0, 2000}, behind));  // past the far plane
    EXPECT_NEAR(view.pixelsPerUnit(view.depthOf({0, 0, 0})), 36, 1e-3f);
}

// A colour's bytes are its channels clamped to 0 to 1, times 255, rounded half away from zero
// as std::lround rounds, for every float near a half (where a rounding slip would show), the
// ends, and numbers out of range or not numbers at all.
TEST(Colours, EachChannelRoundsAsLroundWould) {
    auto lroundByte = [](float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    std::vector<float> values = {0.f,
                                 -0.f,
                                 1.f,
                                 1e-30f,
                                 -1e-30f,
                                 0.5f,
                                 2.f,
                                 -3.f,
                                 1e30f,
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::denorm_min()};
    for (int k = 0; k < 256; ++k) {
        // The floats around the one whose product lands on k + 0.5 (and on k itself).
        for (float centre : {(k + 0.5f) / 255, float(k) / 255}) {
            float below = centre, above = centre;
            for (int step = 0; step < 40; ++step) {
                values.push_back(below);
                values.push_back(above);
                below = std::nextafter(below, -1.f);
                above = std::nextafter(above, 2.f);
            }
        }
    }
    int halves = 0;
    for (float v : values) {
        ASSERT_EQ(int(Rgba8::byteOf(v)), lroundByte(v)) << "channel " << v;
        float x = std::clamp(v, 0.f, 1.f) * 255;
        halves += x - std::floor(x) == 0.5f;
    }
    EXPECT_GT(halves, 100);  // exact halves were met, not only their neighbours
    EXPECT_EQ(Rgba8::byteOf(std::numeric_limits<float>::quiet_NaN()), 0);
    const Rgba8 c = Rgba8::of({0.2f, 1.5f, -1, 0.5f});
    EXPECT_EQ(c.r, 51);
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(c.a, 128);
}

TEST(DrawLists, TrianglesFromOnePageShareABatch) {
    DrawList list;
    AtlasUv uv{0, 0, 0, 1, 1};
    const Vec2 quad[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 1000; ++i) list.addQuad(0, quad, uv, {});
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].indexCount, 6000);
    list.addQuad(1, quad, uv, {});
    list.addQuad(0, quad, uv, {});
    ASSERT_EQ(list.batches().size(), 3u);
    EXPECT_EQ(list.batches()[2].firstIndex, 6006);
    EXPECT_EQ(list.vertices().size(), 4008u);
    EXPECT_EQ(list.indices().back(), 4007);
    // Mirroring swaps the texture's left and right.
    list.clear();
    list.addQuad(0, quad, {0, 0.25f, 0, 0.75f, 1}, {}, true);
    EXPECT_FLOAT_EQ(list.vertices()[0].uv.x, 0.75f);
    EXPECT_FLOAT_EQ(list.vertices()[1].uv.x, 0.25f);
}

// Two triangles that share the diagonal of an upright quad are what SDL's software renderer
// copies as one texture rectangle from the first shared corner to the other: only a quad that
// starts top-left with its picture the right way round may share; the rest draw as triangles.
TEST(DrawLists, OnlyAnUprightQuadWithItsPictureTheRightWayRoundSharesItsCorners) {
    struct Case {
        const char* what;
        Vec2 corners[4];
        bool mirrored;
        AtlasUv uv;
        bool shares;
    };
    const AtlasUv plain{0, 0.25f, 0.5f, 0.75f, 1};
    const Case cases[] = {
        {"upright, top-left first", {{0, 0}, {10, 0}, {10, 8}, {0, 8}}, false, plain, true},
        {"mirrored", {{0, 0}, {10, 0}, {10, 8}, {0, 8}}, true, plain, false},
        {"upside down (a world sprite seen by a y-up camera)",
         {{0, 8}, {10, 8}, {10, 0}, {0, 0}},
         false,
         plain,
         false},
        {"right to left", {{10, 0}, {0, 0}, {0, 8}, {10, 8}}, false, plain, false},
        {"turned a quarter", {{10, 0}, {10, 8}, {0, 8}, {0, 0}}, false, plain, false},
        {"turned a little", {{1, 0}, {10, 1}, {9, 8}, {0, 7}}, false, plain, true},
        {"picture flipped in the atlas",
         {{0, 0}, {10, 0}, {10, 8}, {0, 8}},
         false,
         {0, 0.25f, 0.75f, 0.75f, 0.5f},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.addQuad(0, c.corners, c.uv, {}, c.mirrored);
        const auto& v = list.vertices();
        const auto& ix = list.indices();
        ASSERT_EQ(ix.size(), 6u);
        std::set<int> first{ix[0], ix[1], ix[2]}, second{ix[3], ix[4], ix[5]};
        int common = 0;
        for (int i : second) common += int(first.count(i));
        // An upright quad that doesn't share might as well; one turned a little never gets copied.
        bool upright = c.corners[0].y == c.corners[1].y || c.corners[0].x == c.corners[1].x;
        if (upright) {
            EXPECT_EQ(common == 2, c.shares);
        }
        // Either way the two triangles cover the quad's corners with their own texture places.
        const int corner[4] = {ix[0], ix[1], ix[2], ix[5]};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(v[std::size_t(corner[k])].position.x, c.corners[k].x);
            EXPECT_EQ(v[std::size_t(corner[k])].position.y, c.corners[k].y);
        }
        EXPECT_EQ(v[std::size_t(ix[3])].position.x, c.corners[0].x);
        EXPECT_EQ(v[std::size_t(ix[4])].position.x, c.corners[2].x);
        float left = c.mirrored ? c.uv.u1 : c.uv.u0;
        EXPECT_EQ(v[std::size_t(corner[0])].uv.x, left);
        EXPECT_EQ(v[std::size_t(corner[2])].uv.y, c.uv.v1);
    }
}

}  // namespace
}  // namespace fb
