#pragma once
// Pieces every scene is built from.
#include "platform/core/engine.h"

namespace fb {

/// The objects every scene has: "Main Camera", and "SoundController" with the sound effects,
/// the music and the sound setting.
void buildSceneBasics(Engine& e);

}  // namespace fb
