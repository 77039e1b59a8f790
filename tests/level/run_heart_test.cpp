// A run's heart: hunger and energy over game time, the refresh every 25 frames, growth,
// and the two ways a run ends.
#include <cmath>

#include "fixture/case_name.h"
#include "scenes/stage_scene.h"
#include "stage_test_util.h"

namespace fb::test {

// Shared by the hunger and energy tests. In every row seconds equals value, since a bar takes as
// many seconds to fill as the number stored for the fish.
struct BarCase {
    int fish;
    int value;       // the health or booster value stored for the fish
    double seconds;  // game time for the bar to fill
};

class HungerTest : public StageTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(HungerTest, StarvesAfterItsHealthValueInSecondsAndShowsThePanelOnTheNextRefresh) {
    const BarCase& c = GetParam();
    // The order is fish, booster, health: here the row's value is the health and the booster stays
    // at 24, while the energy test swaps the two.
    chooseFish(c.fish, 24, c.value);
    loadStageOf(c.fish);
    // Run to just before the bar is full: no game over yet.
    int fullFrame = int(std::ceil(c.seconds * 60));
    // For 60 seconds fullFrame is 3600, so this stops near 3598/3600 = 0.9994 and the four frames
    // below reach about 3602/3600. Two frames on each side leave room for rounding in a float
    // summed thousands of times.
    frames(fullFrame - 2);
    EXPECT_LT(gc().htimer, 1);
    EXPECT_FALSE(active("gocanvas"));
    EXPECT_NEAR(named("himg").get<UiImage>()->fillAmount, gc().htimer, 1e-6);
    // Past full: the panel comes at the first refresh frame after it, and time runs on.
    frames(4);
    EXPECT_GT(gc().htimer, 1);
    toNextRefresh();
    EXPECT_TRUE(active("gocanvas"));
    EXPECT_EQ(e().timeScale(), 1);
    for (const LogLine& l : e().log().lines()) EXPECT_NE(l.text, "GameOver_Panel");  // starving logs nothing
    EXPECT_EQ(ads::AdNetwork::current()->shows(), 0);                                // and shows no advert
}

INSTANTIATE_TEST_SUITE_P(Health, HungerTest,
                         ::testing::Values(BarCase{3, 60, 60}, BarCase{3, 75, 75}, BarCase{6, 60, 60},
                                           BarCase{12, 75, 75}),
                         [](const ::testing::TestParamInfo<BarCase>& i) {
                             return "fish" + std::to_string(i.param.fish) + "_health_" +
                                    std::to_string(i.param.value);
                         });

class EnergyTest : public StageTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(EnergyTest, FillsInItsBoosterValueAndSetsTheFullFlag) {
    const BarCase& c = GetParam();
    chooseFish(c.fish, c.value, 60);
    loadStageOf(c.fish);
    // For 24 seconds this is 1410 of 1440 frames, about 0.979 full, and the 31 frames below make
    // 1441. For 8 seconds it is 450 of 480, then 481.
    frames(int(c.seconds * 60) - 30);
    EXPECT_LT(gc().etimer, 1);
    EXPECT_EQ(store().getInt(keys::bscontrol), 0);
    frames(31);
    EXPECT_GE(gc().etimer, 1);
    toNextRefresh();
    // The refresh caps it at 1, then the same frame's fill adds its share again.
    EXPECT_NEAR(gc().etimer, 1 + (1.0 / 60) / c.value, 1e-6);
    EXPECT_EQ(gc().bscontrol, 1);
    EXPECT_EQ(store().getInt(keys::bscontrol), 1);
}

INSTANTIATE_TEST_SUITE_P(Booster, EnergyTest,
                         ::testing::Values(BarCase{1, 24, 24}, BarCase{1, 8, 8}, BarCase{8, 24, 24},
                                           BarCase{11, 8, 8}),
                         [](const ::testing::TestParamInfo<BarCase>& i) {
                             return "fish" + std::to_string(i.param.fish) + "_booster_" +
                                    std::to_string(i.param.value);
                         });

class DamagedUpgradeTest : public StageTest, public ::testing::WithParamInterface<int> {};

// Each bad number must fall back to 24 seconds for energy and 60 for hunger. 7 and 61 sit right
// beside the accepted 8 and 60, so a loose range check would be caught.
TEST_P(DamagedUpgradeTest, OutOfRangeValuesCountAsNotBought) {
    // A stage entered on a fresh or damaged save, without the menu's clean-up.
    chooseFish(2, GetParam(), GetParam());
    load("Scene1");
    frames(60);
    // A stored 0 taken as the fill time would divide by zero and leave the bar infinite or not a
    // number.
    EXPECT_TRUE(std::isfinite(gc().htimer));
    // One frame adds 1/3600, about 0.00028, so the tolerance of 0.0001 also catches a single frame
    // too many or too few.
    EXPECT_NEAR(gc().htimer, 1.0 / 60, 1e-4);  // 60 frames of 1/60 s, filling in 60 s
    EXPECT_NEAR(gc().etimer, 1.0 / 24, 1e-4);  // and in 24 s
    EXPECT_EQ(gc().boosterOf(2), 24);
    EXPECT_EQ(gc().healthOf(2), 60);
}

INSTANTIATE_TEST_SUITE_P(Values, DamagedUpgradeTest, ::testing::Values(0, -5, 7, 61, 100000),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "stored_" + caseName(std::to_string(i.param));
                         });

