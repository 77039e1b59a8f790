#include "sealife/balinaL.h"

namespace fb {

void balinaL::triggerEntered(const Contact& c) {
    if (c.tag() == sea::kPlayerTag)
        if (game_controller* gc = sea::runController()) gc->HealthGO();
    sea::leaveAtEdge(*this, c, lane.side);
}

void balinaL::describe(ClassDescription<balinaL>& d) {
    d.field("xpos", &balinaL::xpos).field("ypos", &balinaL::ypos);
}

}  // namespace fb
