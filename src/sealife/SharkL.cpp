/*
 * Handles the shark's touches and describes its position fields.
 */
#include "sealife/SharkL.h"

#include "sealife/describe_creature.h"

namespace fb {

void SharkL::triggerEntered(const Contact& c) {
    if (c.tag() == sea::kPlayerTag)
        if (game_controller* gc = sea::runController()) gc->HealthGO();
    // Runs for every contact, the player's included, since the check above does not return.
    sea::leaveAtEdge(*this, c, lane.side);
}

void SharkL::describe(ClassDescription<SharkL>& d) { sea::describeCreature(d); }

}  // namespace fb
