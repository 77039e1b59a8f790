#include "sealife/EnemyL.h"

namespace fb {

void EnemyL::describe(ClassDescription<EnemyL>& d) {
    d.field("xpos", &EnemyL::xpos)
        .field("ypos", &EnemyL::ypos)
        .field("fishspeed", &EnemyL::fishspeed)
        .field("scr", &EnemyL::scr)
        .field("caught", &EnemyL::caught);
}

}  // namespace fb
