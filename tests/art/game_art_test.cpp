// The game's pictures: every picture the scenes ask for is registered, each draws what it
// should (opaque and transparent where it should be), the fish face the right way, nine-slice
// pictures stretch without warping their corners, and no two pictures came out the same.
#include "art/game_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ads/AdsReward.h"
#include "art/game_art_families.h"
#include "platform/app/headless.h"
#include "platform/core/type_id.h"
#include "platform/render/art.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"
#include "scenes/game.h"

namespace fb::test {

namespace {

/// The names of the pictures this file's families register (fish, seas, HUD, UI, menu).
std::set<std::string> ourPictureNames() {
    clearPictures();
    registerFishArt();
    registerSeaArt();
    registerHudArt();
    registerUiArt();
    registerMenuArt();
    std::set<std::string> names;
    for (PictureId id : registeredPictures()) names.insert(pictureInfo(id)->name);
    return names;
}

float alphaAt(const Image& img, int x, int y) { return img.pixel(x, y)[3] / 255.f; }

float luminance(const std::uint8_t* p) { return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.f; }

struct Coverage {
    double opaque = 0, clear = 0;  // shares of pixels with alpha above 0.98 and below 0.02
};

Coverage coverageOf(const Image& img) {
    std::size_t opaque = 0, clear = 0, n = std::size_t(img.width) * img.height;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t a = img.pixels[i * 4 + 3];
        if (a >= 250) ++opaque;
        if (a <= 5) ++clear;
    }
    return {double(opaque) / double(n), double(clear) / double(n)};
}

}  // namespace

class GameArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_ours = new std::set<std::string>(ourPictureNames());
        clearPictures();
        registerGameArt();
    }
    static void TearDownTestSuite() {
        delete s_ours;
        s_ours = nullptr;
        clearPictures();
    }
    static const Image& image(const std::string& name) {
        const Image* img = pictureImage(pictureId(name));
        EXPECT_NE(img, nullptr) << name;
        static const Image empty;
        return img ? *img : empty;
    }
    static std::set<std::string>* s_ours;
};

std::set<std::string>* GameArtTest::s_ours = nullptr;

// ---- Every picture the scenes use ----

namespace {

/// Every picture id the running scene's sprites, UI images and particle effects name, active or not.
std::set<PictureId> picturesInScene(Engine& e) {
    std::set<PictureId> ids;
    for (ComponentRecord* r : e.recordsOf(typeId<Sprite>()))
        ids.insert(static_cast<Sprite*>(r->ptr)->picture);
    for (ComponentRecord* r : e.recordsOf(typeId<UiImage>()))
        ids.insert(static_cast<UiImage*>(r->ptr)->picture);
    for (ComponentRecord* r : e.recordsOf(typeId<ParticleEffect>()))
        ids.insert(static_cast<ParticleEffect*>(r->ptr)->picture);
    ids.erase(0);  // plain rectangles (shades, hit areas) have no picture
    return ids;
}

}  // namespace

