#pragma once
// The largest fish (size 7) of the open sea and of the deep, from the left: it kills every
// fish and does not give way to the whale.
// It swims, decides and leaves by its row of the sea's tables (sealife/sea_tables.h).
#include "platform/core/class_registry.h"
#include "sealife/sea_creature.h"

namespace fb {

class enemyL4_ : public Component {
public:
    float xpos = 0, ypos = 0;  ///< position in world units
    int pint = 0;              ///< the fish index, read at the start
    ObjectRef efc;             ///< the effect copied where it is eaten
    bool caught = false;       ///< eaten, or it has killed: the fish's touches do nothing more

    static constexpr const sea::Kind& kind = sea::kEnemyL4_;

    void start() { sea::startCreature(*this); }
    void fixedStep() { sea::stepCreature(*this); }
    void triggerEntered(const Contact& c) { sea::touchCreature(*this, c); }

    static void describe(ClassDescription<enemyL4_>& d);
};

}  // namespace fb
