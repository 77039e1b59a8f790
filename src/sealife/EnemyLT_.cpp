#include "sealife/EnemyLT_.h"

namespace fb {

void EnemyLT_::describe(ClassDescription<EnemyLT_>& d) {
    d.field("xpos", &EnemyLT_::xpos).field("ypos", &EnemyLT_::ypos);
}

}  // namespace fb
