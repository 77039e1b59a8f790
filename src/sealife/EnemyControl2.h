#pragma once
// The open sea's left spawner: the creatures that enter from the left, at fixed intervals.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class EnemyControl2 : public Component {
public:
    ObjectRef enemyLL;                                                ///< size 1
    ObjectRef sharkLL;                                                ///< the large crosser
    ObjectRef el2;                                                    ///< size 3
    ObjectRef el3;                                                    ///< size 5
    ObjectRef el4;                                                    ///< size 7
    float timer = 0, timer_ = 0, timer2 = 0, timer3 = 0, stimer = 0;  ///< one clock per slot

    void fixedStep();

    static void describe(ClassDescription<EnemyControl2>& d);
};

}  // namespace fb
