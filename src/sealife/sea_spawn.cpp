/*
 * Advances the spawners' clocks and copies templates when one is due.
 */
#include "sealife/sea_spawn.h"

#include "platform/core/engine.h"

namespace fb::sea {

void tick(std::initializer_list<float*> clocks) {
    const float dt = engine().deltaTime();
    for (float* c : clocks) *c += dt;
}

void release(float& clock, float interval, std::initializer_list<ObjectRef> templates) {
    if (!reached(clock, interval)) return;
    for (const ObjectRef& t : templates) engine().instantiate(t);
    // Restarting from 0 gives one batch per call, however late the clock.
    clock = 0;
}

}  // namespace fb::sea
