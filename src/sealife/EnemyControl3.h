#pragma once
// The deep's left spawner: the creatures that enter from the left at fixed intervals, each
// of sizes 3, 5 and 7 together with a plankton.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class EnemyControl3 : public Component {
public:
    ObjectRef enemyLL;        ///< size 1
    ObjectRef sharkLL;        ///< the large crosser
    ObjectRef el2;            ///< size 3
    ObjectRef el3;            ///< size 5
    ObjectRef el4;            ///< size 7
    ObjectRef pl1, pl2, pl3;  ///< plankton, copied with el2, el3 and el4
    float timer = 0, timer_ = 0, timer2 = 0, timer3 = 0, stimer = 0;  ///< one clock per slot or pair

    void fixedStep();

    static void describe(ClassDescription<EnemyControl3>& d);
};

}  // namespace fb
