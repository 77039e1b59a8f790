// What a run shows around its rules: the "+N" and the bite of an eat, the swell and the lit
// slot of a growth step, the flash of a catch while time stands still, and a stage whose
// first creatures come into view soon. None of it may touch an object's scale or the rules.
#include "level/run_effects.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "sealife/sea_creature.h"
#include "sealife/sea_fish.h"
#include "stage_test_util.h"

namespace fb::test {

namespace {

// Every live object of that name.
std::vector<ObjectRef> allNamed(Engine& e, const std::string& name) {
    std::vector<ObjectRef> out;
    for (ObjectRef o : e.objects())
        if (o.name() == name) out.push_back(o);
    return out;
}

}  // namespace

class RunEffectsTest : public StageTest {
protected:
    ObjectRef fish() { return named("p1"); }
    Sprite& look() { return *fish().get<Sprite>(); }

    /// Stage 1 with fish 1, its spawners running, and the fish parked low on the reef.
    void reefInPlay() {
        calmSea = false;
        chooseFish(1);
        load("Scene1");
        frames(1);
        fish().transform().localPosition = {0, -25.2f, 0};
        frames(270);
    }
    /// Sends the creature of class C onto the fish, runs frames until it has touched it.
    template <class C>
    void touchFish() {
        C* c = e().findComponent<C>();
        ASSERT_NE(c, nullptr);
        Vec3 at = fish().transform().position();
        c->xpos = at.x;
        c->ypos = at.y;
        // A creature that has touched the fish may be gone by the end of the frame: watch its
        // object, not the component.
        ObjectRef o = c->object();
        auto touched = [&] { return !o.alive() || o.get<C>()->caught; };
        for (int i = 0; i < 4 && !touched(); ++i) frames(1);
        ASSERT_TRUE(touched());
    }
    /// Where a world point shows on the overlay, UI units.
    Vec2 onOverlay(Vec3 world) { return test::onOverlay(e(), world); }
};

TEST_F(RunEffectsTest, EatingPopsTheAwardOverTheSpotAndBitesThePictureOnly) {
    reefInPlay();
    ASSERT_TRUE(allNamed(e(), "scorePop").empty());
    const Vec3 scale = fish().transform().localScale;
    const Vec2 rest = look().size;
    const int scoreBefore = store().getInt(keys::runScore(1));
    touchFish<EnemyL>();
    if (HasFatalFailure()) return;

    const int award = sea::awardOf(1, 1).runScore;
    ASSERT_EQ(store().getInt(keys::runScore(1)) - scoreBefore, award);  // the rule pays as before
    std::vector<ObjectRef> pops = allNamed(e(), "scorePop");
    ASSERT_EQ(pops.size(), 1u);
    ObjectRef pop = pops[0];
    EXPECT_EQ(pop.get<Label>()->text, "+" + std::to_string(award));
    const Vec3 spot = pop.get<ScorePop>()->spot;
    EXPECT_LT((Vec2{spot.x, spot.y} - Vec2{fish().transform().position().x, fish().transform().position().y})
                  .length(),
              2.f);

    // Frame by frame: the pop rises over its spot and fades; the picture squashes and comes
    // back; the fish object's scale never moves.
    float lastRise = -1, widest = 0;
    bool faded = false;
    for (int f = 0; f < 70 && pop.alive(); ++f) {
        const ScorePop& p = *pop.get<ScorePop>();
        EXPECT_GE(p.rise, lastRise);
        lastRise = p.rise;
        Vec2 expected = onOverlay(p.spot + Vec3{0, p.rise, 0});
        EXPECT_LT((uiPositionOf(pop) - expected).length(), 1.f) << "frame " << f;
        faded = faded || pop.get<Label>()->color.a < 0.5f;
        widest = std::max(widest, look().size.x / rest.x);
        EXPECT_EQ(fish().transform().localScale, scale) << "frame " << f;
        frames(1);
    }
    EXPECT_FALSE(pop.alive());  // it goes once it has risen
    EXPECT_GT(lastRise, 1.f);
    EXPECT_TRUE(faded);
    EXPECT_GT(widest, 1.1f);
    EXPECT_EQ(look().size, rest);
    EXPECT_EQ(fish().transform().localScale, scale);
}

// Every pop of a stage is on the stage's one effects canvas, active and drawn; a stage loaded
// anew makes its own, and a canvas switched off is not drawn on.
TEST_F(RunEffectsTest, PopsGoOnTheStagesOneLiveCanvas) {
    auto popsOnOneCanvas = [&](int eats) {
        for (int i = 0; i < eats; ++i) fx::eaten({float(i), 0, 0}, 10);
        std::vector<ObjectRef> canvases;
        for (ObjectRef c : allNamed(e(), "runEffects"))
            if (c.activeInHierarchy()) canvases.push_back(c);
        EXPECT_EQ(canvases.size(), 1u);
        if (canvases.size() != 1) return ObjectRef{};
        const std::vector<ObjectRef> pops = allNamed(e(), "scorePop");
        EXPECT_GE(int(pops.size()), eats);
        for (ObjectRef pop : pops) {
            EXPECT_EQ(pop.parent(), canvases[0]);
            EXPECT_TRUE(pop.activeInHierarchy());
        }
        return canvases[0];
    };
    chooseFish(1);
    load("Scene1");
    frames(1);
    const ObjectRef first = popsOnOneCanvas(3);
    ASSERT_TRUE(first.alive());
    load("Scene1");
    frames(1);
    EXPECT_FALSE(first.alive());
    const ObjectRef second = popsOnOneCanvas(2);
    ASSERT_TRUE(second.alive());
    for (ObjectRef pop : allNamed(e(), "scorePop")) e().remove(pop);
    second.setActive(false);
    frames(1);
    const ObjectRef third = popsOnOneCanvas(1);
    EXPECT_TRUE(third.alive());
    EXPECT_NE(third, second);
}

struct SwellCase {
    int score;  ///< the run score the refresh reads
    const char* badge;
    float scale;  ///< what the rules make the fish's scale
};

class GrowthStepTest : public RunEffectsTest, public ::testing::WithParamInterface<SwellCase> {};

TEST_P(GrowthStepTest, StepSwellsThePictureLightsTheSlotAndPlaysTheFanfare) {
    chooseFish(1);
    load("Scene1");
    toNextRefresh();
    frames(3);
    const Vec2 rest = look().size;
    ASSERT_TRUE(allNamed(e(), "slotGlow").empty());
    store().setInt(keys::runScore(1), GetParam().score);
    toNextRefresh();

    EXPECT_FLOAT_EQ(fish().transform().localScale.x, GetParam().scale);  // the rule's own scale
    std::vector<ObjectRef> glows = allNamed(e(), "slotGlow");
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_EQ(glows[0].parent(), named(GetParam().badge));
    EXPECT_TRUE(named("tadaa").get<AudioSource>()->isPlaying());

    float brightest = 0, biggest = 0, smallest = 10;
    for (int f = 0; f < 60; ++f) {
        frames(1);
        if (glows[0].alive()) brightest = std::max(brightest, glows[0].get<UiImage>()->color.a);
        float k = look().size.x / rest.x;
        biggest = std::max(biggest, k), smallest = std::min(smallest, k);
        EXPECT_FLOAT_EQ(fish().transform().localScale.x, GetParam().scale) << "frame " << f;
    }
    EXPECT_GT(brightest, 0.8f);
    EXPECT_GT(biggest, 1.2f);    // it swells ...
    EXPECT_LT(smallest, 0.97f);  // ... and bounces back below its size
    EXPECT_FALSE(glows[0].alive());
    EXPECT_EQ(look().size, rest);

    // The next refresh at the same score is no new step.
    toNextRefresh();
    frames(1);
    EXPECT_TRUE(allNamed(e(), "slotGlow").empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, GrowthStepTest,
                         ::testing::Values(SwellCase{10, "lv2", 0.9f}, SwellCase{50, "lv3", 1.1f}),
                         [](const ::testing::TestParamInfo<SwellCase>& info) {
                             return "Score" + std::to_string(info.param.score);
                         });

TEST_F(RunEffectsTest, NoGrowthNoGlow) {
    chooseFish(1);
    load("Scene1");
    store().setInt(keys::runScore(1), 9);
    for (int i = 0; i < 3; ++i) toNextRefresh();
    EXPECT_TRUE(allNamed(e(), "slotGlow").empty());
    EXPECT_FALSE(named("tadaa").get<AudioSource>()->isPlaying());
}

TEST_F(RunEffectsTest, CatchFlashesWhileTimeStandsStillAndThePanelKeepsItsFrame) {
    reefInPlay();
    touchFish<enemyL4>();
    if (HasFatalFailure()) return;
    ASSERT_EQ(e().timeScale(), 0);
    const std::uint64_t caughtOn = e().frameCount();
    const std::uint64_t panelDue = (caughtOn / 25 + 1) * 25;  // the next refresh frame

    std::vector<ObjectRef> flashes = allNamed(e(), "catchFlash");
    ASSERT_EQ(flashes.size(), 1u);
    ObjectRef flash = flashes[0];
    Vec3 at = flash.transform().position();
    EXPECT_LT(
        (Vec2{at.x, at.y} - Vec2{fish().transform().position().x, fish().transform().position().y}).length(),
        0.01f);
    std::vector<float> sizes, alphas;
    while (flash.alive() && sizes.size() < 120) {
        EXPECT_EQ(e().timeScale(), 0);
        sizes.push_back(flash.get<Sprite>()->size.x);
        alphas.push_back(flash.get<Sprite>()->color.a);
        // The panel is up on the refresh frame the rules say, and not before.
        EXPECT_EQ(named("gocanvas").activeSelf(), e().frameCount() >= panelDue)
            << "frame " << e().frameCount();
        if (ads::AdNetwork* net = fb::engine().ads(); net && net->showing()) net->close();
        frames(1);
    }
    EXPECT_FALSE(flash.alive());  // it goes on real time, with game time stopped
    ASSERT_GT(sizes.size(), 10u);
    EXPECT_GT(sizes.back(), sizes.front() * 1.5f);
    EXPECT_LT(alphas.back(), 0.2f);
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));
    EXPECT_TRUE(named("gocanvas").activeSelf());
    EXPECT_EQ(e().timeScale(), 0);
}

