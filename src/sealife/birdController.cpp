/*
 * Moves a bird along its own x axis every frame, scaled by frame time; it describes no fields.
 */
#include "sealife/birdController.h"

#include "platform/core/engine.h"
#include "sealife/sea_tables.h"

namespace fb {

void birdController::frame() {
    Transform& t = transform();
    // Unit scale keeps the speed independent of the bird's size; a half turn about y gives (-1, 0,
    // 0).
    const Vec3 along = Affine::trs({}, t.localRotation, {1, 1, 1}).applyDirection({1, 0, 0});
    t.localPosition = t.localPosition + along * (sea::kBirdDrift * engine().deltaTime());
}

void birdController::describe(ClassDescription<birdController>& d) { (void)d; }

}  // namespace fb
