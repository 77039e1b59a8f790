/*
 * Holds one full-screen ad ready and shows it on request. Starting initializes the network, whose
 * callback requests a load, and that load's callback stores the handle ShowAd checks later.
 * Showing neither clears the handle nor loads another ad, so a fresh one takes another
 * LoadInterstitialAd call.
 */
#include "ads/AdsInterstitial.h"

#include "platform/ads/ad_settings.h"

namespace fb {

AdsInterstitial::AdsInterstitial() : _adUnitId(ads::AdSettings::active().interstitialUnit) {}

void AdsInterstitial::start() {
    ads::AdNetwork* net = engine().ads();
    if (!net) return;
    ObjectRef self = object();
    net->initialize([self](int) {
        if (AdsInterstitial* a = self.get<AdsInterstitial>()) a->LoadInterstitialAd();
    });
}

void AdsInterstitial::LoadInterstitialAd() {
    ads::AdNetwork* net = engine().ads();
    if (!net) return;
    // The held ad is released before the new request goes out, so ShowAd has nothing to show until
    // that load succeeds.
    if (interstitialAd) {
        net->destroy(interstitialAd);
        interstitialAd.reset();
    }
    ads::AdRequest request;
    request.addKeyword(ads::AdSettings::active().keyword);
    ObjectRef self = object();
    net->loadInterstitial(_adUnitId, request, [self](ads::AdHandle ad, const ads::LoadError* error) {
        // A failed load is silent: nothing is held and nothing is tried again.
        AdsInterstitial* a = self.get<AdsInterstitial>();
        if (a && ad && !error) a->interstitialAd = ad;
    });
}

void AdsInterstitial::ShowAd() {
    ads::AdNetwork* net = engine().ads();
    if (net && interstitialAd && net->canShow(interstitialAd)) net->show(interstitialAd);
}

void AdsInterstitial::describe(ClassDescription<AdsInterstitial>& d) {
    d.op("LoadInterstitialAd", &AdsInterstitial::LoadInterstitialAd).op("ShowAd", &AdsInterstitial::ShowAd);
}

}  // namespace fb
