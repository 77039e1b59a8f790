/*
 * Chases the player's fish: a routine fills pl after a wait, each frame then steps toward it, and
 * a touch removes the diver and ends the run.
 */
#include "sealife/dalgic.h"

#include "level/run_effects.h"

namespace fb {

Routine dalgic::waitForFish() {
    co_await waitSeconds(sea::kDiverWait);
    pl = engine().findWithTag(sea::kPlayerTag);
}

void dalgic::start() {
    engine().startRoutine(object(), waitForFish());
    float x = sea::draw(sea::kDiverX);
    float y = sea::draw(sea::kDiverY);
    sea::placeAt(*this, x, y);
}

void dalgic::frame() {
    // Empty until the wait ends, so the diver stays put.
    if (!pl) return;
    Transform& t = transform();
    const Vec3 me = t.position(), fish = pl.transform().position();
    const float s = sea::kDiverScale;
    t.localScale = fish.x < me.x ? Vec3{s, s, s} : Vec3{-s, s, s};
    const float step = sea::kDiverSpeed * engine().deltaTime();
    const Vec3 to = fish - me;
    const float distance = to.length();
    // Landing on the fish when it is within one step prevents overshoot and, at distance zero, a
    // division by zero.
    t.localPosition = distance <= step ? fish : me + to * (step / distance);
}

void dalgic::triggerEntered(const Contact& c) {
    if (c.tag() != sea::kPlayerTag) return;
    fx::caught(fx::Catcher::Diver, *this);
    engine().remove(object());
    if (game_controller* gc = sea::runController()) gc->HealthGO();
    playEffect(SeaSound::GameOver);
}

void dalgic::describe(ClassDescription<dalgic>& d) { (void)d; }

}  // namespace fb
