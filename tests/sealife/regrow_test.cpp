// A fish that grows while creatures overlap it is not touched by them again: a shark that
// caught it before a continue does not end the run a second time, and a small fish it is
// eating as it grows pays once.
#include <cmath>
#include <string>

#include "platform/ads/ad_network.h"
#include "sea_test_util.h"

namespace fb::test {

namespace {
/// Counts, in a tally kept by the test, the times the fish entered its object's trigger; the
/// tally outlives the object.
struct FishTouches : Component {
    int* count = nullptr;
    void triggerEntered(const Contact& c) {
        if (c.tag() == "Player") ++*count;
    }
};
}  // namespace

class RegrowTest : public SeaTest {
protected:
    ads::AdNetwork& net() { return *fb::engine().ads(); }
    /// Runs frames while an interstitial waits for the catch's beat (at most the beat and one).
    void throughCatchBeat() {
        for (int i = 0; net().interstitialDueIn() && i <= 91; ++i) frames(1);
    }
    /// Runs frames while an earned reward waits for the resume beat (at most the beat and one).
    void throughResumeBeat() {
        for (int i = 0; net().rewardDueIn() && i <= 91; ++i) frames(1);
    }
    /// Runs frames until the frame counter's remainder by 25 (the refresh interval) is r.
    void toFrameOfRefresh(int r) {
        do frames(1);
        while (e().frameCount() % 25 != std::uint64_t(r));
    }
    int gameOverLines() {
        int n = 0;
        for (const LogLine& l : e().log().lines())
            if (l.text == "GameOver_Panel") ++n;
        return n;
    }
};

TEST_F(RegrowTest, ContinuedFishGrowingInsideTheSharkThatCaughtItPlaysOn) {
    chooseFish(1);
    store().setInt(keys::scr, 9);  // one point short of the first growth
    load(1);
    frames(1);
    quiet();
    ObjectRef fish = named("p1");
    fish.transform().localPosition = {0, 0, 0};
    ObjectRef shark = spawn("SharkL");
    int sharkTouches = 0, preyTouches = 0;
    e().add<FishTouches>(shark).count = &sharkTouches;
    putAt(shark, {0, 0});
    frames(2);
    ASSERT_EQ(e().timeScale(), 0) << "the shark caught the fish";
    ASSERT_EQ(gameOverLines(), 1);

    // The catch's beat, the interstitial, the panel, the continue advert watched to its end and
    // the resume beat after it.
    throughCatchBeat();
    ASSERT_EQ(net().showing(), ads::Format::Interstitial);
    net().watch();
    toFrameOfRefresh(0);
    ASSERT_TRUE(named("gocanvas").activeSelf());
    e().input().queueClick(named(stage_names::kOverContinueAd));
    frames(1);
    ASSERT_EQ(net().showing(), ads::Format::Rewarded);
    net().watch();
    frames(1);
    throughResumeBeat();
    ASSERT_EQ(e().timeScale(), 1);
    ASSERT_FALSE(named("gocanvas").activeSelf());

    // A small fish is eaten three frames before a refresh, which grows the fish while the
    // small fish (leaving 0.1 s after) and the shark still overlap it.
    ObjectRef prey = spawn("EnemyL");
    e().add<FishTouches>(prey).count = &preyTouches;
    toFrameOfRefresh(21);
    putAt(prey, at(fish));
    frames(1);
    ASSERT_EQ(store().getInt(keys::scr), 10) << "the small fish was eaten";
    toFrameOfRefresh(0);
    EXPECT_FLOAT_EQ(fish.transform().localScale.x, 0.9f);
    frames(1);  // the grown fish meets the world
    EXPECT_TRUE(prey.alive()) << "the small fish still overlapped the fish as it grew";
    frames(49);  // two more refreshes
    EXPECT_EQ(preyTouches, 1);

    EXPECT_EQ(sharkTouches, 1);
    EXPECT_LT(std::abs(at(shark).x - at(fish).x), 4.5f) << "the shark still overlaps the fish";
    EXPECT_EQ(e().timeScale(), 1);
    EXPECT_EQ(gameOverLines(), 1);
    EXPECT_FALSE(named("gocanvas").activeSelf());
    // Paid once: one point and one coin.
    EXPECT_EQ(store().getInt(keys::scr), 10);
    EXPECT_EQ(store().getInt(keys::scoretp), 1);
}

}  // namespace fb::test
