#pragma once
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/ui/ui.h"

namespace fb {

/// Shows a bought upgrade as owned. The menu makes an upgrade's button non-interactable once
/// the upgrade is bought, and nothing makes it interactable again: then the button's coin and
/// price give way to "OWNED", as a bought decoration reads in the aquarium.
class UpgradeOwnedSign : public Component {
public:
    Ref<Button> button;   ///< the upgrade's buy button
    ObjectRef cost;       ///< the coin and price on the button
    ObjectRef owned;      ///< the button's "OWNED" caption
    bool bought = false;  ///< the button says OWNED now

    /// Follows the button after the menu's frame.
    void frame();

    static void describe(ClassDescription<UpgradeOwnedSign>& d);
};

}  // namespace fb
