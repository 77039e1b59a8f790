// Plankton, the chest, the diver, the birds, the shadow outside a stage, and the eat effect.
#include <cmath>
#include <string>

#include "fixture/case_name.h"
#include "sea_test_util.h"
#include "sealife/birdController.h"
#include "sealife/dalgic.h"

namespace fb::test {

// ---------------------------------------------------------------- plankton

struct PlanktonRow {
    std::string cls;
    float turn;   // degrees about z per fixed step
    float speed;  // signed, world units per second along x
};
void PrintTo(const PlanktonRow& r, std::ostream* os) { *os << r.cls; }

class PlanktonTest : public SeaTest, public ::testing::WithParamInterface<PlanktonRow> {
protected:
    // Sets all four counters to known values before the load, so that the meal test can tell the
    // two that must grow from the two that must not. quiet() acts on the objects present, so it
    // has to follow the load.
    void SetUp() override {
        chooseFish(9);
        store().setInt(keys::scr3, 0);
        store().setInt(keys::scoretp, 30);
        store().setInt(keys::kilcik3, 4);
        store().setInt(keys::kilciktp, 6);
        load(3);
        frames(1);
        quiet();
    }
};

TEST_P(PlanktonTest, TurnsAsItDrifts) {
    const PlanktonRow& r = GetParam();
    probe({0, -500});
    ObjectRef o = spawn(r.cls);
    float x = fieldF(o, "xpos");
    EXPECT_EQ(o.transform().localRotation.z, r.turn);
    frames(20);
    // spawn() has already run one step, so the turns number 21 after 20 more frames: 105 degrees
    // for planktonL. x was read after that first step and so covers 20 steps: 20 * 3 * 0.02 = 1.2
    // units. Whole degrees add up exactly in float, which permits the exact comparison.
    EXPECT_EQ(o.transform().localRotation.z, 21 * r.turn);
    EXPECT_NEAR(fieldF(o, "xpos"), x + 20 * r.speed * 0.02f, 1e-3);
}

TEST_P(PlanktonTest, EveryFishEatsItOnceForTwoPointsAndTwoCoins) {
    const PlanktonRow& r = GetParam();
    ObjectRef fish = probe({15, 15});
    ObjectRef o = spawn(r.cls);
    gc().htimer = 0.5f;
    putAt(o, {15, 15});
    frames(1);
    // The frame by itself adds 0.02 / 60, as the chest test also sees, so the meal takes 0.02 off:
    // 0.5 becomes about 0.48033.
    EXPECT_NEAR(gc().htimer, 0.5f - 0.02f + 0.02f / 60, 1e-5);
    EXPECT_EQ(store().getInt(keys::scr3), 2);
    EXPECT_EQ(store().getInt(keys::scoretp), 32);
    EXPECT_EQ(store().getInt(keys::kilcik3), 4);
    EXPECT_EQ(store().getInt(keys::kilciktp), 6);
    EXPECT_EQ(effectsPlayed(SeaSound::FishEat), 1);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(count(sealife_names::kEffects[k - 1]), 0);  // no effect
    // The fish swims off and back while it is still there: nothing more.
    fish.transform().localPosition = {15, 25, 0};
    // A frame with the fish ten units away ends the contact, so that its return is a new meeting
    // rather than the rest of the first one.
    frames(1);
    // The plankton is still drifting, so the fish goes to where it is now, not back to 15, 15.
    putAt(fish, {fieldF(o, "xpos"), fieldF(o, "ypos")});
    frames(1);
    EXPECT_TRUE(o.alive());
    EXPECT_EQ(store().getInt(keys::scr3), 2);
    EXPECT_EQ(effectsPlayed(SeaSound::FishEat), 1);
    // Removal is delayed: the plankton is still there two frames after the meal and gone by the
    // sixth.
    frames(4);
    EXPECT_FALSE(o.alive());
}

INSTANTIATE_TEST_SUITE_P(Both, PlanktonTest,
                         ::testing::Values(PlanktonRow{"planktonL", 5, 3}, PlanktonRow{"planktonR", -5, -2}),
                         [](const ::testing::TestParamInfo<PlanktonRow>& i) { return i.param.cls; });

// Each pass loads stage 3 afresh with a score of 7, so nothing eaten in an earlier pass counts and
// every index must end at 9.
TEST_F(SeaTest, PlanktonFeedsFishOfEveryIndexAtAnyScore) {
    for (int fish : {0, 1, 9, 12, 13}) {
        chooseFish(fish);
        store().setInt(keys::scr3, 7);
        load(3);
        frames(1);
        quiet();
        probe({15, 15});
        ObjectRef o = spawn("planktonL");
        putAt(o, {15, 15});
        frames(1);
        EXPECT_EQ(store().getInt(keys::scr3), 9) << "fish " << fish;
        EXPECT_TRUE(pendingRemoval(o));
    }
}

// ---------------------------------------------------------------- the chest

struct ChestRow {
    int stage;
    float xLo, xHi, yLo, yHi;
    int pay;
};
void PrintTo(const ChestRow& r, std::ostream* os) { *os << "stage " << r.stage; }

class ChestTest : public SeaTest, public ::testing::WithParamInterface<ChestRow> {};

TEST_P(ChestTest, LiesSomewhereInTheStageAndPaysOnceWithTheGoldSound) {
    const ChestRow& r = GetParam();
    chooseFish(r.stage * 4 - 2);
    store().setInt(keys::runScore(r.stage), 5);
    store().setInt(keys::scoretp, 100);
    store().setInt(keys::runFishbones(r.stage), 3);
    store().setInt(keys::kilciktp, 8);
    load(r.stage);
    frames(1);
    ObjectRef chest = named(sealife_names::kChest);
    Vec2 p = at(chest);
    EXPECT_EQ(p.x, fieldF(chest, "xpos"));
    EXPECT_EQ(p.y, fieldF(chest, "ypos"));
    EXPECT_GE(p.x, r.xLo);
    EXPECT_LE(p.x, r.xHi);
    EXPECT_GE(p.y, r.yLo);
    EXPECT_LE(p.y, r.yHi);
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.y, std::round(p.y));
    quiet();
    // quiet() switches the chest off with everything else, so it has to be switched on again
    // before it can be met.
    chest.setActive(true);
    frames(20);
    EXPECT_EQ(at(chest), p);  // it never moves

