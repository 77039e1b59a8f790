/*
 * Switches the arrows by the chosen fish: at 1 prev goes off, at lastFish next does.
 */
#include "menu/CarouselArrows.h"

namespace fb {

void CarouselArrows::frame() {
    const menu* m = shop.get();
    if (!m) return;
    prev.setActive(m->pint > 1);
    next.setActive(m->pint < lastFish);
}

void CarouselArrows::describe(ClassDescription<CarouselArrows>& d) {
    d.field("lastFish", &CarouselArrows::lastFish);
}

}  // namespace fb
