#pragma once
// The rewarded-advert controller. Its advertising layer arrives with the adverts; until
// then a show request finds no advert, so it grants nothing and nothing changes.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class AdsReward : public Component {
public:
    int scoretp = 0;  ///< working copy of the coins, read when a reward arrives

    /// Shows a rewarded advert if one is loaded; i = 0 continues the run, anything else returns to the menu.
    void ShowRewardedAd(int i);

    static void describe(ClassDescription<AdsReward>& d);
};

}  // namespace fb
