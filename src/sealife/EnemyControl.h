#pragma once
// The reef's left spawner: it releases the creatures that enter from the left, and three of
// its intervals shorten as the run goes on.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class EnemyControl : public Component {
public:
    ObjectRef enemyLL;                                                ///< size 1
    ObjectRef sharkLL;                                                ///< the shark
    ObjectRef el2;                                                    ///< size 3
    ObjectRef el3;                                                    ///< size 5
    ObjectRef el4;                                                    ///< size 7
    float timer = 0, timer_ = 0, timer2 = 0, timer3 = 0, stimer = 0;  ///< one clock per slot
    float el4_fasttimer = 0;  ///< seconds since the start: picks the size-7 interval
    float el3_fasttimer = 0;  ///< seconds since the start, up to 40: picks the size-5 interval
    float el1timer = 0;       ///< seconds since the start, up to 27: picks the size-1 interval

    void fixedStep();

    static void describe(ClassDescription<EnemyControl>& d);
};

}  // namespace fb
