#pragma once
// The deep's size-3 fish, from the left.
// It swims, decides and leaves by its row of the sea's tables (sealife/sea_tables.h).
#include "platform/core/class_registry.h"
#include "sealife/sea_creature.h"

namespace fb {

class enemyL2__ : public Component {
public:
    float xpos = 0, ypos = 0;  ///< position in world units
    int pint = 0;              ///< the fish index, read at the start
    int scr3 = 0;              ///< copy of the run score, read at the start and every 4 frames
    ObjectRef efc;             ///< the effect copied where it is eaten
    bool caught = false;       ///< eaten, or it has killed: the fish's touches do nothing more

    static constexpr const sea::Kind& kind = sea::kEnemyL2__;

    void start() { sea::startCreature(*this); }
    void fixedStep() { sea::stepCreature(*this); }
    void triggerEntered(const Contact& c) { sea::touchCreature(*this, c); }

    static void describe(ClassDescription<enemyL2__>& d);
};

}  // namespace fb
