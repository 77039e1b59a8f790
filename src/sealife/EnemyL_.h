#pragma once
// The open sea's smallest fish (size 1): every fish eats it. Its mover EnemyLT_, on the same
// object, places and moves it.
// It swims, decides and leaves by its row of the sea's tables (sealife/sea_tables.h).
#include "platform/core/class_registry.h"
#include "sealife/sea_creature.h"

namespace fb {

class EnemyL_ : public Component {
public:
    int scr2 = 0;         ///< copy of the run score, read every 5 frames
    ObjectRef efc;        ///< the effect copied where it is eaten
    bool caught = false;  ///< eaten, or it has killed: the fish's touches do nothing more

    static constexpr const sea::Kind& kind = sea::kEnemyL_;

    void fixedStep() { sea::stepCreature(*this); }
    void triggerEntered(const Contact& c) { sea::touchCreature(*this, c); }

    static void describe(ClassDescription<EnemyL_>& d);
};

}  // namespace fb
