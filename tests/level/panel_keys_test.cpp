// P, Enter, the arrows and a controller's buttons press the controls on screen: each only a
// control that is shown, interactable and not under a panel, as a finger could press it.
#include <optional>

#include "fixture/case_name.h"
#include "menu/firstlogin.h"
#include "menu/menu.h"
#include "platform/ads/ad_network.h"
#include "stage_test_util.h"

namespace fb::test {

namespace {

// One press of a case, on the keyboard or on a controller. Each row fills one side and leaves the
// other empty: {Key::P, {}} is a key and no button, {{}, PadButton::Start} a button and no key.
// The test body checks the two sides separately, so a row with both filled would send both in the
// same frame.
struct Press {
    std::optional<Key> key;
    std::optional<PadButton> pad;
};

// Declared ahead because PanelCase holds functions that take the fixture by reference, while the
// fixture itself needs PanelCase complete as its parameter type.
class PanelKeysTest;

// A row of the tables below. The two steps are plain function pointers, so a lambda given for them
// can't capture anything: whatever it needs has to come through the fixture it is handed.
struct PanelCase {
    // Also the source of the test's name, through caseName, so within one table two rows must not
    // come out as the same name.
    const char* what;
    void (*setUp)(PanelKeysTest&);
    Press press;
    // Runs after the frame that handled the press. It may run more frames itself, as the menu's
    // rows do to wait for a scene.
    void (*expect)(PanelKeysTest&);
};

// Lets a failing case print its sentence; without it googletest would print the raw bytes of the
// struct, function pointers included.
std::ostream& operator<<(std::ostream& o, const PanelCase& c) { return o << c.what; }

// The stage fixture with the members the rows use made public: the rows' lambdas and the free
// checks below are not members of the class, so they could not reach them if they stayed
// protected.
class PanelKeysTest : public StageTest, public ::testing::WithParamInterface<PanelCase> {
public:
    using StageTest::active;
    using StageTest::chooseFish;
    using StageTest::e;
    using StageTest::frames;
    using StageTest::gc;
    using StageTest::load;
    using StageTest::store;
    using StageTest::throughCatchBeat;
    using StageTest::toNextRefresh;

