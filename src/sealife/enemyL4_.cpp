#include "sealife/enemyL4_.h"

namespace fb {

void enemyL4_::describe(ClassDescription<enemyL4_>& d) {
    d.field("xpos", &enemyL4_::xpos)
        .field("ypos", &enemyL4_::ypos)
        .field("pint", &enemyL4_::pint)
        .field("caught", &enemyL4_::caught);
}

}  // namespace fb
