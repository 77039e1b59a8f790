/*
 * Describes enemyR2__ by checking each shared field name at compile time.
 */
#include "sealife/enemyR2__.h"

#include "sealife/describe_creature.h"

namespace fb {

void enemyR2__::describe(ClassDescription<enemyR2__>& d) { sea::describeCreature(d); }

}  // namespace fb
