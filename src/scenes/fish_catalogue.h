#pragma once
// The twelve fish as the menu and the aquarium present them.
#include <array>

namespace fb {

struct FishInfo {
    const char* name;
    const char* blurb;
};

/// Fish 1 to 12: four to a sea, each bigger and hungrier than the one before.
inline constexpr std::array<FishInfo, 12> kFishCatalogue{{
    {"Minnow", "Small, quick and always hungry."},
    {"Clownfish", "Bold stripes, bolder appetite."},
    {"Parrotfish", "Crunches anything smaller."},
    {"Grouper", "The reef's heavy eater."},
    {"Sardine", "Silver flash of the open sea."},
    {"Mackerel", "Fast and sleek."},
    {"Barracuda", "A grin full of teeth."},
    {"Bluefin Tuna", "King of the currents."},
    {"Lanternfish", "Lights up the dark."},
    {"Hatchetfish", "Thin as a blade."},
    {"Anglerfish", "Its lure never misses."},
    {"Gulper Eel", "Swallows the deep whole."},
}};

/// Seas 1 to 3.
inline constexpr std::array<const char*, 3> kSeaNames{"CORAL REEF", "OPEN SEA", "THE DEEP"};

}  // namespace fb