TEST_F(StageTest, BarsStandStillWhileFrozenButRefreshGoesOn) {
    chooseFish(1);
    load("Scene1");
    frames(10);
    e().setTimeScale(0);
    float h = gc().htimer, en = gc().etimer;
    // Written after the freeze, so the label can only show 12 if a refresh ran at time scale 0.
    // Any 50 frames in a row hold two multiples of 25.
    store().setInt(keys::scr, 12);
    frames(50);
    EXPECT_FLOAT_EQ(gc().htimer, h);
    EXPECT_FLOAT_EQ(gc().etimer, en);
    EXPECT_EQ(named("scrtext").get<Label>()->text, "12");
}

TEST_F(StageTest, HungerCheckTreatsExactlyOneAsAlive) {
    chooseFish(1);
    load("Scene1");
    frames(1);
    e().setTimeScale(0);  // hold the value still
    gc().htimer = 1.0f;
    toNextRefresh();
    EXPECT_FALSE(active("gocanvas"));
    gc().htimer = 1.0001f;
    toNextRefresh();
    EXPECT_TRUE(active("gocanvas"));
}

TEST_F(StageTest, NegativeBarsAreClampedOnlyOnRefreshFrames) {
    chooseFish(1);
    load("Scene1");
    frames(3);
    e().setTimeScale(0);
    gc().htimer = 0.03f;
    gc().HealthL3();
    EXPECT_NEAR(gc().htimer, -0.03, 1e-6);  // no clamp in the operation
    gc().etimer = -0.2f;
    frames(1);
    EXPECT_LT(gc().htimer, 0);
    toNextRefresh();
    EXPECT_FLOAT_EQ(gc().htimer, 0);
    EXPECT_FLOAT_EQ(gc().etimer, 0);
}

TEST_F(StageTest, HungerOperationsLowerByTheirAmounts) {
    chooseFish(1);
    load("Scene1");
    frames(1);
    e().setTimeScale(0);
    struct Op {
        void (game_controller::*op)();
        float amount;
    };
    for (Op o : {Op{&game_controller::HealthS, 0.02f}, Op{&game_controller::HealthM, 0.03f},
                 Op{&game_controller::HealthL, 0.04f}, Op{&game_controller::HealthL2, 0.05f},
                 Op{&game_controller::HealthL3, 0.06f}}) {
        // Set anew for each operation and far enough above 0 that no clamp can hide the amount. No
        // frame runs between the call and the check, so nothing else moves the value.
        gc().htimer = 0.5f;
        (gc().*o.op)();
        EXPECT_NEAR(gc().htimer, 0.5f - o.amount, 1e-6);
    }
}

TEST_F(StageTest, HungerWarningHasHysteresis) {
    chooseFish(1);
    load("Scene1");
    frames(1);
    e().setTimeScale(0);
    struct Step {
        float hunger;
        bool warning;
    };
    // The order matters, as each step starts from the state the one before left. The warning comes
    // on above 0.85 and goes off below 0.7; 0.8 therefore keeps it on after 0.86 but off after
    // 0.69, and exactly 0.85 or 0.7 changes nothing.
    for (Step s : {Step{0.86f, true}, Step{0.8f, true}, Step{0.69f, false}, Step{0.8f, false},
                   Step{0.85f, false}, Step{0.851f, true}, Step{0.7f, true}}) {
        gc().htimer = s.hunger;
        toNextRefresh();
        EXPECT_EQ(active("hungry"), s.warning) << "hunger " << s.hunger;
    }
}

