#include "sealife/EnemyControl.h"

#include "platform/core/engine.h"
#include "sealife/sea_spawn.h"

namespace fb {

void EnemyControl::fixedStep() {
    const float dt = engine().deltaTime();
    sea::tick({&timer, &timer_, &timer2, &timer3, &stimer, &el4_fasttimer});

    // Size 1: every 0.5 s for the first 27 s, then every 2.3 s.
    float smallest = 2.3f;
    if (sea::below(el1timer, 27)) {
        el1timer += dt;
        smallest = 0.5f;
    }
    sea::release(timer, smallest, {enemyLL});

    sea::release(timer_, 3, {el2});

    // Size 5: every 3.6 s for the first 40 s, then every 1.4 s.
    float middle = 1.4f;
    if (sea::below(el3_fasttimer, 40)) {
        el3_fasttimer += dt;
        middle = 3.6f;
    }
    sea::release(timer2, middle, {el3});

    sea::release(stimer, 12, {sharkLL});

    // Size 7: every 4 s, every 3.1 s after 30 s, every 0.9 s after 60 s.
    float largest = sea::above(el4_fasttimer, 60) ? 0.9f : sea::above(el4_fasttimer, 30) ? 3.1f : 4.f;
    sea::release(timer3, largest, {el4});
}

void EnemyControl::describe(ClassDescription<EnemyControl>& d) {
    d.field("timer", &EnemyControl::timer)
        .field("timer_", &EnemyControl::timer_)
        .field("timer2", &EnemyControl::timer2)
        .field("timer3", &EnemyControl::timer3)
        .field("stimer", &EnemyControl::stimer)
        .field("el4_fasttimer", &EnemyControl::el4_fasttimer)
        .field("el3_fasttimer", &EnemyControl::el3_fasttimer)
        .field("el1timer", &EnemyControl::el1timer);
}

}  // namespace fb
