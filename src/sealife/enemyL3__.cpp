/*
 * Passes enemyL3__ to the shared description, which selects by member name.
 */
#include "sealife/enemyL3__.h"

#include "sealife/describe_creature.h"

namespace fb {

void enemyL3__::describe(ClassDescription<enemyL3__>& d) { sea::describeCreature(d); }

}  // namespace fb