TEST_F(StageTest, LabelsShowTheStoredRunKeysOnRefreshFramesOnly) {
    chooseFish(6);
    load("Scene2");
    toNextRefresh();
    store().setInt(keys::scr2, 77);
    store().setInt(keys::kilcik2, 5);
    store().setInt(keys::kilcik, 99);  // another stage's fishbones: not shown here
    // The frame right after a refresh is never a refresh itself, so the new numbers must not show
    // yet.
    frames(1);
    EXPECT_EQ(named("scrtext").get<Label>()->text, "0");
    toNextRefresh();
    EXPECT_EQ(named("scrtext").get<Label>()->text, "77");
    EXPECT_EQ(named("kilcikText").get<Label>()->text, "5");
    EXPECT_EQ(gc().scr2, 77);
    EXPECT_EQ(gc().kilcik, 99);
}

TEST_F(StageTest, BackKeyPausesOnlyOnRefreshFrames) {
    chooseFish(1);
    load("Scene1");
    toNextRefresh();
    frames(3);
    e().input().queueBack();  // lands on a frame that is not a multiple of 25
    frames(1);
    EXPECT_EQ(e().timeScale(), 1);
    EXPECT_FALSE(active("PauseObj"));
    while ((e().frameCount() + 1) % 25 != 0) frames(1);
    // The loop above stops one frame short of a multiple of 25, for example at 49, so that this
    // press is handled in frame 50.
    e().input().queueBack();  // lands on the refresh frame
    frames(1);
    EXPECT_EQ(e().timeScale(), 0);
    EXPECT_TRUE(active("PauseObj"));
}

TEST_F(StageTest, EZeroClearsTheFullFlagAndDrainsEnergy) {
    chooseFish(1);
    load("Scene1");
    frames(2);
    store().setInt(keys::bscontrol, 1);
    gc().bscontrol = 1;
    gc().etimer = 0.5f;
    gc().EZero();
    EXPECT_EQ(gc().bscontrol, 0);
    EXPECT_EQ(store().getInt(keys::bscontrol), 0);
    // One call takes 5/60, about 0.083, so 0.5 becomes about 0.417.
    EXPECT_NEAR(gc().etimer, 0.5f - 5.f / 60, 1e-5);
}

// One row per fish. The levels rise from start to second in each row, which the test needs because
// activeLevels lists them in rising order.
struct GrowthCase {
    int fish;
    int start, first, second;  // level objects: start (0 none), after step 1, after step 2
    int firstAt, secondAt;     // score thresholds
    float firstScale, secondScale;
};

class GrowthTest : public StageTest, public ::testing::WithParamInterface<GrowthCase> {
protected:
    // Integer division puts fish 1 to 4 in stage 1, 5 to 8 in stage 2 and 9 to 12 in stage 3. For
    // fish 7, (7 - 1) / 4 + 1 = 2, so level 4 is "lv4_"; for fish 9 it is "lv4_3".
    std::string level(int k) {
        int stage = (GetParam().fish - 1) / 4 + 1;
        return "lv" + std::to_string(k) + (stage == 1 ? "" : stage == 2 ? "_" : "_3");
    }
    // Growth is worked out on refresh frames, so storing a score has no effect until the next one
    // has run.
    void score(int v) {
        int stage = (GetParam().fish - 1) / 4 + 1;
        store().setInt(keys::runScore(stage), v);
        toNextRefresh();
    }
    float fishScale() { return named("p" + std::to_string(GetParam().fish)).transform().localScale.x; }
    std::vector<int> activeLevels() {
        std::vector<int> out;
        for (int k = 1; k <= 7; ++k)
            if (active(level(k))) out.push_back(k);
        return out;
    }
};

