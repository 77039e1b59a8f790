// The edge markers: where they stand, who leaves at them, and the reef's two smallest fish
// that come back instead.
#include <cmath>
#include <string>

#include "fixture/case_name.h"
#include "sea_test_util.h"

namespace fb::test {

struct EdgeRow {
    int stage;
    std::string cls;
    bool fromLeft;
};
void PrintTo(const EdgeRow& r, std::ostream* os) { *os << r.cls << " in stage " << r.stage; }

// Every creature that leaves at its far edge: those from the left at "DestL", those from the
// right at "DestR".
const EdgeRow kLeavers[] = {
    {1, "enemyL2", true},    {1, "enemyR2", false},  {1, "enemyL3", true},    {1, "enemyR3", false},
    {1, "enemyL4", true},    {1, "SharkL", true},    {1, "golge", false},     {2, "EnemyL_", true},
    {2, "enemyR_", false},   {2, "enemyL2_", true},  {2, "enemyR2_", false},  {2, "enemyL3_", true},
    {2, "enemyR3_", false},  {2, "enemyL4_", true},  {2, "balinaL", true},    {2, "golge", false},
    {2, "sualtiL", true},    {3, "EnemyL__", true},  {3, "enemyR__", false},  {3, "enemyL2__", true},
    {3, "enemyR2__", false}, {3, "enemyL3__", true}, {3, "enemyR3__", false}, {3, "enemyL4_", true},
    {3, "balinaL", true},    {3, "planktonL", true}, {3, "planktonR", false}, {3, "golge", false},
};

class EdgeTest : public SeaTest, public ::testing::WithParamInterface<EdgeRow> {
protected:
    void SetUp() override {
        chooseFish(1);
        load(GetParam().stage);
        frames(1);
        quiet();
        probe({0, -500});
    }
    Vec2 marker(const char* name) { return at(named(name)); }
};

TEST_P(EdgeTest, LeavesATenthOfASecondAfterItsFarEdgeAndIgnoresTheOther) {
    const EdgeRow& r = GetParam();
    const char* far = r.fromLeft ? "DestL" : "DestR";
    const char* near = r.fromLeft ? "DestR" : "DestL";

    // On the other side's marker nothing happens.
    ObjectRef stays = spawn(r.cls);
    putAt(stays, {marker(near).x, 5});
    frames(3);
    EXPECT_FALSE(pendingRemoval(stays));

    ObjectRef leaves = spawn(r.cls);
    putAt(leaves, {marker(far).x, 5});
    frames(1);  // touches it
    EXPECT_TRUE(pendingRemoval(leaves));
    frames(4);
    EXPECT_TRUE(leaves.alive());
    frames(2);
    EXPECT_FALSE(leaves.alive());
    EXPECT_TRUE(stays.alive());
    EXPECT_EQ(effectsPlayed(SeaSound::FishEat) + effectsPlayed(SeaSound::GameOver), 0);
}

INSTANTIATE_TEST_SUITE_P(Leavers, EdgeTest, ::testing::ValuesIn(kLeavers),
                         [](const ::testing::TestParamInfo<EdgeRow>& i) {
                             return "stage" + std::to_string(i.param.stage) + "_" + i.param.cls;
                         });

struct ReturnRow {
    std::string cls;
    const char* marker;
    float backX;
    bool wholeY;
    float yLo, yHi;
};
void PrintTo(const ReturnRow& r, std::ostream* os) { *os << r.cls; }

class ReturnTest : public SeaTest, public ::testing::WithParamInterface<ReturnRow> {};

TEST_P(ReturnTest, ComesBackOnItsOwnSideWithANewLaneAndItsSpeed) {
    const ReturnRow& r = GetParam();
    chooseFish(1);
    load(1);
    frames(1);
    quiet();
    probe({0, -500});
    ObjectRef o = spawn(r.cls);
    const float speed = fieldF(o, "fishspeed");
    const float dir = r.backX < 0 ? 1.f : -1.f;
    const float edge = at(named(r.marker)).x;
    bool sawOtherLane = false;
    for (int round = 0; round < 12; ++round) {
        float lane = fieldF(o, "ypos");
        // Swim into the marker from two steps before it.
        putAt(o, {edge - dir * (o.get<Sprite>()->size.x / 2 + 1 + 2 * speed * 0.02f), lane});
        int steps = 0;
        while (fieldF(o, "xpos") != r.backX && steps < 20) {
            frames(1);
            ++steps;
        }
        ASSERT_LT(steps, 20) << "never reached " << r.marker;
        EXPECT_EQ(fieldF(o, "xpos"), r.backX);
        float y = fieldF(o, "ypos");
        EXPECT_GE(y, r.yLo);
        EXPECT_LE(y, r.yHi);
        if (r.wholeY) {
            EXPECT_EQ(y, std::round(y));
        }
        sawOtherLane = sawOtherLane || y != lane;
        EXPECT_EQ(fieldF(o, "fishspeed"), speed);
        EXPECT_FALSE(pendingRemoval(o));
        frames(10);  // and swims on from there
        EXPECT_NEAR(fieldF(o, "xpos"), r.backX + dir * speed * 0.2f, 1e-3);
    }
    EXPECT_TRUE(sawOtherLane);
    EXPECT_TRUE(o.alive());
}

INSTANTIATE_TEST_SUITE_P(ReefSmallest, ReturnTest,
                         ::testing::Values(ReturnRow{"EnemyL", "DestL", -32, true, -9, 25},
                                           ReturnRow{"enemyR", "DestR", 45, false, -10, 25}),
                         [](const ::testing::TestParamInfo<ReturnRow>& i) { return i.param.cls; });

// The markers stand beyond every start on the other side, and reach over every lane.
struct FieldRow {
    int stage;
    float leftStartsUpTo;      // the right end of any creature that starts on the left
    float rightStartsFrom;     // the left end of any creature that starts on the right
    float lanesFrom, lanesTo;  // the lowest and highest y any creature swims at
};

class EdgeMarkerTest : public SeaTest, public ::testing::WithParamInterface<FieldRow> {};

TEST_P(EdgeMarkerTest, StandBeyondEveryStartAndCoverEveryLane) {
    const FieldRow& f = GetParam();
    chooseFish(1);
    load(f.stage);
    frames(1);
    for (const char* name : {"DestL", "DestR"}) {
        ObjectRef m = named(name);
        EXPECT_EQ(m.tag(), name);
        const BoxCollider* c = m.get<BoxCollider>();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->trigger);
        EXPECT_EQ(c->layer, layers::kEdges);
        EXPECT_EQ(m.get<Body>(), nullptr);  // static
        Vec2 p = at(m);
        EXPECT_LE(p.y - c->size.y / 2, f.lanesFrom) << name;
        EXPECT_GE(p.y + c->size.y / 2, f.lanesTo) << name;
        // Beyond the starts of the side it serves, and outside the playing field, so that
        // a creature leaves only once it has crossed the whole field.
        if (std::string(name) == "DestL") {
            EXPECT_GT(p.x - c->size.x / 2, f.leftStartsUpTo);
            EXPECT_GT(p.x - c->size.x / 2, seaField(f.stage).maxX);
        } else {
            EXPECT_LT(p.x + c->size.x / 2, f.rightStartsFrom);
            EXPECT_LT(p.x + c->size.x / 2, seaField(f.stage).minX);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, EdgeMarkerTest,
                         ::testing::Values(
                             // The reef: left starts -32 … -30 (shark 9 long), right ones 30 … 45.
                             FieldRow{1, -30 + 4.5f, 30 - 3, -23 - 4, 25 + 4},
                             // The open sea: left -55 (the whale 16 long) and -60, right 78 … 90.
                             FieldRow{2, -55 + 8, 78 - 3, -24 - 4, 45 + 4},
                             FieldRow{3, -55 + 8, 78 - 3, -39 - 4, 46 + 4}),
                         [](const ::testing::TestParamInfo<FieldRow>& i) {
                             return "stage" + std::to_string(i.param.stage);
                         });

}  // namespace fb::test
