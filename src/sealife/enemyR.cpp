#include "sealife/enemyR.h"

namespace fb {

void enemyR::describe(ClassDescription<enemyR>& d) {
    d.field("xpos", &enemyR::xpos)
        .field("ypos", &enemyR::ypos)
        .field("fishspeed", &enemyR::fishspeed)
        .field("pint", &enemyR::pint)
        .field("scr", &enemyR::scr)
        .field("caught", &enemyR::caught);
}

}  // namespace fb
