#include "scenes/game.h"

#include "scenes/scene_common.h"

namespace fb {

void registerGame(Engine& engine, ClassRegistry& classes) {
    (void)classes;
    // Every scene has the camera and the sound-effect object that the sea life looks up by name.
    for (auto [name, index] : {std::pair{"Menu", 0}, {"MySea", 1}, {"Scene1", 2}, {"Scene2", 3}, {"Scene3", 4}})
        engine.registerScene(name, index, [](Engine& e) { buildSceneBasics(e); });
}

}  // namespace fb
