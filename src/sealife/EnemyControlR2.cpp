/*
 * Ticks four clocks, then gives each its own release, so no two creatures share a slot.
 */
#include "sealife/EnemyControlR2.h"

#include "sealife/sea_spawn.h"

namespace fb {

void EnemyControlR2::fixedStep() {
    sea::tick({&rtimer, &rtimer2, &rtimer3, &gtimer});
    sea::release(rtimer, 1.1f, {enemyRR});
    sea::release(rtimer2, 3, {er2});
    sea::release(rtimer3, 2, {er3});
    // The shadow has its own clock: about five shadows come for every three size-6 fish (6 s at
    // 1.2 and 2).
    sea::release(gtimer, 1.2f, {golge});
}

void EnemyControlR2::describe(ClassDescription<EnemyControlR2>& d) {
    d.field("rtimer", &EnemyControlR2::rtimer)
        .field("rtimer2", &EnemyControlR2::rtimer2)
        .field("rtimer3", &EnemyControlR2::rtimer3)
        .field("gtimer", &EnemyControlR2::gtimer);
}

}  // namespace fb
