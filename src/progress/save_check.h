#pragma once
// A look over the saved progress when the game starts, for values the game itself never
// writes: negative coins, a fish number that names no fish, an upgrade that is neither of
// its two levels, a yes/no flag that is neither, and keys the game doesn't know (a name
// damaged in the file reads as a key nothing uses, its value lost to the game). Such a save
// still plays (the menu and the stages have their own rules for strange values); the player
// and whoever reads the diagnostic output are told what was found. Nothing is written back here.
#include <string>
#include <vector>

#include "platform/store/store.h"

namespace fb::progress {

/// One sentence for each value in the save that the game would never have written, keys it
/// doesn't know last.
std::vector<std::string> oddValues(const Store& store);

}  // namespace fb::progress
