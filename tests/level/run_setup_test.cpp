// Starting a run: the chosen fish, the sound setting, the tutorial; and leaving it.
#include <set>

#include "fixture/case_name.h"
#include "stage_test_util.h"

namespace fb::test {

namespace {
// Kept in an unnamed namespace, since such short names could clash with those of another test file
// at link time.
std::string p(int n) { return "p" + std::to_string(n); }
std::string c(int n) { return "c" + std::to_string(n); }
std::string cancel(int k) { return "cancel" + std::to_string(k); }
}  // namespace

// Objects missing from the set are not switched off: fish 4 does not name c3, so a c3 that was on
// stays on.
struct FishRow {
    int fish;
    std::set<std::string> switchedOff;  // what the fish's row switches off
};

class ActivationTest : public StageTest, public ::testing::WithParamInterface<FishRow> {};

TEST_P(ActivationTest, ShowsTheChosenFishItsCompanionAndItsMarkers) {
    const FishRow& row = GetParam();
    chooseFish(row.fish);
    loadStageOf(row.fish);
    frames(1);
    // Place within the stage, 1 to 4. Fish 7 gives (7 - 1) % 4 + 1 = 3, so cancel3 and cancel4 are
    // on and cancel1 and cancel2 are off.
    int place = (row.fish - 1) % 4 + 1;
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(active(p(n)), n == row.fish) << p(n);
        EXPECT_EQ(active(c(n)), n == row.fish) << c(n);
    }
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(active(cancel(k)), k >= place) << cancel(k);
    EXPECT_EQ(gc().pint, row.fish);
}

TEST_P(ActivationTest, SwitchesOffExactlyTheObjectsOfItsRow) {
    const FishRow& row = GetParam();
    chooseFish(row.fish);
    loadStageOf(row.fish);
    // Everything on before the run starts, so every "off" step shows.
    for (int n = 1; n <= 12; ++n) {
        named(p(n)).setActive(true);
        named(c(n)).setActive(true);
    }
    // The row is applied in the run's first frame, so the objects must be switched on before it;
    // done later, they would simply stay on.
    frames(1);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(active(p(n)), !row.switchedOff.count(p(n))) << p(n);
        EXPECT_EQ(active(c(n)), !row.switchedOff.count(c(n))) << c(n);
    }
}

// Fish at the same place in their stage share a row, except fish 9: it has the row of fish 4, 8
// and 12, not that of 1 and 5. The table therefore cannot be replaced by a rule on place.
INSTANTIATE_TEST_SUITE_P(
    AllFish, ActivationTest,
    ::testing::Values(FishRow{1, {"p2", "p3", "c2", "c3"}}, FishRow{2, {"p1", "p3", "c1", "c3"}},
                      FishRow{3, {"p1", "p2", "c1", "c2"}}, FishRow{4, {"p1", "p2", "p3", "c1", "c2"}},
                      FishRow{5, {"p2", "p3", "c2", "c3"}}, FishRow{6, {"p1", "p3", "c1", "c3"}},
                      FishRow{7, {"p1", "p2", "c1", "c2"}}, FishRow{8, {"p1", "p2", "p3", "c1", "c2"}},
                      FishRow{9, {"p1", "p2", "p3", "c1", "c2"}}, FishRow{10, {"p1", "p3", "c1", "c3"}},
                      FishRow{11, {"p1", "p2", "c1", "c2"}}, FishRow{12, {"p1", "p2", "p3", "c1", "c2"}}),
    [](const ::testing::TestParamInfo<FishRow>& i) { return "fish" + std::to_string(i.param.fish); });

class NoSuchFishTest : public StageTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoSuchFishTest, ChangesNoFishCompanionOrMarker) {
    chooseFish(GetParam());
    load("Scene1");
    named("p2").setActive(true);  // as a scene might leave it
    frames(30);
    // p2 is the one object on, and must stay on: a run without a valid fish neither shows nor
    // hides these objects, even after the refresh that falls within 30 frames.
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(active(p(n)), n == 2) << p(n);
        EXPECT_FALSE(active(c(n))) << c(n);
    }
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(active(cancel(k)));
    EXPECT_FLOAT_EQ(gc().etimer, 0);  // no fish: no energy
}

INSTANTIATE_TEST_SUITE_P(OutOfRange, NoSuchFishTest, ::testing::Values(0, 13, -1),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "fish_" + caseName(std::to_string(i.param));
                         });

// Setting 0 switches the sound object on and 1 switches it off, whatever it was before; 2 leaves
// it alone. Hence both starting states for each setting.
struct SoundCase {
    int sint;
    bool before;  // the sound object's state as the scene set it
    bool after;
};

