#pragma once
// Underwater scenery the stage and menu backdrops are built from. Every helper draws in the
// canvas's current units with y pointing down; sizes are given, so the same helpers serve a
// 1280 × 720 menu backdrop and a stage backdrop drawn in world units.
#include <cstdint>

#include "art/art_kit.h"

namespace fb::art {

/// The sea from its surface (at surfaceY) down to bottomY across x0 to x1, through the given
/// colours, with the sky above the surface up to skyTop.
void water(Canvas& c, float x0, float x1, float skyTop, float surfaceY, float bottomY,
           std::initializer_list<Color> depth, Color skyTopColour, Color skyLow);
/// The wavy surface line at y, with a bright band under it of the given depth and a shimmer.
void surfaceBand(Canvas& c, float x0, float x1, float y, float depth, float wave, float brightness,
                 std::uint32_t seed);
/// Soft beams of light slanting down from the surface at y for length, over x0 to x1.
void lightRays(Canvas& c, float x0, float x1, float y, float length, int count, float opacity,
               std::uint32_t seed);
/// Drifting specks (plankton, marine snow), or glowing ones when glowing is set.
void specks(Canvas& c, float x0, float x1, float y0, float y1, int count, float size, Color colour,
            bool glowing, std::uint32_t seed);
/// A rising string of bubbles from base.
void bubbleTrail(Canvas& c, Vec2 base, float height, float size, std::uint32_t seed);
/// One glassy bubble.
void bubble(Canvas& c, Vec2 centre, float radius, float opacity = 1);

/// Far-off rocks along a line, faded into the water colour: a row of soft hills.
void distantReef(Canvas& c, float x0, float x1, float baseY, float height, Color colour, std::uint32_t seed);
/// Tall far-off rock towers rising from baseY, up to maxHeight, faded into the water colour.
void farSpires(Canvas& c, float x0, float x1, float baseY, float maxHeight, Color colour, std::uint32_t seed);
/// A far-off school of little fish silhouettes around centre, facing right (or left).
void school(Canvas& c, Vec2 centre, int count, Vec2 spread, float size, Color colour, bool left,
            std::uint32_t seed);
/// The sea floor from topY (its wavy top) down to bottomY, sand or rock in the given colours, its
/// top lit by sunlight (0 to 1).
void seaFloor(Canvas& c, float x0, float x1, float topY, float bottomY, Color top, Color bottom,
              Color pebbles, float sunlight, std::uint32_t seed);
/// Dapples of sunlight on the floor.
void caustics(Canvas& c, float x0, float x1, float y0, float y1, float cell, float opacity,
              std::uint32_t seed);

/// A swaying frond of seaweed from base, height tall.
void seaweed(Canvas& c, Vec2 base, float height, float width, Color colour, std::uint32_t seed);
/// A branching coral from base.
void branchCoral(Canvas& c, Vec2 base, float height, Color colour, std::uint32_t seed);
/// A round brain coral sitting on base.
void brainCoral(Canvas& c, Vec2 base, float radius, Color colour);
/// A sea fan from base.
void fanCoral(Canvas& c, Vec2 base, float height, Color colour, std::uint32_t seed);
/// A cluster of tube sponges from base.
void tubeSponges(Canvas& c, Vec2 base, float height, Color colour, std::uint32_t seed);
/// A sea anemone on base.
void anemone(Canvas& c, Vec2 base, float size, Color colour, std::uint32_t seed);
/// A rounded rock sitting on base.
void rock(Canvas& c, Vec2 base, float width, float height, Color colour, std::uint32_t seed);
/// A starfish.
void starfish(Canvas& c, Vec2 centre, float radius, float turnDeg, Color colour);
/// A scallop shell.
void shell(Canvas& c, Vec2 centre, float size, Color colour);
/// A glowing tube worm or deep-sea stalk from base.
void glowStalk(Canvas& c, Vec2 base, float height, Color colour, std::uint32_t seed);
/// A faint jellyfish.
void jellyfish(Canvas& c, Vec2 centre, float size, Color colour, float opacity);

}  // namespace fb::art
