#include "sealife/planktonR.h"

namespace fb {

void planktonR::describe(ClassDescription<planktonR>& d) {
    d.field("xpos", &planktonR::xpos).field("ypos", &planktonR::ypos).field("caught", &planktonR::caught);
}

}  // namespace fb