class SoundStepTest : public StageTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundStepTest, SoundSettingSwitchesTheSoundObject) {
    chooseFish(1);
    store().setInt(keys::sint, GetParam().sint);
    load("Scene1");
    // Has to come after the load, which creates the object, and before the first frame, which
    // applies the setting.
    named("sc").setActive(GetParam().before);
    frames(1);
    EXPECT_EQ(active("sc"), GetParam().after);
    EXPECT_EQ(gc().sint, GetParam().sint);
}

INSTANTIATE_TEST_SUITE_P(Settings, SoundStepTest,
                         ::testing::Values(SoundCase{0, false, true}, SoundCase{0, true, true},
                                           SoundCase{1, true, false}, SoundCase{1, false, false},
                                           SoundCase{2, true, true}, SoundCase{2, false, false}),
                         [](const ::testing::TestParamInfo<SoundCase>& i) {
                             return "sint" + std::to_string(i.param.sint) +
                                    (i.param.before ? "_sound_on" : "_sound_off");
                         });

TEST_F(StageTest, FirstRunFreezesOnTheTutorialUntilItIsClosed) {
    chooseFish(5);
    store().setInt(keys::ttgame, 0);
    load("Scene2");
    frames(1);
    EXPECT_TRUE(active("ttobj"));
    EXPECT_EQ(e().timeScale(), 0);
    float before = gc().htimer;  // the first frame's time was counted before the freeze
    frames(120);
    EXPECT_FLOAT_EQ(gc().htimer, before);  // frozen: the bars stand still
    // Clicks are handled even at time scale 0; otherwise the tutorial could not be closed, as
    // nothing else here restarts time.
    e().input().queueClick(named("tutorialCloseButton"));
    frames(1);
    EXPECT_FALSE(active("ttobj"));
    EXPECT_EQ(e().timeScale(), 1);
    EXPECT_EQ(store().getInt(keys::ttgame), 1);
    EXPECT_EQ(gc().ttgame, 1);
    // Any later stage shows no tutorial.
    load("Scene3");
    store().setInt(keys::pint, 9);
    frames(1);
    EXPECT_FALSE(active("ttobj"));
    EXPECT_EQ(e().timeScale(), 1);
}

TEST_F(StageTest, ReadsBestScoresAndUpgradesAtStart) {
    chooseFish(6, 8, 75);
    store().setInt(keys::highscore2, 420);
    load("Scene2");
    frames(1);
    EXPECT_EQ(gc().highscore2, 420);
    EXPECT_EQ(gc().eprefs6, 8);
    EXPECT_EQ(gc().hprefs6, 75);
    EXPECT_EQ(gc().scene.name, "Scene2");
    // The build index is not the stage number: Scene2 is stage 2 but has index 3.
    EXPECT_EQ(gc().scene.buildIndex, 3);
}

struct RestartCase {
    std::string scene;
    int fish;
    int stage;
};

class RestartTest : public StageTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartTest, RecordsTheStageBestResetsItsRunAndReloads) {
    const RestartCase& rc = GetParam();
    chooseFish(rc.fish);
    store().setInt(keys::scoretp, 1000);
    for (int s = 1; s <= 3; ++s) {
        // All three stages get the same numbers, so a restart that touches the wrong one shows up
        // below.
        store().setInt(keys::runScore(s), 500);
        store().setInt(keys::runFishbones(s), 7);
        store().setInt(keys::bestScore(s), 300);
    }
    load(rc.scene);
    frames(30);
    e().setTimeScale(0);
    // The best score has to be recorded before the run's score is cleared; the other way round 0
    // would be compared and the 500 lost. The stored values change at once, the scene reloads in
    // the next frame.
    gc().Restart();
    EXPECT_EQ(store().getInt(keys::bestScore(rc.stage)), 500);
    EXPECT_EQ(store().getInt(keys::runScore(rc.stage)), 0);
    EXPECT_EQ(store().getInt(keys::runFishbones(rc.stage)), 0);
    EXPECT_EQ(e().timeScale(), 1);
    for (int s = 1; s <= 3; ++s) {
        if (s == rc.stage) continue;
        EXPECT_EQ(store().getInt(keys::bestScore(s)), 300);  // other stages untouched
        EXPECT_EQ(store().getInt(keys::runScore(s)), 500);
        EXPECT_EQ(store().getInt(keys::runFishbones(s)), 7);
    }
    EXPECT_EQ(store().getInt(keys::scoretp), 1000);  // no entry fee
    EXPECT_EQ(store().getInt(keys::pint), rc.fish);
    // Marks the old controller. After the reload gc() finds a new one whose bar holds about a
    // frame's worth, so a value still near 0.5 would mean that no reload took place.
    gc().htimer = 0.5f;
    frames(1);
    EXPECT_EQ(e().activeScene().name, rc.scene);
    EXPECT_LT(gc().htimer, 0.01f);  // a new run controller, with empty bars
}

