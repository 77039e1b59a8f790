#pragma once
// The deep's smallest fish (size 1): every fish eats it. Its mover EnemyLT__, on the same
// object, places and moves it.
// It swims, decides and leaves by its row of the sea's tables (sealife/sea_tables.h).
#include "platform/core/class_registry.h"
#include "sealife/sea_creature.h"

namespace fb {

class EnemyL__ : public Component {
public:
    int scr3 = 0;         ///< copy of the run score, read every 4 frames
    ObjectRef efc;        ///< the effect copied where it is eaten
    bool caught = false;  ///< eaten, or it has killed: the fish's touches do nothing more

    static constexpr const sea::Kind& kind = sea::kEnemyL__;

    void fixedStep() { sea::stepCreature(*this); }
    void triggerEntered(const Contact& c) { sea::touchCreature(*this, c); }

    static void describe(ClassDescription<EnemyL__>& d);
};

}  // namespace fb
