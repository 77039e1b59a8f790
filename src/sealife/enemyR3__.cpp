/*
 * Describes enemyR3__ through the shared template; other members stay undescribed.
 */
#include "sealife/enemyR3__.h"

#include "sealife/describe_creature.h"

namespace fb {

void enemyR3__::describe(ClassDescription<enemyR3__>& d) { sea::describeCreature(d); }

}  // namespace fb
