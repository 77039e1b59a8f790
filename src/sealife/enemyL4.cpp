#include "sealife/enemyL4.h"

namespace fb {

void enemyL4::describe(ClassDescription<enemyL4>& d) {
    d.field("xpos", &enemyL4::xpos)
        .field("ypos", &enemyL4::ypos)
        .field("fishspeed", &enemyL4::fishspeed)
        .field("pint", &enemyL4::pint)
        .field("caught", &enemyL4::caught);
}

}  // namespace fb
