/*
 * Gives a fish a random heading, speed and place once in start, then moves it a little each frame;
 * a collision negates the velocity and the mirrored scale together, so the picture keeps facing
 * its way.
 */
#include "aquarium/aquariumFish.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace fb {

void aquariumFish::start() {
    Transform& t = transform();
    lTemp = t.localScale;
    lor = engine().random().whole(0, 1);
    if (lor == 1) {
        // Both ranges stay 0.4 or more away from zero, so no fish starts almost still.
        xint = engine().random().real(0.4f, 2.5f);
    } else {
        xint = engine().random().real(-2.5f, -0.4f);
        lTemp.x = -lTemp.x;
    }
    float x = engine().random().real(-1, 23);
    float y = engine().random().real(-3, 3);
    t.setPosition({x, y, 0});
    // Written last, once the mirroring is settled.
    t.localScale = lTemp;
}

void aquariumFish::frame() {
    // Along the fish's own x axis: its rotation turns the step, its (mirrored) scale doesn't.
    Transform& t = transform();
    Vec3 step =
        Affine::trs({}, t.localRotation, {1, 1, 1}).applyDirection({xint * engine().deltaTime(), 0, 0});
    t.localPosition = t.localPosition + step;
}

void aquariumFish::collisionEntered(const Contact&) {
    engine().log().info("ETKİ");
    xint = -xint;
    lTemp.x = -lTemp.x;
    transform().localScale = lTemp;
}

void aquariumFish::describe(ClassDescription<aquariumFish>& d) {
    d.field("lor", &aquariumFish::lor).field("xint", &aquariumFish::xint);
}

}  // namespace fb
