/*
 * Fills the bar once, at start: each of the seven slots gets the score its level begins at, the
 * sea's eat rule turns that score into a creature size, and the size picks the picture.
 */
#include "sealife/GrowthBarFood.h"

#include "level/game_controller.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "progress/stages.h"
#include "sealife/sea_creature.h"

namespace fb {

int GrowthBarFood::largestFood(int stage, int fish, int score) {
    // Tried from the top down, so the first size that can be eaten is the largest.
    for (int size = 7; size >= 1; --size)
        if (sea::decide(stage, size, fish, score).outcome == sea::Decision::Outcome::Eaten) return size;
    return 0;
}

void GrowthBarFood::start() {
    int fish = progress::get(keys::pint);
    // The range test comes first, so stageOfFish is asked only about fish 1 to 12.
    if (fish < 1 || fish > 12 || stages::stageOfFish(fish) != stage) return;
    std::array<game_controller::LevelFrom, 3> levels = game_controller::growthLevels(fish);
    for (int k = 1; k <= 7; ++k) {
        // What the fish eats from level k on: at the first of its levels at or above k.
        int score = -1;
        // The first match wins, so the levels must ascend: with 1, 3 and 5, slot 4 takes the score
        // of 5, and slot 6 keeps -1 and is hidden.
        for (const game_controller::LevelFrom& l : levels)
            if (l.level >= k) {
                score = l.score;
                break;
            }
        int size = score < 0 ? 0 : largestFood(stage, fish, score);
        std::size_t i = std::size_t(k - 1);
        if (size == 0) {
            if (foods[i]) foods[i].setActive(false);
            continue;
        }
        PictureId picture = pictureId(creatures[std::size_t(size - 1)]);
        for (ObjectRef o : {foods[i], icons[i]})
            if (UiImage* image = o ? o.get<UiImage>() : nullptr) image->picture = picture;
        if (foods[i]) foods[i].setActive(true);
    }
}

void GrowthBarFood::describe(ClassDescription<GrowthBarFood>& d) { d.field("stage", &GrowthBarFood::stage); }

}  // namespace fb