    // Starts six units above the chest so that the contact begins only when the fish is moved onto
    // it, on the frame whose results are checked.
    ObjectRef fish = probe(p + Vec2{0, 6});
    gc().htimer = 0.5f;
    fish.transform().localPosition = Vec3(p, 0);
    frames(1);
    EXPECT_EQ(effectsPlayed(SeaSound::Gold), 1);
    EXPECT_EQ(store().getInt(keys::runScore(r.stage)), 5 + r.pay);
    EXPECT_EQ(store().getInt(keys::scoretp), 100 + r.pay);
    EXPECT_EQ(store().getInt(keys::runFishbones(r.stage)), 3);
    EXPECT_EQ(store().getInt(keys::kilciktp), 8);
    EXPECT_NEAR(gc().htimer, 0.5f + 0.02f / 60, 1e-6);
    fish.transform().localPosition = Vec3(p + Vec2{0, 6}, 0);
    frames(1);
    fish.transform().localPosition = Vec3(p, 0);
    frames(1);
    EXPECT_EQ(effectsPlayed(SeaSound::Gold), 1);
    EXPECT_EQ(store().getInt(keys::scoretp), 100 + r.pay);
    // Two frames have passed since the payment, so the chest is still there after four and gone
    // after six.
    frames(2);
    EXPECT_TRUE(chest.alive());
    frames(2);
    EXPECT_FALSE(chest.alive());
}

INSTANTIATE_TEST_SUITE_P(Stages, ChestTest,
                         ::testing::Values(ChestRow{1, -13, 29, -15, 20, 15},
                                           ChestRow{2, -50, 69, -27, 30, 50},
                                           ChestRow{3, -50, 69, -39, 46, 50}),
                         [](const ::testing::TestParamInfo<ChestRow>& i) {
                             return "stage" + std::to_string(i.param.stage);
                         });

