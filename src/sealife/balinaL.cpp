#include "sealife/balinaL.h"

#include "level/run_effects.h"
#include "sealife/describe_creature.h"

namespace fb {

// Reports the whale as the catcher before ending the run, which is skipped without a run
// controller; the edge check follows either way.
void balinaL::triggerEntered(const Contact& c) {
    if (c.tag() == sea::kPlayerTag) {
        fx::caught(fx::Catcher::Whale, *this);
        if (game_controller* gc = sea::runController()) gc->HealthGO();
    }
    sea::leaveAtEdge(*this, c, lane.side);
}

void balinaL::describe(ClassDescription<balinaL>& d) { sea::describeCreature(d); }

}  // namespace fb
