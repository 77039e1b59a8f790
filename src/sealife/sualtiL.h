#pragma once
// The underwater crosser of the open sea and the deep: slow and harmless, it crosses from
// the left and leaves at the far edge.
#include "platform/core/class_registry.h"
#include "sealife/sea_creature.h"

namespace fb {

class sualtiL : public Component {
public:
    float xpos = 0, ypos = 0;  ///< position in world units

    static constexpr const sea::Lane& lane = sea::kSualtiL;

    void start() { sea::startLane(*this, lane); }
    void fixedStep() { sea::stepLane(*this, lane); }
    void triggerEntered(const Contact& c) { sea::leaveAtEdge(*this, c, lane.side); }

    static void describe(ClassDescription<sualtiL>& d);
};

}  // namespace fb
