// The growth bar tells what each growth unlocks: every slot shows the largest creature the fish
// may eat from that level on, by the eat rule, and its level icon shows the same.
#include <string>

#include "fixture/case_name.h"
#include "level/game_controller.h"
#include "platform/render/art.h"
#include "sealife/sea_creature.h"
#include "stage_test_util.h"

namespace fb::test {
namespace {

// The creature picture of each size level 1 to 7 of each stage, as the seas name them.
const char* const kCreature[3][7] = {
    {"EnemyL", "enemyR", "enemyL2", "enemyR2", "enemyL3", "enemyR3", "enemyL4"},
    {"EnemyL_", "enemyR_", "enemyL2_", "enemyR2_", "enemyL3_", "enemyR3_", "enemyL4_"},
    {"EnemyL__", "enemyR__", "enemyL2__", "enemyR2__", "enemyL3__", "enemyR3__", "enemyL4_"},
};
const char* const kSuffix[3] = {"", "_", "_3"};

class GrowthBarTest : public StageTest, public ::testing::WithParamInterface<int> {};

TEST_P(GrowthBarTest, EachSlotShowsTheLargestCreatureTheFishEatsFromThatLevelOn) {
    const int fish = GetParam(), stage = (fish - 1) / 4 + 1;
    chooseFish(fish);
    loadStageOf(fish);
    frames(2);
    auto levels = game_controller::growthLevels(fish);
    int shown = 0, bigger = 0, before = 0;
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE("fish " + std::to_string(fish) + ", slot " + std::to_string(k));
        ObjectRef food = named("slot" + std::to_string(stage) + "_" + std::to_string(k) + "Food");
        // The score the fish has when it is first at level k or above; none past its last level.
        int score = -1;
        for (const auto& l : levels)
            if (l.level >= k) {
                score = l.score;
                break;
            }
        if (score < 0) {
            EXPECT_FALSE(food.activeSelf()) << "a level the fish never reaches shows no food";
            continue;
        }
        ASSERT_TRUE(food.activeSelf());
        PictureId picture = food.get<UiImage>()->picture;
        int size = 0;
        for (int s = 1; s <= 7; ++s)
            if (picture == pictureId(kCreature[stage - 1][s - 1])) size = s;
        ASSERT_GT(size, 0) << "the slot shows " << pictureName(picture) << ", no creature of the sea";
        EXPECT_EQ(sea::decide(stage, size, fish, score).outcome, sea::Decision::Outcome::Eaten);
        for (int s = size + 1; s <= 7; ++s)
            EXPECT_NE(sea::decide(stage, s, fish, score).outcome, sea::Decision::Outcome::Eaten)
                << "size " << s << " is eaten too, and it is larger";
        ObjectRef icon = named("lv" + std::to_string(k) + kSuffix[stage - 1]);
        EXPECT_EQ(icon.get<UiImage>()->picture, picture) << "the level's icon shows the same creature";
        ++shown;
        bigger += size > before;
        before = size;
    }
    EXPECT_GE(shown, 3);
    EXPECT_GE(bigger, 2) << "a growth unlocks a larger creature";
}

INSTANTIATE_TEST_SUITE_P(EveryFish, GrowthBarTest, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "fish" + std::to_string(i.param);
                         });

}  // namespace
}  // namespace fb::test
