#pragma once
// The reef's right spawner: it releases the creatures that enter from the right, the size-2
// fish faster once 30 s have passed, and the shadow together with the size-6 fish.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class EnemyControlR : public Component {
public:
    ObjectRef enemyRR;                           ///< size 2
    ObjectRef golge;                             ///< the shadow
    ObjectRef er2;                               ///< size 4
    ObjectRef er3;                               ///< size 6
    float rtimer = 0, rtimer2 = 0, rtimer3 = 0;  ///< one clock per slot (the shadow shares er3's)
    float r1timer = 0;                           ///< seconds since the start: picks the size-2 interval

    void fixedStep();

    static void describe(ClassDescription<EnemyControlR>& d);
};

}  // namespace fb
