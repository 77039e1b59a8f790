#pragma once
// Pieces every scene is built from.
#include "platform/core/engine.h"

namespace fb {

/// The objects every scene has: "Main Camera", "SoundController" with the sound effects, the
/// music and the sound setting, and the notice that tells when progress can't be saved (built
/// with the first scene, then kept).
void buildSceneBasics(Engine& e);

}  // namespace fb
