#include "sealife/enemyR3__.h"

namespace fb {

void enemyR3__::describe(ClassDescription<enemyR3__>& d) {
    d.field("xpos", &enemyR3__::xpos)
        .field("ypos", &enemyR3__::ypos)
        .field("pint", &enemyR3__::pint)
        .field("scr3", &enemyR3__::scr3)
        .field("caught", &enemyR3__::caught);
}

}  // namespace fb
