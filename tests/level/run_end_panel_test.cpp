// The game-over panel tells how the run ended, and the hunger warning stays off it.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ads/AdsReward.h"
#include "level/RunEndPanel.h"
#include "platform/ads/ad_network.h"
#include "stage_test_util.h"

namespace fb::test {

class RunEndTest : public StageTest {
protected:
    ads::AdNetwork& net() { return *ads::AdNetwork::current(); }
    bool shown(const std::string& name) { return named(name).activeInHierarchy(); }
    std::string cause() { return named("overCause").get<Label>()->text; }

    /// A creature catches the fish; the interstitial it brings is closed; the panel is up.
    void caught() {
        caughtByACreature();
        ASSERT_EQ(e().timeScale(), 0);
    }
    /// The hunger bar runs full while time runs on; the panel is up.
    void starved() {
        gc().htimer = 0.9999f;
        frames(2);
        ASSERT_GT(gc().htimer, 1);
        toNextRefresh();
        ASSERT_TRUE(active("gocanvas"));
        ASSERT_EQ(e().timeScale(), 1);
    }
    /// A rewarded advert watched to its end continues the run.
    void continued() {
        AdsReward* reward = e().findComponent<AdsReward>();
        for (int i = 0; i < 5 && !reward->rewardedAd; ++i) frames(1);
        ASSERT_TRUE(reward->rewardedAd);
        gc().ContinueGameAds();
        ASSERT_EQ(net().showing(), ads::Format::Rewarded);
        net().watch();
        frames(1);
        throughResumeBeat();
        ASSERT_FALSE(active("gocanvas"));
        frames(30);  // play on for a moment
    }
};

TEST_F(RunEndTest, HungerWarningShowsInPlayButNotOverThePanels) {
    chooseFish(1);
    load("Scene1");
    frames(3);
    gc().htimer = 0.9f;
    toNextRefresh();
    EXPECT_TRUE(shown("hungry"));  // a hungry fish in play is warned
    e().input().queueClick(named("pauseButton"));
    frames(1);
    ASSERT_TRUE(active("PauseObj"));
    EXPECT_FALSE(shown("hungry"));  // nothing of it around the pause panel
    e().input().queueClick(named("resumeButton"));
    frames(1);
    EXPECT_TRUE(shown("hungry"));
    caught();
    // The hunger value 1.05 keeps the warning switched on, but nothing of it shows on the panel.
    EXPECT_TRUE(active("hungry"));
    EXPECT_FALSE(shown("hungry"));
    frames(40);
    EXPECT_FALSE(shown("hungry"));
    EXPECT_TRUE(shown("overPanel"));
}

enum class End { Caught, Starved, Continued };

struct EndCase {
    std::vector<End> steps;
    const char* cause;
};

class RunEndCauseTest : public RunEndTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RunEndCauseTest, PanelSaysHowTheLastRunEnded) {
    chooseFish(5);
    load("Scene2");
    frames(3);
    for (End step : GetParam().steps) {
        if (step == End::Caught) caught();
        if (step == End::Starved) starved();
        if (step == End::Continued) continued();
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(shown("overCause"));
    EXPECT_EQ(cause(), GetParam().cause);
    // The panel keeps saying it while it is up, whatever the fish does behind it.
    frames(60);
    EXPECT_EQ(cause(), GetParam().cause);
}

constexpr const char* kCaughtLine = "CAUGHT BY A BIGGER CREATURE";
constexpr const char* kStarvedLine = "YOUR FISH STARVED";

INSTANTIATE_TEST_SUITE_P(
    Endings, RunEndCauseTest,
    ::testing::Values(EndCase{{End::Caught}, kCaughtLine}, EndCase{{End::Starved}, kStarvedLine},
                      EndCase{{End::Caught, End::Continued, End::Starved}, kStarvedLine},
                      EndCase{{End::Starved, End::Continued, End::Caught}, kCaughtLine},
                      EndCase{{End::Caught, End::Continued, End::Caught}, kCaughtLine},
                      EndCase{{End::Starved, End::Continued, End::Starved}, kStarvedLine}),
    [](const ::testing::TestParamInfo<EndCase>& info) {
        std::string name;
        for (End step : info.param.steps)
            name += step == End::Caught ? "Caught" : step == End::Starved ? "Starved" : "Continued";
        return name;
    });

/// A creature of each kind that ends runs, sent onto the fish of its stage.
struct NamedCase {
    fx::Catcher catcher;
    int fish;          ///< the fish chosen, of the creature's stage
    float dx;          ///< the creature's middle from the fish's, world units
    const char* name;  ///< the creature's object
    const char* line;  ///< what the panel says
};
std::ostream& operator<<(std::ostream& o, const NamedCase& c) { return o << c.name; }

class CatcherNamedTest : public RunEndTest, public ::testing::WithParamInterface<NamedCase> {};

TEST_P(CatcherNamedTest, PanelNamesWhatCaughtTheFishAndOnlyForItsOwnEnding) {
    const NamedCase& c = GetParam();
    chooseFish(c.fish);
    load("Scene" + std::to_string((c.fish - 1) / 4 + 1));
    frames(3);
    ASSERT_TRUE(sendCatcher(c.catcher, c.dx));
    const CatchRecord* r = CatchRecord::find();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->catcher, int(c.catcher));
    EXPECT_EQ(r->name, c.name);
    EXPECT_EQ(r->frame, e().frameCount());
    const Vec3 fish = e().findWithTag("Player").transform().position();
    EXPECT_LT(std::abs(r->spot.x - (fish.x + c.dx)), 0.5f);
    EXPECT_EQ(r->fishAt, fish);
    toNextRefresh();
    EXPECT_EQ(cause(), c.line);
    EXPECT_EQ(named("runEnd").get<RunEndPanel>()->caughtBy, int(c.catcher));
    // The record stays, but an ending of later with no catch in its own frame names nobody.
    if (net().showing()) {
        net().close();
        frames(1);
    }
    continued();
    if (HasFatalFailure()) return;
    gc().HealthGO();
    toNextRefresh();
    EXPECT_EQ(cause(), kCaughtLine);
    EXPECT_EQ(named("runEnd").get<RunEndPanel>()->caughtBy, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Catchers, CatcherNamedTest,
    ::testing::Values(NamedCase{fx::Catcher::BiggerFish, 1, 1.5f, "enemyL4", "CAUGHT BY A BIGGER FISH"},
                      NamedCase{fx::Catcher::Shark, 1, 1.5f, "SharkL", "CAUGHT BY THE SHARK"},
                      NamedCase{fx::Catcher::Whale, 5, -6, "balinaL", "CAUGHT BY THE WHALE"},
                      NamedCase{fx::Catcher::Diver, 5, 0.7f, "dalgic", "CAUGHT BY THE DIVER"}),
    [](const ::testing::TestParamInfo<NamedCase>& info) { return std::string(info.param.name); });

TEST_F(RunEndTest, StarvedFishCaughtBehindThePanelStillReadsStarved) {
    chooseFish(1);
    load("Scene1");
    frames(3);
    starved();
    gc().HealthGO();  // a creature reaches the fish behind the panel
    frames(30);
    EXPECT_EQ(cause(), kStarvedLine);
}

}  // namespace fb::test
