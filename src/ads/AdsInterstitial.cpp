#include "ads/AdsInterstitial.h"

namespace fb {

void AdsInterstitial::ShowAd() {
    // No advertising layer yet: nothing is ever loaded.
}

void AdsInterstitial::describe(ClassDescription<AdsInterstitial>& d) {
    d.op("ShowAd", &AdsInterstitial::ShowAd);
}

}  // namespace fb
