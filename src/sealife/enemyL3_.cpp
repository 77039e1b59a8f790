#include "sealife/enemyL3_.h"

namespace fb {

void enemyL3_::describe(ClassDescription<enemyL3_>& d) {
    d.field("xpos", &enemyL3_::xpos)
        .field("ypos", &enemyL3_::ypos)
        .field("pint", &enemyL3_::pint)
        .field("scr2", &enemyL3_::scr2)
        .field("caught", &enemyL3_::caught);
}

}  // namespace fb
