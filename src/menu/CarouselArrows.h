#pragma once
#include "menu/menu.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

/// Hides the carousel's arrows where they lead nowhere: the previous-fish arrow on the first
/// fish, the next-fish arrow on the last. It reads the menu's chosen fish, kept in range by
/// the menu's own frame.
class CarouselArrows : public Component {
public:
    Ref<menu> shop;     ///< the menu
    ObjectRef prev;     ///< the previous-fish arrow
    ObjectRef next;     ///< the next-fish arrow
    int lastFish = 12;  ///< the carousel's last fish

    /// Follows the chosen fish after the menu's frame.
    void frame();

    static void describe(ClassDescription<CarouselArrows>& d);
};

}  // namespace fb
