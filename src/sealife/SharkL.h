#pragma once
// The reef's shark: it crosses from the left, and the player's fish dies on touching it. It
// plays no sound and swims on.
#include "platform/core/class_registry.h"
#include "sealife/sea_creature.h"

namespace fb {

class SharkL : public Component {
public:
    float xpos = 0, ypos = 0;  ///< position in world units

    static constexpr const sea::Lane& lane = sea::kSharkL;

    void start() { sea::startLane(*this, lane); }
    void fixedStep() { sea::stepLane(*this, lane); }
    void triggerEntered(const Contact& c);

    static void describe(ClassDescription<SharkL>& d);
};

}  // namespace fb
