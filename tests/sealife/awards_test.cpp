// Awards land on what is stored at the moment of the award, however stale the creature's
// own copy of the run score, and a creature pays once.
#include <climits>
#include <string>

#include "sea_test_util.h"

namespace fb::test {

class AwardTest : public SeaTest {
protected:
    void SetUp() override {
        chooseFish(4);  // from 200 points on it eats every reef fish up to size 5
        store().setInt(keys::scr, 250);
        store().setInt(keys::scoretp, 1000);
        store().setInt(keys::kilcik, 3);
        store().setInt(keys::kilciktp, 50);
        load(1);
        frames(1);
        quiet();
        fish = probe(spot);
    }
    const Vec2 spot{12, 8};
    ObjectRef fish;
};

TEST_F(AwardTest, TwoCreaturesEatenOnConsecutiveStepsBothCount) {
    ObjectRef a = spawn("enemyR2");
    ObjectRef b = spawn("enemyL3");
    putAt(a, spot);
    frames(1);
    EXPECT_EQ(store().getInt(keys::scr), 258);
    putAt(b, spot);
    frames(1);
    EXPECT_EQ(store().getInt(keys::scr), 250 + 8 + 15);
    EXPECT_EQ(store().getInt(keys::scoretp), 1000 + 8 + 15);
    EXPECT_EQ(store().getInt(keys::kilcik), 3 + 4 + 8);
    EXPECT_EQ(store().getInt(keys::kilciktp), 50 + 4 + 8);
    EXPECT_EQ(effectsPlayed(SeaSound::FishEat), 2);
}

TEST_F(AwardTest, TwoCreaturesEatenOnTheSameStepBothCount) {
    ObjectRef a = spawn("EnemyL");
    ObjectRef b = spawn("enemyR");
    putAt(a, spot);
    putAt(b, spot);
    frames(1);
    EXPECT_EQ(store().getInt(keys::scr), 250 + 1 + 3);
    EXPECT_EQ(store().getInt(keys::scoretp), 1000 + 1 + 3);
    EXPECT_EQ(store().getInt(keys::kilcik), 3 + 1 + 1);
    EXPECT_EQ(store().getInt(keys::kilciktp), 50 + 1 + 1);
}

TEST_F(AwardTest, AnAwardLandsOnTheValueStoredNowNotOnTheCreaturesCopy) {
    ObjectRef a = spawn("enemyR2");
    EXPECT_EQ(fieldI(a, "scr"), 250);
    // Others change the counters after the creature's last read.
    store().setInt(keys::scr, 400);
    store().setInt(keys::scoretp, 7);
    store().setInt(keys::kilcik, 0);
    store().setInt(keys::kilciktp, 90);
    ASSERT_NE(e().frameCount() % 5, 4u);  // the coming frame is no polling frame
    putAt(a, spot);
    frames(1);
    EXPECT_EQ(fieldI(a, "scr"), 250);
    EXPECT_EQ(store().getInt(keys::scr), 408);
    EXPECT_EQ(store().getInt(keys::scoretp), 15);
    EXPECT_EQ(store().getInt(keys::kilcik), 4);
    EXPECT_EQ(store().getInt(keys::kilciktp), 94);
}

TEST_F(AwardTest, CountersStopAtTheLargestValueInsteadOfWrapping) {
    store().setInt(keys::scoretp, INT_MAX - 3);
    ObjectRef a = spawn("enemyL3");
    putAt(a, spot);
    frames(1);
    EXPECT_EQ(store().getInt(keys::scoretp), INT_MAX);
    EXPECT_EQ(store().getInt(keys::scr), 265);
}

TEST_F(AwardTest, ACreatureThatIsEatenPaysOnceThoughTheFishTouchesItAgain) {
    ObjectRef a = spawn("enemyL2");
    putAt(a, spot);
    frames(1);
    ASSERT_EQ(store().getInt(keys::scr), 254);
    // Off and back on within the tenth of a second it has left.
    fish.transform().localPosition = Vec3(spot + Vec2{0, 10}, 0);
    frames(1);
    fish.transform().localPosition = Vec3(at(a), 0);
    frames(1);
    EXPECT_TRUE(a.alive());
    EXPECT_EQ(store().getInt(keys::scr), 254);
    EXPECT_EQ(store().getInt(keys::kilciktp), 52);
    EXPECT_EQ(effectsPlayed(SeaSound::FishEat), 1);
    EXPECT_EQ(count("efc3"), 1);
}

TEST_F(AwardTest, AKillStopsEveryOtherCreatureWhereItIs) {
    ObjectRef big = spawn("enemyL4");
    ObjectRef other = spawn("enemyR3");
    putAt(other, {0, -15});
    putAt(big, spot);
    frames(1);
    EXPECT_FALSE(big.alive());
    EXPECT_EQ(e().timeScale(), 0);
    Vec2 was = at(other);
    frames(20);
    EXPECT_EQ(at(other), was);
}

}  // namespace fb::test
