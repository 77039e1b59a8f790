#include "scenes/scene_common.h"

namespace fb {

void buildSceneBasics(Engine& e) {
    ObjectRef camera = e.createObject("Main Camera");
    camera.transform().localPosition = {0, 0, -10};
    e.createObject("SoundController");
}

}  // namespace fb