INSTANTIATE_TEST_SUITE_P(Stages, RestartTest,
                         ::testing::Values(RestartCase{"Scene1", 2, 1}, RestartCase{"Scene2", 7, 2},
                                           RestartCase{"Scene3", 12, 3}),
                         [](const ::testing::TestParamInfo<RestartCase>& i) {
                             return i.param.scene + "_fish" + std::to_string(i.param.fish);
                         });

TEST_F(StageTest, RestartWithScoreEqualToBestWritesNoBest) {
    chooseFish(1);
    store().setInt(keys::scr, 300);
    store().setInt(keys::highscore, 300);
    load("Scene1");
    frames(2);
    store().setInt(keys::highscore, 250);  // a write by the run controller would show as 300
    // The score of 300 beats the stored 250 but not the 300 the controller read at the start, so
    // an unchanged 250 shows that Restart compares with the controller's own copy.
    gc().Restart();
    EXPECT_EQ(store().getInt(keys::highscore), 250);
}

TEST_F(StageTest, RestartOutsideAStageDoesNothing) {
    chooseFish(1);
    load("Scene1");
    frames(2);
    store().setInt(keys::scr, 40);
    // Pretend the controller sits in another scene: move it into the menu scene's frame.
    game_controller copy = gc();
    // The copy above is taken first because this load replaces the scene that holds the
    // controller.
    e().loadSceneNow("Menu");
    ObjectRef holder = e().createObject("holder");
    game_controller& moved = e().add<game_controller>(holder, copy);
    // Called before any frame runs on the new controller. The score of 40 is not cleared and no
    // stage is loaded, as the active scene is the menu.
    moved.Restart();
    frames(1);
    EXPECT_EQ(e().activeScene().name, "Menu");
    EXPECT_EQ(store().getInt(keys::scr), 40);
}

TEST_F(StageTest, MenuRecordsEveryBestButKeepsTheRunKeys) {
    chooseFish(9);
    store().setInt(keys::scr, 10);
    store().setInt(keys::scr2, 900);
    store().setInt(keys::scr3, 60);
    store().setInt(keys::kilcik3, 4);
    store().setInt(keys::highscore, 20);
    store().setInt(keys::highscore2, 100);
    load("Scene3");
    frames(30);
    e().setTimeScale(0);
    gc().Menu();
    EXPECT_EQ(e().timeScale(), 1);
    EXPECT_EQ(store().getInt(keys::highscore), 20);  // 10 is not more than 20
    EXPECT_EQ(store().getInt(keys::highscore2), 900);
    // No best was stored for stage 3 in this test, so its 60 points become the best. Unlike
    // Restart, Menu clears neither the score nor the fishbones.
    EXPECT_EQ(store().getInt(keys::highscore3), 60);
    EXPECT_EQ(store().getInt(keys::scr3), 60);
    EXPECT_EQ(store().getInt(keys::kilcik3), 4);
    frames(1);
    EXPECT_EQ(e().activeScene().name, "Menu");
}

TEST_F(StageTest, BestScoreCountsPointsEatenJustBeforeLeaving) {
    chooseFish(1);
    load("Scene1");
    toNextRefresh();                // the copy of "scr" is 0 now
    store().setInt(keys::scr, 35);  // a bite in the frames before the player leaves
    // Too few frames to reach the next refresh, so the controller's copy is still 0 when Menu is
    // called. The 35 can only come from the store.
    frames(3);
    gc().Menu();
    EXPECT_EQ(store().getInt(keys::highscore), 35);
}

TEST_F(StageTest, PauseAndContinueSetTheTimeScale) {
    chooseFish(1);
    load("Scene1");
    frames(1);
    e().input().queueClick(named("pauseButton"));
    frames(1);
    EXPECT_EQ(e().timeScale(), 0);
    EXPECT_TRUE(active("PauseObj"));
    e().input().queueClick(named("resumeButton"));
    frames(1);
    EXPECT_EQ(e().timeScale(), 1);
    EXPECT_FALSE(active("PauseObj"));
}

TEST_F(StageTest, ContinueByAdvertWithNoAdvertChangesNothing) {
    chooseFish(1);
    load("Scene1");
    frames(1);
    gc().HealthGO();
    toNextRefresh();
    // Stops the test here if the panel is missing, as clicks on hidden buttons would prove
    // nothing.
    ASSERT_TRUE(active("gocanvas"));
    e().input().queueClick(named("continueAdButton"));
    e().input().queueClick(named("menuAdButton"));
    frames(30);
    EXPECT_TRUE(active("gocanvas"));
    EXPECT_EQ(e().timeScale(), 0);
    EXPECT_EQ(e().activeScene().name, "Scene1");
}

}  // namespace fb::test
