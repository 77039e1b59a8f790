#pragma once
// The whale of the open sea and the deep: it crosses from the left, the player's fish dies
// on touching it, and its object's tag "Balina" sends the smaller creatures in its lane away.
#include "platform/core/class_registry.h"
#include "sealife/sea_creature.h"

namespace fb {

class balinaL : public Component {
public:
    float xpos = 0, ypos = 0;  ///< position in world units

    static constexpr const sea::Lane& lane = sea::kBalinaL;

    void start() { sea::startLane(*this, lane); }
    void fixedStep() { sea::stepLane(*this, lane); }
    void triggerEntered(const Contact& c);

    static void describe(ClassDescription<balinaL>& d);
};

}  // namespace fb
