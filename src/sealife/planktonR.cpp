/*
 * Passes the class description of planktonR on to the shared describeCreature.
 */
#include "sealife/planktonR.h"

#include "sealife/describe_creature.h"

namespace fb {

void planktonR::describe(ClassDescription<planktonR>& d) { sea::describeCreature(d); }

}  // namespace fb
