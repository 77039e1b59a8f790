/*
 * Describes xpos, ypos, fishspeed, pint and caught; it has no score copy.
 */
#include "sealife/enemyL4.h"

#include "sealife/describe_creature.h"

namespace fb {

void enemyL4::describe(ClassDescription<enemyL4>& d) { sea::describeCreature(d); }

}  // namespace fb
