#pragma once
// A treasure chest lying somewhere in a stage: the player's fish opens it once, for run
// score and coins.
#include "platform/core/class_registry.h"
#include "sealife/sea_creature.h"

namespace fb {

class treasure : public Component {
public:
    float xpos = 0, ypos = 0;  ///< where it lies, in world units
    bool caught = false;       ///< opened: the fish's touches do nothing more

    void start();
    void triggerEntered(const Contact& c);

    static void describe(ClassDescription<treasure>& d);
};

}  // namespace fb
