#include "sealife/enemyR2.h"

namespace fb {

void enemyR2::describe(ClassDescription<enemyR2>& d) {
    d.field("xpos", &enemyR2::xpos)
        .field("ypos", &enemyR2::ypos)
        .field("fishspeed", &enemyR2::fishspeed)
        .field("pint", &enemyR2::pint)
        .field("scr", &enemyR2::scr)
        .field("caught", &enemyR2::caught);
}

}  // namespace fb
