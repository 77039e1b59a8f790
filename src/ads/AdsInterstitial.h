#pragma once
// The full-screen advert shown at a game over by a creature: one loaded per stage load.
#include <string>

#include "platform/ads/ad_network.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class AdsInterstitial : public Component {
public:
    AdsInterstitial();
    std::string _adUnitId;         ///< the interstitial ad unit
    ads::AdHandle interstitialAd;  ///< the loaded advert, or none

    void start();
    void LoadInterstitialAd();
    /// Shows the loaded interstitial advert, if there is one and it can show.
    void ShowAd();

    static void describe(ClassDescription<AdsInterstitial>& d);
};

}  // namespace fb
