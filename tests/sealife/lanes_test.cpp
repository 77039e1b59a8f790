// Where each creature enters, what it draws at its start, how fast it swims, and when it
// reads the run score.
#include <cmath>
#include <string>

#include "sea_test_util.h"
#include "sealife/sea_fish.h"

namespace fb::test {

// The lanes, as the game's rules give them: stage, class, side, start x, the y drawn (whole
// or real, from … to), the speed (drawn from … to; a fixed speed has both ends equal) and
// the frames between reads of the run score (0: never).
struct LaneRow {
    int stage;
    std::string cls;
    bool fromLeft;
    // Also the position before the first step: a freshly spawned creature has already moved one
    // step away from it when the test first reads it.
    float startX;
    bool wholeY;
    float yLo, yHi;
    float vLo, vHi;
    int poll;
};

// GoogleTest finds this overload through the row's namespace and uses it to name the row in
// failure output instead of dumping its bytes.
void PrintTo(const LaneRow& r, std::ostream* os) { *os << r.cls << " in stage " << r.stage; }

const LaneRow kLanes[] = {
    {1, "EnemyL", true, -30, true, -9, 25, 2, 5, 10},
    {1, "enemyR", false, 45, false, -10, 25, 2.5f, 3.8f, 5},
    {1, "enemyL2", true, -30, false, -20, 20, 2, 2.8f, 5},
    {1, "enemyR2", false, 45, false, -10, 25, 2.5f, 4, 5},
    {1, "enemyL3", true, -30, false, -23, 0, 2.6f, 3.5f, 8},
    {1, "enemyR3", false, 45, false, -12, 25, 3.2f, 4.3f, 10},
    {1, "enemyL4", true, -30, false, -12, 25, 3.6f, 4.5f, 0},
    {2, "EnemyL_", true, -55, true, -24, 45, 3.2f, 3.2f, 5},
    {2, "enemyR_", false, 85, true, -9, 45, 3, 3, 5},
    {2, "enemyL2_", true, -55, true, -19, 30, 3, 3, 5},
    {2, "enemyR2_", false, 85, true, -19, 30, 3, 3, 5},
    {2, "enemyL3_", true, -55, true, -22, -10, 5, 5, 5},
    {2, "enemyR3_", false, 85, true, -24, 25, 6, 6, 5},
    {2, "enemyL4_", true, -55, true, -11, 25, 6, 6, 0},
    {3, "EnemyL__", true, -55, true, -9, 45, 3.2f, 3.2f, 4},
    {3, "enemyR__", false, 85, true, -9, 45, 3, 3, 4},
    {3, "enemyL2__", true, -55, true, -19, 30, 3, 3, 4},
    {3, "enemyR2__", false, 85, true, -29, 30, 3, 3, 4},
    {3, "enemyL3__", true, -55, true, -39, 0, 5, 5, 4},
    {3, "enemyR3__", false, 85, true, -39, 25, 6, 6, 4},
    {3, "enemyL4_", true, -55, true, -11, 25, 6, 6, 0},
    // The specials.
    {1, "SharkL", true, -30, true, -22, -9, 2, 2, 0},
    {2, "balinaL", true, -55, true, -22, 20, 2, 2, 0},
    {3, "balinaL", true, -55, true, -22, 20, 2, 2, 0},
    {2, "sualtiL", true, -55, true, -22, 20, 1.3f, 1.3f, 0},
    {3, "sualtiL", true, -55, true, -22, 20, 1.3f, 1.3f, 0},
    {3, "planktonL", true, -60, true, -39, 45, 3, 3, 0},
    {3, "planktonR", false, 90, true, -39, 45, 2, 2, 0},
    {1, "golge", false, 30, true, -4, 23, 5, 5, 0},
    {2, "golge", false, 78, true, -23, 40, 5, 5, 0},
    {3, "golge", false, 78, true, -39, 46, 5, 5, 0},
};

// Each row runs as its own case in its own stage, with the fish parked far below every lane so
// that no touch disturbs the swim.
class LaneTest : public SeaTest, public ::testing::WithParamInterface<LaneRow> {
protected:
    void SetUp() override {
        chooseFish(1);
        load(GetParam().stage);
        frames(1);
        quiet();
        probe({0, -500});  // the chosen fish out of the way
    }
};

// Spawns the creature 40 times, since one draw can prove neither the range nor whether y takes
// fractions.
TEST_P(LaneTest, StartsAtItsStartWithItsDrawsAndSwimsAcross) {
    const LaneRow& r = GetParam();
    const float dir = r.fromLeft ? 1.f : -1.f;
    bool sawFraction = false;
    // Both start beyond any lane, so the first draw replaces them.
    float yMin = 1e9f, yMax = -1e9f;
    for (int i = 0; i < 40; ++i) {
        ObjectRef o = spawn(r.cls);  // starts, then swims one step
        float x = fieldF(o, "xpos"), y = fieldF(o, "ypos");
        // Only the size-ruled kinds of stage 1 have their drawn speed read back. For the other
        // rows v is the table's own figure, so the two range checks hold trivially and the
        // position checks below test the speed.
        float v = r.stage == 1 && r.cls != "SharkL" && r.cls != "golge" ? fieldF(o, "fishspeed") : r.vLo;
        EXPECT_GE(v, r.vLo);
        EXPECT_LE(v, r.vHi);
        // One step lasts 0.02 s: EnemyL_ enters at -55 and at speed 3.2 stands at -54.936 after
        // it.
        EXPECT_NEAR(x, r.startX + dir * v * 0.02f, 1e-4);
        EXPECT_GE(y, r.yLo);
        EXPECT_LE(y, r.yHi);
        if (r.wholeY) {
            EXPECT_EQ(y, std::round(y));
        }
        sawFraction = sawFraction || y != std::round(y);
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
        EXPECT_EQ(o.transform().position(), Vec3(x, y, 0));
        // Ten more steps make 0.2 s, so x moves on by a fifth of the speed while y must stay
        // exactly as drawn.
        frames(10);
        EXPECT_NEAR(fieldF(o, "xpos"), x + dir * v * 0.2f, 1e-3);
        EXPECT_EQ(fieldF(o, "ypos"), y);
        EXPECT_EQ(o.transform().position(), Vec3(fieldF(o, "xpos"), y, 0));
        e().remove(o);
    }
    // Checks both ways: a whole-number lane may not show one fraction, and a real-valued lane must
    // show at least one in the 40 draws.
    EXPECT_EQ(sawFraction, !r.wholeY);
    // For EnemyL, drawing from -9 to 25, the lowest and highest y must lie more than 17 apart.
    EXPECT_GT(yMax - yMin, (r.yHi - r.yLo) / 2);  // the draws spread over the range
}

TEST_P(LaneTest, ReadsTheRunScoreOnlyOnItsPollingFrames) {
    const LaneRow& r = GetParam();
    const std::string scoreField = r.stage == 1 ? "scr" : "scr" + std::to_string(r.stage);
    ObjectRef o = spawn(r.cls);
    bool hasCopy = false;
    // Looks through every registered class for one that the object carries and that has the score
    // field, because kinds such as enemyL4 keep no copy.
    for (const auto& [name, info] : game.classes().all())
        if (o.getComponent(info.type) && info.field(scoreField)) hasCopy = true;
    ASSERT_EQ(hasCopy, r.poll > 0);
    // Rows that never poll end here, which also keeps a poll of 0 from becoming the divisor below.
    if (!hasCopy) return;
    for (int value : {37, 4100}) {
        store().setInt(keys::runScore(r.stage), value);
        int before = fieldI(o, scoreField);
        // The old copy must differ from the new value, or a read on the wrong frame would go
        // unnoticed.
        ASSERT_NE(before, value);
        // Any run of r.poll frames holds exactly one multiple of it. With a poll of 5 and the
        // counter at 12, frames 13 and 14 must keep the old copy and frame 15 must take the new
        // one.
        for (int k = 0; k < r.poll; ++k) {
            frames(1);
            bool polling = e().frameCount() % std::uint64_t(r.poll) == 0;
            EXPECT_EQ(fieldI(o, scoreField), polling ? value : before) << "frame " << e().frameCount();
            if (polling) break;
        }
        EXPECT_EQ(fieldI(o, scoreField), value);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, LaneTest, ::testing::ValuesIn(kLanes),
                         [](const ::testing::TestParamInfo<LaneRow>& i) {
                             // The stage is part of the name because classes such as golge have a
                             // row in several stages, and test names must be unique.
                             return "stage" + std::to_string(i.param.stage) + "_" + i.param.cls;
                         });

TEST_F(SeaTest, CreaturesReadTheRunScoreAndTheFishIndexWhenTheyStart) {
    chooseFish(3);
    // Stored before the creature exists, so its first read can already find it.
    store().setInt(keys::scr, 123);
    load(1);
    frames(1);
    quiet();
    probe({0, -500});
    ObjectRef o = spawn("enemyR2");
    EXPECT_EQ(fieldI(o, "pint"), 3);
    EXPECT_EQ(fieldI(o, "scr"), 123);  // frame 3 is no polling frame of a five-frame reader
    // Rules out a polling read as the source of the 123, leaving the read at the start.
    EXPECT_NE(e().frameCount() % 5, 0u);
}

TEST_F(SeaTest, TheSpareMoverOfTheDeepSwimsItsLane) {
    chooseFish(9);
    load(3);
    frames(1);
    ObjectRef o = e().createObject("mover");
    e().add<EnemyR3T__>(o);
    frames(1);
    auto& m = *o.get<EnemyR3T__>();
    // The first frame both starts the mover and steps it once: 85 - 0.12 = 84.88.
    EXPECT_NEAR(m.xpos, 85 - 6 * 0.02f, 1e-4);
    EXPECT_GE(m.ypos, -24);
    EXPECT_LE(m.ypos, 25);
    EXPECT_EQ(m.ypos, std::round(m.ypos));
    frames(50);
    // 51 steps in all, the first frame's included, bring it to 78.88.
    EXPECT_NEAR(m.xpos, 85 - 6 * 0.02f * 51, 1e-3);
    EXPECT_EQ(o.transform().position(), Vec3(m.xpos, m.ypos, 0));
}

}  // namespace fb::test
