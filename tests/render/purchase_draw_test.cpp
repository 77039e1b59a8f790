// The menu's confetti after a fish purchase, seen the way a player sees it: the frame's
// triangles painted in software, over the menu that covers the world.
#include <gtest/gtest.h>

#include <cmath>

#include "art/game_art.h"
#include "fixture/scene_lookup.h"
#include "platform/app/headless.h"
#include "platform/render/art.h"
#include "platform/render/scene_draw.h"
#include "progress/keys.h"
#include "scenes/game.h"

namespace fb {
namespace {

/// The draw list painted into an image of width × height pixels over the clear colour:
/// nearest texels, blended over what is below, as the window would show it (without smoothing).
Image paint(const DrawList& list, RenderAtlas& atlas, int width, int height, Color clear) {
    // Colours are kept as floats until the end, so layers blended on top of each other don't lose
    // a rounding step each time.
    std::vector<Color> px(std::size_t(width) * height, clear);
    // Twice the signed area of triangle a, b, p: the sign tells which side of the line from a to b
    // the point p lies on.
    auto edge = [](Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    for (const DrawBatch& batch : list.batches()) {
        const Image& page = atlas.atlas().page(batch.page);
        for (int i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
            const DrawVertex* t[3];
            for (int k = 0; k < 3; ++k)
                t[k] = &list.vertices()[std::size_t(list.indices()[std::size_t(i + k)])];
            Vec2 a = t[0]->position, b = t[1]->position, c = t[2]->position;
            float area = edge(a, b, c);
            // The area may have either sign. Dividing by it makes the weights inside positive for
            // both windings; a triangle with almost none is skipped, as the division would blow
            // up.
            if (std::fabs(area) < 1e-6f) continue;
            // The box around the triangle is clipped to the image. For a triangle wholly outside,
            // the start passes the end and the loops don't run.
            int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
            int x1 = std::min(width - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
            int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
            int y1 = std::min(height - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    Vec2 p{x + 0.5f, y + 0.5f};
                    float w[3] = {edge(b, c, p) / area, edge(c, a, p) / area, 0};
                    w[2] = 1 - w[0] - w[1];
                    if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
                    Vec2 uv = t[0]->uv * w[0] + t[1]->uv * w[1] + t[2]->uv * w[2];
                    Color texel = page.at(int(uv.x * page.width), int(uv.y * page.height));
                    // The corners' bytes for one channel, mixed by the weights and brought to
                    // 0..1, ready to multiply the texel.
                    auto tint = [&](std::uint8_t Rgba8::*channel) {
                        return (t[0]->color.*channel * w[0] + t[1]->color.*channel * w[1] +
                                t[2]->color.*channel * w[2]) /
                               255;
                    };
                    float alpha = texel.a * tint(&Rgba8::a);
                    Color& d = px[std::size_t(y) * width + x];
                    // Moves the colour below towards the tinted texel by alpha: 0.2 under 1.0 at
                    // alpha 0.5 becomes 0.6. Batches must therefore be painted in list order.
                    d.r += (texel.r * tint(&Rgba8::r) - d.r) * alpha;
                    d.g += (texel.g * tint(&Rgba8::g) - d.g) * alpha;
                    d.b += (texel.b * tint(&Rgba8::b) - d.b) * alpha;
                }
        }
    }
    Image out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color& c = px[std::size_t(y) * width + x];
            std::uint8_t* o = out.pixel(x, y);
            o[0] = std::uint8_t(std::lround(std::clamp(c.r, 0.f, 1.f) * 255));
            o[1] = std::uint8_t(std::lround(std::clamp(c.g, 0.f, 1.f) * 255));
            o[2] = std::uint8_t(std::lround(std::clamp(c.b, 0.f, 1.f) * 255));
            o[3] = 255;
        }
    return out;
}

/// How many pixels of the rectangle r (window pixels) differ clearly between two pictures.
int changedPixels(const Image& a, const Image& b, Rect r) {
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.h); ++y)
        for (int x = int(r.x); x < int(r.x + r.w); ++x) {
            const std::uint8_t *p = a.pixel(x, y), *q = b.pixel(x, y);
            // Bytes widen to int before subtracting, so differences can be negative. A change of 8
            // in each channel sums to 24 and doesn't count; 25 does.
            int d = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
            n += d > 24;
        }
    return n;
}

class PurchaseDrawTest : public ::testing::Test {
protected:
    void SetUp() override { registerGameArt(); }
    void TearDown() override { clearPictures(); }

    /// The menu as the window shows it now, at 640 × 360 pixels (half the overlay's units).
    Image shot() {
        // Refills list and the drawer's counts, so counts() read after a shot describes that shot.
        Color clear = drawer.build(game.engine(), {640, 360}, list);
        return paint(list, atlas, 640, 360, clear);
    }
    ObjectRef named(const std::string& name) { return test::namedOrThrow(game.engine(), name); }

    HeadlessGame game{HeadlessOptions{}, registerGame};
    // Declared before drawer, which is constructed from it; paint must read the same atlas, since
    // the batches name its pages.
    RenderAtlas atlas{2048};
    SceneDrawer drawer{atlas};
    DrawList list;
};

TEST_F(PurchaseDrawTest, ConfettiShowsOverTheFishCardAndIsGoneSoonAfter) {
    Store& store = game.engine().store();
    // The store is filled before the menu loads, so the scene already finds these values while it
    // is being built.
    store.setInt(keys::firstlg, 1);
    store.setInt(keys::kilciktp, 300);
    store.setInt(keys::pint, 2);
    ASSERT_TRUE(game.engine().loadSceneNow("Menu"));
    game.frames(2);
    game.engine().input().queueClick(named("buyFish2"));
    game.frames(1);
    // Stops here if the click bought nothing, so a failed purchase isn't mistaken for missing
    // confetti.
    ASSERT_EQ(store.getInt(keys::fishOwned(2)), 1);
    game.frames(18);  // 0.3 s after the purchase
    Image during = shot();
    EXPECT_GT(drawer.counts().particles, 0);
    game.frames(102);  // 2 s after
    Image after = shot();
    EXPECT_EQ(drawer.counts().particles, 0);
    game.frames(60);
    Image later = shot();

    // The fish card, in the half-size window.
    Rect card = uiRectOf(named("fishStage"));
    // UI rectangles measure y from the bottom of a 720-unit overlay, pictures from the top. A card
    // at y 200, 300 high, has its top at 220, so at half size it starts at row 110 and is 150
    // high.
    Rect px{card.x / 2, (720 - card.y - card.h) / 2, card.w / 2, card.h / 2};
    int area = int(px.w * px.h);
    // With a card of 30000 pixels, more than 600 and fewer than 15000 must differ.
    EXPECT_GT(changedPixels(during, after, px), area / 50) << "the burst shows over the card";
    EXPECT_LT(changedPixels(during, after, px), area / 2) << "and leaves most of the art in sight";
    EXPECT_EQ(changedPixels(after, later, {0, 0, 640, 360}), 0) << "the menu is still once it is over";
}

}  // namespace
}  // namespace fb