TEST_F(SeaTest, OutsideTheStagesTheChestStaysAndGivesNothingAndTheShadowStartsAtTheOrigin) {
    store().setInt(keys::scoretp, 100);
    ASSERT_TRUE(e().loadSceneNow("Lagoon"));
    frames(1);
    ObjectRef chest = named("treasure");
    EXPECT_EQ(at(chest), (Vec2{3, 4}));
    ObjectRef fish = probe({3, 4});
    (void)fish;
    frames(2);
    EXPECT_TRUE(chest.alive());
    EXPECT_FALSE(pendingRemoval(chest));
    EXPECT_EQ(effectsPlayed(SeaSound::Gold), 0);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(store().getInt(keys::runScore(s)), 0);
    EXPECT_EQ(store().getInt(keys::scoretp), 100);

    ObjectRef shadow = spawn("golge");
    EXPECT_NEAR(fieldF(shadow, "xpos"), -5 * 0.02f, 1e-6);
    EXPECT_EQ(fieldF(shadow, "ypos"), 0);
    // spawn() ran the first step, which gives -0.1 at 5 units per second; nine more make ten steps
    // and x = -1.
    frames(9);
    EXPECT_NEAR(at(shadow).x, -1, 1e-4);
    EXPECT_EQ(at(shadow).y, 0);
}

// ---------------------------------------------------------------- the diver

class DiverTest : public SeaTest {
protected:
    // The diver looks up the player's fish itself, so these tests use the stage's own p6 for
    // choice 6 and not a probe.
    void SetUp() override {
        chooseFish(6);
        load(2);
        diver = named(sealife_names::kDiver);
        fish = named("p6");
    }
    dalgic& d() { return *diver.get<dalgic>(); }
    ObjectRef diver, fish;
};

TEST_F(DiverTest, StartsBelowTheLanesAndWaitsTwoSeconds) {
    frames(1);
    Vec2 start = at(diver);
    EXPECT_GE(start.x, -80);
    EXPECT_LE(start.x, 79);
    EXPECT_GE(start.y, -90);
    EXPECT_LE(start.y, -51);
    EXPECT_EQ(start.x, std::round(start.x));
    EXPECT_EQ(start.y, std::round(start.y));
    // It finds the fish once two seconds of game time have passed since its start (frame 1),
    // and stands still until then.
    int waited = 0;
    // The wait should take about 100 frames; the limit of 200 ends the loop if the diver never
    // finds the fish.
    while (!d().pl && waited < 200) {
        EXPECT_EQ(at(diver), start);
        frames(1);
        ++waited;
    }
    // The diver started on frame 1, when now() was 0.02, hence the subtraction. The window is one
    // step wide plus a small allowance, since rounding may move the end of the wait by a step.
    EXPECT_GE(e().now() - 0.02, 2 - 1e-6);
    EXPECT_LT(e().now() - 0.02, 2 + 0.02 + 1e-6);
    EXPECT_EQ(d().pl, fish);
    EXPECT_EQ(at(diver), start);
    for (int i = 0; i < 50; ++i) {
        float gap = (at(fish) - at(diver)).length();
        frames(1);
        // A diver heading straight for the fish at 2 units per second closes the gap by 0.04 each
        // frame.
        EXPECT_NEAR(gap - (at(fish) - at(diver)).length(), 2 * 0.02f, 1e-4);
    }
}

TEST_F(DiverTest, FacesTheFishAndLandsOnItWhenCloserThanAStep) {
    frames(110);
    ASSERT_TRUE(d().pl);
    const float s = 0.6f;
    // The fish is to the right of the diver (or level with it): mirrored.
    Vec3 dv = diver.transform().position();
    fish.transform().setPosition({dv.x + 5, dv.y + 5, 0});
    frames(1);
    EXPECT_EQ(diver.transform().localScale, (Vec3{-s, s, s}));
    fish.transform().setPosition({diver.transform().position().x - 5, dv.y + 5, 0});
    frames(1);
    EXPECT_EQ(diver.transform().localScale, (Vec3{s, s, s}));
    // Level in x.
    e().setTimeScale(0);  // the diver stands still; the fish is put level with it
    Vec3 now = diver.transform().position();
    fish.transform().setPosition({now.x, now.y + 3, 0});
    frames(1);
    EXPECT_EQ(diver.transform().localScale, (Vec3{-s, s, s}));
    EXPECT_EQ(diver.transform().position(), now);  // no time, no move
    fish.transform().setPosition({now.x - 3, now.y + 3, 0});
    frames(1);
    EXPECT_EQ(diver.transform().localScale, (Vec3{s, s, s}));  // it still turns while frozen
    e().setTimeScale(1);
    // Within one step: it lands on the fish's position... (its trigger then meets the fish,
    // which ends the run, so the landing is watched on a stand-in fish).
    ObjectRef stand = e().createObject("standIn");
    stand.transform().localPosition = {now.x + 0.01f, now.y + 0.02f, 0};
    d().pl = stand;
    frames(1);
    EXPECT_EQ(diver.transform().position(), stand.transform().position());
}

