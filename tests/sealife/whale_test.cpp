// The whale, the shark and the crosser: what the whale clears out of its lane, and what
// these big crossers do to the player's fish.
#include <string>
#include <vector>

#include "fixture/case_name.h"
#include "sea_test_util.h"

namespace fb::test {

struct SweepRow {
    int stage;
    std::vector<std::string> swept;    // leave 0.1 s after the whale touches them, unpaid
    std::vector<std::string> through;  // the whale passes through them
};
void PrintTo(const SweepRow& r, std::ostream* os) { *os << "stage " << r.stage; }

class WhaleSweepTest : public SeaTest, public ::testing::WithParamInterface<SweepRow> {};

TEST_P(WhaleSweepTest, ClearsEveryCreatureWithAnEatRuleFromItsLaneAndPaysNothing) {
    const SweepRow& r = GetParam();
    chooseFish(r.stage == 2 ? 8 : 12);
    store().setInt(keys::runScore(r.stage), 50);
    store().setInt(keys::scoretp, 10);
    load(r.stage);
    frames(1);
    quiet();
    probe({0, -500});
    // Everything is made first and parked far apart, then set in place in one go.
    float parking = -600;
    auto made = [&](const std::string& cls) {
        ObjectRef o = spawn(cls);
        putAt(o, {parking += 30, 400});
        return o;
    };
    ObjectRef whale = made("balinaL");
    EXPECT_EQ(whale.tag(), "Balina");
    std::vector<ObjectRef> inLane, above, through;
    for (const std::string& cls : r.swept) {
        inLane.push_back(made(cls));
        above.push_back(made(cls));
    }
    for (const std::string& cls : r.through) through.push_back(made(cls));
    ObjectRef ahead = made(r.stage == 2 ? "enemyR_" : "enemyR__");
    for (ObjectRef o : inLane) ASSERT_FALSE(pendingRemoval(o));

    // A group in the whale's lane, inside its body; the same kinds well above the lane; one
    // coming at its mouth; and the kinds it passes through.
    putAt(whale, {0, 0});
    float x = -1;  // along the whale's body, which lies a little ahead of its middle
    for (std::size_t i = 0; i < inLane.size(); ++i, x += 1.0f) {
        putAt(inLane[i], {x, 0.5f});
        putAt(above[i], {x, 30});
    }
    for (ObjectRef o : through) putAt(o, {2, -1});
    putAt(ahead, {20, -1});
    frames(1);
    for (ObjectRef o : inLane) EXPECT_TRUE(pendingRemoval(o)) << o.name();
    frames(6);
    for (ObjectRef o : inLane) EXPECT_FALSE(o.alive());
    for (ObjectRef o : above) EXPECT_TRUE(o.alive() && !pendingRemoval(o)) << o.name();
    for (ObjectRef o : through) EXPECT_TRUE(o.alive() && !pendingRemoval(o)) << o.name();
    EXPECT_TRUE(ahead.alive());
    frames(150);  // they meet within three seconds
    EXPECT_FALSE(ahead.alive());
    EXPECT_TRUE(whale.alive());
    EXPECT_EQ(store().getInt(keys::runScore(r.stage)), 50);
    EXPECT_EQ(store().getInt(keys::scoretp), 10);
    EXPECT_EQ(store().getInt(keys::runFishbones(r.stage)), 0);
    EXPECT_EQ(effectsPlayed(SeaSound::FishEat), 0);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(count(sealife_names::kEffects[k - 1]), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, WhaleSweepTest,
    ::testing::Values(SweepRow{2,
                               {"EnemyL_", "enemyR_", "enemyL2_", "enemyR2_", "enemyL3_", "enemyR3_"},
                               {"enemyL4_", "golge", "sualtiL"}},
                      SweepRow{3,
                               {"EnemyL__", "enemyR__", "enemyL2__", "enemyR2__", "enemyL3__", "enemyR3__",
                                "planktonL", "planktonR"},
                               {"enemyL4_", "golge", "sualtiL"}}),
    [](const ::testing::TestParamInfo<SweepRow>& i) { return "stage" + std::to_string(i.param.stage); });

struct KillerRow {
    int stage;
    std::string cls;
};
void PrintTo(const KillerRow& r, std::ostream* os) { *os << r.cls; }

class BigKillerTest : public SeaTest, public ::testing::WithParamInterface<KillerRow> {};

TEST_P(BigKillerTest, EndsTheRunWithoutASoundAndSwimsOn) {
    const KillerRow& r = GetParam();
    chooseFish(r.stage * 4);  // the biggest fish of the stage, at any score
    store().setInt(keys::runScore(r.stage), 100000);
    load(r.stage);
    frames(1);
    quiet();
    probe({10, 10});
    ObjectRef o = spawn(r.cls);
    putAt(o, {10, 10});
    frames(1);
    EXPECT_EQ(e().timeScale(), 0);
    EXPECT_NEAR(gc().htimer, 1.05f, 1e-3);
    EXPECT_EQ(effectsPlayed(SeaSound::GameOver), 0);
    EXPECT_EQ(effectsPlayed(SeaSound::FishEat), 0);
    frames(5);
    EXPECT_TRUE(o.alive());
    EXPECT_FALSE(pendingRemoval(o));
    // Time runs again (as after a continue) and it swims on past the fish.
    e().setTimeScale(1);
    float x = fieldF(o, "xpos");
    frames(10);
    EXPECT_NEAR(fieldF(o, "xpos"), x + 2 * 0.2f, 1e-3);
    EXPECT_EQ(e().timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Crossers, BigKillerTest,
                         ::testing::Values(KillerRow{1, "SharkL"}, KillerRow{2, "balinaL"},
                                           KillerRow{3, "balinaL"}),
                         [](const ::testing::TestParamInfo<KillerRow>& i) {
                             return i.param.cls + std::to_string(i.param.stage);
                         });

TEST_F(SeaTest, TheCrosserAndTheShadowLetTheFishPass) {
    chooseFish(5);
    load(2);
    frames(1);
    quiet();
    probe({10, 10});
    for (const char* cls : {"sualtiL", "golge"}) {
        ObjectRef o = spawn(cls);
        float h = gc().htimer;
        putAt(o, {10, 10});
        frames(3);
        EXPECT_TRUE(o.alive() && !pendingRemoval(o)) << cls;
        EXPECT_NEAR(gc().htimer - h, 3 * 0.02 / 60, 1e-6);  // only the bar's own rise
        e().remove(o);
        frames(1);
    }
    EXPECT_EQ(e().timeScale(), 1);
    EXPECT_EQ(effectsPlayed(SeaSound::GameOver) + effectsPlayed(SeaSound::FishEat), 0);
}

}  // namespace fb::test
