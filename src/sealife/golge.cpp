/*
 * Starts the shadow at its stage's position, then moves it left at constant speed, keeping its
 * height.
 */
#include "sealife/golge.h"

#include "progress/stages.h"
#include "sealife/describe_creature.h"

namespace fb {

void golge::start() {
    int stage = stages::stageOfScene(engine().activeScene().name);
    // With no row for the stage, xpos and ypos keep the values they had.
    for (const sea::ShadowStart& s : sea::kShadowStarts)
        if (stage == s.stage) {
            xpos = s.x;
            ypos = sea::draw(s.y);
        }
    sea::placeAt(*this, xpos, ypos);
}

void golge::fixedStep() {
    // xpos holds the position; the object is placed from it again each step.
    xpos -= sea::kShadowSpeed * engine().deltaTime();
    sea::placeAt(*this, xpos, ypos);
}

void golge::describe(ClassDescription<golge>& d) { sea::describeCreature(d); }

}  // namespace fb
