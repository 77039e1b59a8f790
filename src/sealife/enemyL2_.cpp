#include "sealife/enemyL2_.h"

namespace fb {

void enemyL2_::describe(ClassDescription<enemyL2_>& d) {
    d.field("xpos", &enemyL2_::xpos)
        .field("ypos", &enemyL2_::ypos)
        .field("pint", &enemyL2_::pint)
        .field("scr2", &enemyL2_::scr2)
        .field("caught", &enemyL2_::caught);
}

}  // namespace fb
