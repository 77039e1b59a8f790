// The aquarium's pictures in "MySea": the tank's and all twenty decorations' pictures are
// registered and drawn, each decoration is its own and stands on the floor.
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "art_test_util.h"
#include "platform/ui/ui.h"

namespace fb::test {

namespace {

bool ours(const std::string& name) { return name.rfind("decor", 0) == 0 || name.rfind("aquarium_", 0) == 0; }

class AquariumArtTest : public ArtTest {
protected:
    void SetUp() override { load("MySea"); }

    /// The names of the decoration and tank pictures the scene shows, in the world and in the shop.
    std::set<std::string> shown() {
        std::set<std::string> out;
        for (ObjectRef o : e().objects()) {
            if (const Sprite* s = o.get<Sprite>(); s && ours(nameOf(s->picture)))
                out.insert(nameOf(s->picture));
            if (const UiImage* i = o.get<UiImage>(); i && ours(nameOf(i->picture)))
                out.insert(nameOf(i->picture));
        }
        return out;
    }
};

TEST_F(AquariumArtTest, TheSceneShowsTheTankAndTwentyDecorationsAndAllAreDrawn) {
    std::set<std::string> expected{"aquarium_water", "aquarium_sand", "aquarium_surface", "aquarium_glass"};
    for (int n = 1; n <= 20; ++n) expected.insert("decor" + std::to_string(n));
    EXPECT_EQ(shown(), expected);
    for (const std::string& n : expected) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(hasPicture(pictureId(n)));
        PictureMeasure m = measure(n);
        EXPECT_GT(m.x1 - m.x0, 0);
        if (n.rfind("decor", 0) == 0) {
            // A thing standing in the water: solid somewhere, clear around it.
            EXPECT_GT(m.opaque, 0);
            EXPECT_GT(m.transparent, 0);
        }
    }
    // The water behind the tank fills its whole picture.
    PictureMeasure water = measure("aquarium_water");
    EXPECT_EQ(water.transparent, 0);
    EXPECT_EQ(water.opaque, water.width * water.height);
}

TEST_F(AquariumArtTest, DecorationsStandOnTheFloorInTheProportionsOfTheirSprites) {
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE("decoration " + std::to_string(n));
        ObjectRef u = named("u" + std::to_string(n));
        ASSERT_TRUE(u);
        const Sprite* s = u.get<Sprite>();
        ASSERT_NE(s, nullptr);
        const PictureInfo* info = pictureInfo(s->picture);
        ASSERT_NE(info, nullptr);
        EXPECT_NEAR((float(info->width) / float(info->height)) / (s->size.x / s->size.y), 1, 0.05);
        PictureMeasure m = measure(nameOf(s->picture));
        // Solid down to the picture's bottom edge, which the scene sets on the floor.
        EXPECT_GE(m.opaqueBottom, m.height * 0.86);
        // And using the picture's width and height.
        EXPECT_GE(m.x1 - m.x0, m.width * 0.8);
        EXPECT_GE(m.y1 - m.y0, m.height * 0.8);
    }
}

// A decoration's picture boiled down to a grid of mean colours (premultiplied by alpha).
std::array<double, 8 * 8 * 4> signature(const std::string& name) {
    std::array<double, 8 * 8 * 4> sig{};
    std::array<int, 8 * 8> count{};
    const Image* image = pictureImage(pictureId(name));
    if (!image) return sig;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const std::uint8_t* p = image->pixel(x, y);
            std::size_t cell = std::size_t(y * 8 / image->height * 8 + x * 8 / image->width);
            double a = p[3] / 255.0;
            for (int c = 0; c < 3; ++c) sig[cell * 4 + std::size_t(c)] += p[c] / 255.0 * a;
            sig[cell * 4 + 3] += a;
            ++count[cell];
        }
    for (std::size_t i = 0; i < sig.size(); ++i) sig[i] /= std::max(1, count[i / 4]);
    return sig;
}

TEST_F(AquariumArtTest, EveryDecorationLooksDifferentFromEveryOther) {
    std::vector<std::array<double, 8 * 8 * 4>> sigs;
    for (int n = 1; n <= 20; ++n) sigs.push_back(signature("decor" + std::to_string(n)));
    for (std::size_t a = 0; a < sigs.size(); ++a)
        for (std::size_t b = a + 1; b < sigs.size(); ++b) {
            double d = 0;
            for (std::size_t i = 0; i < sigs[a].size(); ++i) d += std::fabs(sigs[a][i] - sigs[b][i]);
            EXPECT_GT(d / double(sigs[a].size()), 0.05) << "decor" << a + 1 << " and decor" << b + 1;
        }
}

}  // namespace

}  // namespace fb::test
