/*
 * Ticks four clocks, then makes one release per clock; a list of two templates puts a fish and its
 * plankton on the same interval.
 */
#include "sealife/EnemyControlR3.h"

#include "sealife/sea_spawn.h"

namespace fb {

void EnemyControlR3::fixedStep() {
    sea::tick({&rtimer, &rtimer2, &rtimer3, &gtimer});
    sea::release(rtimer, 1.1f, {enemyRR, pl1});
    sea::release(rtimer2, 3, {er2, pl2});
    sea::release(rtimer3, 2.1f, {er3, pl3});
    // The shadow goes alone, without plankton.
    sea::release(gtimer, 1.2f, {golge});
}

void EnemyControlR3::describe(ClassDescription<EnemyControlR3>& d) {
    d.field("rtimer", &EnemyControlR3::rtimer)
        .field("rtimer2", &EnemyControlR3::rtimer2)
        .field("rtimer3", &EnemyControlR3::rtimer3)
        .field("gtimer", &EnemyControlR3::gtimer);
}

}  // namespace fb
