// The six spawners: each slot's clock, the reef's ramps, the pairs copied together, pauses;
// and the stage scenes' spawners filled with their stage's templates.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fixture/case_name.h"
#include "sea_test_util.h"
#include "sealife/EnemyControl.h"
#include "sealife/EnemyControl2.h"
#include "sealife/EnemyControl3.h"
#include "sealife/EnemyControlR.h"
#include "sealife/EnemyControlR2.h"
#include "sealife/EnemyControlR3.h"

namespace fb::test {

namespace {

// A bench scene per spawner: the spawner, and for each slot a plain inactive template named
// like the slot, so that every copy stays in the scene and can be counted.
ObjectRef dummy(Engine& e, const char* name) {
    ObjectRef o = e.createObject(name);
    // Inactive, because the template bears the same name as its copies and count() takes in active
    // objects only; an active one would be counted as the first copy.
    o.setActive(false);
    return o;
}

// Registers one bench per spawner class under the name Bench_ plus the class name, from which
// SpawnerTest builds the name it loads. Every test gets its own engine from the fixture, so a test
// that needs a bench has to call this before loadSceneNow.
void registerBenches(Engine& engine) {
    engine.registerScene("Bench_EnemyControl", 20, [](Engine& e) {
        buildSceneBasics(e);
        auto& s = e.add<EnemyControl>(e.createObject("spawner"));
        s.enemyLL = dummy(e, "enemyLL");
        s.sharkLL = dummy(e, "sharkLL");
        s.el2 = dummy(e, "el2");
        s.el3 = dummy(e, "el3");
        s.el4 = dummy(e, "el4");
    });
    engine.registerScene("Bench_EnemyControlR", 21, [](Engine& e) {
        buildSceneBasics(e);
        auto& s = e.add<EnemyControlR>(e.createObject("spawner"));
        // Each template name has to match a slot string in kPlans exactly, since run() finds the
        // copies by that string; with a different name the slot would seem never to copy.
        s.enemyRR = dummy(e, "enemyRR");
        s.golge = dummy(e, "golge");
        s.er2 = dummy(e, "er2");
        s.er3 = dummy(e, "er3");
    });
    engine.registerScene("Bench_EnemyControl2", 22, [](Engine& e) {
        buildSceneBasics(e);
        auto& s = e.add<EnemyControl2>(e.createObject("spawner"));
        s.enemyLL = dummy(e, "enemyLL");
        s.sharkLL = dummy(e, "sharkLL");
        s.el2 = dummy(e, "el2");
        s.el3 = dummy(e, "el3");
        s.el4 = dummy(e, "el4");
    });
    engine.registerScene("Bench_EnemyControlR2", 23, [](Engine& e) {
        buildSceneBasics(e);
        auto& s = e.add<EnemyControlR2>(e.createObject("spawner"));
        s.enemyRR = dummy(e, "enemyRR");
        s.golge = dummy(e, "golge");
        s.er2 = dummy(e, "er2");
        s.er3 = dummy(e, "er3");
    });
    engine.registerScene("Bench_EnemyControl3", 24, [](Engine& e) {
        buildSceneBasics(e);
        auto& s = e.add<EnemyControl3>(e.createObject("spawner"));
        s.enemyLL = dummy(e, "enemyLL");
        s.sharkLL = dummy(e, "sharkLL");
        s.el2 = dummy(e, "el2");
        s.el3 = dummy(e, "el3");
        s.el4 = dummy(e, "el4");
        // Three separate templates here, although stage 3 fills pl1, pl2 and pl3 with the same
        // one, so that the copies of each slot can be counted apart.
        s.pl1 = dummy(e, "pl1");
        s.pl2 = dummy(e, "pl2");
        s.pl3 = dummy(e, "pl3");
    });
    engine.registerScene("Bench_EnemyControlR3", 25, [](Engine& e) {
        buildSceneBasics(e);
        auto& s = e.add<EnemyControlR3>(e.createObject("spawner"));
        s.enemyRR = dummy(e, "enemyRR");
        s.golge = dummy(e, "golge");
        s.er2 = dummy(e, "er2");
        s.er3 = dummy(e, "er3");
        s.pl1 = dummy(e, "pl1");
        s.pl2 = dummy(e, "pl2");
        s.pl3 = dummy(e, "pl3");
    });
}

}  // namespace

// One slot: its interval in fixed steps of 0.02 s at step k (1 is the first step), and the
// slot copied on the same step right after it, if any.
struct SlotPlan {
    std::string slot;
    // A function of the step because some intervals change during a run: el4 of EnemyControl has
    // 200 at step 1500, 155 at step 1501 and 45 at step 3001.
    std::function<int(int)> interval;
    // Empty when the slot has no partner. A partner also has an entry of its own with the same
    // interval, so its steps are checked separately from the order within the pair.
    std::string then;
};
struct SpawnerPlan {
    std::string cls;
    int steps;
    std::vector<SlotPlan> slots;
};
void PrintTo(const SpawnerPlan& p, std::ostream* os) { *os << p.cls; }

// For the slots whose interval stays the same; n is captured by value because the function
// returned outlives this call.
std::function<int(int)> every(int n) {
    return [n](int) { return n; };
}

// The game's rules, read in steps:
//  - the reef's size 1 comes every 0.5 s (25 steps) while the ramp clock, compared before it
//    grows, is below 27 s: steps 1 to 1350; then every 2.3 s (115 steps);
//  - its size 5 every 3.6 s (180) while its ramp, compared before it grows, is below 40 s:
//    steps 1 to 2000; then every 1.4 s (70);
//  - its size 7 every 4 s (200), every 3.1 s (155) once the clock, grown first, is above 30 s
//    (from step 1501), and every 0.9 s (45) once above 60 s (from step 3001);
//  - the reef's size 2 every 3 s (150) while the clock, grown first, is below 30 s (steps up
//    to 1499), then every 1.2 s (60).
const SpawnerPlan kPlans[] = {
    {"EnemyControl",
     3300,
     {{"enemyLL", [](int k) { return k <= 1350 ? 25 : 115; }, ""},
      {"el2", every(150), ""},
      {"el3", [](int k) { return k <= 2000 ? 180 : 70; }, ""},
      {"sharkLL", every(600), ""},
      {"el4", [](int k) { return k <= 1500   ? 200
                                 : k <= 3000 ? 155
                                             : 45; }, ""}}},
    {"EnemyControlR",
     1800,
     {{"enemyRR", [](int k) { return k < 1500 ? 150 : 60; }, ""},
      {"er2", every(250), ""},
      {"golge", every(215), "er3"},
      {"er3", every(215), ""}}},
    {"EnemyControl2",
     2000,
     {{"enemyLL", every(80), ""},
      {"el2", every(100), ""},
      {"el3", every(125), ""},
      {"el4", every(160), ""},
      {"sharkLL", every(950), ""}}},
    {"EnemyControlR2",
     1000,
     {{"enemyRR", every(55), ""},
      {"er2", every(150), ""},
      {"er3", every(100), ""},
      {"golge", every(60), ""}}},
    {"EnemyControl3",
     2000,
     {{"enemyLL", every(100), ""},
      {"el2", every(105), "pl1"},
      {"pl1", every(105), ""},
      {"el3", every(110), "pl2"},
      {"pl2", every(110), ""},
      {"el4", every(155), "pl3"},
      {"pl3", every(155), ""},
      {"sharkLL", every(950), ""}}},
    {"EnemyControlR3",
     1000,
     {{"enemyRR", every(55), "pl1"},
      {"pl1", every(55), ""},
      {"er2", every(150), "pl2"},
      {"pl2", every(150), ""},
      {"er3", every(105), "pl3"},
      {"pl3", every(105), ""},
      {"golge", every(60), ""}}},
};

class SpawnerTest : public SeaTest, public ::testing::WithParamInterface<SpawnerPlan> {
protected:
    void SetUp() override {
        // The benches must be registered before the load by name. If the load fails, the fatal
        // assertion here keeps GoogleTest from running the test body on the wrong scene.
        registerBenches(e());
        ASSERT_TRUE(e().loadSceneNow("Bench_" + GetParam().cls));
    }
    /// The steps at which each slot's copies came, over the plan's steps.
    std::map<std::string, std::vector<int>> run(int steps) {
        // Polls the scene after every step and notes the step at which a slot's count rises. That
        // works because a frame is exactly one step and the plain copies are never removed, so a
        // count cannot fall and hide a new copy.
        std::map<std::string, std::vector<int>> seen;
        std::map<std::string, int> had;
        for (int k = 1; k <= steps; ++k) {
            frames(1);
            for (const SlotPlan& s : GetParam().slots) {
                int n = count(s.slot);
                if (n > had[s.slot]) seen[s.slot].push_back(k);
                // A list entry says only that the count rose, so two copies on one step would look
                // like one; this check catches them.
                EXPECT_LE(n, had[s.slot] + 1) << s.slot << " at step " << k;
                had[s.slot] = n;
            }
        }
        return seen;
    }
};

// Replays every slot's clock in whole steps and compares the full list of copy steps, so a copy
// that comes one step early or late fails even when the total is right.
TEST_P(SpawnerTest, CopiesEachSlotWhenItsClockReachesItsInterval) {
    const SpawnerPlan& plan = GetParam();
    auto seen = run(plan.steps);
    for (const SlotPlan& s : plan.slots) {
        std::vector<int> want;
        // The clock carries over when the interval changes. For el4 a copy at step 1400 leaves it
        // at 101 on step 1501, short of 155, so the next copy comes at 1555. After the copy at
        // 2950 it stands at 51 on step 3001, already past the new 45, so a copy comes on that very
        // step.
        for (int k = 1, clock = 0; k <= plan.steps; ++k)
            if (++clock >= s.interval(k)) {
                want.push_back(k);
                // The surplus is dropped, not carried on: after the copy at step 3001 with the
                // clock at 51, the next el4 comes a full 45 steps later, at 3046.
                clock = 0;
            }
        EXPECT_EQ(seen[s.slot], want) << s.slot;
    }
}

// Runs each pair up to its first copies and compares their places in the engine's object list,
// which keeps creation order. A plan without pairs, such as EnemyControl2, has nothing to check
// here beyond its bench loading.
TEST_P(SpawnerTest, CopiesAPairInItsOrderOnTheSameStep) {
    const SpawnerPlan& plan = GetParam();
    for (const SlotPlan& s : plan.slots) {
        if (s.then.empty()) continue;
        // A fresh scene for each pair sets the clocks back to zero. Without it the second pair of
        // EnemyControl3 would start at step 105 of its 110 and already have copies after 5 more
        // steps.
        ASSERT_TRUE(e().loadSceneNow("Bench_" + plan.cls));
        int first = s.interval(1);
        frames(first - 1);
        EXPECT_EQ(count(s.slot) + count(s.then), 0);
        frames(1);
        ASSERT_EQ(count(s.slot), 1);
        ASSERT_EQ(count(s.then), 1);
        const auto& order = e().objects();
        ObjectRef a = all(s.slot)[0], b = all(s.then)[0];
        auto pos = [&](ObjectRef o) { return std::find(order.begin(), order.end(), o) - order.begin(); };
        // The partner has to be the very next object, so the test also fails if something else is
        // created between the two.
        EXPECT_EQ(pos(b), pos(a) + 1) << s.slot << " then " << s.then;
    }
}

INSTANTIATE_TEST_SUITE_P(All, SpawnerTest, ::testing::ValuesIn(kPlans),
                         [](const ::testing::TestParamInfo<SpawnerPlan>& i) { return i.param.cls; });

// enemyLL copies every 80 steps here. Fifty steps before the pause and 29 after it make 79, so no
// copy may exist yet; one more step completes the interval. If the clock ran on through the 300
// paused frames, copies would already have come.
TEST_F(SeaTest, ClocksStandStillThroughAPauseAndResumeWhereTheyStood) {
    registerBenches(e());
    ASSERT_TRUE(e().loadSceneNow("Bench_EnemyControl2"));
    frames(50);
    const EnemyControl2& s = *e().findComponent<EnemyControl2>();
    float timer = s.timer, stimer = s.stimer;
    EXPECT_NEAR(timer, 1.0f, 1e-4);
    e().setTimeScale(0);
    frames(300);
    // Compared exactly, since a paused clock must not change at all; the tolerance above is only
    // for the rounding of fifty additions of 0.02.
    EXPECT_EQ(s.timer, timer);
    EXPECT_EQ(s.stimer, stimer);
    EXPECT_EQ(count("enemyLL"), 0);
    e().setTimeScale(1);
    frames(29);
    EXPECT_EQ(count("enemyLL"), 0);
    frames(1);  // the 80th running step
    EXPECT_EQ(count("enemyLL"), 1);
    EXPECT_EQ(s.timer, 0);
}

TEST_F(SeaTest, RampClocksStopAtTheirLimitsAndTheLongOneRunsOn) {
    registerBenches(e());
    ASSERT_TRUE(e().loadSceneNow("Bench_EnemyControl"));
    // 4000 steps are 80 seconds, well past the ends of the two ramps at step 1350 (27 s) and step
    // 2000 (40 s).
    frames(4000);
    const EnemyControl& s = *e().findComponent<EnemyControl>();
    // The tolerance is half of one step's 0.02, so a ramp clock that kept running past its limit
    // would be caught.
    EXPECT_NEAR(s.el1timer, 27, 1e-2);
    EXPECT_NEAR(s.el3_fasttimer, 40, 1e-2);
    EXPECT_NEAR(s.el4_fasttimer, 80, 1e-2);
}

// ---------------------------------------------------------------- the stages' spawners

struct WiringRow {
    int stage;
    // The part before the dot is L for the stage's EnemyControl, EnemyControl2 or EnemyControl3
    // and R for its counterpart with R in the name; the part after it is the field.
    std::map<std::string, std::string> slots;  // "spawner.slot" -> template name
    // Summed over the slots that share a template: planktonL in stage 3 comes from pl1, pl2 and
    // pl3 at 105, 110 and 155 steps, which gives 5 + 5 + 3 = 13.
    std::map<std::string, int> copiesIn12s;    // template name -> copies made in 600 steps
};
void PrintTo(const WiringRow& r, std::ostream* os) { *os << "stage " << r.stage; }

class StageSpawnerTest : public SeaTest, public ::testing::WithParamInterface<WiringRow> {};

// Reads the template name behind each slot and compares the whole map at once, so two swapped
// slots show up together in one failure.
TEST_P(StageSpawnerTest, FillEverySlotWithTheStagesTemplates) {
    const WiringRow& r = GetParam();
    chooseFish(1);
    load(r.stage);
    std::map<std::string, std::string> got;
    if (r.stage == 1) {
        auto& l = *named("EnemyControl").get<EnemyControl>();
        auto& rr = *named("EnemyControlR").get<EnemyControlR>();
        got = {{"L.enemyLL", l.enemyLL.name()}, {"L.sharkLL", l.sharkLL.name()},
               {"L.el2", l.el2.name()},         {"L.el3", l.el3.name()},
               {"L.el4", l.el4.name()},         {"R.enemyRR", rr.enemyRR.name()},
               {"R.golge", rr.golge.name()},    {"R.er2", rr.er2.name()},
               {"R.er3", rr.er3.name()}};
    } else if (r.stage == 2) {
        auto& l = *named("EnemyControl2").get<EnemyControl2>();
        auto& rr = *named("EnemyControlR2").get<EnemyControlR2>();
        got = {{"L.enemyLL", l.enemyLL.name()}, {"L.sharkLL", l.sharkLL.name()},
               {"L.el2", l.el2.name()},         {"L.el3", l.el3.name()},
               {"L.el4", l.el4.name()},         {"R.enemyRR", rr.enemyRR.name()},
               {"R.golge", rr.golge.name()},    {"R.er2", rr.er2.name()},
               {"R.er3", rr.er3.name()}};
    } else {
        auto& l = *named("EnemyControl3").get<EnemyControl3>();
        auto& rr = *named("EnemyControlR3").get<EnemyControlR3>();
        got = {{"L.enemyLL", l.enemyLL.name()},  {"L.sharkLL", l.sharkLL.name()},
               {"L.el2", l.el2.name()},          {"L.el3", l.el3.name()},
               {"L.el4", l.el4.name()},          {"L.pl1", l.pl1.name()},
               {"L.pl2", l.pl2.name()},          {"L.pl3", l.pl3.name()},
               {"R.enemyRR", rr.enemyRR.name()}, {"R.golge", rr.golge.name()},
               {"R.er2", rr.er2.name()},         {"R.er3", rr.er3.name()},
               {"R.pl1", rr.pl1.name()},         {"R.pl2", rr.pl2.name()},
               {"R.pl3", rr.pl3.name()}};
    }
    EXPECT_EQ(got, r.slots);
}

// One step before the probe and 599 after it make 600 steps, or 12 seconds. Each slot gives 600
// divided by its interval with the remainder dropped: 600 / 25 = 24 for EnemyL, 600 / 180 = 3 for
// enemyL3, and 1 for SharkL, which comes on the last step.
TEST_P(StageSpawnerTest, FillTheStageFromBothSides) {
    const WiringRow& r = GetParam();
    chooseFish(1);
    load(r.stage);
    frames(1);
    probe({0, -500});  // nobody eats or is eaten
    frames(599);
    // Counts active objects, so the numbers hold only while no copy has left the scene within the
    // 12 seconds. A listed 0 is checked too: balinaL needs 950 steps and must not have come in
    // stage 2.
    for (const auto& [name, n] : r.copiesIn12s) EXPECT_EQ(count(name), n) << name;
}

INSTANTIATE_TEST_SUITE_P(Stages, StageSpawnerTest,
                         ::testing::Values(WiringRow{1,
                                                     {{"L.enemyLL", "EnemyL"},
                                                      {"L.sharkLL", "SharkL"},
                                                      {"L.el2", "enemyL2"},
                                                      {"L.el3", "enemyL3"},
                                                      {"L.el4", "enemyL4"},
                                                      {"R.enemyRR", "enemyR"},
                                                      {"R.golge", "golge"},
                                                      {"R.er2", "enemyR2"},
                                                      {"R.er3", "enemyR3"}},
                                                     {{"EnemyL", 24},
                                                      {"enemyL2", 4},
                                                      {"enemyL3", 3},
                                                      {"SharkL", 1},
                                                      {"enemyL4", 3},
                                                      {"enemyR", 4},
                                                      {"enemyR2", 2},
                                                      {"enemyR3", 2},
                                                      {"golge", 2}}},
                                           WiringRow{2,
                                                     {{"L.enemyLL", "EnemyL_"},
                                                      {"L.sharkLL", "balinaL"},
                                                      {"L.el2", "enemyL2_"},
                                                      {"L.el3", "enemyL3_"},
                                                      {"L.el4", "enemyL4_"},
                                                      {"R.enemyRR", "enemyR_"},
                                                      {"R.golge", "golge"},
                                                      {"R.er2", "enemyR2_"},
                                                      {"R.er3", "enemyR3_"}},
                                                     {{"EnemyL_", 7},
                                                      {"enemyL2_", 6},
                                                      {"enemyL3_", 4},
                                                      {"enemyL4_", 3},
                                                      {"balinaL", 0},
                                                      {"enemyR_", 10},
                                                      {"enemyR2_", 4},
                                                      {"enemyR3_", 6},
                                                      {"golge", 10}}},
                                           WiringRow{3,
                                                     {{"L.enemyLL", "EnemyL__"},
                                                      {"L.sharkLL", "balinaL"},
                                                      {"L.el2", "enemyL2__"},
                                                      {"L.el3", "enemyL3__"},
                                                      {"L.el4", "enemyL4_"},
                                                      {"L.pl1", "planktonL"},
                                                      {"L.pl2", "planktonL"},
                                                      {"L.pl3", "planktonL"},
                                                      {"R.enemyRR", "enemyR__"},
                                                      {"R.golge", "golge"},
                                                      {"R.er2", "enemyR2__"},
                                                      {"R.er3", "enemyR3__"},
                                                      {"R.pl1", "planktonR"},
                                                      {"R.pl2", "planktonR"},
                                                      {"R.pl3", "planktonR"}},
                                                     {{"EnemyL__", 6},
                                                      {"enemyL2__", 5},
                                                      {"enemyL3__", 5},
                                                      {"enemyL4_", 3},
                                                      {"planktonL", 13},
                                                      {"enemyR__", 10},
                                                      {"enemyR2__", 4},
                                                      {"enemyR3__", 5},
                                                      {"planktonR", 19},
                                                      {"golge", 10}}}),
                         [](const ::testing::TestParamInfo<WiringRow>& i) {
                             return "stage" + std::to_string(i.param.stage);
                         });

}  // namespace fb::test
