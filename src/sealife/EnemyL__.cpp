/*
 * Describes scr3 and caught; the position belongs to its mover.
 */
#include "sealife/EnemyL__.h"

#include "sealife/describe_creature.h"

namespace fb {

void EnemyL__::describe(ClassDescription<EnemyL__>& d) { sea::describeCreature(d); }

}  // namespace fb
