/*
 * Describes those of enemyR3's fields that the shared list names.
 */
#include "sealife/enemyR3.h"

#include "sealife/describe_creature.h"

namespace fb {

void enemyR3::describe(ClassDescription<enemyR3>& d) { sea::describeCreature(d); }

}  // namespace fb
