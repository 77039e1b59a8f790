#include "art/game_art.h"

#include "art/aquarium_art.h"
#include "art/game_art_families.h"
#include "art/sealife_art.h"

namespace fb {

void registerGameArt() {
    registerFishArt();
    registerSeaArt();
    registerHudArt();
    registerUiArt();
    registerMenuArt();
    registerEffectArt();
    registerCueArt();
    // After ours: the sea life's own bubble stands in only where no bubble is registered yet.
    registerSeaLifeArt();
    registerAquariumArt();
}

}  // namespace fb
