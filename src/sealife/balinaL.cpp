/*
 * Handles the whale's touches and describes its position fields.
 */
#include "sealife/balinaL.h"

#include "sealife/describe_creature.h"

namespace fb {

void balinaL::triggerEntered(const Contact& c) {
    if (c.tag() == sea::kPlayerTag)
        if (game_controller* gc = sea::runController()) gc->HealthGO();
    // Reached for every contact, even when the player was hit or no run controller exists.
    sea::leaveAtEdge(*this, c, lane.side);
}

void balinaL::describe(ClassDescription<balinaL>& d) { sea::describeCreature(d); }

}  // namespace fb
