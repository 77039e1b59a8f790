/*
 * Describes enemyL2 through the shared template, in that template's field order.
 */
#include "sealife/enemyL2.h"

#include "sealife/describe_creature.h"

namespace fb {

void enemyL2::describe(ClassDescription<enemyL2>& d) { sea::describeCreature(d); }

}  // namespace fb
