/*
 * Places a chest from its stage's row in sea::kChests and, on the player's first touch, pays out
 * that row's score and coins; both steps look the row up by the active scene's name.
 */
#include "sealife/treasure.h"

#include "progress/stages.h"
#include "sealife/describe_creature.h"

namespace fb {

namespace {
// The first row matching the scene's stage wins; null means no row has it, so callers must check.
const sea::Chest* chestOf(const std::string& scene) {
    int stage = stages::stageOfScene(scene);
    for (const sea::Chest& c : sea::kChests)
        if (stage == c.stage) return &c;
    return nullptr;
}
}  // namespace

void treasure::start() {
    // Outside the stage scenes it stays where the scene put it.
    const sea::Chest* chest = chestOf(engine().activeScene().name);
    if (!chest) return;
    xpos = sea::draw(chest->x);
    ypos = sea::draw(chest->y);
    sea::placeAt(*this, xpos, ypos);
}

void treasure::triggerEntered(const Contact& c) {
    if (c.tag() != sea::kPlayerTag || caught) return;
    const sea::Chest* chest = chestOf(engine().activeScene().name);
    if (!chest) return;
    // Set at once because removal waits kLeaveDelay, and another touch meanwhile would pay again.
    caught = true;
    playEffect(SeaSound::Gold);
    engine().remove(object(), sea::kLeaveDelay);
    progress::add(keys::runScore(chest->stage), chest->runScore);
    progress::add(keys::scoretp, chest->coins);
}

void treasure::describe(ClassDescription<treasure>& d) { sea::describeCreature(d); }

}  // namespace fb
