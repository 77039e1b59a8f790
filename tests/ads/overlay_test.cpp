// The full-screen advert as the player meets it: what its countdown says, when its close
// control is there, and what a press on that control does, with the game frozen behind it.
#include "ads_fixture.h"
#include "platform/render/text.h"
#include "platform/ui/ui.h"

namespace fb::test {

/// "Interstitial_150", "Rewarded_601": the case's format and frames, for the test's name.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return (info.param.format == ads::Format::Rewarded ? "Rewarded_" : "Interstitial_") +
           std::to_string(info.param.framesShown);
}

class OverlayTest : public AdsTest {
protected:
    /// Puts an advert of that format on screen with the game frozen: an interstitial at a
    /// stage's game over, once the catch's beat has passed, a rewarded one from the menu.
    void show(ads::Format format) {
        if (format == ads::Format::Interstitial) {
            chooseFish(1);
            load("Scene1");
            frames(3);
            gc().HealthGO();  // freezes the game, then shows the interstitial after the beat
            throughCatchBeat();
        } else {
            loadWithReward("Menu");
            frames(3);
            untilLoaded();
            e().setTimeScale(0);
            reward().ShowRewardedAd(0);
        }
        ASSERT_EQ(net().showing(), format);
        ASSERT_EQ(e().timeScale(), 0);
    }
    ObjectRef closeButton() { return named("adCloseButton"); }
    /// A finger pressed and lifted on the close control, where the player sees it (or would).
    void pressClose() {
        Vec2 at = uiPositionOf(closeButton());
        e().input().queuePointer(PointerKind::Down, at);
        frames(1);
        e().input().queuePointer(PointerKind::Up, at);
        frames(1);
    }
};

struct StageCase {
    ads::Format format;
    int framesShown;  // frames of 1/60 s since the advert came up
    std::string text;
    bool closeShown;
};

class OverlayStageTest : public OverlayTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(OverlayStageTest, CountdownTextAndCloseControlAtEachStage) {
    const StageCase& c = GetParam();
    show(c.format);
    frames(c.framesShown);
    ASSERT_EQ(net().showing(), c.format);  // neither closes by itself
    ObjectRef countdown = named("adCountdown");
    EXPECT_EQ(countdown.get<Label>()->text, c.text);
    EXPECT_EQ(closeButton().activeInHierarchy(), c.closeShown);
    // Only a shown control catches the finger; a hidden one leaves the press to the card.
    EXPECT_EQ(uiHitTest(uiPositionOf(closeButton())) == closeButton(), c.closeShown);
    // The line fits its place on the card.
    const Label& l = *countdown.get<Label>();
    EXPECT_LE(measureText(l.text, l.fontSize, l.bold).x, uiRectOf(countdown).w) << l.text;
}

INSTANTIATE_TEST_SUITE_P(
    Stages, OverlayStageTest,
    ::testing::Values(StageCase{ads::Format::Interstitial, 1, "You can close this in 5 s", false},
                      StageCase{ads::Format::Interstitial, 150, "You can close this in 3 s", false},
                      StageCase{ads::Format::Interstitial, 270, "You can close this in 1 s", false},
                      StageCase{ads::Format::Interstitial, 301, "Thanks! Close the advert to go on.", true},
                      StageCase{ads::Format::Interstitial, 1200, "Thanks! Close the advert to go on.", true},
                      StageCase{ads::Format::Rewarded, 1, "Reward in 10 s - closing loses it", true},
                      StageCase{ads::Format::Rewarded, 570, "Reward in 1 s - closing loses it", true},
                      StageCase{ads::Format::Rewarded, 601, "Reward earned! Close to collect it.", true}),
    caseName<StageCase>);

struct PressCase {
    ads::Format format;
    int framesShown;
    bool closes;
    int coinsAfter;  // from none; a rewarded advert in the menu pays 200
};

class OverlayPressTest : public OverlayTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(OverlayPressTest, PressOnTheCloseControl) {
    const PressCase& c = GetParam();
    store().setInt(keys::scoretp, 0);
    show(c.format);
    frames(c.framesShown);
    pressClose();
    EXPECT_EQ(net().showing().has_value(), !c.closes);
    EXPECT_EQ(store().getInt(keys::scoretp), c.coinsAfter);
    EXPECT_EQ(e().find("adOverlay").alive(), !c.closes);
}

INSTANTIATE_TEST_SUITE_P(Presses, OverlayPressTest,
                         ::testing::Values(PressCase{ads::Format::Interstitial, 1, false, 0},
                                           PressCase{ads::Format::Interstitial, 240, false, 0},
                                           PressCase{ads::Format::Interstitial, 301, true, 0},
                                           PressCase{ads::Format::Rewarded, 60, true, 0},
                                           PressCase{ads::Format::Rewarded, 601, true, 200}),
                         caseName<PressCase>);

TEST_F(OverlayTest, ToolControlsCloseAnInterstitialAtAnyTime) {
    show(ads::Format::Interstitial);
    frames(60);
    net().close();  // the tools may close it before its end, as ever
    frames(1);
    EXPECT_FALSE(net().showing());
    show(ads::Format::Interstitial);
    net().watch();
    frames(1);
    EXPECT_FALSE(net().showing());
}

}  // namespace fb::test
