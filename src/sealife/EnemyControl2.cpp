/*
 * Advances five clocks together on each fixed step, then passes each to sea::release with its own
 * constant interval and creature. describe registers the clocks as fields, but not the creature
 * references.
 */
#include "sealife/EnemyControl2.h"

#include "sealife/sea_spawn.h"

namespace fb {

void EnemyControl2::fixedStep() {
    sea::tick({&timer, &timer_, &timer2, &timer3, &stimer});
    sea::release(timer, 1.6f, {enemyLL});
    sea::release(timer_, 2, {el2});
    sea::release(timer2, 2.5f, {el3});
    sea::release(timer3, 3.2f, {el4});
    sea::release(stimer, 19, {sharkLL});
}

void EnemyControl2::describe(ClassDescription<EnemyControl2>& d) {
    d.field("timer", &EnemyControl2::timer)
        .field("timer_", &EnemyControl2::timer_)
        .field("timer2", &EnemyControl2::timer2)
        .field("timer3", &EnemyControl2::timer3)
        .field("stimer", &EnemyControl2::stimer);
}

}  // namespace fb
