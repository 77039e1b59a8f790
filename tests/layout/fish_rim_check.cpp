// Your own fish stands out from every sea: each stage's four fish, high in the water, in its
// middle and near the floor, facing either way, drawn as the window draws them. Its rim is found
// by drawing the frame again without it; what it changed must stand out from what was behind it
// by the large-text rule of the layout check (3:1, a fifth of the pixels spared), all round the
// fish, by its light band or by its dark edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "layout_walk.h"
#include "platform/physics/physics.h"
#include "platform/render/art.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "progress/keys.h"
#include "scenes/fish_catalogue.h"

namespace fb::layout {
namespace {

constexpr int kSectors = 12;          // directions round the fish the rim must read in
constexpr int kChanged = 24;          // a pixel the rim changed by at least this much is its own
constexpr int kSectorPixels = 12;     // a direction with this many rim pixels has rim to read
constexpr int kReadingPixels = 3;     // ... and must have this many that stand out
constexpr int kLeastRimPixels = 300;  // a rim all round a fish some 80 pixels long, 2 to 3 wide

/// One band of the rim as seen against what is behind it: the pixels it made lighter, or darker.
struct Band {
    std::vector<float> contrasts;
    std::array<int, kSectors> reading{};  // pixels standing out 3:1, by direction
    float worst() const {
        if (contrasts.empty()) return 0;
        std::vector<float> c = contrasts;
        std::sort(c.begin(), c.end());
        return c[std::size_t(float(c.size()) * kContrastSlack)];
    }
};

struct RimSeen {
    int pixels = 0;
    std::array<int, kSectors> present{};  // rim pixels by direction
    Band light, dark;
    /// The band reads: 3:1 for all but the spared share, in every direction the rim is in.
    bool reads(const Band& b) const {
        if (b.worst() < kLargeContrast) return false;
        for (int s = 0; s < kSectors; ++s)
            if (present[std::size_t(s)] >= kSectorPixels && b.reading[std::size_t(s)] < kReadingPixels)
                return false;
        return true;
    }
    bool reads() const { return pixels >= kLeastRimPixels && (reads(light) || reads(dark)); }
};

/// What the rim changed on screen between the frame drawn with it and without it.
RimSeen seeRim(const Image& drawn, const Image& bare) {
    RimSeen seen;
    std::vector<std::pair<int, int>> at;
    double sx = 0, sy = 0;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x)
            if (difference(drawn.pixel(x, y), bare.pixel(x, y)) >= kChanged) {
                at.emplace_back(x, y);
                sx += x, sy += y;
            }
    seen.pixels = int(at.size());
    if (at.empty()) return seen;
    const double cx = sx / double(at.size()), cy = sy / double(at.size());
    for (auto [x, y] : at) {
        const std::uint8_t *d = drawn.pixel(x, y), *b = bare.pixel(x, y);
        double turn = std::atan2(double(y) - cy, double(x) - cx) / (2 * std::numbers::pi) + 0.5;
        std::size_t sector = std::min(std::size_t(turn * kSectors), std::size_t(kSectors - 1));
        ++seen.present[sector];
        Band& band = luminance(d) > luminance(b) ? seen.light : seen.dark;
        float c = contrast(d, b);
        band.contrasts.push_back(c);
        if (c >= kLargeContrast) ++band.reading[sector];
    }
    return seen;
}

std::string describe(const RimSeen& r) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%d rim pixels; light band %zu at %.2f:1, dark edge %zu at %.2f:1",
                  r.pixels, r.light.contrasts.size(), r.light.worst(), r.dark.contrasts.size(),
                  r.dark.worst());
    return buf;
}

class FishRimCheck : public ::testing::TestWithParam<int> {
protected:
    int fish() const { return GetParam(); }
    int stage() const { return (fish() - 1) / 4 + 1; }

