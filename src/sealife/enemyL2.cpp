#include "sealife/enemyL2.h"

namespace fb {

void enemyL2::describe(ClassDescription<enemyL2>& d) {
    d.field("xpos", &enemyL2::xpos)
        .field("ypos", &enemyL2::ypos)
        .field("fishspeed", &enemyL2::fishspeed)
        .field("pint", &enemyL2::pint)
        .field("scr", &enemyL2::scr)
        .field("caught", &enemyL2::caught);
}

}  // namespace fb
