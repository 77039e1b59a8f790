/*
 * Describes xpos and ypos; the lane constant is not described.
 */
#include "sealife/EnemyR3T__.h"

#include "sealife/describe_creature.h"

namespace fb {

void EnemyR3T__::describe(ClassDescription<EnemyR3T__>& d) { sea::describeCreature(d); }

}  // namespace fb
