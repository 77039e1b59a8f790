/*
 * Describes xpos, ypos, pint, scr3 and caught, in that order.
 */
#include "sealife/enemyL2__.h"

#include "sealife/describe_creature.h"

namespace fb {

void enemyL2__::describe(ClassDescription<enemyL2__>& d) { sea::describeCreature(d); }

}  // namespace fb
