#pragma once
// The headless game with its advertising network, and the advert controllers in reach.
#include <string>
#include <vector>

#include "ads/AdsReward.h"
#include "platform/ads/ad_network.h"
#include "stage_test_util.h"

namespace fb::test {

class AdsTest : public StageTest {
protected:
    ads::AdNetwork& net() { return *fb::engine().ads(); }
    AdsReward& reward() { return *e().findComponent<AdsReward>(); }
    /// A scene with a lone rewarded-advert controller, as the menu has (the menu brings its own).
    void loadWithReward(const std::string& scene) {
        if (scene == "AdLab")
            e().registerScene("AdLab", 9, [](Engine& en) { en.createObject("Main Camera"); });
        load(scene);
        if (!e().findComponent<AdsReward>()) e().add<AdsReward>(e().createObject("rewardButtonHolder"));
    }
    /// Runs frames until the rewarded controller holds an advert.
    void untilLoaded() {
        for (int i = 0; i < 5 && !reward().rewardedAd; ++i) frames(1);
        ASSERT_TRUE(reward().rewardedAd);
    }
    std::vector<std::string> logText() {
        std::vector<std::string> out;
        for (const LogLine& l : e().log().take()) out.push_back((l.error ? "error: " : "") + l.text);
        return out;
    }
    /// Ends a stage run by a creature and opens its game-over panel.
    void gameOver() { caughtByACreature(); }
};

}  // namespace fb::test
