#pragma once
// The interstitial-advert controller, shown at a game over by a creature. Its advertising
// layer arrives with the adverts; until then there is never an advert loaded to show.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class AdsInterstitial : public Component {
public:
    /// Shows the loaded interstitial advert, if there is one.
    void ShowAd();

    static void describe(ClassDescription<AdsInterstitial>& d);
};

}  // namespace fb
