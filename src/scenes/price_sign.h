#pragma once
#include "aquarium/aquariumController.h"
#include "menu/PriceLook.h"
#include "menu/menu.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/ui/ui.h"

namespace fb {

/// Shows on a price control whether the coins or fishbones pay for it: a fish's buy control
/// (fishbones), an upgrade's and a stage badge's (coins) in the menu, a decoration's (coins) in
/// the aquarium. Every frame it reads the very copy the control's own check reads: the menu's
/// coins and fishbones, re-read each frame, or the aquarium's working copy of the coins. The
/// refusal of a press stays as it was; only the look says it.
class PriceSign : public Component {
public:
    enum Purse { kCoins = 0, kFishbones = 1 };

    Ref<menu> shop;                ///< the menu whose copies pay, or
    Ref<aquariumController> tank;  ///< the aquarium whose copy pays
    int purse = kCoins;            ///< which of them the price is in (Purse)
    int price = 0;
    PriceLook look;        ///< the price's figures and its control
    bool shortOf = false;  ///< the purse is short of the price, and the control says so

    /// What the purse holds now, as the control's check reads it (0 with no shop).
    int held() const;
    /// Follows the purse after the shop's frame.
    void frame();

    static void describe(ClassDescription<PriceSign>& d);
};

}  // namespace fb
