#include "scenes/scene_common.h"

#include "scenes/sound_objects.h"

namespace fb {

void buildSceneBasics(Engine& e) {
    ObjectRef camera = e.createObject("Main Camera");
    camera.transform().localPosition = {0, 0, -10};
    buildSoundObjects(e, e.createObject("SoundController"));
}

}  // namespace fb
