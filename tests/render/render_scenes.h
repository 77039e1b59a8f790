#pragma once
// Scenes for looking at the window's output: one with known colours at known places, for
// the screenshot tests, and one laid out like the game, for people to look at.
//
// "RenderCheck" (build index 20), a 1280 × 720 window, orthographic camera of size 5 at the
// origin (72 pixels per world unit), background 0x0b3d5c:
//   world   red square 2 × 2 at (-4, 2); green disc picture 2 × 2 at (4, 2);
//           a blue-left / yellow-right picture 3 × 1.5 at (0, -1.5), mirrored;
//           the same picture 2 × 1 at (4.5, -1.5), turned 90°;
//           a white square (order 5) over a black one (order 0, created later) at (-4, -1.5);
//           an inactive red square at (-1.5, 2)
//   UI      magenta bar 400 × 40 centred at (640, 610), filled half from the left;
//           cyan square 100 × 100 at (140, 610), radial fill 0.25;
//           orange bar 60 × 100 at (1140, 610), filled half from the bottom;
//           "Hello" in white, 64 units, centred at (640, 360) in a 600 × 100 box;
//           button "clickButton" 240 × 80 at (640, 60); a click turns the 80 × 80 square
//           "clickIndicator" at (940, 60) from red to green;
//           "backIndicator" 60 × 60 at (1200, 360) turns from red to green at the back key;
//           "touch0" at (1200, 460) and "touch1" at (1200, 260), 60 × 60, turn from red to
//           green once a touch of finger 0 (or 1) has been seen;
//           a blue button that can't be pressed, 160 × 60 at (340, 60), on a black square
//           180 × 80
// "RenderShowcase" (build index 21): a fish among bubbles and seaweed, a panel with a
// button and labels, a bar at half fill, a coin counter.
#include "platform/core/class_registry.h"
#include "platform/core/engine.h"

namespace fb::rendertest {

/// Registers the scenes above and the pictures they use.
void registerRenderScenes(Engine& engine, ClassRegistry& classes);

}  // namespace fb::rendertest