TEST_F(GameArtTest, EveryPictureEveryScenePutsUpIsRegistered) {
    std::set<std::string> seen, missing;
    for (const char* scene : {"Menu", "MySea", "Scene1", "Scene2", "Scene3"}) {
        HeadlessGame game(HeadlessOptions{}, registerGame);
        Engine& e = game.engine();
        ASSERT_TRUE(e.loadSceneNow(scene)) << scene;
        game.frames(3);
        // The rewarded advert's full-screen card, where the scene has one.
        if (AdsReward* ad = e.findComponent<AdsReward>()) {
            ad->ShowRewardedAd(0);
            game.frames(3);
        }
        for (PictureId id : picturesInScene(e)) {
            seen.insert(pictureName(id));
            if (!hasPicture(id)) missing.insert(std::string(scene) + ": " + pictureName(id));
        }
    }
    std::string list;
    for (const std::string& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "pictures the scenes use but nobody registered:" << list;
    // The walk really met the scenes' pictures: fish, backdrops, HUD, menu, the advert overlay.
    for (const char* name :
         {"fish1", "fish12", "sea1", "sea3", "panel", "bar_hunger", "level_7", "menu_bg3", "stage_badge2",
          "turtle", "bubbles_transition", "confetti", "ad_card", "ad_close"})
        EXPECT_EQ(seen.count(name), 1u) << name << " was never met in a scene";
}

// ---- What each picture draws ----

namespace {

struct Expect {
    const char* name;
    double minOpaque;        ///< at least this share of pixels fully opaque
    double minClear;         ///< at least this share fully transparent (0: none needed)
    bool solid;              ///< every pixel opaque: a backdrop with no holes
    bool softCorner = true;  ///< the top-left corner is clear or soft (not for sheets reaching the edges)
};

// Transparent shares are lower bounds with room to spare; backdrops must have no holes.
const Expect kExpect[] = {
    {"fish1", 0.15, 0.35, false},
    {"fish2", 0.30, 0.20, false},
    {"fish3", 0.30, 0.20, false},
    {"fish4", 0.30, 0.15, false},
    {"fish5", 0.12, 0.40, false},
    {"fish6", 0.15, 0.35, false},
    {"fish7", 0.10, 0.45, false},
    {"fish8", 0.25, 0.20, false},
    {"fish9", 0.20, 0.25, false},
    {"fish10", 0.20, 0.25, false},
    {"fish11", 0.30, 0.15, false},
    {"fish12", 0.15, 0.30, false},
    {"fish1_rim", 0.2, 0.3, false},
    {"fish2_rim", 0.2, 0.3, false},
    {"fish3_rim", 0.2, 0.3, false},
    {"fish4_rim", 0.2, 0.3, false},
    {"fish5_rim", 0.2, 0.3, false},
    {"fish6_rim", 0.2, 0.3, false},
    {"fish7_rim", 0.2, 0.3, false},
    {"fish8_rim", 0.2, 0.3, false},
    {"fish9_rim", 0.2, 0.3, false},
    {"fish10_rim", 0.2, 0.3, false},
    {"fish11_rim", 0.2, 0.3, false},
    {"fish12_rim", 0.2, 0.3, false},
    {"app.icon", 0.6, 0.01, false},
    {"sea1", 1, 0, true},
    {"sea2", 1, 0, true},
    {"sea3", 1, 0, true},
    {"menu_bg1", 1, 0, true},
    {"menu_bg2", 1, 0, true},
    {"menu_bg3", 1, 0, true},
    {"panel", 0.6, 0.01, false},
    {"panel_dark", 0, 0.01, false},
    {"panel_glass", 0, 0.005, false},
    {"bar_frame", 0, 0.01, false},
    {"bar_hunger", 0.6, 0.01, false},
    {"bar_energy", 0.6, 0.01, false},
    {"button_green", 0.6, 0.01, false},
    {"button_blue", 0.6, 0.01, false},
    {"button_gold", 0.6, 0.01, false},
    {"button_play", 0.5, 0.01, false},
    {"button_arrow_left", 0.3, 0.2, false},
    {"button_arrow_right", 0.3, 0.2, false},
    {"button_pause", 0.5, 0.1, false},
    {"button_sound_on", 0.5, 0.1, false},
    {"button_sound_off", 0.5, 0.1, false},
    {"icon_hunger", 0.5, 0.1, false},
    {"icon_energy", 0.5, 0.1, false},
    {"icon_fishbone", 0.2, 0.3, false},
    {"icon_coin", 0.5, 0.1, false},
    {"icon_lock", 0.4, 0.15, false},
    {"icon_video", 0.35, 0.15, false},
    {"icon_trophy", 0.3, 0.2, false},
    {"level_slot", 0, 0.1, false},
    {"level_1", 0.04, 0.3, false},
    {"level_2", 0.05, 0.3, false},
    {"level_3", 0.07, 0.3, false},
    {"level_4", 0.09, 0.25, false},
    {"level_5", 0.11, 0.2, false},
    {"level_6", 0.13, 0.15, false},
    {"level_7", 0.15, 0.1, false},
    {"level_locked", 0.2, 0.1, false},
    {"level_marker", 0.1, 0.3, false},
    {"joystick_base", 0, 0.1, false},
    {"joystick_knob", 0.5, 0.1, false},
    {"joystick_rim", 0, 0.6, false},
    {"bubble", 0, 0.1, false},
    {"star", 0.25, 0.1, false},
    {"confetti", 0.15, 0.3, false},
    {"bubbles_transition", 0, 0.05, false, false},
    {"stage_badge1", 0.6, 0.01, false},
    {"stage_badge2", 0.6, 0.01, false},
    {"stage_badge3", 0.6, 0.01, false},
    {"turtle", 0.3, 0.2, false},
    {"ad_card", 0.8, 0.001, false},
    {"ad_close", 0.5, 0.1, false},
    {"ad_banner", 0.8, 0.001, false},
};

}  // namespace

TEST_F(GameArtTest, EveryOneOfOurPicturesHasItsExpectations) {
    std::set<std::string> listed;
    for (const Expect& x : kExpect) listed.insert(x.name);
    for (const std::string& name : *s_ours)
        EXPECT_EQ(listed.count(name), 1u) << name << " has no row in kExpect";
    for (const std::string& name : listed) EXPECT_EQ(s_ours->count(name), 1u) << name << " is not registered";
}

TEST_F(GameArtTest, EachPictureIsOpaqueAndTransparentWhereItShouldBe) {
    for (const Expect& x : kExpect) {
        SCOPED_TRACE(x.name);
        const Image& img = image(x.name);
        const PictureInfo* info = pictureInfo(pictureId(x.name));
        ASSERT_NE(info, nullptr);
        ASSERT_FALSE(img.empty());
        EXPECT_EQ(img.width, info->width);  // drawn at detail 1
        EXPECT_EQ(img.height, info->height);
        Coverage cov = coverageOf(img);
        EXPECT_GE(cov.opaque, x.minOpaque);
        EXPECT_GE(cov.clear, x.minClear);
        if (!x.solid) {
            // Something is drawn, and the corners of a picture that isn't solid are clear or soft.
            EXPECT_LT(cov.clear, 0.97);
            if (x.softCorner) {
                EXPECT_LT(alphaAt(img, 0, 0), 0.5f);
            }
        } else {
            EXPECT_EQ(cov.opaque, 1.0);
        }
    }
}

// ---- The fish ----

namespace {

/// The mean x (0 to 1 across the picture) of the pupils: the near-black opaque pixels.
double pupilX(const Image& img, std::size_t* count) {
    double sum = 0;
    std::size_t n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = img.pixel(x, y);
            if (p[3] > 230 && luminance(p) < 0.045f) {
                sum += x;
                ++n;
            }
        }
    *count = n;
    return n ? sum / double(n) / img.width : 0.5;
}

}  // namespace

