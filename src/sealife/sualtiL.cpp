#include "sealife/sualtiL.h"

namespace fb {

void sualtiL::describe(ClassDescription<sualtiL>& d) {
    d.field("xpos", &sualtiL::xpos).field("ypos", &sualtiL::ypos);
}

}  // namespace fb
