#pragma once
// The menu scene, "Menu": the hub of the game.
#include "platform/core/engine.h"

namespace fb {

/// Builds the menu scene.
void buildMenu(Engine& e);

}  // namespace fb
