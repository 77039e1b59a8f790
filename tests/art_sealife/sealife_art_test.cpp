// The sea life's pictures in the three stage scenes: every picture the sea life shows is
// registered and drawn, creatures face the way they swim, bigger size levels are bigger, and
// each stage's creatures have their own look.
#include "art/sealife_art.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "art_test_util.h"
#include "fixture/case_name.h"
#include "scenes/sealife_scene.h"
#include "sealife/EnemyControl.h"
#include "sealife/EnemyControl2.h"
#include "sealife/EnemyControl3.h"
#include "sealife/EnemyControlR.h"
#include "sealife/EnemyControlR2.h"
#include "sealife/EnemyControlR3.h"

namespace fb::test {

namespace {

namespace names = sealife_names;

/// A template a spawner releases: its size level (0 for the crossers and the shadow) and
/// the side it enters from.
struct Released {
    ObjectRef object;
    int level;
    bool fromLeft;
};

template <class Left, class Right>
void addSpawners(Engine& e, std::vector<Released>& out) {
    if (Left* l = e.findComponent<Left>()) {
        out.push_back({l->enemyLL, 1, true});
        out.push_back({l->el2, 3, true});
        out.push_back({l->el3, 5, true});
        out.push_back({l->el4, 7, true});
        out.push_back({l->sharkLL, 0, true});
    }
    if (Right* r = e.findComponent<Right>()) {
        out.push_back({r->enemyRR, 2, false});
        out.push_back({r->er2, 4, false});
        out.push_back({r->er3, 6, false});
        out.push_back({r->golge, 0, false});
    }
}

class SeaLifeArtTest : public ArtTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { load("Scene" + std::to_string(GetParam())); }

    std::vector<Released> released() {
        std::vector<Released> out;
        if (GetParam() == 1) addSpawners<EnemyControl, EnemyControlR>(e(), out);
        if (GetParam() == 2) addSpawners<EnemyControl2, EnemyControlR2>(e(), out);
        if (GetParam() == 3) addSpawners<EnemyControl3, EnemyControlR3>(e(), out);
        return out;
    }

    /// Every object of the sea life that shows a picture: the released templates, the
    /// plankton, the eat effects and the creatures the scene places itself.
    std::vector<ObjectRef> seaLifeObjects() {
        std::vector<ObjectRef> out;
        for (const Released& r : released()) out.push_back(r.object);
        if (auto* l = e().findComponent<EnemyControl3>()) out.insert(out.end(), {l->pl1, l->pl2, l->pl3});
        if (auto* r = e().findComponent<EnemyControlR3>()) out.insert(out.end(), {r->pl1, r->pl2, r->pl3});
        for (const char* n : names::kEffects) out.push_back(named(n));
        for (const char* n : {names::kChest, names::kBird, names::kDiver, names::kCrosser})
            if (ObjectRef o = named(n)) out.push_back(o);
        return out;
    }

    /// The names of every picture the sea life shows.
    std::set<std::string> pictureNames() {
        std::set<std::string> out;
        for (ObjectRef o : seaLifeObjects()) {
            EXPECT_TRUE(o) << "a sea-life object is missing";
            if (!o) continue;
            if (const Sprite* s = o.get<Sprite>()) out.insert(nameOf(s->picture));
            if (const ParticleEffect* p = o.get<ParticleEffect>()) out.insert(nameOf(p->picture));
        }
        return out;
    }
};

TEST_P(SeaLifeArtTest, EveryPictureTheSeaLifeShowsIsRegisteredAndDrawnWithTightBounds) {
    std::set<std::string> pictures = pictureNames();
    // Seven size levels, the crosser and the shadow, the chest, the bird and the eat effect.
    EXPECT_GE(pictures.size(), 12u);
    for (const std::string& n : pictures) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(hasPicture(pictureId(n)));
        PictureMeasure m = measure(n);
        EXPECT_GT(m.opaque, 0);
        EXPECT_GT(m.transparent, 0);
        // The drawing fills its picture: little empty margin around it.
        EXPECT_GE(m.x1 - m.x0, m.width * 0.85);
        EXPECT_GE(m.y1 - m.y0, m.height * 0.8);
    }
}

TEST_P(SeaLifeArtTest, PicturesKeepTheProportionsOfTheirSprites) {
    for (ObjectRef o : seaLifeObjects()) {
        const Sprite* s = o ? o.get<Sprite>() : nullptr;
        if (!s) continue;
        const PictureInfo* info = pictureInfo(s->picture);
        ASSERT_NE(info, nullptr) << o.name();
        const float picture = float(info->width) / float(info->height), sprite = s->size.x / s->size.y;
        EXPECT_NEAR(picture / sprite, 1, 0.08) << o.name();
    }
}

