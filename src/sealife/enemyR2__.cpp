#include "sealife/enemyR2__.h"

namespace fb {

void enemyR2__::describe(ClassDescription<enemyR2__>& d) {
    d.field("xpos", &enemyR2__::xpos)
        .field("ypos", &enemyR2__::ypos)
        .field("pint", &enemyR2__::pint)
        .field("scr3", &enemyR2__::scr3)
        .field("caught", &enemyR2__::caught);
}

}  // namespace fb
