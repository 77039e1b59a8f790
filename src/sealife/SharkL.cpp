/*
 * Ends the run when the shark touches the player's fish; every contact, the fish's included, then
 * goes on to the edge check.
 */
#include "sealife/SharkL.h"

#include "level/run_effects.h"
#include "sealife/describe_creature.h"

namespace fb {

void SharkL::triggerEntered(const Contact& c) {
    if (c.tag() == sea::kPlayerTag) {
        fx::caught(fx::Catcher::Shark, *this);
        if (game_controller* gc = sea::runController()) gc->HealthGO();
    }
    sea::leaveAtEdge(*this, c, lane.side);
}

void SharkL::describe(ClassDescription<SharkL>& d) { sea::describeCreature(d); }

}  // namespace fb
