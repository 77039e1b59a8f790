#pragma once
// The bubbles that sweep over the menu as a run starts: they rise and thicken over a second.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class BubbleTransition : public Component {
public:
    float duration = 1;  ///< seconds of game time to cover the screen
    float elapsed = 0;

    void created() { elapsed = 0; }
    void frame();

    static void describe(ClassDescription<BubbleTransition>& d);
};

}  // namespace fb
