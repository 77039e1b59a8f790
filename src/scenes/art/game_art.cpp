#include "scenes/art/game_art.h"

#include "scenes/art/aquarium_art.h"
#include "scenes/art/game_art_families.h"
#include "scenes/art/sealife_art.h"

namespace fb {

void registerGameArt() {
    registerFishArt();
    registerSeaArt();
    registerHudArt();
    registerUiArt();
    registerMenuArt();
    // After ours: the sea life's own bubble stands in only where no bubble is registered yet.
    registerSeaLifeArt();
    registerAquariumArt();
}

}  // namespace fb
