/*
 * Describes enemyR_ using the list shared by the sea creatures.
 */
#include "sealife/enemyR_.h"

#include "sealife/describe_creature.h"

namespace fb {

void enemyR_::describe(ClassDescription<enemyR_>& d) { sea::describeCreature(d); }

}  // namespace fb
