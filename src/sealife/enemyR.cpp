/*
 * Describes enemyR by the shared list, leaving out absent fields.
 */
#include "sealife/enemyR.h"

#include "sealife/describe_creature.h"

namespace fb {

void enemyR::describe(ClassDescription<enemyR>& d) { sea::describeCreature(d); }

}  // namespace fb
