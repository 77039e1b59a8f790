/*
 * Passes the class description of planktonL on to the shared describeCreature.
 */
#include "sealife/planktonL.h"

#include "sealife/describe_creature.h"

namespace fb {

void planktonL::describe(ClassDescription<planktonL>& d) { sea::describeCreature(d); }

}  // namespace fb
