/*
 * Swaps a button's price for its owned caption once the button stops being interactable; without a
 * button nothing changes.
 */
#include "menu/UpgradeOwnedSign.h"

namespace fb {

void UpgradeOwnedSign::frame() {
    const Button* b = button.get();
    if (!b) return;
    bought = !b->interactable;
    cost.setActive(!bought);
    owned.setActive(bought);
}

void UpgradeOwnedSign::describe(ClassDescription<UpgradeOwnedSign>& d) {
    d.field("bought", &UpgradeOwnedSign::bought);
}

}  // namespace fb
