#pragma once
// The rewarded advert: 200 coins in the menu; at a game over, either the run goes on with
// an empty hunger bar, or the run's points are added to the coins on the way to the menu.
#include <string>

#include "platform/ads/ad_network.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class AdsReward : public Component {
public:
    AdsReward();
    std::string _adUnitId;     ///< the rewarded ad unit
    ads::AdHandle rewardedAd;  ///< the loaded advert, or none
    int scoretp = 0;           ///< working copy of the coins, read when a reward arrives

    void start();
    void LoadRewardedAd();
    /// Shows a loaded rewarded advert; i = 0 continues the run, anything else returns to the
    /// menu with the run's points. Always starts the next load.
    void ShowRewardedAd(int i);

    static void describe(ClassDescription<AdsReward>& d);

    /// What one show request asked for: the controller and its i.
    struct RewardContext {
        ObjectRef controller;
        int i = 0;
    };
    /// Grants the reward of an advert shown for ctx, by the scene active when it arrives.
    static void grant(const RewardContext& ctx);

private:
    void RegisterEventHandlers(const ads::AdHandle& ad);
    bool m_loading = false;  ///< a load is under way
};

}  // namespace fb