// The kill depends on contact and not on the chase: pl is still unset when the fish is put onto
// the diver, two frames into the wait.
TEST_F(DiverTest, KillsWithTheGameOverSoundFromTheFirstFrame) {
    frames(2);
    ASSERT_FALSE(d().pl);
    fish.transform().setPosition(diver.transform().position());
    frames(1);
    EXPECT_FALSE(diver.alive());
    EXPECT_EQ(e().timeScale(), 0);
    EXPECT_NEAR(gc().htimer, 1.05f, 1e-3);
    EXPECT_EQ(effectsPlayed(SeaSound::GameOver), 1);
}

// Loading a stage replaces the one before, so the counts do not add up and stage 3 must show 1
// again.
TEST_F(SeaTest, TheReefHasNoDiverTheOpenSeaAndTheDeepOneEach) {
    chooseFish(1);
    load(1);
    EXPECT_EQ(count(sealife_names::kDiver), 0);
    load(2);
    EXPECT_EQ(count(sealife_names::kDiver), 1);
    load(3);
    EXPECT_EQ(count(sealife_names::kDiver), 1);
}

// ---------------------------------------------------------------- birds

TEST_F(SeaTest, BirdsDriftAlongTheirOwnXAxisAboveTheWater) {
    chooseFish(1);
    load(1);
    frames(1);
    std::vector<ObjectRef> birds = all(sealife_names::kBird);
    ASSERT_EQ(birds.size(), 3u);
    std::vector<Vec2> was;
    for (ObjectRef b : birds) {
        was.push_back(at(b));
        EXPECT_GT(at(b).y, seaField(1).maxY);
    }
    ObjectRef turned = e().createObject("turnedBird");
    // Half a turn about y points the object's own x axis the other way, so a drift of -0.8 along
    // it becomes +0.8 in the world. A quarter turn about z, on the tilted bird, sends the same
    // drift down the y axis.
    turned.transform().localRotation = {0, 180, 0};
    e().add<birdController>(turned);
    ObjectRef tilted = e().createObject("tiltedBird");
    tilted.transform().localRotation = {0, 0, 90};
    e().add<birdController>(tilted);
    frames(50);  // one second of game time
    for (std::size_t i = 0; i < birds.size(); ++i) {
        EXPECT_NEAR(at(birds[i]).x, was[i].x - 0.8f, 1e-4);
        EXPECT_EQ(at(birds[i]).y, was[i].y);
    }
    EXPECT_NEAR(at(turned).x, 0.8f, 1e-4);
    EXPECT_NEAR(at(tilted).y, -0.8f, 1e-4);
    EXPECT_NEAR(at(tilted).x, 0, 1e-5);
    e().setTimeScale(0);
    Vec2 stopped = at(birds[0]);
    frames(10);
    EXPECT_EQ(at(birds[0]), stopped);
}

// ---------------------------------------------------------------- the eat effect

TEST_F(SeaTest, TheEatEffectBurstsOnceAndGoesWhenItsBurstIsOver) {
    chooseFish(4);
    load(1);
    frames(1);
    quiet();
    probe({5, 5});
    ObjectRef o = spawn("enemyR3");  // size 6, eaten by the fourth fish at 300
    store().setInt(keys::scr, 300);
    frames(10);  // a polling frame comes
    putAt(o, {5, 5});
    frames(1);
    // The effect template has this name too but is inactive, so 1 means a single copy.
    ASSERT_EQ(count("efc6"), 1);
    ObjectRef effect = all("efc6")[0];
    frames(1);
    const ParticleEffect* burst = effect.get<ParticleEffect>();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->timesPlayed, 1);
    EXPECT_TRUE(burst->isPlaying());
    int life = int(std::ceil(burst->duration / 0.02f));
    // With the frame already run, this makes life - 1 frames since the effect appeared, so it must
    // still be there; three more make life + 2, by when it must be gone.
    frames(life - 2);
    EXPECT_TRUE(effect.alive());
    frames(3);
    EXPECT_FALSE(effect.alive());
}

}  // namespace fb::test
