// The beats of real time round a run's full-screen adverts: the catch is seen before the
// interstitial, a choice made meanwhile keeps the interstitial away, and the continue's reward
// comes only after the frozen sea has shown where the dangers are.
#include <ostream>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "scenes/stage_scene.h"

namespace fb::test {

class BeatsTest : public AdsTest {
protected:
    static int catchBeat() { return framesOf(ads::AdNetwork::kCatchBeatSeconds); }
    static int resumeBeat() { return framesOf(ads::AdNetwork::kResumeBeatSeconds); }
    /// Stage 1 with fish 1 and its adverts loaded.
    void stageReady() {
        chooseFish(1);
        load("Scene1");
        frames(3);
        untilLoaded();
    }
    void press(const char* control) {
        e().input().queueClick(named(control));
        frames(1);
    }
    Vec3 at(ObjectRef o) { return o.transform().position(); }
};

TEST_F(BeatsTest, CatchShowsTheSeaForItsBeatThenTheInterstitial) {
    stageReady();
    ASSERT_TRUE(sendCatcher(fx::Catcher::BiggerFish, 0));
    const std::uint64_t caughtOn = e().frameCount();
    const std::uint64_t panelDue = (caughtOn / 25 + 1) * 25;  // the next refresh frame
    ASSERT_LT(panelDue, caughtOn + std::uint64_t(catchBeat()));
    for (int f = 1; f < catchBeat(); ++f) {
        frames(1);
        ASSERT_FALSE(net().showing()) << "frame " << f << " of the beat";
        ASSERT_FALSE(e().find("adOverlay")) << "frame " << f << " of the beat";
        EXPECT_EQ(e().timeScale(), 0);
        EXPECT_EQ(active("gocanvas"), e().frameCount() >= panelDue) << "frame " << f;
    }
    EXPECT_EQ(net().shows(), 0);
    frames(1);
    ASSERT_EQ(net().showing(), ads::Format::Interstitial);
    EXPECT_EQ(net().shows(), 1);
    // Its countdown starts as it appears: five whole seconds from here, the close control after.
    EXPECT_EQ(named("adCountdown").get<Label>()->text, "You can close this in 5 s");
    EXPECT_FALSE(named("adCloseButton").activeInHierarchy());
    frames(framesOf(ads::AdNetwork::kInterstitialSeconds) - 1);
    EXPECT_EQ(named("adCountdown").get<Label>()->text, "You can close this in 1 s");
    EXPECT_FALSE(named("adCloseButton").activeInHierarchy());
    frames(2);
    EXPECT_TRUE(named("adCloseButton").activeInHierarchy());
    EXPECT_EQ(e().timeScale(), 0);
}

TEST_F(BeatsTest, ARewardedAdvertCanShowWhileTheInterstitialWaits) {
    stageReady();
    gc().HealthGO();
    ASSERT_TRUE(net().interstitialDueIn());
    EXPECT_TRUE(net().canShow(reward().rewardedAd));
}

/// A choice the player makes on the game-over panel within the catch's beat.
struct ChoiceCase {
    const char* name;
    const char* control;  ///< the panel's control pressed
    bool onLastFrame;     ///< pressed in the frame the beat ends, not in its middle
    bool rewardedFill;    ///< a rewarded advert is loaded to show
    const char* sceneAfter;
};

std::ostream& operator<<(std::ostream& o, const ChoiceCase& c) { return o << c.name; }

class ChoiceInBeatTest : public BeatsTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceInBeatTest, NoInterstitialComesAfterTheChoice) {
    const ChoiceCase& c = GetParam();
    if (!c.rewardedFill) {
        chooseFish(1);
        load("Scene1");
        frames(3);
        net().setFill(ads::Fill::Off);  // the interstitial has loaded; the rewarded load fails
        reward().LoadRewardedAd();
        frames(2);
        ASSERT_FALSE(reward().rewardedAd);
    } else {
        stageReady();
    }
    gc().HealthGO();
    const std::uint64_t beatEnds = e().frameCount() + std::uint64_t(catchBeat());
    if (c.onLastFrame)
        while (e().frameCount() + 1 < beatEnds) frames(1);
    else
        toNextRefresh();
    ASSERT_TRUE(active("gocanvas"));
    ASSERT_TRUE(net().interstitialDueIn());
    const int shownBefore = net().shows();
    press(c.control);
    EXPECT_FALSE(net().interstitialDueIn());
    bool interstitial = false;
    for (int f = 0; f < catchBeat() + 60; ++f) {
        interstitial = interstitial || net().showing() == ads::Format::Interstitial;
        if (net().showing() == ads::Format::Rewarded) net().close();
        frames(1);
    }
    EXPECT_FALSE(interstitial);
    const bool rewardedChoice = std::string(c.control) == stage_names::kOverContinueAd ||
                                std::string(c.control) == stage_names::kOverMenuAd;
    EXPECT_EQ(net().shows() - shownBefore, rewardedChoice && c.rewardedFill ? 1 : 0);
    EXPECT_EQ(e().activeScene().name, c.sceneAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ChoiceInBeatTest,
    ::testing::Values(
        ChoiceCase{"Restart", stage_names::kOverRestart, false, true, "Scene1"},
        ChoiceCase{"Menu", stage_names::kOverMenu, false, true, "Menu"},
        ChoiceCase{"ContinueAdvert", stage_names::kOverContinueAd, false, true, "Scene1"},
        ChoiceCase{"ScoreToCoinsAdvert", stage_names::kOverMenuAd, false, true, "Scene1"},
        ChoiceCase{"ContinueWithNoAdvertToShow", stage_names::kOverContinueAd, false, false, "Scene1"},
        ChoiceCase{"ScoreToCoinsWithNoAdvertToShow", stage_names::kOverMenuAd, false, false, "Scene1"},
        ChoiceCase{"RestartOnTheBeatsLastFrame", stage_names::kOverRestart, true, true, "Scene1"},
        ChoiceCase{"MenuOnTheBeatsLastFrame", stage_names::kOverMenu, true, true, "Menu"},
        ChoiceCase{"ContinueOnTheBeatsLastFrame", stage_names::kOverContinueAd, true, true, "Scene1"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(BeatsTest, ContinueShowsTheFrozenSeaForItsBeatThenResumesByTheRules) {
    stageReady();
    ASSERT_TRUE(sendCatcher(fx::Catcher::Shark, 0.5f));  // the shark stays where it caught the fish
    ObjectRef fish = e().findWithTag("Player");
    ObjectRef shark = e().find("SharkL");
    ASSERT_TRUE(shark);
    toNextRefresh();
    press(stage_names::kOverContinueAd);
    ASSERT_EQ(net().showing(), ads::Format::Rewarded);
    const Vec3 fishAt = at(fish), sharkAt = at(shark);
    const float hunger = gc().htimer;  // over full since the catch
    logText();

    // The advert closes, watched to its end: only that, in its frame.
    net().watch();
    frames(1);
    EXPECT_FALSE(net().showing());
    std::vector<std::string> lines = logText();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Rewarded ad full screen content closed."), lines.end());
    ASSERT_TRUE(net().rewardDueIn());
    // Everything in the scene now but the marks the game-over screen draws and the flash of the
    // catch, which play out on real time.
    std::vector<std::pair<ObjectRef, std::string>> scene;
    for (ObjectRef o : e().objects())
        if (o.name().rfind("catch", 0) != 0 && o.name().rfind("danger", 0) != 0)
            scene.emplace_back(o, o.name());
    // The beat: the sea stands still and the panel stays the run's, frame after frame.
    for (int f = 1; f < resumeBeat(); ++f) {
        EXPECT_EQ(e().timeScale(), 0) << "frame " << f << " of the beat";
        EXPECT_TRUE(active("gocanvas")) << "frame " << f;
        EXPECT_EQ(gc().htimer, hunger) << "frame " << f;
        EXPECT_EQ(at(fish), fishAt) << "frame " << f;
        EXPECT_EQ(at(shark), sharkAt) << "frame " << f;
        frames(1);
    }
    EXPECT_TRUE(net().rewardDueIn());
    EXPECT_EQ(e().timeScale(), 0);
    // Then the reward, exactly as the rules give it, and nothing more: no creature or fish moved.
    frames(1);
    EXPECT_FALSE(net().rewardDueIn());
    EXPECT_EQ(e().timeScale(), 1);
    EXPECT_FALSE(active("gocanvas"));
    EXPECT_EQ(gc().htimer, 0.f);
    EXPECT_EQ(at(fish), fishAt);
    EXPECT_EQ(at(shark), sharkAt);
    for (const auto& [o, name] : scene) EXPECT_TRUE(o.alive()) << name << " has gone";
    // And from the next frame the sea moves again.
    frames(1);
    EXPECT_GT(at(shark).x, sharkAt.x);
}

TEST_F(BeatsTest, LeavingInTheResumeBeatForgetsTheContinue) {
    store().setInt(keys::scoretp, 500);
    stageReady();
    gc().HealthGO();
    toNextRefresh();
    press(stage_names::kOverContinueAd);
    net().watch();
    frames(1);
    ASSERT_TRUE(net().rewardDueIn());
    frames(10);
    gc().Menu();  // as the pause panel's MENU would, reached by the back key
    frames(1);
    ASSERT_EQ(e().activeScene().name, "Menu");
    EXPECT_FALSE(net().rewardDueIn());
    frames(resumeBeat() + 10);
    // The menu would have taken a late continue for its own reward of 200 coins.
    EXPECT_EQ(store().getInt(keys::scoretp), 500);
}

}  // namespace fb::test