TEST_P(GrowthTest, GrowsThroughItsLevelsAtItsThresholds) {
    const GrowthCase& g = GetParam();
    chooseFish(g.fish);
    loadStageOf(g.fish);
    frames(1);
    float sceneScale = fishScale();
    score(0);
    std::vector<int> startLevels{1};
    if (g.start) startLevels.push_back(g.start);
    EXPECT_EQ(activeLevels(), startLevels);
    EXPECT_FLOAT_EQ(fishScale(), sceneScale);  // keeps the scene's scale until it grows

    // One point short must change nothing and the exact threshold must grow the fish, so the
    // comparison is "at least", not "more than".
    score(g.firstAt - 1);
    EXPECT_EQ(activeLevels(), startLevels);
    score(g.firstAt);
    std::vector<int> afterFirst = startLevels;
    afterFirst.push_back(g.first);
    EXPECT_EQ(activeLevels(), afterFirst);
    EXPECT_FLOAT_EQ(fishScale(), g.firstScale);
    EXPECT_FLOAT_EQ(named("p" + std::to_string(g.fish)).transform().localScale.z, g.firstScale);

    score(g.secondAt - 1);
    EXPECT_FLOAT_EQ(fishScale(), g.firstScale);
    score(g.secondAt);
    std::vector<int> afterSecond = afterFirst;
    afterSecond.push_back(g.second);
    EXPECT_EQ(activeLevels(), afterSecond);
    EXPECT_FLOAT_EQ(fishScale(), g.secondScale);

    // Growth only rises: a lower score later shrinks nothing.
    score(0);
    EXPECT_EQ(activeLevels(), afterSecond);
    EXPECT_FLOAT_EQ(fishScale(), g.secondScale);
}

// Within a stage, a fish's second threshold is the next fish's first: fish 1 ends at 50, where
// fish 2 begins. Fish 12 starts with levels 1 and 4, adds 5 at 2500 points and 6 at 5000.
INSTANTIATE_TEST_SUITE_P(
    AllFish, GrowthTest,
    ::testing::Values(
        GrowthCase{1, 0, 2, 3, 10, 50, 0.9f, 1.1f}, GrowthCase{2, 2, 3, 4, 50, 100, 0.58f, 0.67f},
        GrowthCase{3, 3, 4, 5, 100, 200, 0.41f, 0.48f}, GrowthCase{4, 4, 5, 6, 200, 300, 0.23f, 0.26f},
        GrowthCase{5, 0, 2, 3, 60, 250, 0.28f, 0.32f}, GrowthCase{6, 2, 3, 4, 250, 500, 0.25f, 0.3f},
        GrowthCase{7, 3, 4, 5, 500, 1000, 0.28f, 0.33f}, GrowthCase{8, 4, 5, 6, 1000, 2000, 0.35f, 0.4f},
        GrowthCase{9, 0, 2, 3, 250, 600, 0.28f, 0.32f}, GrowthCase{10, 2, 3, 4, 600, 1200, 0.27f, 0.32f},
        GrowthCase{11, 3, 4, 5, 1200, 2500, 0.28f, 0.33f}, GrowthCase{12, 4, 5, 6, 2500, 5000, 0.37f, 0.43f}),
    [](const ::testing::TestParamInfo<GrowthCase>& i) { return "fish" + std::to_string(i.param.fish); });

struct MarkerCase {
    int stage;
    int level;
    float x;
};

class LevelMarkerTest : public StageTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(LevelMarkerTest, SitsAtTheSlotOfTheHighestActiveLevel) {
    const MarkerCase& m = GetParam();
    // Gives fish 1, 5 or 9, the first of each stage. These start with level 1 alone, so the loop
    // below decides which levels are on.
    chooseFish((m.stage - 1) * 4 + 1);
    load("Scene" + std::to_string(m.stage));
    frames(1);
    std::string suffix = m.stage == 1 ? "" : m.stage == 2 ? "_" : "_3";
    for (int k = 2; k <= m.level; ++k) named("lv" + std::to_string(k) + suffix).setActive(true);
    named("lv7" + suffix).setActive(true);  // level 7 is never consulted
    toNextRefresh();
    EXPECT_EQ(anchored("lvefc"), (Vec2{m.x, -152}));
}

