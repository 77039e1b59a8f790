// A growth step is a moment the player notices: a golden burst round the fish and a "GROWN!"
// banner over the growth bar with what the fish eats from now on. Each comes once a step: the
// refreshes that apply a step already reached bring neither again. The fish's scale is the
// run's all along.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "level/run_effects.h"
#include "platform/render/sprite.h"
#include "stage_test_util.h"

namespace fb::test {

namespace {

struct Step {
    int score;          ///< the run score the refresh reads
    const char* badge;  ///< the level badge the step reaches
};

struct GrowthCase {
    int fish;
    std::vector<Step> steps;  ///< in the order the scores are reached
};

void PrintTo(const GrowthCase& c, std::ostream* os) {
    *os << "fish " << c.fish << " growing at";
    for (const Step& s : c.steps) *os << " " << s.score;
}

std::vector<ObjectRef> allNamed(Engine& e, const std::string& name) {
    std::vector<ObjectRef> out;
    for (ObjectRef o : e.objects())
        if (o.name() == name) out.push_back(o);
    return out;
}

/// Each distinct object of a name seen over frames, in the order first seen.
struct Seen {
    std::vector<ObjectRef> objects;
    void look(Engine& e, const std::string& name) {
        for (ObjectRef o : allNamed(e, name)) {
            bool known = false;
            for (ObjectRef k : objects) known = known || k == o;
            if (!known) objects.push_back(o);
        }
    }
};

}  // namespace

class GrowthMomentTest : public StageTest, public ::testing::WithParamInterface<GrowthCase> {
protected:
    ObjectRef fish() { return named("p" + std::to_string(GetParam().fish)); }
    /// Runs n frames, noting every banner and burst that shows and that the scale stays the rule's.
    void watch(int n, Seen& banners, Seen& bursts) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            banners.look(e(), "growthBanner");
            bursts.look(e(), "growthBurst");
            ASSERT_EQ(fish().transform().localScale, scale) << "frame " << e().frameCount();
        }
    }
    Vec3 scale;
};

