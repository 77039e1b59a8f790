/*
 * Passes the class description of sualtiL on to the shared describeCreature.
 */
#include "sealife/sualtiL.h"

#include "sealife/describe_creature.h"

namespace fb {

void sualtiL::describe(ClassDescription<sualtiL>& d) { sea::describeCreature(d); }

}  // namespace fb