TEST_P(SeaLifeArtTest, CreaturesFaceTheWayTheySwim) {
    // The head carries more of the drawing than the tail: the picture's weight lies toward
    // the way a creature swims. Creatures from the left swim right, those from the right left.
    int checked = 0;
    for (const Released& r : released()) {
        const Sprite* s = r.object.get<Sprite>();
        ASSERT_NE(s, nullptr) << r.object.name();
        PictureMeasure m = measure(nameOf(s->picture));
        SCOPED_TRACE(r.object.name());
        if (r.fromLeft)
            EXPECT_GT(m.centroidX, m.width * 0.52);
        else
            EXPECT_LT(m.centroidX, m.width * 0.48);
        ++checked;
    }
    EXPECT_EQ(checked, 9);
    // The underwater crosser comes from the left; the bird drifts to the left; the diver's
    // picture faces left (its scene flips it to face the fish).
    if (ObjectRef crosser = named(names::kCrosser)) {
        PictureMeasure m = measure(nameOf(crosser.get<Sprite>()->picture));
        EXPECT_GT(m.centroidX, m.width * 0.5) << "crosser";
    }
    for (const char* leftward : {names::kBird, names::kDiver})
        if (ObjectRef o = named(leftward)) {
            PictureMeasure m = measure(nameOf(o.get<Sprite>()->picture));
            EXPECT_LT(m.centroidX, m.width * 0.5) << leftward;
        }
}

TEST_P(SeaLifeArtTest, BiggerSizeLevelsHaveBiggerSpritesAndPictures) {
    std::vector<ObjectRef> byLevel(8);
    for (const Released& r : released())
        if (r.level > 0) byLevel[std::size_t(r.level)] = r.object;
    for (int k = 2; k <= 7; ++k) {
        SCOPED_TRACE("size level " + std::to_string(k));
        ObjectRef smaller = byLevel[std::size_t(k - 1)], bigger = byLevel[std::size_t(k)];
        ASSERT_TRUE(smaller && bigger);
        const Sprite *a = smaller.get<Sprite>(), *b = bigger.get<Sprite>();
        ASSERT_TRUE(a && b);
        EXPECT_GT(b->size.x, a->size.x);
        EXPECT_GT(b->size.y, a->size.y);
        const PictureInfo *pa = pictureInfo(a->picture), *pb = pictureInfo(b->picture);
        ASSERT_TRUE(pa && pb);
        EXPECT_GT(pb->width, pa->width);
        EXPECT_GT(pb->height, pa->height);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, SeaLifeArtTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "stage" + std::to_string(i.param);
                         });

// Each stage's own look, measured on its creatures of size levels 1 to 6 (the seventh of
// the open sea and the deep is the same creature).
class StageLookTest : public ArtTest {
protected:
    struct Look {
        double luminance = 0, red = 0, blue = 0;
    };
    Look look(int stage) {
        load("Scene" + std::to_string(stage));
        std::vector<Released> out;
        if (stage == 1) addSpawners<EnemyControl, EnemyControlR>(e(), out);
        if (stage == 2) addSpawners<EnemyControl2, EnemyControlR2>(e(), out);
        if (stage == 3) addSpawners<EnemyControl3, EnemyControlR3>(e(), out);
        Look l;
        int n = 0;
        for (const Released& r : out) {
            if (r.level < 1 || r.level > 6) continue;
            PictureMeasure m = measure(nameOf(r.object.get<Sprite>()->picture));
            l.luminance += m.luminance;
            l.red += m.red;
            l.blue += m.blue;
            ++n;
        }
        EXPECT_EQ(n, 6);
        if (n > 0) l = {l.luminance / n, l.red / n, l.blue / n};
        return l;
    }
};

TEST_F(StageLookTest, TheDeepIsDarkTheOpenSeaBlueAndTheReefWarm) {
    Look reef = look(1), openSea = look(2), deep = look(3);
    EXPECT_LT(deep.luminance, reef.luminance - 0.1);
    EXPECT_LT(deep.luminance, openSea.luminance - 0.1);
    EXPECT_GT(openSea.blue, openSea.red + 0.1);
    EXPECT_GT(reef.red, openSea.red + 0.1);
}

// The sea life's air bubble is only a stand-in: a bubble registered before stays.
TEST(SeaLifeArtRegistration, KeepsABubbleRegisteredBeforeAndAddsOneOtherwise) {
    clearPictures();
    registerPicture("bubble", 10, 12, [](Canvas&) {});
    registerSeaLifeArt();
    const PictureInfo* kept = pictureInfo(pictureId("bubble"));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->width, 10);
    EXPECT_EQ(kept->height, 12);

    clearPictures();
    registerSeaLifeArt();
    const PictureInfo* own = pictureInfo(pictureId("bubble"));
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->width, 10);
    EXPECT_TRUE(hasPicture(pictureId("eat_burst")));
    clearPictures();
}

}  // namespace

}  // namespace fb::test