// The view is the scene's choice; spawn times, lines and speeds are not. With the spawners as
// they are, the first creature of each stage comes into view by these times (the narrower view
// of before showed it only at 3.83 s, 11.93 s and 8.05 s), and the fish stays a clear part of
// the screen.
struct ViewCase {
    int stage;
    float firstInViewBy;  ///< seconds
};

class StageViewTest : public StageTest, public ::testing::WithParamInterface<ViewCase> {
protected:
    /// True when a sea creature's picture overlaps the camera's view.
    bool creatureInView() {
        const Camera* cam = named("Main Camera").get<Camera>();
        Vec3 c = named("Main Camera").transform().position();
        Vec2 screen = e().input().screenSize();
        float hh = cam->orthographicSize, hw = hh * screen.x / screen.y;
        for (ObjectRef o : e().objects()) {
            if (!o.activeInHierarchy() || o.tag() == "Player" || o.name() == "treasure") continue;
            const Sprite* s = o.get<Sprite>();
            if (!s || !(o.get<CircleCollider>() || o.get<BoxCollider>())) continue;
            Vec3 p = o.transform().position();
            float w = s->size.x * std::abs(o.transform().localScale.x) / 2;
            float h = s->size.y * std::abs(o.transform().localScale.y) / 2;
            if (p.x + w > c.x - hw && p.x - w < c.x + hw && p.y + h > c.y - hh && p.y - h < c.y + hh)
                return true;
        }
        return false;
    }
};

TEST_P(StageViewTest, FirstCreatureComesIntoViewSoonAndTheFishReads) {
    calmSea = false;
    const int fishNo = (GetParam().stage - 1) * 4 + 1;
    chooseFish(fishNo);
    load("Scene" + std::to_string(GetParam().stage));
    int frame = 0;
    while (!creatureInView() && frame < 60 * 20) {
        frames(1);
        ++frame;
    }
    EXPECT_LE(float(frame) / 60, GetParam().firstInViewBy);
    ObjectRef fish = named("p" + std::to_string(fishNo));
    float fishHeight = fish.get<Sprite>()->size.y * fish.transform().localScale.y;
    float viewHeight = 2 * named("Main Camera").get<Camera>()->orthographicSize;
    EXPECT_GT(fishHeight / viewHeight, 0.04f);  // about 30 px of a 720 px screen at least
}

INSTANTIATE_TEST_SUITE_P(Stages, StageViewTest,
                         ::testing::Values(ViewCase{1, 3.3f}, ViewCase{2, 10.6f}, ViewCase{3, 7.5f}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) {
                             return "Stage" + std::to_string(info.param.stage);
                         });

}  // namespace fb::test
