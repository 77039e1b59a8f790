/*
 * Describes enemyL3_ with the field names the other creatures use.
 */
#include "sealife/enemyL3_.h"

#include "sealife/describe_creature.h"

namespace fb {

void enemyL3_::describe(ClassDescription<enemyL3_>& d) { sea::describeCreature(d); }

}  // namespace fb
