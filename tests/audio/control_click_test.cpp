// Every control of every scene plays the click when it is pressed: by a finger, a key, a
// controller's button or a scripted tap. With sound off it plays nothing. The joystick and the
// aquarium's pan are no controls and play none; the click of a control that changes the scene is
// heard to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "fixture/scene_lookup.h"
#include "platform/app/headless.h"
#include "platform/audio/audio.h"
#include "platform/audio/synth.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "scenes/game.h"

namespace fb::test {

namespace {

const char* const kScenes[] = {"Menu", "Scene1", "Scene2", "Scene3", "MySea"};

struct ControlCase {
    std::string scene;
    std::string control;
    bool soundOff = false;
    int clicks = 1;  ///< clicks the press plays
};

std::ostream& operator<<(std::ostream& o, const ControlCase& c) {
    return o << c.scene << " " << c.control << (c.soundOff ? " with sound off" : "");
}

/// Every control of every scene, pressed with sound on; and with sound off, the sound-on control
/// (the click is asked for before the press turns sound on) and a few others.
std::vector<ControlCase> everyControl() {
    std::vector<ControlCase> out;
    auto add = [&](const std::string& scene, const std::string& control) { out.push_back({scene, control}); };
    for (const char* c : {"playBtn", "mySeaButton", "rewardAdButton", "prevButton", "nextButton",
                          "stage1Button", "st2", "st3", "son", "ttNextButton"})
        add("Menu", c);
    for (int n = 1; n <= 12; ++n) {
        add("Menu", "b" + std::to_string(n) + "e");
        add("Menu", "b" + std::to_string(n) + "h");
        if (n > 1) add("Menu", "buyFish" + std::to_string(n));
    }
    for (const char* stage : {"Scene1", "Scene2", "Scene3"})
        for (const char* c : {"pauseButton", "resumeButton", "pauseRestartButton", "pauseMenuButton", "son",
                              "continueAdButton", "menuAdButton", "overRestartButton", "overMenuButton",
                              "tutorialCloseButton"})
            add(stage, c);
    for (const char* c : {"backButton", "son", "shopButton", "shopClose", "shopPrev", "shopNext"})
        add("MySea", c);
    for (int n = 1; n <= 20; ++n) add("MySea", "btn" + std::to_string(n));
    for (const char* scene : kScenes) out.push_back({scene, "soff", true, 0});
    for (auto [scene, control] :
         {std::pair{"Menu", "playBtn"}, std::pair{"Scene1", "pauseButton"}, std::pair{"MySea", "shopButton"}})
        out.push_back({scene, control, true, 0});
    return out;
}

/// The game with the tutorials seen and the stage's own fish chosen, playing into a cleared recorder.
class GameSound {
public:
    explicit GameSound(const std::string& scene, bool soundOff = false)
        : game(HeadlessOptions{}, registerGame) {
        registerGameClips();  // the recorder knows how long each effect sounds
        setAudioOut(nullptr);
        recordingAudioOut().clear();
        Store& s = e().store();
        int stage = scene.rfind("Scene", 0) == 0 ? scene.back() - '0' : 1;
        s.setInt(keys::pint, (stage - 1) * 4 + 1);
        for (int f = 1; f <= 12; ++f) {
            s.setInt(keys::booster(f), 24);
            s.setInt(keys::health(f), 60);
        }
        s.setInt(keys::firstlg, 1);
        s.setInt(keys::ttgame, 1);
        s.setInt(keys::sint, soundOff ? 1 : 0);
        EXPECT_TRUE(e().loadSceneNow(scene));
        game.frames(2);
    }
    Engine& e() { return game.engine(); }
    Input& in() { return e().input(); }
    void frames(int n) { game.frames(n); }
    /// The first object of that name, active or not.
    ObjectRef named(const std::string& name) { return findNamed(e(), name); }
    /// Clicks played in the frame just run.
    int clicksThisFrame() {
        std::vector<RecordingAudioOut::Played> p = recordingAudioOut().playsOf(clipId("click"));
        return int(
            std::count_if(p.begin(), p.end(), [&](const auto& x) { return x.frame == e().frameCount(); }));
    }
    int clicksSoFar() { return int(recordingAudioOut().playsOf(clipId("click")).size()); }
    /// The middle of a control, UI units.
    Vec2 middle(ObjectRef o) {
        Rect r = uiRectOf(o);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    HeadlessGame game;
};

class ControlClickTest : public ::testing::TestWithParam<ControlCase> {};

TEST_P(ControlClickTest, PressingItPlaysTheClick) {
    const ControlCase& c = GetParam();
    GameSound g(c.scene, c.soundOff);
    ObjectRef control = g.named(c.control);
    ASSERT_TRUE(control) << c;
    ASSERT_TRUE(control.get<Button>()) << c;
    // Whatever panel, page or shown fish holds the control is opened; the click is the control's,
    // wherever it sits.
    for (ObjectRef o = control; o; o = o.parent()) o.setActive(true);
    ObjectRef clickSource = g.named("click");
    ASSERT_TRUE(clickSource);
    std::uint64_t voice = clickSource.get<AudioSource>()->voice();
    g.in().queueClick(control);
    g.frames(1);
    EXPECT_EQ(g.clicksThisFrame(), c.clicks) << c;
    std::vector<RecordingAudioOut::Played> played = recordingAudioOut().playsOf(clipId("click"));
    if (c.clicks > 0 && !played.empty()) {
        EXPECT_EQ(played.back().source, voice) << "the scene's click";
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlClickTest, ::testing::ValuesIn(everyControl()),
                         [](const ::testing::TestParamInfo<ControlCase>& i) {
                             return i.param.scene + "_" + i.param.control +
                                    (i.param.soundOff ? "_SoundOff" : "");
                         });

// The table above holds every control the scenes make: one left out would go untested.
TEST(ControlClickTable, NamesEveryControlOfEveryScene) {
    std::set<std::pair<std::string, std::string>> listed;
    for (const ControlCase& c : everyControl()) listed.insert({c.scene, c.control});
    for (const char* scene : kScenes) {
        GameSound g(scene);
        int controls = 0;
        for (ObjectRef o : g.e().objects()) {
            if (!o.get<Button>() || o.name() == "adCloseButton") continue;  // the advert network's own
            ++controls;
            EXPECT_TRUE(listed.count({scene, o.name()}))
                << scene << " has a control " << o.name() << " not listed";
        }
        EXPECT_GT(controls, 5) << scene;
    }
}

// A finger on the control, a key and a controller's button press it as a tap does.
struct PressCase {
    const char* name;
    const char* scene;
    const char* control;
    enum class By { Finger, Key, Pad } by;
    Key key = Key::Enter;
    PadButton pad = PadButton::A;
};

std::ostream& operator<<(std::ostream& o, const PressCase& c) { return o << c.name; }

class PressedByTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(PressedByTest, PlaysTheClickOnce) {
    const PressCase& c = GetParam();
    GameSound g(c.scene);
    ObjectRef control = g.named(c.control);
    ASSERT_TRUE(control);
    ASSERT_TRUE(uiWithinReach(control)) << c << ": on screen, not under a panel";
    switch (c.by) {
        case PressCase::By::Finger:
            g.in().queuePointer(PointerKind::Down, g.middle(control), 3);
            g.frames(1);
            EXPECT_EQ(g.clicksSoFar(), 0) << "a finger going down is no press yet";
            g.in().queuePointer(PointerKind::Up, g.middle(control), 3);
            break;
        case PressCase::By::Key:
            g.in().queueKey(c.key, true);
            g.in().queueKey(c.key, false);
            break;
        case PressCase::By::Pad:
            g.in().queuePadAdded(0);
            g.in().queuePadButton(0, c.pad, true);
            g.in().queuePadButton(0, c.pad, false);
            break;
    }
    g.frames(1);
    EXPECT_EQ(g.clicksThisFrame(), 1) << c;
    g.frames(3);
    EXPECT_EQ(g.clicksSoFar(), 1) << c << ": once";
}

using By = PressCase::By;
INSTANTIATE_TEST_SUITE_P(
    Presses, PressedByTest,
    ::testing::Values(PressCase{"FingerOnPlay", "Menu", "playBtn", By::Finger},
                      PressCase{"FingerOnNext", "Menu", "nextButton", By::Finger},
                      PressCase{"EnterOnPlay", "Menu", "playBtn", By::Key, Key::Enter},
                      PressCase{"ControllerAOnPlay", "Menu", "playBtn", By::Pad, Key::Enter, PadButton::A},
                      PressCase{"FingerOnPause", "Scene1", "pauseButton", By::Finger},
                      PressCase{"POnPause", "Scene2", "pauseButton", By::Key, Key::P},
                      PressCase{"ControllerStartOnPause", "Scene3", "pauseButton", By::Pad, Key::Enter,
                                PadButton::Start},
                      PressCase{"FingerOnTheAquariumsShop", "MySea", "shopButton", By::Finger},
                      PressCase{"FingerOnTheAquariumsMenu", "MySea", "backButton", By::Finger}),
    [](const ::testing::TestParamInfo<PressCase>& i) { return std::string(i.param.name); });

TEST(ControlClick, AFingerDraggedOffTheControlPressesNothingAndPlaysNothing) {
    GameSound g("Menu");
    ObjectRef play = g.named("playBtn");
    g.in().queuePointer(PointerKind::Down, g.middle(play), 0);
    g.in().queuePointer(PointerKind::Drag, g.middle(play) + Vec2{0, -300}, 0);
    g.in().queuePointer(PointerKind::Up, g.middle(play) + Vec2{0, -300}, 0);
    g.frames(3);
    EXPECT_EQ(g.e().activeScene().name, "Menu");
    EXPECT_EQ(g.clicksSoFar(), 0);
}

TEST(ControlClick, TheJoystickPlaysNone) {
    GameSound g("Scene1");
    ObjectRef area = g.named("joystickArea");
    ASSERT_TRUE(area);
    Vec2 at{300, 300};
    ASSERT_EQ(uiHitTest(at), area);
    g.in().queuePointer(PointerKind::Down, at, 0);
    g.in().queuePointer(PointerKind::Drag, at + Vec2{0, 150}, 0);
    g.frames(30);
    g.in().queuePointer(PointerKind::Up, at + Vec2{0, 150}, 0);
    g.in().queuePointer(PointerKind::Down, at, 1);  // a quick tap on it, as on a control
    g.in().queuePointer(PointerKind::Up, at, 1);
    g.frames(5);
    EXPECT_EQ(g.clicksSoFar(), 0);
    g.in().queueKey(Key::Up, true);  // the keys steer through it too
    g.frames(10);
    g.in().queueKey(Key::Up, false);
    g.frames(2);
    EXPECT_EQ(g.clicksSoFar(), 0);
}

TEST(ControlClick, PanningTheAquariumPlaysNone) {
    GameSound g("MySea");
    Vec2 at{640, 330};  // the open water in the middle of the tank
    ASSERT_FALSE(uiButtonOf(uiHitTest(at))) << "a control there";
    Vec3 before = g.named("Main Camera").transform().position();
    g.in().queuePointer(PointerKind::Down, at, 0);
    g.frames(1);
    for (int i = 1; i <= 10; ++i) {
        g.in().queuePointer(PointerKind::Drag, at + Vec2{float(-20 * i), 0}, 0);
        g.frames(1);
    }
    g.in().queuePointer(PointerKind::Up, at + Vec2{-200, 0}, 0);
    g.frames(2);
    g.in().queueSecondary(PointerKind::Down, at);
    g.in().queueSecondary(PointerKind::Drag, at + Vec2{150, 0});
    g.frames(2);
    g.in().queueSecondary(PointerKind::Up, at + Vec2{150, 0});
    g.in().queueWheel(2);
    g.frames(2);
    EXPECT_NE(g.named("Main Camera").transform().position().x, before.x) << "the view was panned";
    EXPECT_EQ(g.clicksSoFar(), 0);
}

// The click of a control that changes the scene is asked for before the scene goes, and the next
// scene does not cut it short.
TEST(ControlClick, TheClickOfAControlThatChangesTheSceneSoundsToItsEnd) {
    GameSound g("Menu");
    ObjectRef click = g.named("click");
    std::uint64_t voice = click.get<AudioSource>()->voice();
    g.in().queueClick(g.named("mySeaButton"));
    g.frames(1);
    ASSERT_EQ(g.clicksThisFrame(), 1);
    g.frames(1);
    ASSERT_EQ(g.e().activeScene().name, "MySea");
    EXPECT_FALSE(click.get<AudioSource>()) << "the menu's sound objects have gone";
    EXPECT_TRUE(recordingAudioOut().playing(voice)) << "the click still sounds";
    for (const RecordingAudioOut::Stopped& s : recordingAudioOut().stopped)
        EXPECT_NE(s.source, voice) << "stopped in frame " << s.frame;
    g.frames(10);  // the click lasts 75 ms
    EXPECT_FALSE(recordingAudioOut().playing(voice)) << "and ends by itself";
}

}  // namespace

}  // namespace fb::test
