#pragma once
// The mover of the open sea's size-6 fish enemyR3_: it places its object at the right start
// and swims it to the left.
#include "platform/core/class_registry.h"
#include "sealife/sea_creature.h"

namespace fb {

class EnemyR3T_ : public Component {
public:
    float xpos = 0, ypos = 0;  ///< position in world units

    static constexpr const sea::Lane& lane = sea::kEnemyR3T_;

    void start() { sea::startLane(*this, lane); }
    void fixedStep() { sea::stepLane(*this, lane); }

    static void describe(ClassDescription<EnemyR3T_>& d);
};

}  // namespace fb
