#pragma once
// The families of the game's pictures, each registered by its own file.
namespace fb {

/// fish1 … fish12, the player's fish, fish1_rim … fish12_rim, the rims that mark the one you play, and
/// app.icon, the window's icon (fish_art.cpp).
void registerFishArt();
/// sea1 … sea3: the stage backdrops (sea_art.cpp).
void registerSeaArt();
/// Bars, icons, level badges, the joystick and the small marks of a run (hud_art.cpp).
void registerHudArt();
/// Panels, buttons and the house advert (ui_art.cpp).
void registerUiArt();
/// Menu backdrops, stage badges, the tutorial turtle and the bubble sheet (menu_art.cpp).
void registerMenuArt();
/// cue_food, cue_danger and cue_alert: what a touch of a sea creature would do (cue_art.cpp).
void registerCueArt();
/// fx_slot_glow, fx_growth_burst, fx_catch_flash and fx_catch_mark: a growth step's lit slot and
/// burst, a catch's flash and the catcher's spot (effect_art.cpp).
void registerEffectArt();

}  // namespace fb
