#pragma once
// A fish in the aquarium: it starts at a random place, direction and speed, swims in a
// straight horizontal line, and turns around whenever it bumps into something.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace fb {

class aquariumFish : public Component {
public:
    int lor = 0;     ///< the direction drawn at the start: 1 right, 0 left
    float xint = 0;  ///< velocity along x in units per second; its sign is the direction
    Vec3 lTemp;      ///< the fish's own scale, x negated while it faces left

    void start();
    void frame();
    void collisionEntered(const Contact& c);

    static void describe(ClassDescription<aquariumFish>& d);
};

}  // namespace fb
