/*
 * Gives SeaTest the sea-life classes and the scenes its tests load; its constructor registers
 * both, while a scene's objects are built when a test loads it.
 */
#include "sea_test_util.h"

#include "scenes/sealife_scene.h"
#include "sealife/golge.h"
#include "sealife/treasure.h"

namespace fb::test {

void registerSeaClasses(ClassRegistry& classes) { registerSeaLifeClasses(classes); }

void registerSeaScenes(Engine& engine) {
    for (int s = 1; s <= 3; ++s)
        engine.registerScene("Scene" + std::to_string(s), s + 1, [s](Engine& e) {
            // Runs when the scene loads, long after the loop has ended, which is why the lambda
            // holds its own copy of s.
            buildStage(e, s);
            // Once the game's stage builds its sea life itself, it is not built twice.
            if (!e.findWithTag(sealife_names::kLeftEdge)) buildSeaLife(e, s);
        });
    engine.registerScene("Lagoon", 9, [](Engine& e) {
        buildSceneBasics(e);
        ObjectRef shadow = e.createObject("golge");
        e.add<golge>(shadow);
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
