#pragma once
// Every picture of the game, drawn by vector recipes: the player's fish, the seas, the HUD,
// the menus, the panels and buttons, the adverts, and (through their own files) the sea life
// and the aquarium.
namespace fb {

/// Registers every picture of the game with the art pipeline. Call it once before the window
/// opens (the window draws every registered picture as it opens); calling it again registers
/// the same pictures afresh.
void registerGameArt();

}  // namespace fb
