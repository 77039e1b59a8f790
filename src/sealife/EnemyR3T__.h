#pragma once
// A mover for a size-6 fish of the deep: it places its object at the right start and swims it
// to the left. The deep's own size-6 fish enemyR3__ moves itself, so no template of ours
// carries it.
#include "platform/core/class_registry.h"
#include "sealife/sea_creature.h"

namespace fb {

class EnemyR3T__ : public Component {
public:
    float xpos = 0, ypos = 0;  ///< position in world units

    static constexpr const sea::Lane& lane = sea::kEnemyR3T__;

    void start() { sea::startLane(*this, lane); }
    void fixedStep() { sea::stepLane(*this, lane); }

    static void describe(ClassDescription<EnemyR3T__>& d);
};

}  // namespace fb
