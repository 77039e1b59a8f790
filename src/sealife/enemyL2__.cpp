#include "sealife/enemyL2__.h"

namespace fb {

void enemyL2__::describe(ClassDescription<enemyL2__>& d) {
    d.field("xpos", &enemyL2__::xpos)
        .field("ypos", &enemyL2__::ypos)
        .field("pint", &enemyL2__::pint)
        .field("scr3", &enemyL2__::scr3)
        .field("caught", &enemyL2__::caught);
}

}  // namespace fb
