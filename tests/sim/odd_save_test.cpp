// A save holding values no writer produces: every scene still runs, and the menu puts the
// values it owns back into their range.
#include <gtest/gtest.h>

#include <string>

#include "fixture/case_name.h"
#include "platform/app/headless.h"
#include "progress/keys.h"
#include "scenes/game.h"

namespace fb::test {

struct OddSave {
    const char* key;
    int value;
};

class OddSaveTest : public ::testing::TestWithParam<const char*> {};

TEST_P(OddSaveTest, EverySceneRunsOnAStrangeSave) {
    HeadlessGame game(HeadlessOptions{}, registerGame);
    Store& s = game.engine().store();
    for (OddSave o : {OddSave{"pint", 99}, OddSave{"scoretp", -50}, OddSave{"kilciktp", INT32_MIN},
                      OddSave{"eprefs", 0}, OddSave{"hprefs", 0}, OddSave{"eprefs7", -3}, OddSave{"p5i", 7},
                      OddSave{"s2i", 2}, OddSave{"sint", 5}, OddSave{"u3int", -1}, OddSave{"scr", INT32_MAX},
                      OddSave{"highscore2", -9}, OddSave{"ttgame", 1}, OddSave{"firstlg", 1}})
        s.setInt(o.key, o.value);
    ASSERT_TRUE(game.engine().loadSceneNow(GetParam()));
    int before = int(game.engine().objects().size());
    game.frames(600);  // ten seconds of play, tutorials already seen
    EXPECT_EQ(game.engine().frameCount(), 600u);
    EXPECT_GT(game.engine().now(), 0.5);  // time ran (no tutorial froze it)
    if (std::string(GetParam()).rfind("Scene", 0) == 0) {
        EXPECT_GT(int(game.engine().objects().size()), before);  // the spawners filled the sea
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, OddSaveTest,
                         ::testing::Values("Menu", "MySea", "Scene1", "Scene2", "Scene3"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

TEST(OddSaveMenuTest, MenuPutsItsOwnValuesBackInRange) {
    HeadlessGame game(HeadlessOptions{}, registerGame);
    Store& s = game.engine().store();
    s.setInt(keys::pint, 99);
    s.setInt(keys::booster(1), 0);
    s.setInt(keys::health(1), 0);
    s.setInt(keys::booster(7), -3);
    ASSERT_TRUE(game.engine().loadSceneNow("Menu"));
    game.frames(1);
    EXPECT_EQ(s.getInt(keys::pint), 12);
    EXPECT_EQ(s.getInt(keys::booster(1)), 24);
    EXPECT_EQ(s.getInt(keys::health(1)), 60);
    EXPECT_EQ(s.getInt(keys::booster(7)), 24);
}

}  // namespace fb::test
