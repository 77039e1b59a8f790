#include "sealife/EnemyR3T__.h"

namespace fb {

void EnemyR3T__::describe(ClassDescription<EnemyR3T__>& d) {
    d.field("xpos", &EnemyR3T__::xpos).field("ypos", &EnemyR3T__::ypos);
}

}  // namespace fb
