#pragma once
// Plankton of the deep, drifting in from the right, turning the other way: every fish may eat it, for a
// little score and coin and a little less hunger. The whale sweeps it away.
#include "platform/core/class_registry.h"
#include "sealife/sea_creature.h"

namespace fb {

class planktonR : public Component {
public:
    float xpos = 0, ypos = 0;  ///< position in world units
    bool caught = false;       ///< eaten: the fish's touches do nothing more

    static constexpr const sea::Drift& drift = sea::kPlanktonR;

    void start() { sea::startLane(*this, drift.lane); }
    void fixedStep() { sea::stepPlankton(*this, drift); }
    void triggerEntered(const Contact& c) { sea::touchPlankton(*this, caught, c, drift.lane.side); }

    static void describe(ClassDescription<planktonR>& d);
};

}  // namespace fb