TEST_F(GameArtTest, FishFaceLeftExceptTheGrouper) {
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE("fish" + std::to_string(n));
        const Image& img = image("fish" + std::to_string(n));
        ASSERT_FALSE(img.empty());
        std::size_t pupils = 0;
        double x = pupilX(img, &pupils);
        EXPECT_GT(pupils, 40u);  // an eye is there to find
        if (n == 4)
            EXPECT_GT(x, 0.6);  // the grouper's head is on the right
        else
            EXPECT_LT(x, 0.4);  // every other fish's head is on the left
    }
}

TEST_F(GameArtTest, EachFishFillsItsPictureWithoutTouchingItsEdges) {
    // The fish's sprite is sized to its picture: the fish spans most of it, and no fin, tail or
    // lure runs off an edge to be cut straight.
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE("fish" + std::to_string(n));
        const Image& img = image("fish" + std::to_string(n));
        ASSERT_FALSE(img.empty());
        float edge = 0;
        int x0 = img.width, x1 = 0, y0 = img.height, y1 = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const float a = alphaAt(img, x, y);
                if (x == 0 || y == 0 || x == img.width - 1 || y == img.height - 1) edge = std::max(edge, a);
                if (a >= 0.5f) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                    y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
                }
            }
        EXPECT_LT(edge, 0.1f);
        EXPECT_GT(x1 - x0, img.width * 0.85) << "from " << x0 << " to " << x1;
        EXPECT_GT(y1 - y0, img.height * 0.5) << "from " << y0 << " to " << y1;
    }
}

TEST_F(GameArtTest, GrowthBadgesGrowWithTheLevel) {
    double previous = 0;
    for (int k = 1; k <= 7; ++k) {
        double drawn = 1 - coverageOf(image("level_" + std::to_string(k))).clear;
        EXPECT_GT(drawn, previous * 1.05) << "level_" << k;
        previous = drawn;
    }
}

