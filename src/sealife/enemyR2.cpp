/*
 * Describes the common creature fields found in enemyR2.
 */
#include "sealife/enemyR2.h"

#include "sealife/describe_creature.h"

namespace fb {

void enemyR2::describe(ClassDescription<enemyR2>& d) { sea::describeCreature(d); }

}  // namespace fb
