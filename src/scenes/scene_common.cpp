/*
 * Creates the camera, sound objects and save notice that scenes share; scene builders look up
 * "Main Camera" by name.
 */
#include "scenes/scene_common.h"

#include "scenes/save_trouble_notice.h"
#include "scenes/sound_objects.h"

namespace fb {

void buildSceneBasics(Engine& e) {
    ObjectRef camera = e.createObject("Main Camera");
    camera.transform().localPosition = {0, 0, -10};
    buildSoundObjects(e, e.createObject("SoundController"));
    keepSaveTroubleNotice(e);
}

}  // namespace fb
