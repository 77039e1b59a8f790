#pragma once
// Example pictures: how recipes read, and a small set of pictures for tests and tools.
//
// Registered names (all under "example."):
//   fish       a round striped reef fish facing right (256 × 160)
//   bubble     a glassy air bubble (64 × 64)
//   seaweed    a wavy green frond (96 × 256)
//   backdrop   the sea from the surface down, with light rays (64 × 256)
//   sand       the sea floor (512 × 96)
//   coin       a gold coin with a star (64 × 64)
//   panel      a rounded, shadowed panel; nine-slice, 32 pixel borders (96 × 96)
//   button     a glossy orange button; nine-slice, 30 pixel borders (120 × 72)
//   barTrack   the dark groove of a progress bar; nine-slice, 14 pixel borders (64 × 32)
//   barFill    the green filling of a progress bar; nine-slice, 14 pixel borders (64 × 32)
#include "platform/render/art.h"

namespace fb {

/// Registers every example picture (see the list above).
void registerExamplePictures();

}  // namespace fb