TEST_P(GrowthMomentTest, EachStepBurstsAndBannersOnceAndOnlyOnce) {
    const GrowthCase& c = GetParam();
    chooseFish(c.fish);
    loadStageOf(c.fish);
    toNextRefresh();
    scale = fish().transform().localScale;
    Seen banners, bursts;
    watch(60, banners, bursts);  // two refreshes at the start score: nothing to tell
    if (HasFatalFailure()) return;
    EXPECT_TRUE(banners.objects.empty());
    EXPECT_TRUE(bursts.objects.empty());

    const int stage = (c.fish - 1) / 4 + 1;
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
        const Step& step = c.steps[k];
        SCOPED_TRACE("score " + std::to_string(step.score));
        store().setInt(keys::runScore(stage), step.score);
        toNextRefresh();
        scale = fish().transform().localScale;  // the rule's new scale, from this refresh on
        banners.look(e(), "growthBanner");
        bursts.look(e(), "growthBurst");
        ASSERT_EQ(banners.objects.size(), k + 1) << "no banner on the step's own refresh";
        ASSERT_EQ(bursts.objects.size(), k + 1) << "no burst on the step's own refresh";

        // The banner names the level reached, shows its food and sits over its slot.
        ObjectRef banner = banners.objects.back();
        const GrowthBanner& b = *banner.get<GrowthBanner>();
        ObjectRef badge = named(step.badge);
        EXPECT_EQ(b.badge, badge);
        EXPECT_EQ(named("growthBannerTitle").get<Label>()->text, "GROWN!");
        EXPECT_EQ(b.parts[2].get<UiImage>()->picture, badge.get<UiImage>()->picture);
        const Rect shown = uiRectOf(banner), slot = uiRectOf(badge);
        EXPECT_GT(shown.y, slot.y + slot.h) << "the banner isn't over the growth bar";
        EXPECT_LT(shown.y, slot.y + slot.h + 160) << "the banner is far from the growth bar";
        const Rect overlay = uiRectOf(banner.parent());
        EXPECT_GE(shown.x, overlay.x);
        EXPECT_LE(shown.x + shown.w, overlay.x + overlay.w);
        // The burst rings the fish from behind it.
        ObjectRef burst = bursts.objects.back();
        EXPECT_EQ(burst.parent(), fish());
        EXPECT_LT(burst.get<Sprite>()->order, fish().get<Sprite>()->order);

        // Three more refreshes at the same score re-apply the step: no second banner or burst.
        float brightest = 0;
        for (int f = 0; f < 80 && !HasFatalFailure(); ++f) {
            watch(1, banners, bursts);
            if (banner.alive()) brightest = std::max(brightest, banner.get<GrowthBanner>()->alpha);
        }
        if (HasFatalFailure()) return;
        EXPECT_EQ(banners.objects.size(), k + 1);
        EXPECT_EQ(bursts.objects.size(), k + 1);
        EXPECT_FALSE(burst.alive());  // it has spread and gone
        EXPECT_GT(brightest, 0.99f);  // the banner showed in full
        watch(60, banners, bursts);
        if (HasFatalFailure()) return;
        EXPECT_FALSE(banner.alive());  // and went
        EXPECT_EQ(banners.objects.size(), k + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Fish, GrowthMomentTest,
                         ::testing::Values(GrowthCase{1, {{10, "lv2"}, {50, "lv3"}}},
                                           GrowthCase{5, {{60, "lv2_"}, {250, "lv3_"}}},
                                           GrowthCase{12, {{2500, "lv5_3"}, {5000, "lv6_3"}}}),
                         [](const ::testing::TestParamInfo<GrowthCase>& info) {
                             return "Fish" + std::to_string(info.param.fish);
                         });

class GrowthMomentEdgeTest : public StageTest {
protected:
    void SetUp() override {
        chooseFish(1);
        load("Scene1");
        toNextRefresh();
    }
};

// A score past both steps at once grows the fish once, to its second size: one moment, for the
// level it reached.
TEST_F(GrowthMomentEdgeTest, BothStepsAtOnceAreOneMoment) {
    store().setInt(keys::runScore(1), 50);
    toNextRefresh();
    std::vector<ObjectRef> banners = allNamed(e(), "growthBanner");
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].get<GrowthBanner>()->badge, named("lv3"));
    EXPECT_EQ(allNamed(e(), "growthBurst").size(), 1u);
}

// A second step while the first banner still shows: the newer one takes its place.
TEST_F(GrowthMomentEdgeTest, ANewerStepsBannerTakesThePlaceOfTheLast) {
    store().setInt(keys::runScore(1), 10);
    toNextRefresh();
    ObjectRef first = allNamed(e(), "growthBanner").at(0);
    store().setInt(keys::runScore(1), 50);
    toNextRefresh();
    frames(1);
    EXPECT_FALSE(first.alive());
    std::vector<ObjectRef> banners = allNamed(e(), "growthBanner");
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].get<GrowthBanner>()->badge, named("lv3"));
}

// Paused, the moment stands still with the run, and goes on when it resumes.
TEST_F(GrowthMomentEdgeTest, FrozenWhilePaused) {
    store().setInt(keys::runScore(1), 10);
    toNextRefresh();
    frames(20);
    ObjectRef banner = allNamed(e(), "growthBanner").at(0);
    ObjectRef burst = allNamed(e(), "growthBurst").at(0);
    gc().Pause();
    const float age = banner.get<GrowthBanner>()->age;
    const Vec2 size = burst.get<Sprite>()->size;
    frames(300);
    ASSERT_TRUE(banner.alive() && burst.alive());
    EXPECT_EQ(banner.get<GrowthBanner>()->age, age);
    EXPECT_EQ(burst.get<Sprite>()->size, size);
    gc().Contunie();
    frames(120);
    EXPECT_FALSE(banner.alive());
    EXPECT_FALSE(burst.alive());
}

}  // namespace fb::test
