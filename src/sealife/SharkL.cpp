#include "sealife/SharkL.h"

namespace fb {

void SharkL::triggerEntered(const Contact& c) {
    if (c.tag() == sea::kPlayerTag)
        if (game_controller* gc = sea::runController()) gc->HealthGO();
    sea::leaveAtEdge(*this, c, lane.side);
}

void SharkL::describe(ClassDescription<SharkL>& d) {
    d.field("xpos", &SharkL::xpos).field("ypos", &SharkL::ypos);
}

}  // namespace fb