    /// A run of fish 1 under way.
    void running() {
        chooseFish(1);
        load("Scene1");
        frames(3);
    }
    // A run with the pause panel open. The panel is switched on before Pause() is called, and one
    // frame runs after, so the panel has had a frame on screen before the case's press is queued.
    void paused() {
        running();
        gc().PauseObj.setActive(true);
        gc().Pause();
        frames(1);
    }
    // The menu with the given fish chosen. Both values go into the store before the scene loads,
    // so the menu starts with them: firstlg at 1 keeps the tutorial away, and the row that wants
    // the tutorial loads the menu without it.
    void menuOn(int fish) {
        store().setInt(keys::firstlg, 1);
        store().setInt(keys::pint, fish);
        load("Menu");
        frames(2);
    }
    void caught() { caughtByACreature(); }
    // Empty while no advert is up, so a check can tell "no advert" from either format.
    std::optional<ads::Format> ad() { return ads::AdNetwork::current()->showing(); }
    // Needs the menu scene loaded, since the component found is used without a null check.
    int chosenFish() { return e().findComponent<menu>()->pint; }
    std::string scene() { return e().activeScene().name; }
};

// Puts the game in the row's state, sends its one press, runs a single frame and hands over to the
// row's check. The press has to take effect within that frame for the pause and panel rows, whose
// checks run no more frames.
TEST_P(PanelKeysTest, PressesOnlyAControlWithinReach) {
    const PanelCase& c = GetParam();
    c.setUp(*this);
    Input& in = e().input();
    if (c.press.key) {
        // Down and up are queued together, so they reach the game in the same frame; a press must
        // count even though the key is no longer held when that frame ends.
        in.queueKey(*c.press.key, true);
        in.queueKey(*c.press.key, false);
    }
    if (c.press.pad) {
        // The controller is announced before its button: input from one that hasn't been added is
        // not counted on here.
        in.queuePadAdded(1);
        in.queuePadButton(1, *c.press.pad, true);
        in.queuePadButton(1, *c.press.pad, false);
    }
    frames(1);
    c.expect(*this);
}

void isPaused(PanelKeysTest& t) {
    EXPECT_EQ(t.e().timeScale(), 0);
    EXPECT_TRUE(t.active("PauseObj"));
}
void isResumed(PanelKeysTest& t) {
    EXPECT_EQ(t.e().timeScale(), 1);
    EXPECT_FALSE(t.active("PauseObj"));
}
// Stricter than isResumed: no advert may have come up either, so it also catches a press that went
// through to a button of a hidden panel.
void playsOn(PanelKeysTest& t) {
    EXPECT_EQ(t.e().timeScale(), 1);
    EXPECT_FALSE(t.active("PauseObj"));
    EXPECT_FALSE(t.ad());
}

// Rows played in a stage. The pause control and RESUME share P and Start: the same press pauses a
// run and resumes it from the panel, while Enter and A only press a panel's button and do nothing
// in a bare run.
INSTANTIATE_TEST_SUITE_P(
    Stage, PanelKeysTest,
    ::testing::Values(
        PanelCase{"P in a run pauses it", [](PanelKeysTest& t) { t.running(); }, {Key::P, {}}, isPaused},
        PanelCase{"Start in a run pauses it",
                  [](PanelKeysTest& t) { t.running(); },
                  {{}, PadButton::Start},
                  isPaused},
        PanelCase{
            "P on the pause panel resumes", [](PanelKeysTest& t) { t.paused(); }, {Key::P, {}}, isResumed},
        PanelCase{"Start on the pause panel resumes",
                  [](PanelKeysTest& t) { t.paused(); },
                  {{}, PadButton::Start},
                  isResumed},
        PanelCase{"Enter on the pause panel presses RESUME",
                  [](PanelKeysTest& t) { t.paused(); },
                  {Key::Enter, {}},
                  isResumed},
        PanelCase{"A on the pause panel presses RESUME",
                  [](PanelKeysTest& t) { t.paused(); },
                  {{}, PadButton::A},
                  isResumed},
        PanelCase{"Enter in a run presses nothing",
                  [](PanelKeysTest& t) { t.running(); },
                  {Key::Enter, {}},
                  playsOn},
        PanelCase{"P behind the stage's tutorial pauses and resumes nothing",
                  [](PanelKeysTest& t) {
                      t.chooseFish(1);
                      // Written after chooseFish and before the load, so that the stage opens with
                      // its tutorial unseen.
                      t.store().setInt(keys::ttgame, 0);
                      t.load("Scene1");
                      t.frames(3);
                  },
                  {Key::P, {}},
                  [](PanelKeysTest& t) {
                      // The tutorial holds time at 0 just as a pause does, so the time scale alone
                      // would not tell the two apart. The closed pause panel shows P didn't pause,
                      // and the scale still at 0 shows it didn't resume.
                      EXPECT_TRUE(t.active("ttobj"));
                      EXPECT_FALSE(t.active("PauseObj"));
                      EXPECT_EQ(t.e().timeScale(), 0);
                  }},
        PanelCase{"Enter on the stage's tutorial presses LET'S GO!",
                  [](PanelKeysTest& t) {
                      t.chooseFish(1);
                      t.store().setInt(keys::ttgame, 0);
                      t.load("Scene1");
                      t.frames(3);
                  },
                  {Key::Enter, {}},
                  [](PanelKeysTest& t) {
                      EXPECT_FALSE(t.active("ttobj"));
                      // The button does more than hide the panel: it records the tutorial as seen.
                      EXPECT_EQ(t.store().getInt(keys::ttgame), 1);
                      playsOn(t);
                  }},
        PanelCase{"P at the game over pauses and resumes nothing",
                  [](PanelKeysTest& t) {
                      t.running();
                      t.caught();
                  },
                  {Key::P, {}},
                  [](PanelKeysTest& t) {
                      // As behind the tutorial, time already stands still here, so it takes all
                      // three checks to show that P neither opened the pause panel nor started
                      // time again.
                      EXPECT_TRUE(t.active("gocanvas"));
                      EXPECT_FALSE(t.active("PauseObj"));
                      EXPECT_EQ(t.e().timeScale(), 0);
                  }},
        PanelCase{"Enter at the game over presses CONTINUE",
                  [](PanelKeysTest& t) {
                      t.running();
                      t.caught();
                  },
                  {Key::Enter, {}},
                  [](PanelKeysTest& t) { EXPECT_EQ(t.ad(), ads::Format::Rewarded); }},
        PanelCase{"Enter in the catch's beat presses CONTINUE, and no interstitial comes",
                  [](PanelKeysTest& t) {
                      t.running();
                      t.gc().HealthGO();
                      // Stopping here, rather than after throughCatchBeat(), is what sets this row
                      // apart from the next: CONTINUE is within reach and no advert covers it yet.
                      t.toNextRefresh();  // the panel is up; the interstitial waits for the beat's end
                  },
                  {Key::Enter, {}},
                  [](PanelKeysTest& t) {
                      // The rewarded advert is up and no interstitial is left waiting: CONTINUE
                      // also dropped the one the catch had lined up, which would otherwise follow
                      // later.
                      EXPECT_EQ(t.ad(), ads::Format::Rewarded);
                      EXPECT_FALSE(ads::AdNetwork::current()->interstitialDueIn());
                  }},
        PanelCase{"Enter under the game over's advert presses nothing",
                  [](PanelKeysTest& t) {
                      t.running();
                      t.gc().HealthGO();  // the interstitial it brings after the catch's beat stays up
                      // Now the interstitial covers the panel. If Enter got through to CONTINUE,
                      // the format showing would no longer be Interstitial.
                      t.throughCatchBeat();
                  },
                  {Key::Enter, {}},
                  [](PanelKeysTest& t) { EXPECT_EQ(t.ad(), ads::Format::Interstitial); }}),
    [](const ::testing::TestParamInfo<PanelCase>& i) { return caseName(i.param.what); });

// Rows played in the menu, on the same fixture and test body; the differing prefix keeps their
// names apart from the stage's.
INSTANTIATE_TEST_SUITE_P(
    Menu, PanelKeysTest,
    ::testing::Values(PanelCase{"Enter on the menu presses PLAY",
                                [](PanelKeysTest& t) { t.menuOn(1); },
                                {Key::Enter, {}},
                                [](PanelKeysTest& t) {
                                    // PLAY doesn't change the scene at once. The 150 frames, 2.5 s
                                    // at 60 a second, give it time to arrive.
                                    t.frames(150);
                                    EXPECT_EQ(t.scene(), "Scene1");
                                }},
                      PanelCase{"A on the menu presses PLAY",
                                [](PanelKeysTest& t) { t.menuOn(1); },
                                {{}, PadButton::A},
                                [](PanelKeysTest& t) {
                                    t.frames(150);
                                    EXPECT_EQ(t.scene(), "Scene1");
                                }},
                      PanelCase{"Enter on a fish not bought presses nothing (PLAY is greyed)",
                                [](PanelKeysTest& t) { t.menuOn(2); },
                                {Key::Enter, {}},
                                [](PanelKeysTest& t) {
                                    // The same wait as for a PLAY that works, so that a scene
                                    // change under way would have shown by now.
                                    t.frames(150);
                                    EXPECT_EQ(t.scene(), "Menu");
                                    EXPECT_FALSE(t.active("cloudAnim"));
                                }},
                      PanelCase{"Enter over the menu's tutorial presses NEXT, not PLAY",
                                [](PanelKeysTest& t) {
                                    // Loaded without menuOn(), which would mark the tutorial as
                                    // seen and keep it from opening.
                                    t.load("Menu");
                                    t.frames(2);
                                },
                                {Key::Enter, {}},
                                [](PanelKeysTest& t) {
                                    // One step on from the tutorial's start; the wait after it
                                    // shows PLAY underneath was not pressed as well.
                                    EXPECT_EQ(t.e().findComponent<firstlogin>()->ttint, 1);
                                    t.frames(150);
                                    EXPECT_EQ(t.scene(), "Menu");
                                }},
                      PanelCase{"Enter over the save notice presses OK, not PLAY",
                                [](PanelKeysTest& t) {
                                    // Raised before the menu loads, so the notice is already
                                    // waiting when the menu comes up and lies over PLAY when Enter
                                    // arrives.
                                    t.e().notifyPlayer("The saved progress could not be read.");
                                    t.menuOn(1);
                                },
                                {Key::Enter, {}},
                                [](PanelKeysTest& t) {
                                    EXPECT_FALSE(t.active("saveNotice"));
                                    t.frames(150);
                                    EXPECT_EQ(t.scene(), "Menu");
                                }},
                      PanelCase{"Right steps the carousel to the next fish",
                                [](PanelKeysTest& t) { t.menuOn(1); },
                                {Key::Right, {}},
                                [](PanelKeysTest& t) { EXPECT_EQ(t.chosenFish(), 2); }},
                      PanelCase{"Left steps the carousel back",
                                [](PanelKeysTest& t) { t.menuOn(5); },
                                {Key::Left, {}},
                                [](PanelKeysTest& t) { EXPECT_EQ(t.chosenFish(), 4); }},
                      PanelCase{"Left on the first fish steps nowhere",
                                [](PanelKeysTest& t) { t.menuOn(1); },
                                {Key::Left, {}},
                                [](PanelKeysTest& t) { EXPECT_EQ(t.chosenFish(), 1); }},
                      PanelCase{"Right on the last fish steps nowhere",
                                [](PanelKeysTest& t) { t.menuOn(12); },
                                {Key::Right, {}},
                                [](PanelKeysTest& t) { EXPECT_EQ(t.chosenFish(), 12); }},
                      PanelCase{"D steps nothing: only the arrows step the carousel",
                                [](PanelKeysTest& t) { t.menuOn(1); },
                                {Key::D, {}},
                                [](PanelKeysTest& t) { EXPECT_EQ(t.chosenFish(), 1); }}),
    [](const ::testing::TestParamInfo<PanelCase>& i) { return caseName(i.param.what); });

// The press counts when the key goes down, not for as long as it is held nor when it comes up. P
// pauses, the release leaves the pause alone, and a second tap resumes.
TEST_F(StageTest, AKeyHeldDownPressesOnceAndAPressAndReleaseInOneFramePressesToo) {
    chooseFish(1);
    load("Scene1");
    frames(3);
    e().input().queueKey(Key::P, true);
    frames(5);  // held: paused once, not resumed on the frames after
    EXPECT_EQ(e().timeScale(), 0);
    EXPECT_TRUE(e().input().keyHeld(Key::P));
    e().input().queueKey(Key::P, false);
    frames(1);
    EXPECT_EQ(e().timeScale(), 0);
    // Both halves of the tap land in one frame. At its end the key reads as not held, yet the time
    // scale is back at 1, so the press was not lost between two looks at the key's state.
    e().input().queueKey(Key::P, true);
    e().input().queueKey(Key::P, false);
    frames(1);
    EXPECT_EQ(e().timeScale(), 1);
    EXPECT_FALSE(e().input().keyHeld(Key::P));
}

}  // namespace

}  // namespace fb::test
