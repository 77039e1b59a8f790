#pragma once
// The aquarium scene "MySea": a tank of owned fish, twenty decorations for sale, and a
// camera that pans and pinch-zooms over it.
#include "platform/core/engine.h"

namespace fb {

namespace aquarium {
inline constexpr int kFishLayer = 6;  ///< physics layer of the aquarium fish
inline constexpr int kWallLayer = 7;  ///< physics layer of the tank's walls, floor and surface
/// The inner faces of the tank, world units, in the plane z = 0 where the fish swim.
inline constexpr float kTankLeft = -6, kTankRight = 29, kTankFloor = -3.6f, kTankTop = 3.6f;
/// How far back the tank reaches behind the fish: its back pane stands at this z.
inline constexpr float kTankBack = 2;
}  // namespace aquarium

/// Builds "MySea": the tank with its floor, side walls and surface ("tankFloor", "tankTop",
/// "tankLeft", "tankRight", solid) and the parts that only show ("tankWater" the back pane, the
/// sand bed "tankBed", the end panes, the stand and the lid); the twelve fish "f1" … "f12" (only
/// "f1" shown until the controller shows the owned ones); the decorations "u1" … "u20" on the
/// sand behind them;
/// the controller on "aquarium"; the coin and fishbone labels "scoreText" and "kilcikText";
/// "backButton" to the menu; "shopButton" opening and closing "shopPanel", whose two pages
/// "shopPage1" and "shopPage2" ("shopPrev", "shopNext") hold the buy buttons "btn1" … "btn20";
/// and the tilted perspective camera on "Main Camera" with its pan, pinch and wheel control.
void buildAquarium(Engine& e);

}  // namespace fb
