/*
 * Gathers sprite records by running the registered source functions in turn, and times particle
 * bursts from the game time play() stores.
 */
#include "platform/render/sprite.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace fb {

namespace {

// Built on first call, so sources can register even during static initialisation.
std::vector<SpriteRecordSource>& recordSources() {
    static std::vector<SpriteRecordSource> sources;
    return sources;
}

}  // namespace

void addSpriteRecordSource(SpriteRecordSource source) {
    std::vector<SpriteRecordSource>& all = recordSources();
    if (source && std::find(all.begin(), all.end(), source) == all.end()) all.push_back(source);
}

void gatherSpriteRecords(Engine& engine, bool clearToo, std::vector<SpriteRecord>& out) {
    out.clear();
    for (SpriteRecordSource source : recordSources()) source(engine, clearToo, out);
}

void ParticleEffect::play() {
    m_startedAt = engine().now();
    ++timesPlayed;
}

double ParticleEffect::age() const { return m_startedAt < 0 ? -1 : engine().now() - m_startedAt; }

bool ParticleEffect::isPlaying() const {
    double a = age();
    // With duration 0.5, age 0.5 is already over; a never played burst's -1 fails the first test.
    return a >= 0 && a < duration && object().activeInHierarchy();
}

}  // namespace fb
