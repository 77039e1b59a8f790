#include "sealife/enemyL3__.h"

namespace fb {

void enemyL3__::describe(ClassDescription<enemyL3__>& d) {
    d.field("xpos", &enemyL3__::xpos)
        .field("ypos", &enemyL3__::ypos)
        .field("pint", &enemyL3__::pint)
        .field("scr3", &enemyL3__::scr3)
        .field("caught", &enemyL3__::caught);
}

}  // namespace fb
