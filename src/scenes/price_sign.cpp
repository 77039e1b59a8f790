#include "scenes/price_sign.h"

namespace fb {

int PriceSign::held() const {
    if (const menu* m = shop.get()) return purse == kFishbones ? m->kilciktp : m->scoretp;
    if (const aquariumController* a = tank.get()) return purse == kFishbones ? a->kilciktp : a->scoretp;
    return 0;
}

void PriceSign::frame() {
    if (!shop && !tank) return;
    // A control that can't be pressed (a bought upgrade) is greyed and shows no price.
    const Button* b = look.control.get();
    shortOf = (!b || b->interactable) && held() < price;
    look.show(shortOf);
}

void PriceSign::describe(ClassDescription<PriceSign>& d) {
    d.field("purse", &PriceSign::purse)
        .field("price", &PriceSign::price)
        .field("shortOf", &PriceSign::shortOf);
}

}  // namespace fb
