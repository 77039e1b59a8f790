#pragma once
// The mover of the deep's smallest fish EnemyL__: it places its object at the left start
// and swims it to the right.
#include "platform/core/class_registry.h"
#include "sealife/sea_creature.h"

namespace fb {

class EnemyLT__ : public Component {
public:
    float xpos = 0, ypos = 0;  ///< position in world units

    static constexpr const sea::Lane& lane = sea::kEnemyLT__;

    void start() { sea::startLane(*this, lane); }
    void fixedStep() { sea::stepLane(*this, lane); }

    static void describe(ClassDescription<EnemyLT__>& d);
};

}  // namespace fb
