#include "sealife/golge.h"
#include "progress/stages.h"

namespace fb {

void golge::start() {
    int stage = stages::stageOfScene(engine().activeScene().name);
    for (const sea::ShadowStart& s : sea::kShadowStarts)
        if (stage == s.stage) {
            xpos = s.x;
            ypos = sea::draw(s.y);
        }
    sea::placeAt(*this, xpos, ypos);
}

void golge::fixedStep() {
    xpos -= sea::kShadowSpeed * engine().deltaTime();
    sea::placeAt(*this, xpos, ypos);
}

void golge::describe(ClassDescription<golge>& d) {
    d.field("xpos", &golge::xpos).field("ypos", &golge::ypos);
}

}  // namespace fb
