/*
 * Describes xpos and ypos, the position this mover keeps.
 */
#include "sealife/EnemyR3T_.h"

#include "sealife/describe_creature.h"

namespace fb {

void EnemyR3T_::describe(ClassDescription<EnemyR3T_>& d) { sea::describeCreature(d); }

}  // namespace fb
