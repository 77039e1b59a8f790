#pragma once
// The pictures of the aquarium "MySea", drawn by vector recipes.
//
// The tank:
//   aquarium_water    the water on the tank's back pane, light from above (stretched over 35 × 7.2 units)
//   aquarium_sand     the sandy floor strip
//   aquarium_surface  the water's surface along the top
//   aquarium_glass    a side pane of the tank
// The twenty decorations for sale, each standing on the floor (its picture's bottom edge), in
// the shop's order and with the proportions of its sprite:
//   decor1  pebbles           decor2  a scallop shell     decor3  a starfish
//   decor4  kelp              decor5  sea grass           decor6  a coral twig
//   decor7  a sea anemone     decor8  a clam with a pearl decor9  a mossy rock
//   decor10 a coral reef      decor11 an old anchor       decor12 an open treasure chest
//   decor13 an amphora        decor14 a diver's helmet    decor15 a castle tower
//   decor16 a shipwreck       decor17 a bubbling volcano  decor18 a giant clam
//   decor19 a sunken statue   decor20 a ghost ship
// A decoration not bought yet is the same picture, drawn faint by the scene.

namespace fb {

/// Registers every picture listed above.
void registerAquariumArt();

}  // namespace fb
