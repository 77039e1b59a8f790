#pragma once
// Pieces every scene is built from.
#include "platform/core/engine.h"

namespace fb {

/// The objects every scene has: "Main Camera" and "SoundController".
void buildSceneBasics(Engine& e);

}  // namespace fb
