// Adverts: what a watched advert grants in each scene, and what an unwatched one doesn't.
#include <vector>

#include "ads/AdsBanner.h"
#include "ads/AdsInterstitial.h"
#include "ads_fixture.h"
#include "platform/ads/ad_settings.h"

namespace fb::test {

struct GrantCase {
    std::string scene;
    int i;
    int coinsAfter;          // from 1000 coins, with run scores 10 / 20 / 30
    std::string sceneAfter;  // the scene after the reward
};

std::ostream& operator<<(std::ostream& o, const GrantCase& c) { return o << c.scene << ", choice " << c.i; }

class RewardGrantTest : public AdsTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(RewardGrantTest, WatchedAdvertGrantsByTheSceneItArrivesIn) {
    const GrantCase& c = GetParam();
    chooseFish(c.scene == "Scene2" ? 5 : c.scene == "Scene3" ? 9 : 1);
    store().setInt(keys::scoretp, 1000);
    store().setInt(keys::scr, 10);
    store().setInt(keys::scr2, 20);
    store().setInt(keys::scr3, 30);
    bool stage = c.scene.rfind("Scene", 0) == 0;
    if (stage)
        load(c.scene);
    else
        loadWithReward(c.scene);
    frames(3);
    untilLoaded();
    if (stage) gameOver();
    reward().ShowRewardedAd(c.i);
    ASSERT_EQ(net().showing(), ads::Format::Rewarded);
    net().watch();
    frames(1);
    // Only the continue of a stage waits for the resume beat; every other reward comes at once.
    const bool resumes = stage && c.i == 0;
    EXPECT_EQ(net().rewardDueIn().has_value(), resumes);
    throughResumeBeat();
    EXPECT_EQ(store().getInt(keys::scoretp), c.coinsAfter);
    EXPECT_EQ(e().timeScale(), 1);
    if (stage && c.i == 0) {
        EXPECT_FALSE(active("gocanvas"));
        EXPECT_FLOAT_EQ(gc().htimer, 0);
    }
    frames(1);
    EXPECT_EQ(e().activeScene().name, c.sceneAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, RewardGrantTest,
    ::testing::Values(GrantCase{"Menu", 0, 1200, "Menu"}, GrantCase{"Menu", 1, 1200, "Menu"},
                      GrantCase{"Menu", 7, 1200, "Menu"}, GrantCase{"Scene1", 1, 1010, "Menu"},
                      GrantCase{"Scene2", 1, 1020, "Menu"}, GrantCase{"Scene3", 1, 1030, "Menu"},
                      GrantCase{"Scene1", 0, 1000, "Scene1"}, GrantCase{"Scene3", 0, 1000, "Scene3"},
                      GrantCase{"MySea", 1, 1000, "Menu"}),
    // "Scene1_Choice0": the scene and the i of the request (0 continues a stage's run).
    [](const ::testing::TestParamInfo<GrantCase>& info) {
        const GrantCase& c = info.param;
        return c.scene + "_Choice" + std::to_string(c.i);
    });

TEST_F(AdsTest, ClosingEarlyGrantsNothing) {
    chooseFish(1);
    load("Scene1");
    frames(3);
    untilLoaded();
    gameOver();
    reward().ShowRewardedAd(0);
    e().runFrame(ads::AdNetwork::kRewardedSeconds / 2);  // halfway through, in real time
    ASSERT_EQ(net().showing(), ads::Format::Rewarded);
    net().close();
    frames(1);
    EXPECT_FALSE(net().showing());
    EXPECT_TRUE(active("gocanvas"));
    EXPECT_EQ(e().timeScale(), 0);
}

TEST_F(AdsTest, CountdownRunsInRealTimeWhileTheGameIsFrozen) {
    store().setInt(keys::scoretp, 5);
    loadWithReward("Menu");
    frames(3);
    untilLoaded();
    e().setTimeScale(0);
    reward().ShowRewardedAd(0);
    for (int i = 0; i < int(ads::AdNetwork::kRewardedSeconds * 60) + 2; ++i) frames(1);
    EXPECT_EQ(store().getInt(keys::scoretp), 5);  // earned only once the player closes it
    net().close();
    frames(1);
    EXPECT_EQ(store().getInt(keys::scoretp), 205);
}

TEST_F(AdsTest, ShowWithNothingLoadedShowsNothingAndStartsALoad) {
    net().setFill(ads::Fill::Off);
    store().setInt(keys::scoretp, 50);
    loadWithReward("Menu");
    frames(3);
    ASSERT_FALSE(reward().rewardedAd);
    int loads = net().rewardedLoads();
    reward().ShowRewardedAd(0);
    EXPECT_FALSE(net().showing());
    EXPECT_EQ(net().rewardedLoads(), loads + 1);
    frames(3);
    EXPECT_EQ(store().getInt(keys::scoretp), 50);
}

TEST_F(AdsTest, SecondShowRightAfterTheFirstFindsNoAdvert) {
    loadWithReward("Menu");
    frames(3);
    untilLoaded();
    int loads = net().rewardedLoads();
    reward().ShowRewardedAd(0);
    EXPECT_EQ(net().shows(), 1);
    EXPECT_FALSE(reward().rewardedAd);  // released at once, a new load under way
    reward().ShowRewardedAd(0);
    EXPECT_EQ(net().shows(), 1);
    EXPECT_EQ(net().rewardedLoads(), loads + 2);
    // The first advert plays on and still pays out.
    store().setInt(keys::scoretp, 0);
    net().watch();
    frames(1);
    EXPECT_EQ(store().getInt(keys::scoretp), 200);
    // Its closed handler starts no third load: the show's own load has brought an advert.
    frames(2);
    EXPECT_EQ(net().rewardedLoads(), loads + 2);
}

TEST_F(AdsTest, LoadErrorLinesWithAndWithoutAnErrorObject) {
    net().setFill(ads::Fill::Off);
    loadWithReward("AdLab");
    frames(3);
    std::vector<std::string> lines = logText();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "error: Rewarded ad failed to load an ad with error : No fill."),
              lines.end());
    net().setFill(ads::Fill::Broken);
    reward().LoadRewardedAd();
    frames(1);
    lines = logText();
    EXPECT_EQ(lines, (std::vector<std::string>{"Loading the rewarded ad.",
                                               "error: Rewarded ad failed to load an ad with error : "}));
}

