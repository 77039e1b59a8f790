#pragma once
// Where the save trouble notice is built and placed in each scene.
#include "platform/core/engine.h"

namespace fb {

/// Builds the notice the first time a scene is built (later scenes find it kept), and places it
/// for the scene being built.
void keepSaveTroubleNotice(Engine& e);

}  // namespace fb
