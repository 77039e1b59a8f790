/*
 * Describes scr2 and caught; efc is not among the shared fields.
 */
#include "sealife/EnemyL_.h"

#include "sealife/describe_creature.h"

namespace fb {

void EnemyL_::describe(ClassDescription<EnemyL_>& d) { sea::describeCreature(d); }

}  // namespace fb
