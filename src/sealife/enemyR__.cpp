/*
 * Describes enemyR__; a shared field it does not declare is left out.
 */
#include "sealife/enemyR__.h"

#include "sealife/describe_creature.h"

namespace fb {

void enemyR__::describe(ClassDescription<enemyR__>& d) { sea::describeCreature(d); }

}  // namespace fb
