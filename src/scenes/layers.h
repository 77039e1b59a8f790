#pragma once
// The physics layers of the stages, and which of them meet.
namespace fb::layers {

inline constexpr int kPlayer = 1;     ///< the player's fish
inline constexpr int kWalls = 2;      ///< sea floor, surface and side walls
inline constexpr int kCreatures = 3;  ///< every creature and pickup
inline constexpr int kEdges = 4;      ///< the edge markers where creatures leave
inline constexpr int kWhale = 5;      ///< the whale, which sweeps its lane

}  // namespace fb::layers