// Slots differ between stages: level 2 sits at -276 in stage 1 but at -266 in stage 2, and level 5
// at 40 against 36, while level 6 is at 160 in both stages 1 and 3.
INSTANTIATE_TEST_SUITE_P(
    Slots, LevelMarkerTest,
    ::testing::Values(MarkerCase{1, 1, -340}, MarkerCase{1, 2, -276}, MarkerCase{1, 3, -187},
                      MarkerCase{1, 4, -81}, MarkerCase{1, 5, 40}, MarkerCase{1, 6, 160},
                      MarkerCase{2, 2, -266}, MarkerCase{2, 3, -171}, MarkerCase{2, 4, -71},
                      MarkerCase{2, 5, 36}, MarkerCase{3, 3, -171}, MarkerCase{3, 5, 36},
                      MarkerCase{3, 6, 160}),
    [](const ::testing::TestParamInfo<MarkerCase>& i) {
        return "stage" + std::to_string(i.param.stage) + "_level" + std::to_string(i.param.level);
    });

TEST_F(StageTest, MarkerReachesANewLevelOneRefreshLater) {
    chooseFish(12);
    load("Scene3");
    // 5000 meets both thresholds of fish 12, 2500 and 5000, so one refresh takes both growth steps
    // and leaves the second scale, 0.43.
    store().setInt(keys::scr3, 5000);
    toNextRefresh();
    EXPECT_TRUE(active("lv4_3"));
    EXPECT_TRUE(active("lv5_3"));
    EXPECT_TRUE(active("lv6_3"));
    EXPECT_FLOAT_EQ(named("p12").transform().localScale.x, 0.43f);
    EXPECT_EQ(anchored("lvefc"), (Vec2{-340, -152}));  // placed before the growth steps ran
    toNextRefresh();
    EXPECT_EQ(anchored("lvefc"), (Vec2{160, -152}));
}

TEST_F(StageTest, FishOfAnotherStageDoesNotGrow) {
    chooseFish(5);  // a stage-2 fish in stage 1
    load("Scene1");
    store().setInt(keys::scr, 5000);
    store().setInt(keys::scr2, 5000);
    toNextRefresh();
    for (int k = 2; k <= 7; ++k) EXPECT_FALSE(active("lv" + std::to_string(k))) << k;
}

TEST_F(StageTest, GameOverByACreatureFreezesLogsRecordsAndShowsThePanel) {
    chooseFish(3);
    store().setInt(keys::highscore, 10);
    load("Scene1");
    frames(5);  // the interstitial has loaded by now
    e().log().take();
    store().setInt(keys::scr, 140);  // eaten just now, after the last refresh
    gc().HealthGO();
    EXPECT_EQ(e().timeScale(), 0);
    // HealthGO does not open the panel; it sets hunger above 1, and the next refresh's hunger
    // check opens it. Time scale 0 keeps the bar at that value until then.
    EXPECT_FLOAT_EQ(gc().htimer, 1.05f);
    ASSERT_EQ(e().log().lines().size(), 1u);
    EXPECT_EQ(e().log().lines()[0].text, "GameOver_Panel");
    // The interstitial is asked for now and comes after the catch's beat.
    EXPECT_FALSE(ads::AdNetwork::current()->showing());
    EXPECT_EQ(ads::AdNetwork::current()->interstitialDueIn(), ads::AdNetwork::kCatchBeatSeconds);
    EXPECT_EQ(store().getInt(keys::highscore), 140);  // the stored score, not a stale copy
    EXPECT_FALSE(active("gocanvas"));
    int framesUntilPanel = 0;
    // The cap of 30 ends the loop if the panel never comes. A refresh is at most 25 frames away,
    // which is the bound checked after it.
    while (!active("gocanvas") && framesUntilPanel < 30) {
        frames(1);
        ++framesUntilPanel;
    }
    EXPECT_TRUE(active("gocanvas"));
    EXPECT_LE(framesUntilPanel, 25);
    EXPECT_EQ(e().timeScale(), 0);
}

TEST_F(StageTest, FishbonesLabelFollowsTheBuildIndex) {
    // The label follows the scene's build index; a stage built under another index keeps it.
    chooseFish(1);
    // Builds stage 1 under an index that the label does not follow, so the 3 fishbones stored
    // below leave it at its first text, "0".
    e().registerScene("Practice", 9, [](Engine& en) { buildStage(en, 1); });
    load("Practice");
    store().setInt(keys::kilcik, 3);
    toNextRefresh();
    EXPECT_EQ(named("kilcikText").get<Label>()->text, "0");
    EXPECT_EQ(named("scrtext").get<Label>()->text, "0");
}

}  // namespace fb::test
