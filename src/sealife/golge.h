#pragma once
// A shadow passing overhead: it starts on the right of the stage it finds itself in, drifts
// to the left and leaves at the far edge. The player's fish passes through it.
#include "platform/core/class_registry.h"
#include "sealife/sea_creature.h"

namespace fb {

class golge : public Component {
public:
    float xpos = 0, ypos = 0;  ///< position in world units; (0, 0) outside the stage scenes

    void start();
    void fixedStep();
    void triggerEntered(const Contact& c) { sea::leaveAtEdge(*this, c, sea::Side::Right); }

    static void describe(ClassDescription<golge>& d);
};

}  // namespace fb
