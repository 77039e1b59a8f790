#pragma once
// The reef's largest fish (size 7), from the left: it kills every fish.
// It swims, decides and leaves by its row of the sea's tables (sealife/sea_tables.h).
#include "platform/core/class_registry.h"
#include "sealife/sea_creature.h"

namespace fb {

class enemyL4 : public Component {
public:
    float xpos = 0, ypos = 0;  ///< position in world units
    float fishspeed = 0;       ///< world units per second, drawn at the start
    int pint = 0;              ///< the fish index, read at the start
    ObjectRef efc;             ///< the effect copied where it is eaten
    bool caught = false;       ///< eaten, or it has killed: the fish's touches do nothing more

    static constexpr const sea::Kind& kind = sea::kEnemyL4;

    void start() { sea::startCreature(*this); }
    void fixedStep() { sea::stepCreature(*this); }
    void triggerEntered(const Contact& c) { sea::touchCreature(*this, c); }

    static void describe(ClassDescription<enemyL4>& d);
};

}  // namespace fb
