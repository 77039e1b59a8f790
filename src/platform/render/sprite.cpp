/*
 * Times bursts by the engine's clock: play() stamps the start, and the other two derive everything
 * from it, so nothing needs updating each frame.
 */
#include "platform/render/sprite.h"

#include "platform/core/engine.h"

namespace fb {

void ParticleEffect::play() {
    m_startedAt = engine().now();
    ++timesPlayed;
}

double ParticleEffect::age() const { return m_startedAt < 0 ? -1 : engine().now() - m_startedAt; }

bool ParticleEffect::isPlaying() const {
    double a = age();
    return a >= 0 && a < duration && object().activeInHierarchy();
}

}  // namespace fb