TEST_F(AdsTest, SuccessfulLoadLogsItsResponse) {
    loadWithReward("AdLab");
    frames(1);  // starts, asks the network to initialise
    EXPECT_EQ(logText(), std::vector<std::string>{});
    frames(1);  // initialised: the first load is asked for
    EXPECT_EQ(logText(), std::vector<std::string>{"Loading the rewarded ad."});
    frames(1);  // and answered
    std::vector<std::string> lines = logText();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Rewarded ad loaded with response : {", 0), 0u);
    // The request carried the keyword.
    ASSERT_FALSE(net().requestKeywords().empty());
    EXPECT_EQ(net().requestKeywords().back().count(ads::AdSettings::active().keyword), 1u);
}

TEST_F(AdsTest, InterstitialShowsOncePerStageLoadAndNeverOnStarvation) {
    chooseFish(1);
    load("Scene1");
    frames(3);
    gc().HealthGO();
    throughCatchBeat();
    EXPECT_EQ(net().showing(), ads::Format::Interstitial);
    net().watch();
    frames(1);
    EXPECT_FALSE(net().showing());
    // A second game over in the same scene shows none, after its beat or ever.
    gc().HealthGO();
    EXPECT_FALSE(net().interstitialDueIn());
    frames(framesOf(ads::AdNetwork::kCatchBeatSeconds) + 1);
    EXPECT_FALSE(net().showing());
    EXPECT_EQ(net().shows(), 1);
    // A reloaded stage loads a new one; starving there shows nothing.
    gc().Restart();
    frames(3);
    gc().htimer = 1.5f;
    toNextRefresh();
    EXPECT_TRUE(active("gocanvas"));
    EXPECT_FALSE(net().showing());
    EXPECT_FALSE(net().interstitialDueIn());
    gc().HealthGO();
    throughCatchBeat();
    EXPECT_EQ(net().showing(), ads::Format::Interstitial);
    EXPECT_EQ(net().shows(), 2);
}

TEST_F(AdsTest, FailedInterstitialLoadIsSilent) {
    net().setFill(ads::Fill::Off);
    chooseFish(1);
    load("Scene1");
    frames(3);
    for (const std::string& l : logText()) EXPECT_EQ(l.find("nterstitial"), std::string::npos) << l;
    gc().HealthGO();
    EXPECT_FALSE(net().interstitialDueIn());
    throughCatchBeat();
    EXPECT_FALSE(net().showing());
}

TEST_F(AdsTest, BannerCreatedOnceAndReplacedWithItsLogLines) {
    e().registerScene("BannerLab", 9, [](Engine& en) { en.createObject("Main Camera"); });
    load("BannerLab");
    ObjectRef holder = e().createObject("banner");
    AdsBanner& banner = e().add<AdsBanner>(holder);
    frames(3);
    EXPECT_EQ(logText(), (std::vector<std::string>{"Creating banner view", "Loading banner ad."}));
    EXPECT_TRUE(e().find("adBannerStrip"));
    ads::BannerHandle first = banner._bannerView;
    banner.CreateBannerView();
    EXPECT_EQ(logText(), (std::vector<std::string>{"Creating banner view", "Destroying banner view."}));
    EXPECT_NE(banner._bannerView, first);
    EXPECT_TRUE(first->destroyed);
    banner.DestroyBannerView();
    EXPECT_EQ(logText(), std::vector<std::string>{"Destroying banner view."});
    banner.DestroyBannerView();  // nothing held: nothing happens
    EXPECT_TRUE(logText().empty());
}

/// Visits from the menu to the aquarium and back through their buttons, as a player does.
class MenuVisitsTest : public AdsTest {
protected:
    int count(const std::string& name) {
        int n = 0;
        for (ObjectRef o : e().objects()) n += o.name() == name;
        return n;
    }
    void tapAndWaitFor(const std::string& button, const std::string& scene) {
        ObjectRef b = e().find(button);
        ASSERT_TRUE(b) << button;
        e().input().queueClick(b);
        for (int i = 0; i < 120 && e().activeScene().name != scene; ++i) frames(1);
        ASSERT_EQ(e().activeScene().name, scene);
    }
    /// Goes to the aquarium and back n times; ends with the menu's banner on screen.
    void roundTrips(int n) {
        for (int i = 0; i < n && !HasFatalFailure(); ++i) {
            tapAndWaitFor("mySeaButton", "MySea");
            tapAndWaitFor("backButton", "Menu");  // the aquarium leaves a second after its button
            frames(3);                            // the menu's banner is asked for and shown
        }
    }
};

TEST_F(MenuVisitsTest, EachMenuVisitReplacesTheBannerSoNothingPilesUp) {
    store().setInt(keys::firstlg, 1);  // the tutorial was seen
    load("Menu");
    frames(3);
    ASSERT_EQ(count("adBanner"), 1);
#ifdef __SANITIZE_ADDRESS__
    const int trips = 100;  // the sanitizers make every frame slow; the doubling check stays
#else
    const int trips = 500;
#endif
    roundTrips(trips);
    std::size_t objects = e().objects().size();
    EXPECT_EQ(count("adBanner"), 1);
    EXPECT_EQ(net().bannerViews(), 1);
    roundTrips(trips);
    EXPECT_EQ(e().objects().size(), objects);
    EXPECT_EQ(count("adBanner"), 1);
    EXPECT_EQ(count("adBannerStrip"), 1);
    EXPECT_EQ(net().bannerViews(), 1);
}

// Looks at the rewarded controller from inside the frames: at its start (the starts run right after
// the callbacks are delivered) and at each frame entry point; on the frame it is told, it asks for an
// advert itself, in the middle of that frame.
struct RewardWatch : Component {
    AdsReward* reward = nullptr;
    int askInFrame = 0;  ///< the frame of its own (1 the first) in which it asks; 0 never
    bool heldAtStart = false;
    std::vector<bool> heldAtFrame;
    void start() { heldAtStart = bool(reward->rewardedAd); }
    void frame() {
        heldAtFrame.push_back(bool(reward->rewardedAd));
        if (int(heldAtFrame.size()) == askInFrame) reward->LoadRewardedAd();
    }
};

TEST_F(AdsTest, CallbacksArriveOnlyAtTheStartOfAFrame) {
    loadWithReward("Menu");
    frames(3);
    untilLoaded();
    reward().LoadRewardedAd();
    EXPECT_FALSE(reward().rewardedAd);
    RewardWatch& watch = e().add<RewardWatch>(e().createObject("rewardWatch"));
    watch.reward = &reward();
    watch.askInFrame = 2;
    std::uint64_t before = e().frameCount();
    frames(1);
    EXPECT_TRUE(reward().rewardedAd);
    EXPECT_EQ(e().frameCount(), before + 1);
    // It was there before the frame's first behaviour ran, not later in that frame.
    EXPECT_TRUE(watch.heldAtStart);
    EXPECT_EQ(watch.heldAtFrame, std::vector<bool>{true});

    // Asked for in the middle of a frame: nothing arrives in the rest of it nor between frames; the
    // next frame's behaviours see it from their first entry point.
    frames(1);
    EXPECT_FALSE(reward().rewardedAd);
    frames(1);
    EXPECT_TRUE(reward().rewardedAd);
    EXPECT_EQ(watch.heldAtFrame, (std::vector<bool>{true, true, true}));
}

}  // namespace fb::test
