#include "level/FishRim.h"

#include "platform/core/engine.h"
#include "platform/render/sprite.h"

namespace fb {

void FishRim::start() { engine().startRoutine(object(), following()); }

void FishRim::frame() {
    // A routine goes with its object switched off; it started with the object's behaviours.
    if (m_followedOn + 1 < engine().frameCount()) engine().startRoutine(object(), following());
}

Routine FishRim::following() {
    for (;;) {
        follow();
        co_await waitSeconds(0);  // the next time routines run: once a frame, frozen or not
    }
}

void FishRim::follow() {
    m_followedOn = engine().frameCount();
    const Sprite* fish = object().parent().get<Sprite>();
    Sprite* rim = object().get<Sprite>();
    if (!fish || !rim) return;
    mirrored = fish->mirrored;
    rim->mirrored = mirrored;
    rim->size = {fish->size.x * kSpread.x, fish->size.y * kSpread.y};
}

void FishRim::describe(ClassDescription<FishRim>& d) { d.field("mirrored", &FishRim::mirrored); }

}  // namespace fb