    /// The fish's stage with nothing in the water but the fish.
    bool loadStage(LayoutWalk& w) {
        std::vector<std::pair<std::string, int>> keys{{std::string(keys::firstlg), 1},
                                                      {std::string(keys::ttgame), 1},
                                                      {std::string(keys::pint), fish()}};
        if (fish() > 1) keys.push_back({std::string(keys::fishOwned(fish())), 1});
        w.freshSave(keys);
        if (!w.load("Scene" + std::to_string(stage()))) return false;
        // In play, whatever the walk before left the time at (an advert's frozen run).
        w.engine().setTimeScale(1);
        for (ObjectRef o : w.engine().objects()) {
            if (!o.activeSelf() || o.parent()) continue;
            bool spawner = o.name().rfind("EnemyControl", 0) == 0 || o.name() == "dalgic";
            bool creature =
                o.tag() != "Player" && o.get<Sprite>() && (o.get<CircleCollider>() || o.get<BoxCollider>());
            if (spawner || creature) o.setActive(false);
        }
        return true;
    }
};

TEST_P(FishRimCheck, YourFishStandsOutFromTheSeaAllRound) {
    LayoutWalk& w = walker();
    w.useShape(shapes().front());
    ASSERT_TRUE(loadStage(w));
    ObjectRef fishObject = w.named("p" + std::to_string(fish()));
    ObjectRef rim = w.named("p" + std::to_string(fish()) + "Rim");
    ASSERT_TRUE(fishObject && rim);
    ASSERT_TRUE(fishObject.activeInHierarchy());
    ASSERT_EQ(rim.parent(), fishObject);
    Sprite& look = *fishObject.get<Sprite>();
    const Sprite& band = *rim.get<Sprite>();
    // Behind the fish, and the fish's picture grown by the rim picture's own margins.
    EXPECT_LT(band.order, look.order);
    const PictureInfo* fishPicture = pictureInfo(look.picture);
    const PictureInfo* rimPicture = pictureInfo(band.picture);
    ASSERT_TRUE(fishPicture && rimPicture);
    EXPECT_NEAR(band.size.x / look.size.x, float(rimPicture->width) / float(fishPicture->width), 1e-4f);
    EXPECT_NEAR(band.size.y / look.size.y, float(rimPicture->height) / float(fishPicture->height), 1e-4f);

    // High in the water, in its middle and near the floor, facing left, then right.
    // The field between the floor and the surface, each wall 2 units thick.
    const float low = w.named("seaFloor").transform().position().y + 1;
    const float high = w.named("surface").transform().position().y - 1;
    for (float height : {0.85f, 0.5f, 0.15f})
        for (bool mirrored : {false, true}) {
            Vec3 at = fishObject.transform().localPosition;
            at.y = low + (high - low) * height;
            fishObject.transform().localPosition = at;
            look.mirrored = mirrored;
            w.frames(60);  // the camera has come after it
            SCOPED_TRACE("at " + std::to_string(int(height * 100)) + "% of the sea's height, facing " +
                         (mirrored ? "right" : "left"));
            EXPECT_EQ(band.mirrored, look.mirrored);
            const Vec2 screen = w.engine().input().screenSize();
            const Vec3 onScreen = w.named("Main Camera").get<Camera>()->worldToScreen(at, screen);
            ASSERT_LT(std::abs(onScreen.y - screen.y / 2), screen.y / 4) << "the camera didn't follow";
            Image drawn = w.draw();
            rim.setActive(false);
            Image bare = w.draw();
            rim.setActive(true);
            RimSeen seen = seeRim(drawn, bare);
            EXPECT_TRUE(seen.reads()) << describe(seen);
        }
}

INSTANTIATE_TEST_SUITE_P(EachStagesFish, FishRimCheck, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name = kFishCatalogue[std::size_t(info.param - 1)].name;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return "Stage" + std::to_string((info.param - 1) / 4 + 1) + name;
                         });

}  // namespace
}  // namespace fb::layout
