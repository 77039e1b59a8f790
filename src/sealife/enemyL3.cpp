/*
 * Describes enemyL3; common fields it lacks are skipped at compile time.
 */
#include "sealife/enemyL3.h"

#include "sealife/describe_creature.h"

namespace fb {

void enemyL3::describe(ClassDescription<enemyL3>& d) { sea::describeCreature(d); }

}  // namespace fb