TEST_F(GameArtTest, ArrowsAreMirrorImagesPointingTheirWay) {
    const Image& left = image("button_arrow_left");
    const Image& right = image("button_arrow_right");
    ASSERT_EQ(left.width, right.width);
    ASSERT_EQ(left.height, right.height);
    int differing = 0;
    double massLeft = 0, weightLeft = 0;
    for (int y = 0; y < left.height; ++y)
        for (int x = 0; x < left.width; ++x) {
            const std::uint8_t* a = left.pixel(x, y);
            const std::uint8_t* b = right.pixel(left.width - 1 - x, y);
            for (int ch = 0; ch < 4; ++ch)
                if (std::abs(int(a[ch]) - int(b[ch])) > 2) {
                    ++differing;
                    break;
                }
            massLeft += a[3] * double(x);
            weightLeft += a[3];
        }
    EXPECT_LT(differing, left.width * left.height / 200);
    // The left arrow's point is on the left, so its mass leans right.
    EXPECT_GT(massLeft / weightLeft, left.width * 0.5);
}

// ---- Nine-slice pictures ----

TEST_F(GameArtTest, NineSlicePicturesStretchWithoutWarpingTheirCorners) {
    for (const char* name :
         {"panel", "panel_dark", "panel_glass", "bar_frame", "bar_hunger", "bar_energy", "button_green",
          "button_blue", "button_gold", "button_play", "ad_card", "ad_banner"}) {
        SCOPED_TRACE(name);
        const PictureInfo* info = pictureInfo(pictureId(name));
        ASSERT_NE(info, nullptr);
        const NineSlice& s = info->slice;
        ASSERT_TRUE(s.left > 0 && s.right > 0 && s.top > 0 && s.bottom > 0);
        ASSERT_LT(s.left + s.right, float(info->width));
        ASSERT_LE(s.top + s.bottom, float(info->height));
        const Image& img = image(name);
        // What stretches sideways (the middle columns) is the same across each row, and what
        // stretches up and down (the middle rows) the same down each column: the rounded
        // corners and the rim's ends all sit inside the borders.
        int x0 = int(std::ceil(s.left)), x1 = info->width - int(std::ceil(s.right));
        int y0 = int(std::ceil(s.top)), y1 = info->height - int(std::ceil(s.bottom));
        float worstRow = 0, worstColumn = 0;
        for (int y = 0; y < img.height; ++y) {
            float lo = 1, hi = 0;
            for (int x = x0; x < x1; ++x) {
                lo = std::min(lo, alphaAt(img, x, y));
                hi = std::max(hi, alphaAt(img, x, y));
            }
            worstRow = std::max(worstRow, hi - lo);
        }
        for (int x = 0; x < img.width; ++x) {
            float lo = 1, hi = 0;
            for (int y = y0; y < y1; ++y) {
                lo = std::min(lo, alphaAt(img, x, y));
                hi = std::max(hi, alphaAt(img, x, y));
            }
            if (y1 > y0) worstColumn = std::max(worstColumn, hi - lo);
        }
        EXPECT_LT(worstRow, 0.1f);
        EXPECT_LT(worstColumn, 0.1f);
    }
}

// ---- No copies ----

TEST_F(GameArtTest, NoTwoPicturesComeOutTheSame) {
    std::map<std::pair<int, int>, std::vector<std::string>> bySize;
    for (const std::string& name : *s_ours) {
        const Image& img = image(name);
        bySize[{img.width, img.height}].push_back(name);
    }
    for (const auto& [size, names] : bySize)
        for (std::size_t i = 0; i < names.size(); ++i)
            for (std::size_t j = i + 1; j < names.size(); ++j) {
                const Image& a = image(names[i]);
                const Image& b = image(names[j]);
                std::size_t differing = 0;
                for (std::size_t p = 0; p < a.pixels.size(); p += 4)
                    for (int ch = 0; ch < 4; ++ch)
                        if (std::abs(int(a.pixels[p + ch]) - int(b.pixels[p + ch])) > 8) {
                            ++differing;
                            break;
                        }
                EXPECT_GT(differing, a.pixels.size() / 4 / 50)
                    << names[i] << " and " << names[j] << " look alike";
            }
}

}  // namespace fb::test
