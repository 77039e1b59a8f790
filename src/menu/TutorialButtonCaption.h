#pragma once
#include "menu/firstlogin.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/ui/ui.h"

namespace fb {

/// Says what the tutorial's button does: the next page, or on the last page leaving the
/// tutorial for the menu.
class TutorialButtonCaption : public Component {
public:
    Ref<firstlogin> guide;  ///< the tutorial
    Ref<Label> caption;     ///< the button's caption
    bool lastPage = false;  ///< the tutorial shows its last page

    /// Follows the tutorial's page after its frame and its button's press.
    void frame();

    static void describe(ClassDescription<TutorialButtonCaption>& d);

    static constexpr const char* kNext = "NEXT";       ///< caption before the last page
    static constexpr const char* kLast = "LET'S GO!";  ///< caption on the last page
};

}  // namespace fb
