// The frame loop: order of entry points, fixed steps, time, starts.
#include <cmath>

#include "engine_test_util.h"
#include "fixture/case_name.h"
#include "platform/physics/physics.h"

namespace fb::test {

// Counts fixed steps and frame entries, and the delta times it saw.
struct StepCounter : Component {
    int fixed = 0, frames = 0;
    float lastFrameDelta = -1, lastFixedDelta = -1;
    void fixedStep() {
        ++fixed;
        lastFixedDelta = engine().deltaTime();
    }
    void frame() {
        ++frames;
        lastFrameDelta = engine().deltaTime();
    }
};

TEST_F(EngineTest, FirstFrameIsOneAndCounterNeverResets) {
    loadScene("A", [](Engine& e) { e.createObject("a"); });
    e().registerScene("B", 8, [](Engine& e) { e.createObject("b"); });
    EXPECT_EQ(e().frameCount(), 0u);
    frames(1);
    EXPECT_EQ(e().frameCount(), 1u);
    frames(4);
    e().loadScene("B");
    frames(1);
    EXPECT_EQ(e().activeScene().name, "B");
    frames(1);
    EXPECT_EQ(e().frameCount(), 7u);
}

TEST_F(EngineTest, PhasesRunInContractOrderAndCreationOrder) {
    loadScene("A", [this](Engine& e) {
        recorder(e.createObject("one"), "one");
        recorder(e.createObject("two"), "two");
    });
    // Created ran while the scene was built, in creation order.
    EXPECT_EQ(journal(), (std::vector<std::string>{"one:created@0", "two:created@0"}));
    journal().clear();
    frames(2, 0.02f);  // exactly one fixed step a frame
    std::vector<std::string> expected = {
        "one:start@1", "two:start@1",  // 3. starts
        "one:fixed@1", "two:fixed@1",  // 4. fixed steps
        "one:frame@1", "two:frame@1",  // 5. frames
        "one:fixed@2", "two:fixed@2", "one:frame@2", "two:frame@2",
    };
    EXPECT_EQ(journal(), expected);
}

struct StepCase {
    float dt;
    float timeScale;
    int frames;
    int expectedFixed;
};

class FixedStepTest : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTest, NumberOfFixedSteps) {
    StepCase c = GetParam();
    StepCounter* counter = nullptr;
    loadScene("A", [&](Engine& e) { counter = &e.add<StepCounter>(e.createObject("c")); });
    e().setTimeScale(c.timeScale);
    frames(c.frames, c.dt);
    EXPECT_EQ(counter->fixed, c.expectedFixed);
    EXPECT_EQ(counter->frames, c.frames);  // frames keep coming, also at time scale 0
}

INSTANTIATE_TEST_SUITE_P(Steps, FixedStepTest,
                         ::testing::Values(StepCase{1.f / 60, 1, 60, 50},  // 1 s of 60 fps
                                           StepCase{1.f / 60, 1, 6, 5},    // 0.1 s
                                           StepCase{0.02f, 1, 10, 10},     // one a frame
                                           StepCase{0.05f, 1, 4, 10},      // 2, 3, 2, 3
                                           StepCase{0.5f, 1, 1, 16},       // capped at 1/3 s
                                           StepCase{2.0f, 1, 3, 50},       // 3 × 1/3 s
                                           StepCase{1.f / 60, 0, 120, 0},  // frozen
                                           StepCase{0.01f, 1, 1, 0}),      // not a whole step yet
                         [](const ::testing::TestParamInfo<StepCase>& i) {
                             return std::to_string(i.param.frames) + "_frames_of_" +
                                    caseName(num(i.param.dt)) + "_s_at_scale_" +
                                    caseName(num(i.param.timeScale));
                         });

TEST_F(EngineTest, DeltaTimesFollowScaleAndStep) {
    StepCounter* counter = nullptr;
    loadScene("A", [&](Engine& e) { counter = &e.add<StepCounter>(e.createObject("c")); });
    frames(3, 0.5f);
    EXPECT_FLOAT_EQ(counter->lastFrameDelta, 1.f / 3);  // capped
    EXPECT_FLOAT_EQ(counter->lastFixedDelta, 0.02f);    // the step's delta inside a fixed step
    EXPECT_NEAR(e().now(), 1.0, 1e-5);
    e().setTimeScale(0);
    frames(10, 0.5f);
    EXPECT_FLOAT_EQ(counter->lastFrameDelta, 0);
    EXPECT_NEAR(e().now(), 1.0, 1e-5);  // game time stands still
}

