#include "sealife/enemyR3.h"

namespace fb {

void enemyR3::describe(ClassDescription<enemyR3>& d) {
    d.field("xpos", &enemyR3::xpos)
        .field("ypos", &enemyR3::ypos)
        .field("fishspeed", &enemyR3::fishspeed)
        .field("pint", &enemyR3::pint)
        .field("scr", &enemyR3::scr)
        .field("caught", &enemyR3::caught);
}

}  // namespace fb
