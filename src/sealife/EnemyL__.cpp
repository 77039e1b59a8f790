#include "sealife/EnemyL__.h"

namespace fb {

void EnemyL__::describe(ClassDescription<EnemyL__>& d) {
    d.field("scr3", &EnemyL__::scr3).field("caught", &EnemyL__::caught);
}

}  // namespace fb
