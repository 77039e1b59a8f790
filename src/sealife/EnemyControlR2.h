#pragma once
// The open sea's right spawner: the creatures that enter from the right, at fixed intervals.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class EnemyControlR2 : public Component {
public:
    ObjectRef enemyRR;                           ///< size 2
    ObjectRef golge;                             ///< the shadow
    ObjectRef er2;                               ///< size 4
    ObjectRef er3;                               ///< size 6
    float rtimer = 0, rtimer2 = 0, rtimer3 = 0;  ///< the size-2, size-4 and size-6 clocks
    float gtimer = 0;                            ///< the shadow's clock

    void fixedStep();

    static void describe(ClassDescription<EnemyControlR2>& d);
};

}  // namespace fb
