/*
 * Fades the object's image in while sliding the object up from 720 units below its place.
 */
#include "menu/BubbleTransition.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace fb {

void BubbleTransition::frame() {
    elapsed += engine().deltaTime();
    // Clamped, so frames after the end hold full opacity and the final place.
    float t = std::clamp(elapsed / duration, 0.f, 1.f);
    if (UiImage* img = object().get<UiImage>()) img->color.a = t;
    // The bubble layer rises from below the screen.
    if (UiRect* r = object().get<UiRect>()) r->anchoredPosition.y = (1 - t) * -720;
}

void BubbleTransition::describe(ClassDescription<BubbleTransition>& d) {
    d.field("duration", &BubbleTransition::duration).field("elapsed", &BubbleTransition::elapsed);
}

}  // namespace fb
