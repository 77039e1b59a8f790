/*
 * Runs the reef's right-hand spawns: four clocks advance together, then three of them drive
 * releases.
 */
#include "sealife/EnemyControlR.h"

#include "sealife/sea_spawn.h"

namespace fb {

void EnemyControlR::fixedStep() {
    // r1timer is passed to no release, so it keeps counting the whole time while the others serve
    // their slots.
    sea::tick({&rtimer, &rtimer2, &rtimer3, &r1timer});
    // Size 2: every 3 s until 30 s have passed, then every 1.2 s.
    sea::release(rtimer, sea::below(r1timer, 30) ? 3.f : 1.2f, {enemyRR});
    sea::release(rtimer2, 5, {er2});
    sea::release(rtimer3, 4.3f, {golge, er3});
}

void EnemyControlR::describe(ClassDescription<EnemyControlR>& d) {
    d.field("rtimer", &EnemyControlR::rtimer)
        .field("rtimer2", &EnemyControlR::rtimer2)
        .field("rtimer3", &EnemyControlR::rtimer3)
        .field("r1timer", &EnemyControlR::r1timer);
}

}  // namespace fb
