/*
 * Lets describeCreature pick the common fields that enemyL2_ has.
 */
#include "sealife/enemyL2_.h"

#include "sealife/describe_creature.h"

namespace fb {

void enemyL2_::describe(ClassDescription<enemyL2_>& d) { sea::describeCreature(d); }

}  // namespace fb
