#include "sealife/enemyR2_.h"

namespace fb {

void enemyR2_::describe(ClassDescription<enemyR2_>& d) {
    d.field("xpos", &enemyR2_::xpos)
        .field("ypos", &enemyR2_::ypos)
        .field("pint", &enemyR2_::pint)
        .field("scr2", &enemyR2_::scr2)
        .field("caught", &enemyR2_::caught);
}

}  // namespace fb
