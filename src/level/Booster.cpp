#include "level/Booster.h"

#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "progress/keys.h"

namespace fb {

void Booster::start() { pint = progress::get(keys::pint); }

void Booster::frame() {
    const Sprite* sprite = player.get<Sprite>();
    bool mirrored = sprite && sprite->mirrored;
    // Fish 4's art faces the other way, so its effect turns the other way too.
    if (pint == 4) mirrored = !mirrored;
    transform().setWorldRotation({0, mirrored ? 90.f : -90.f, 90});
}

void Booster::describe(ClassDescription<Booster>& d) { d.field("pint", &Booster::pint); }

}  // namespace fb
