#pragma once
#include "menu/PriceLook.h"
#include "menu/menu.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/ui/ui.h"

namespace fb {

/// Shows the entry fee of the chosen fish's stage beside the play control, and nothing for a
/// free stage. It reads the menu's copy of the chosen fish, which is what the fee check uses,
/// and the menu's copy of the coins: while they are short of the fee, the fee is red and the
/// play control dims (a press still does what it did).
class EntryFeeSign : public Component {
public:
    Ref<menu> shop;        ///< the menu
    ObjectRef sign;        ///< the sign: shown only when the stage charges
    Ref<Label> amount;     ///< the sign's amount
    PriceLook look;        ///< the fee and the play control
    int fee = 0;           ///< the fee shown now, 0 for none
    bool shortOf = false;  ///< the coins are short of the fee

    /// Follows the menu's chosen fish and coins after the menu's frame.
    void frame();

    static void describe(ClassDescription<EntryFeeSign>& d);
};

}  // namespace fb
