/*
 * Turns each sound request into a call on the scene's TiklamaSes and counts it.
 */
#include "sealife/sea_sounds.h"

#include <array>

#include "audio/TiklamaSes.h"
#include "platform/core/engine.h"

namespace fb {

namespace {
std::array<int, 3> g_played{};
}

void playEffect(SeaSound which) {
    TiklamaSes* player = engine().find("SoundController").get<TiklamaSes>();
    // Leaving before the count means a request in a scene without a player is not counted.
    if (!player) return;
    // The enum value is the index, so g_played needs one slot per SeaSound.
    ++g_played[std::size_t(which)];
    switch (which) {
        case SeaSound::FishEat:
            player->FishEatBtn();
            break;
        case SeaSound::GameOver:
            player->GameOverBtn();
            break;
        case SeaSound::Gold:
            player->GoldBtn();
            break;
    }
}

int effectsPlayed(SeaSound which) { return g_played[std::size_t(which)]; }

void resetEffectCounts() { g_played = {}; }

}  // namespace fb
