#pragma once
// The burst shown where a creature is eaten: it plays its particle effect once and goes
// when the burst is over.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class EatEffect : public Component {
public:
    void start();

    static void describe(ClassDescription<EatEffect>& d);
};

}  // namespace fb
