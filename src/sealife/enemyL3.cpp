#include "sealife/enemyL3.h"

namespace fb {

void enemyL3::describe(ClassDescription<enemyL3>& d) {
    d.field("xpos", &enemyL3::xpos)
        .field("ypos", &enemyL3::ypos)
        .field("fishspeed", &enemyL3::fishspeed)
        .field("pint", &enemyL3::pint)
        .field("scr", &enemyL3::scr)
        .field("caught", &enemyL3::caught);
}

}  // namespace fb
