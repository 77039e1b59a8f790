/*
 * Keeps one banner view and fills it with an ad. Starting initializes the ad network, whose
 * callback asks for a load; a load creates the view if none is held, and creating one first
 * destroys the old, so at most one view is held at a time.
 */
#include "ads/AdsBanner.h"

#include "platform/ads/ad_settings.h"
#include "platform/core/engine.h"

namespace fb {

AdsBanner::AdsBanner() : _adUnitId(ads::AdSettings::active().bannerUnit) {}

void AdsBanner::start() {
    ads::AdNetwork* net = engine().ads();
    if (!net) return;
    ObjectRef self = object();
    // The callback captures an object reference instead of this and looks the component up again,
    // so nothing is loaded if the component is gone by then.
    net->initialize([self](int) {
        if (AdsBanner* b = self.get<AdsBanner>()) b->LoadAd();
    });
}

void AdsBanner::LoadAd() {
    ads::AdNetwork* net = engine().ads();
    if (!net) return;
    if (!_bannerView) CreateBannerView();
    ads::AdRequest request;  // banners carry no keyword
    engine().log().info("Loading banner ad.");
    net->loadBanner(_bannerView, request);
}

void AdsBanner::CreateBannerView() {
    ads::AdNetwork* net = engine().ads();
    engine().log().info("Creating banner view");
    if (_bannerView) DestroyBannerView();
    if (net) _bannerView = net->createBanner(_adUnitId, {320, 50});
}

void AdsBanner::DestroyBannerView() {
    if (!_bannerView) return;
    engine().log().info("Destroying banner view.");
    if (ads::AdNetwork* net = engine().ads()) net->destroyBanner(_bannerView);
    _bannerView.reset();
}

void AdsBanner::describe(ClassDescription<AdsBanner>& d) {
    d.op("LoadAd", &AdsBanner::LoadAd)
        .op("CreateBannerView", &AdsBanner::CreateBannerView)
        .op("DestroyBannerView", &AdsBanner::DestroyBannerView);
}

}  // namespace fb
