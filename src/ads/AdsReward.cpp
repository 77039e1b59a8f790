#include "ads/AdsReward.h"

namespace fb {

void AdsReward::ShowRewardedAd(int i) {
    // No advertising layer yet: there is never an advert to show.
    (void)i;
}

void AdsReward::describe(ClassDescription<AdsReward>& d) {
    d.field("scoretp", &AdsReward::scoretp).op("ShowRewardedAd", &AdsReward::ShowRewardedAd);
}

}  // namespace fb
