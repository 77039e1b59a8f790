#include "sealife/enemyR_.h"

namespace fb {

void enemyR_::describe(ClassDescription<enemyR_>& d) {
    d.field("xpos", &enemyR_::xpos)
        .field("ypos", &enemyR_::ypos)
        .field("pint", &enemyR_::pint)
        .field("scr2", &enemyR_::scr2)
        .field("caught", &enemyR_::caught);
}

}  // namespace fb
