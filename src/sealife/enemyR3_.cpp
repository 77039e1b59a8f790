#include "sealife/enemyR3_.h"

namespace fb {

void enemyR3_::describe(ClassDescription<enemyR3_>& d) {
    d.field("pint", &enemyR3_::pint).field("scr2", &enemyR3_::scr2).field("caught", &enemyR3_::caught);
}

}  // namespace fb
