/*
 * Advances five spawn clocks each fixed step, then passes each to sea::release with its interval
 * and templates. Ticking comes first, so the releases see the time including this step.
 */
#include "sealife/EnemyControl3.h"

#include "sealife/sea_spawn.h"

namespace fb {

void EnemyControl3::fixedStep() {
    sea::tick({&timer, &timer_, &timer2, &timer3, &stimer});
    sea::release(timer, 2, {enemyLL});
    sea::release(timer_, 2.1f, {el2, pl1});
    sea::release(timer2, 2.2f, {el3, pl2});
    sea::release(timer3, 3.1f, {el4, pl3});
    sea::release(stimer, 19, {sharkLL});
}

// Only the clocks are described; the templates are not.
void EnemyControl3::describe(ClassDescription<EnemyControl3>& d) {
    d.field("timer", &EnemyControl3::timer)
        .field("timer_", &EnemyControl3::timer_)
        .field("timer2", &EnemyControl3::timer2)
        .field("timer3", &EnemyControl3::timer3)
        .field("stimer", &EnemyControl3::stimer);
}

}  // namespace fb
