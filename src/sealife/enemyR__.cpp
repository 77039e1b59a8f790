#include "sealife/enemyR__.h"

namespace fb {

void enemyR__::describe(ClassDescription<enemyR__>& d) {
    d.field("xpos", &enemyR__::xpos)
        .field("ypos", &enemyR__::ypos)
        .field("pint", &enemyR__::pint)
        .field("scr3", &enemyR__::scr3)
        .field("caught", &enemyR__::caught);
}

}  // namespace fb
