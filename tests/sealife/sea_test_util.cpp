/*
 * Registers one scene outside the stages, with a shadow template for tests to copy and a ready
 * chest to touch.
 */
#include "sea_test_util.h"

#include "sealife/golge.h"
#include "sealife/treasure.h"

namespace fb::test {

void registerSeaScenes(Engine& engine) {
    engine.registerScene("Lagoon", 9, [](Engine& e) {
        buildSceneBasics(e);
        ObjectRef shadow = e.createObject("golge");
        e.add<golge>(shadow);
        // Kept inactive so the template itself stays still and only its spawned copies move.
        shadow.setActive(false);
        ObjectRef chest = e.createObject("treasure");
        chest.transform().localPosition = {3, 4, 0};
        e.add<Body>(chest).kind = BodyKind::Kinematic;
        BoxCollider& c = e.add<BoxCollider>(chest);
        c.size = {2, 2};
        c.trigger = true;
        c.layer = layers::kCreatures;
        e.add<treasure>(chest);
    });
}

}  // namespace fb::test
