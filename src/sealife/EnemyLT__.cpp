#include "sealife/EnemyLT__.h"

namespace fb {

void EnemyLT__::describe(ClassDescription<EnemyLT__>& d) {
    d.field("xpos", &EnemyLT__::xpos).field("ypos", &EnemyLT__::ypos);
}

}  // namespace fb
