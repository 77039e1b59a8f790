#include "sealife/planktonL.h"

namespace fb {

void planktonL::describe(ClassDescription<planktonL>& d) {
    d.field("xpos", &planktonL::xpos).field("ypos", &planktonL::ypos).field("caught", &planktonL::caught);
}

}  // namespace fb
