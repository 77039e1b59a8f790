/*
 * Describes xpos, ypos, pint and caught; it has no fishspeed field.
 */
#include "sealife/enemyL4_.h"

#include "sealife/describe_creature.h"

namespace fb {

void enemyL4_::describe(ClassDescription<enemyL4_>& d) { sea::describeCreature(d); }

}  // namespace fb
