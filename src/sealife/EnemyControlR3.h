#pragma once
// The deep's right spawner: the creatures that enter from the right at fixed intervals, each
// of sizes 2, 4 and 6 together with a plankton.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class EnemyControlR3 : public Component {
public:
    ObjectRef enemyRR;                           ///< size 2
    ObjectRef golge;                             ///< the shadow
    ObjectRef er2;                               ///< size 4
    ObjectRef er3;                               ///< size 6
    ObjectRef pl1, pl2, pl3;                     ///< plankton, copied with enemyRR, er2 and er3
    float rtimer = 0, rtimer2 = 0, rtimer3 = 0;  ///< the clocks of the three pairs
    float gtimer = 0;                            ///< the shadow's clock

    void fixedStep();

    static void describe(ClassDescription<EnemyControlR3>& d);
};

}  // namespace fb
