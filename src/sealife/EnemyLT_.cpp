/*
 * Exposes whichever of the common creature fields EnemyLT_ declares.
 */
#include "sealife/EnemyLT_.h"

#include "sealife/describe_creature.h"

namespace fb {

void EnemyLT_::describe(ClassDescription<EnemyLT_>& d) { sea::describeCreature(d); }

}  // namespace fb
