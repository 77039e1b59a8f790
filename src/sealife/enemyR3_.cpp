/*
 * Describes enemyR3_ in the common order: position before score and caught.
 */
#include "sealife/enemyR3_.h"

#include "sealife/describe_creature.h"

namespace fb {

void enemyR3_::describe(ClassDescription<enemyR3_>& d) { sea::describeCreature(d); }

}  // namespace fb
