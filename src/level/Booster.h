#pragma once
// Turns the boost effect so it trails the fish whichever way the fish faces.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class Booster : public Component {
public:
    ObjectRef player;  ///< the player's fish, whose mirroring is read
    int pint = 0;

    void start();
    void frame();

    static void describe(ClassDescription<Booster>& d);
};

}  // namespace fb
