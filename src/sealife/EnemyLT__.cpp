/*
 * Describes this mover's xpos and ypos, its only shared fields.
 */
#include "sealife/EnemyLT__.h"

#include "sealife/describe_creature.h"

namespace fb {

void EnemyLT__::describe(ClassDescription<EnemyLT__>& d) { sea::describeCreature(d); }

}  // namespace fb
