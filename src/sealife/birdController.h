#pragma once
// A bird above the water: it drifts toward the negative end of its own x axis, so a bird
// turned half round about y drifts the other way.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class birdController : public Component {
public:
    void frame();

    static void describe(ClassDescription<birdController>& d);
};

}  // namespace fb
