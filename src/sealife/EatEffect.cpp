/*
 * Plays the particle effect on its own object, then has that object removed after the effect's
 * duration, or with zero delay if there is none.
 */
#include "sealife/EatEffect.h"

#include "platform/core/engine.h"
#include "platform/render/sprite.h"

namespace fb {

void EatEffect::start() {
    double burst = 0;
    if (ParticleEffect* p = object().get<ParticleEffect>()) {
        p->play();
        burst = p->duration;
    }
    engine().remove(object(), burst);
}

void EatEffect::describe(ClassDescription<EatEffect>& d) { (void)d; }

}  // namespace fb
