#pragma once
// A diver: it starts below the creatures' lanes, waits two seconds, then follows the
// player's fish for the rest of the scene. Touching it ends the run.
#include "platform/core/class_registry.h"
#include "platform/core/routine.h"
#include "sealife/sea_creature.h"

namespace fb {

class dalgic : public Component {
public:
    ObjectRef pl;  ///< the player's fish, found by its tag once the wait is over

    void start();
    void frame();
    void triggerEntered(const Contact& c);

    static void describe(ClassDescription<dalgic>& d);

private:
    Routine waitForFish();
};

}  // namespace fb
