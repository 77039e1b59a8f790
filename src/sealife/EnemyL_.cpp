#include "sealife/EnemyL_.h"

namespace fb {

void EnemyL_::describe(ClassDescription<EnemyL_>& d) {
    d.field("scr2", &EnemyL_::scr2).field("caught", &EnemyL_::caught);
}

}  // namespace fb
