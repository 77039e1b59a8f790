#pragma once
// The banner advert at the bottom of the screen.
#include <string>

#include "platform/ads/ad_network.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class AdsBanner : public Component {
public:
    AdsBanner();
    std::string _adUnitId;          ///< the banner ad unit
    ads::BannerHandle _bannerView;  ///< the one banner view held, or none

    void start();
    void LoadAd();
    void CreateBannerView();
    void DestroyBannerView();

    static void describe(ClassDescription<AdsBanner>& d);
};

}  // namespace fb
