#pragma once
// The game as the engine sees it: its five scenes and its classes.
#include "platform/core/class_registry.h"
#include "platform/core/engine.h"

namespace fb {

/// Registers the scenes "Menu" (0), "MySea" (1), "Scene1" (2), "Scene2" (3), "Scene3" (4)
/// and every game class the tools can reach.
void registerGame(Engine& engine, ClassRegistry& classes);

}  // namespace fb
