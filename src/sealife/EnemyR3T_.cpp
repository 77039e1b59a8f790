#include "sealife/EnemyR3T_.h"

namespace fb {

void EnemyR3T_::describe(ClassDescription<EnemyR3T_>& d) {
    d.field("xpos", &EnemyR3T_::xpos).field("ypos", &EnemyR3T_::ypos);
}

}  // namespace fb
