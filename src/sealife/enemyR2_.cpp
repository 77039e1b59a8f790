/*
 * Describes enemyR2_ through the template, so a new shared name is picked up there.
 */
#include "sealife/enemyR2_.h"

#include "sealife/describe_creature.h"

namespace fb {

void enemyR2_::describe(ClassDescription<enemyR2_>& d) { sea::describeCreature(d); }

}  // namespace fb