TEST_F(EngineTest, StartRunsOnceAndOnlyWhenActive) {
    ObjectRef late;
    loadScene("A", [&](Engine& e) {
        recorder(e.createObject("on"), "on");
        late = e.createObject("late");
        late.setActive(false);
        recorder(late, "late");
    });
    frames(3);
    EXPECT_EQ(entries("on:start").size(), 1u);
    EXPECT_TRUE(entries("late:").empty());  // inactive: not created, not started, no calls
    late.setActive(true);
    EXPECT_EQ(entries("late:created"), std::vector<std::string>{"late:created@3"});
    frames(1, 0.02f);
    EXPECT_EQ(entries("late:start"), std::vector<std::string>{"late:start@4"});
    late.setActive(false);
    late.setActive(true);
    frames(2);
    EXPECT_EQ(entries("late:start").size(), 1u);
    EXPECT_EQ(entries("late:created").size(), 1u);
}

// Spawns a recorder in its frame entry; the copy must start before its first fixed step
// and get its first frame only on the next frame.
struct Spawner : Component {
    bool done = false;
    void frame() {
        if (done) return;
        done = true;
        ObjectRef o = engine().createObject("spawned");
        engine().add<Recorder>(o, "spawned");  // created runs inside add: the id must come first
    }
};

TEST_F(EngineTest, ObjectCreatedDuringFrameStartsBeforeItsFirstCall) {
    loadScene("A", [&](Engine& e) { e.add<Spawner>(e.createObject("s")); });
    frames(1, 0.02f);
    EXPECT_EQ(entries("spawned:"), std::vector<std::string>{"spawned:created@1"});
    frames(1, 0.02f);
    EXPECT_EQ(entries("spawned:"), (std::vector<std::string>{"spawned:created@1", "spawned:start@2",
                                                             "spawned:fixed@2", "spawned:frame@2"}));
}

TEST_F(EngineTest, InactiveParentSilencesChildren) {
    ObjectRef parent;
    loadScene("A", [&](Engine& e) {
        parent = e.createObject("parent");
        recorder(e.createObject("child", parent), "child");
    });
    frames(1);
    journal().clear();
    parent.setActive(false);
    frames(3);
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(e().find("child"));
    parent.setActive(true);
    frames(1);
    EXPECT_EQ(entries("child:frame").size(), 1u);
}

TEST_F(EngineTest, RandomDrawsIncludeBothEndsAndReplay) {
    Random r(42);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.whole(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 7);
        low |= v == 3;
        high |= v == 7;
        float f = r.real(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_TRUE(low && high);
    Random a(9), b(9);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.whole(0, 1000000), b.whole(0, 1000000));
    EXPECT_EQ(r.whole(5, 5), 5);
    EXPECT_EQ(r.real(2, 2), 2.f);
}

}  // namespace fb::test

namespace fb::test {

// A store whose disk is full for a while.
class FailingStore : public Store {
public:
    std::int32_t getInt(std::string_view) const override { return 0; }
    void setInt(std::string_view, std::int32_t) override {}
    void commit() override {
        ++commits;
        if (failing) throw StoreError("disk full");
    }
    bool failing = true;
    int commits = 0;
};

TEST(EngineStoreTest, CommitsEveryFrameAndSurvivesAFailingDisk) {
    auto owned = std::make_unique<FailingStore>();
    FailingStore* store = owned.get();
    Engine e(std::move(owned));
    e.registerScene("A", 0, [](Engine& en) { en.createObject("a"); });
    e.loadSceneNow("A");
    for (int i = 0; i < 5; ++i) e.runFrame(1.f / 60);
    EXPECT_EQ(store->commits, 5);
    EXPECT_TRUE(e.log().lines().empty()) << "said on the diagnostic output, not in the game's log";
    auto lines = e.diagnostics().take();
    ASSERT_EQ(lines.size(), 1u);  // said once, not every frame
    EXPECT_TRUE(lines[0].error);
    EXPECT_NE(lines[0].text.find("disk full"), std::string::npos);
    store->failing = false;
    e.runFrame(1.f / 60);
    e.shutdown();
    EXPECT_EQ(store->commits, 7);
}

// The last commit as the game closes: when it fails, the diagnostic output says the changes are
// lost and the engine keeps that for the program's exit code. It is made once, however often
// the engine is shut down.
TEST(EngineStoreTest, ALastCommitThatFailsIsSaidAndKept) {
    for (bool failing : {false, true}) {
        auto owned = std::make_unique<FailingStore>();
        FailingStore* store = owned.get();
        store->failing = failing;
        Engine e(std::move(owned));
        e.shutdown();
        e.shutdown();
        EXPECT_EQ(store->commits, 1) << "failing " << failing;
        EXPECT_EQ(e.lastChangesLost(), failing);
        auto lines = e.diagnostics().take();
        ASSERT_EQ(lines.size(), failing ? 1u : 0u);
        if (failing) {
            EXPECT_TRUE(lines[0].error);
            EXPECT_EQ(lines[0].text, "the last changes to the saved progress were lost: disk full");
        }
    }
}

}  // namespace fb::test
