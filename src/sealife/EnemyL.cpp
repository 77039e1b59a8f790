/*
 * Describes EnemyL through the shared template, which skips fields it lacks.
 */
#include "sealife/EnemyL.h"

#include "sealife/describe_creature.h"

namespace fb {

void EnemyL::describe(ClassDescription<EnemyL>& d) { sea::describeCreature(d); }

}  // namespace fb
