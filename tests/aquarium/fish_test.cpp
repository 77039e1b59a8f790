// The aquarium fish: a random start, a straight swim, and a turn at every bump.
#include <algorithm>
#include <string>

#include "aquarium_test_util.h"

namespace fb::test {

class FishTest : public AquariumTest {
protected:
    Transform& at(int n) { return named("f" + std::to_string(n)).transform(); }
    int linesSaying(const std::string& what) {
        int count = 0;
        for (const LogLine& l : e().log().take())
            if (!l.error && l.text == what) ++count;
        return count;
    }
    // Puts fish n at x on the middle line, swimming at xint and facing its way.
    void place(int n, float x, float xint) {
        aquariumFish& f = fish(n);
        f.xint = xint;
        f.lTemp = {xint < 0 ? -1.f : 1.f, 1, 1};
        at(n).localPosition = {x, 0, 0};
        at(n).localScale = f.lTemp;
    }
};

TEST_F(FishTest, EveryFishStartsInsideTheTankWithADirectionAndSpeedThatAgree) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        restart(seed);
        for (int n = 2; n <= 12; ++n) store().setInt(keys::fishOwned(n), 1);
        open();
        for (int n = 1; n <= 12; ++n) {
            const aquariumFish& f = fish(n);
            Vec3 p = at(n).localPosition;
            SCOPED_TRACE("seed " + std::to_string(seed) + " fish " + std::to_string(n));
            ASSERT_TRUE(f.lor == 0 || f.lor == 1);
            if (f.lor == 1) {
                EXPECT_GE(f.xint, 0.4f);
                EXPECT_LE(f.xint, 2.5f);
                EXPECT_FLOAT_EQ(f.lTemp.x, 1);
            } else {
                EXPECT_GE(f.xint, -2.5f);
                EXPECT_LE(f.xint, -0.4f);
                EXPECT_FLOAT_EQ(f.lTemp.x, -1);
            }
            EXPECT_EQ(at(n).localScale, f.lTemp);
            // Where it was put, give or take one frame of swimming and a bump.
            EXPECT_GE(p.x, -1 - 2.5f / 30);
            EXPECT_LE(p.x, 23 + 2.5f / 30);
            EXPECT_GE(p.y, -3.1f);
            EXPECT_LE(p.y, 3.1f);
            EXPECT_EQ(p.z, 0);
        }
    }
}

TEST_F(FishTest, AFishThatDrawsLeftFacesLeftAndSwimsLeft) {
    // Seeds until the first fish draws each way, so both are seen.
    bool seenLeft = false, seenRight = false;
    for (std::uint64_t seed = 1; seed <= 40 && !(seenLeft && seenRight); ++seed) {
        restart(seed);
        open();
        aquariumFish& f = fish(1);
        SCOPED_TRACE("seed " + std::to_string(seed));
        (f.lor == 0 ? seenLeft : seenRight) = true;
        // Away from the walls, the speed it drew shows in half a second of swimming.
        at(1).localPosition = {11, 0.5f, 0};
        frames(30);
        Vec3 p = at(1).localPosition;
        EXPECT_NEAR(p.x, 11 + f.xint * 0.5f, 1e-3);
        EXPECT_NEAR(p.y, 0.5f, 1e-4);
        if (f.lor == 0) {
            EXPECT_LT(at(1).localScale.x, 0);
            EXPECT_LE(p.x, 11 - 0.4f * 0.5f + 1e-3);
            EXPECT_GE(p.x, 11 - 2.5f * 0.5f - 1e-3);
        } else {
            EXPECT_GT(at(1).localScale.x, 0);
            EXPECT_GE(p.x, 11 + 0.4f * 0.5f - 1e-3);
        }
        EXPECT_EQ(linesSaying("ETKİ"), 0);
    }
    EXPECT_TRUE(seenLeft);
    EXPECT_TRUE(seenRight);
}

TEST_F(FishTest, TheFishsRotationTurnsItsSwimButItsScaleDoesNot) {
    open();
    place(1, 11, -2);
    at(1).localRotation = {0, 0, 90};  // nose up: swimming "left" is swimming down
    at(1).localScale = {-3, 3, 1};
    frames(15);
    EXPECT_NEAR(at(1).localPosition.x, 11, 1e-4);
    EXPECT_NEAR(at(1).localPosition.y, -2 * 0.25f, 1e-3);
}

TEST_F(FishTest, TwoFishThatMeetBothTurnAndSayItOnceEach) {
    store().setInt(keys::fishOwned(2), 1);
    open();
    e().log().take();
    place(1, 5, 1);
    place(2, 7.5f, -1);
    frames(90);
    EXPECT_EQ(linesSaying("ETKİ"), 2);
    EXPECT_FLOAT_EQ(fish(1).xint, -1);
    EXPECT_FLOAT_EQ(fish(2).xint, 1);
    EXPECT_FLOAT_EQ(at(1).localScale.x, -1);
    EXPECT_FLOAT_EQ(at(2).localScale.x, 1);
    EXPECT_EQ(fish(1).lTemp, at(1).localScale);
    EXPECT_EQ(fish(2).lTemp, at(2).localScale);
    // The draw at the start is kept as it was.
    int lor1 = fish(1).lor;
    // Now they part: the first goes left, the second right.
    float x1 = at(1).localPosition.x, x2 = at(2).localPosition.x;
    frames(30);
    EXPECT_LT(at(1).localPosition.x, x1);
    EXPECT_GT(at(2).localPosition.x, x2);
    EXPECT_EQ(fish(1).lor, lor1);
    EXPECT_EQ(linesSaying("ETKİ"), 0);
}

struct WallCase {
    const char* wall;
    Vec3 start;
    float xint;
};

class FishWallTest : public FishTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(FishWallTest, AFishTurnsAtTheTankWall) {
    open();
    e().log().take();
    const WallCase& c = GetParam();
    place(1, c.start.x, c.xint);
    at(1).localPosition = c.start;
    frames(60);
    EXPECT_EQ(linesSaying("ETKİ"), 1);
    EXPECT_FLOAT_EQ(fish(1).xint, -c.xint);
    EXPECT_FLOAT_EQ(at(1).localScale.x, c.xint < 0 ? 1 : -1);
    float x = at(1).localPosition.x;
    EXPECT_GT(x, aquarium::kTankLeft);
    EXPECT_LT(x, aquarium::kTankRight);
}

INSTANTIATE_TEST_SUITE_P(Walls, FishWallTest,
                         ::testing::Values(WallCase{"left", {aquarium::kTankLeft + 1.5f, 0, 0}, -2},
                                           WallCase{"right", {aquarium::kTankRight - 1.5f, 2, 0}, 2}),
                         [](const auto& info) { return std::string(info.param.wall); });

}  // namespace fb::test
