// Trigger contacts: which pairs meet, shape overlap, and when an enter is reported.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "fixture/case_name.h"
#include "physics_test_util.h"

namespace fb::physics {
namespace {

using namespace testing;
using Kind = ContactEvent::Kind;

// Gives the word used both in failure output and in the generated test names. The switch has no
// default, so a compiler can warn when a kind is added without a name here.
const char* kindName(BodyKind k) {
    switch (k) {
        case BodyKind::Static:
            return "Static";
        case BodyKind::Kinematic:
            return "Kinematic";
        case BodyKind::Dynamic:
            return "Dynamic";
    }
    // Reached only for a value outside the three kinds. A question mark isn't allowed in a
    // googletest parameter name, so a new kind needs its own case above before it joins the table.
    return "?";
}

// --- every body kind against every body kind -----------------------------------------------------------

struct KindCase {
    BodyKind a, b;
    bool reported;
};

// googletest finds this overload by argument lookup and prints the pair in words instead of the
// raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) { *os << kindName(c.a) << " with " << kindName(c.b); }

// All nine ordered pairs, so each mixed pair is tried with either kind on the first body. Static
// with static is the only one that reports nothing.
const KindCase kKindCases[] = {
    {BodyKind::Static, BodyKind::Static, false},      {BodyKind::Static, BodyKind::Kinematic, true},
    {BodyKind::Static, BodyKind::Dynamic, true},      {BodyKind::Kinematic, BodyKind::Static, true},
    {BodyKind::Kinematic, BodyKind::Kinematic, true}, {BodyKind::Kinematic, BodyKind::Dynamic, true},
    {BodyKind::Dynamic, BodyKind::Static, true},      {BodyKind::Dynamic, BodyKind::Kinematic, true},
    {BodyKind::Dynamic, BodyKind::Dynamic, true},
};

// The bool says whether the second collider is solid. The first is a trigger in both variants,
// because one trigger in a pair is enough for a trigger contact.
class TriggerKinds : public ::testing::TestWithParam<std::tuple<KindCase, bool>> {};

TEST_P(TriggerKinds, EnterReportedOnceUnlessBothStatic) {
    auto [c, otherSolid] = GetParam();
    PhysicsWorld world;
    world.setGravity({0, 0});
    BodyId a = makeBody(world, c.a, {0, 0});
    // The unit box around the origin reaches x = 0.5 and the circle of radius 0.5 starts at x = 0,
    // so the two overlap from the first step and only the body kinds decide the result.
    BodyId b = makeBody(world, c.b, {0.5f, 0});
    ColliderDesc trigger = box({1, 1});
    trigger.user = 111;
    // The helper's second argument is the trigger flag, hence the negation.
    ColliderDesc other = circle(0.5f, !otherSolid);
    other.user = 222;
    ColliderId ca = world.addCollider(a, trigger);
    ColliderId cb = world.addCollider(b, other);

    auto first = stepOnce(world);
    if (!c.reported) {
        EXPECT_TRUE(first.empty());
    } else {
        ASSERT_EQ(first.size(), 1u);
        const ContactEvent& e = first[0];
        EXPECT_EQ(e.kind, Kind::Trigger);
        EXPECT_EQ(countPair(first, Kind::Trigger, ca, cb), 1);
        // Either collider may come first in the event, so the user values are checked against the
        // id on the same side: 111 has to go with the box and 222 with the circle.
        EXPECT_EQ(e.userA, e.a == ca ? 111u : 222u);
        EXPECT_EQ(e.userB, e.b == ca ? 111u : 222u);
    }
    // Also holds for the pair of statics, which must stay silent in later steps too.
    EXPECT_TRUE(stepMany(world, 5).empty()) << "an overlap that lasts is reported only once";
}

INSTANTIATE_TEST_SUITE_P(AllPairs, TriggerKinds,
                         ::testing::Combine(::testing::ValuesIn(kKindCases), ::testing::Bool()),
                         [](const auto& info) {
                             // Yields names such as StaticWithKinematicSolid. Names within an
                             // instantiation must be unique, which is why the bool has to appear
                             // in them.
                             const KindCase& c = std::get<0>(info.param);
                             return std::string(kindName(c.a)) + "With" + kindName(c.b) +
                                    (std::get<1>(info.param) ? "Solid" : "Trigger");
                         });

// --- shapes --------------------------------------------------------------------------------------------

struct ShapeCase {
    // Becomes part of the test name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    ColliderDesc a;
    Vec2 atA;
    // In degrees, as makeBody takes it. It turns the body, and with it the collider's offset.
    float angleA;
    ColliderDesc b;
    Vec2 atB;
    float angleB;
    bool overlap;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// Edges that exactly touch count as overlapping. Most other cases sit just either side of a limit:
// a circle at (1.3, 1.3) is 0.42 from the box corner (1, 1), within its radius of 0.5, but at
// (1.4, 1.4) it is 0.57 away although the bounding boxes still overlap. Two 2x2 diamonds meet
// while their centres are at most 2 apart: 1.4 on both axes gives 1.98, and 1.5 gives 2.12. An
// offset turns with its body, so (2, 0) at 90 degrees lands on (0, 2).
const ShapeCase kShapeCases[] = {
    {"CirclesTouching", circle(0.5f), {0, 0}, 0, circle(0.5f), {1, 0}, 0, true},
    {"CirclesJustApart", circle(0.5f), {0, 0}, 0, circle(0.5f), {1.01f, 0}, 0, false},
    {"CirclesDiagonal", circle(0.5f), {0, 0}, 0, circle(0.5f), {0.7f, 0.7f}, 0, true},
    {"CircleBoxSideTouching", box({2, 2}), {0, 0}, 0, circle(0.5f), {1.5f, 0}, 0, true},
    {"CircleBoxSideJustApart", box({2, 2}), {0, 0}, 0, circle(0.5f), {1.51f, 0}, 0, false},
    {"CircleNearBoxCorner", box({2, 2}), {0, 0}, 0, circle(0.5f), {1.3f, 1.3f}, 0, true},
    {"CircleOffBoxCornerBoundsOverlap", box({2, 2}), {0, 0}, 0, circle(0.5f), {1.4f, 1.4f}, 0, false},
    {"CircleInsideBox", box({6, 6}), {0, 0}, 0, circle(0.5f), {1, -1}, 0, true},
    {"BoxesTouching", box({2, 2}), {0, 0}, 0, box({2, 2}), {2, 0}, 0, true},
    {"BoxesJustApart", box({2, 2}), {0, 0}, 0, box({2, 2}), {2.01f, 0}, 0, false},
    {"BoxesTouchingAbove", box({2, 1}), {0, 0}, 0, box({1, 1}), {0.5f, 1}, 0, true},
    {"BoxInsideBox", box({6, 6}), {0, 0}, 0, box({1, 1}), {0, 0}, 0, true},
    {"DiamondsOverlap", box({2, 2}), {0, 0}, 45, box({2, 2}), {1.4f, 1.4f}, 45, true},
    {"DiamondsApartBoundsOverlap", box({2, 2}), {0, 0}, 45, box({2, 2}), {1.5f, 1.5f}, 45, false},
    {"DiamondNearBoxCorner", box({2, 2}), {0, 0}, 0, box({2, 2}), {1.7f, 1.7f}, 45, true},
    {"DiamondOffBoxCornerBoundsOverlap", box({2, 2}), {0, 0}, 0, box({2, 2}), {1.75f, 1.75f}, 45, false},
    {"UprightBarMissesCircleBeside", box({4, 0.2f}), {0, 0}, 90, circle(0.5f), {1.5f, 0}, 0, false},
    {"UprightBarReachesCircleAbove", box({4, 0.2f}), {0, 0}, 90, circle(0.5f), {0, 1.9f}, 0, true},
    {"UprightBarTouchingSide", box({4, 0.2f}), {0, 0}, 90, circle(0.5f), {0.59f, 0}, 0, true},
    {"UprightBarSideJustApart", box({4, 0.2f}), {0, 0}, 90, circle(0.5f), {0.61f, 0}, 0, false},
    {"TurnedBoxesCrossing", box({4, 0.5f}), {0, 0}, 30, box({4, 0.5f}), {0, 0}, -60, true},
    {"CircleOffsetTurns", circle(0.5f, true, 0, {2, 0}), {0, 0}, 90, circle(0.5f), {0, 2.9f}, 0, true},
    {"CircleOffsetNotUnturned", circle(0.5f, true, 0, {2, 0}), {0, 0}, 90, circle(0.5f), {2, 0}, 0, false},
    {"BoxOffsetTurnsWithBody", box({1, 3}, true, 0, {2, 0}), {0, 0}, 90, circle(0.25f), {1.7f, 2}, 0, true},
    {"BoxOffsetAndSizeTurn", box({1, 3}, true, 0, {2, 0}), {0, 0}, 90, circle(0.25f), {0, 2.8f}, 0, false},
    {"BodyMovedCarriesOffset", circle(0.5f, true, 0, {1, 1}), {10, 0}, 0, circle(0.5f), {11, 1.9f}, 0, true},
};

// The bool chooses whether the second shape's body and collider are created before the first's.
class TriggerShapes : public ::testing::TestWithParam<std::tuple<ShapeCase, bool>> {};

TEST_P(TriggerShapes, OverlapMatchesGeometry) {
    auto [c, bFirst] = GetParam();
    PhysicsWorld world;
    // Creating the second shape first checks that the result doesn't depend on which side is which.
    BodyId b = bFirst ? makeBody(world, BodyKind::Kinematic, c.atB, c.angleB) : kNoId;
    BodyId a = makeBody(world, BodyKind::Kinematic, c.atA, c.angleA);
    if (!bFirst) b = makeBody(world, BodyKind::Kinematic, c.atB, c.angleB);
    // The collider is made early as well as the body, so both kinds of id swap their order. kNoId
    // only holds the place until the matching line below fills it in.
    ColliderId cb = bFirst ? world.addCollider(b, c.b) : kNoId;
    ColliderId ca = world.addCollider(a, c.a);
    if (!bFirst) cb = world.addCollider(b, c.b);

    auto began = stepOnce(world);
    // The pair count shows that the right colliders met, and the total below shows that nothing
    // else was reported.
    EXPECT_EQ(countPair(began, Kind::Trigger, ca, cb), c.overlap ? 1 : 0);
    EXPECT_EQ(began.size(), c.overlap ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, TriggerShapes,
                         ::testing::Combine(::testing::ValuesIn(kShapeCases), ::testing::Bool()),
                         [](const auto& info) {
                             // The suffix keeps the two creation orders of one shape case apart,
                             // for example BoxesTouching and BoxesTouching_SecondMadeFirst.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_SecondMadeFirst" : "");
                         });

// A plain TEST, so it gets no parameters. The lying bar is only 0.1 high above its centre and
// misses the ball, whose lowest point is at y = 1.4. Turned upright it reaches y = 2 and must be
// found, so a changed angle has to count at the next step.
TEST(TriggerShapes, SetTransformTurnsTheShape) {
    PhysicsWorld world;
    BodyId bar = makeBody(world, BodyKind::Kinematic, {0, 0});
    BodyId ball = makeBody(world, BodyKind::Kinematic, {0, 1.9f});
    world.addCollider(bar, box({4, 0.2f}));
    world.addCollider(ball, circle(0.5f));
    EXPECT_TRUE(stepOnce(world).empty());
    world.setTransform(bar, {0, 0}, 90);
    EXPECT_EQ(stepOnce(world).size(), 1u);
    // Compared exactly: the angle must read back as it was set, even after a step.
    EXPECT_EQ(world.angleDeg(bar), 90.f);
}

// --- layers --------------------------------------------------------------------------------------------

struct LayerCase {
    int layerA, layerB;
    bool reported;
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << "layers " << c.layerA << " and " << c.layerB; }

class TriggerLayers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(TriggerLayers, OnlyLayersThatMeetAreReported) {
    const LayerCase& c = GetParam();
    PhysicsWorld world;
    // Every case runs with the same three pairs switched off: two different layers, a layer with
    // itself, and the lowest with the highest.
    world.setLayersMeet(1, 2, false);
    world.setLayersMeet(4, 4, false);
    world.setLayersMeet(0, 31, false);
    BodyId a = makeBody(world, BodyKind::Kinematic, {0, 0});
    // The centres are 0.2 apart, so the shapes overlap in every case and only the layers can
    // prevent a report.
    BodyId b = makeBody(world, BodyKind::Kinematic, {0.2f, 0});
    ColliderId ca = world.addCollider(a, circle(0.5f, true, c.layerA));
    ColliderId cb = world.addCollider(b, box({1, 1}, true, c.layerB));
    // Without these checks, a refused collider would pass as a pair that rightly goes unreported.
    ASSERT_NE(ca, kNoId);
    ASSERT_NE(cb, kNoId);
    auto began = stepMany(world, 3);
    EXPECT_EQ(countPair(began, Kind::Trigger, ca, cb), c.reported ? 1 : 0);
    EXPECT_EQ(began.size(), c.reported ? 1u : 0u);
}

// The reversed entries, 2 with 1 and 31 with 0, check that the order given to setLayersMeet
// doesn't matter. 2 with 2 and 4 with 5 check that switching off one pair leaves the other pairs
// of those layers alone.
INSTANTIATE_TEST_SUITE_P(Table, TriggerLayers,
                         ::testing::Values(LayerCase{1, 2, false}, LayerCase{2, 1, false},
                                           LayerCase{1, 3, true}, LayerCase{2, 2, true},
                                           LayerCase{4, 4, false}, LayerCase{4, 5, true},
                                           LayerCase{0, 31, false}, LayerCase{31, 0, false},
                                           LayerCase{31, 31, true}, LayerCase{30, 31, true}),
                         [](const ::testing::TestParamInfo<LayerCase>& i) {
                             return "layer" + std::to_string(i.param.layerA) + "_with_layer" +
                                    std::to_string(i.param.layerB);
                         });

TEST(TriggerLayers, MatrixIsSymmetricAndChecksRange) {
    PhysicsWorld world;
    // In a new world every layer meets every layer, itself included.
    for (int a = 0; a < kLayerCount; ++a) {
        for (int b = 0; b < kLayerCount; ++b) ASSERT_TRUE(world.layersMeet(a, b)) << a << "," << b;
    }
    // One call must clear both directions, and must leave the neighbouring entry 16 and layer 3's
    // own entry untouched.
    world.setLayersMeet(3, 17, false);
    EXPECT_FALSE(world.layersMeet(3, 17));
    EXPECT_FALSE(world.layersMeet(17, 3));
    EXPECT_TRUE(world.layersMeet(3, 16));
    EXPECT_TRUE(world.layersMeet(3, 3));
    // Setting a pair with a layer out of range must change nothing, and asking about such a pair
    // answers false. Valid layers run from 0 to kLayerCount - 1.
    world.setLayersMeet(-1, 3, false);
    world.setLayersMeet(3, kLayerCount, false);
    EXPECT_TRUE(world.layersMeet(3, 0));
    EXPECT_FALSE(world.layersMeet(-1, 3));
    EXPECT_FALSE(world.layersMeet(3, kLayerCount));
    // Switched back on with the layers swapped, then read in the first order.
    world.setLayersMeet(17, 3, true);
    EXPECT_TRUE(world.layersMeet(3, 17));
}

// Checks the first value past each end of the range. A refusal returns kNoId and must leave no
// collider behind in the count.
TEST(TriggerLayers, ColliderOnLayerOutOfRangeIsRefused) {
    PhysicsWorld world;
    BodyId a = makeBody(world, BodyKind::Kinematic, {0, 0});
    EXPECT_EQ(world.addCollider(a, circle(0.5f, true, kLayerCount)), kNoId);
    EXPECT_EQ(world.addCollider(a, circle(0.5f, true, -1)), kNoId);
    EXPECT_EQ(world.colliderCount(), 0);
}

// The hundred creatures stand between x = 0 and 0.99 and would make 4950 overlapping pairs among
// themselves. The player at 0.5 is at most 0.5 from each centre, well within the summed radii of
// 1, so exactly one contact per creature is due.
TEST(TriggerLayers, CrowdNotMeetingItselfMeetsOnlyThePlayer) {
    constexpr int kCreature = 3, kPlayer = 7;
    PhysicsWorld world;
    world.setLayersMeet(kCreature, kCreature, false);
    std::set<ColliderId> creatures;
    for (int i = 0; i < 100; ++i) {
        BodyId c = makeBody(world, BodyKind::Kinematic, {0.01f * float(i), 0});
        creatures.insert(world.addCollider(c, circle(0.5f, true, kCreature)));
    }
    BodyId player = makeBody(world, BodyKind::Dynamic, {0.5f, 0});
    ColliderId p = world.addCollider(player, circle(0.5f, true, kPlayer));
    auto began = stepOnce(world);
    ASSERT_EQ(began.size(), creatures.size());
    for (const ContactEvent& e : began) {
        // The player may be on either side of the event, so the creature is whichever id isn't the
        // player's.
        ColliderId other = e.a == p ? e.b : e.a;
        EXPECT_TRUE(e.a == p || e.b == p);
        EXPECT_EQ(creatures.count(other), 1u);
    }
}

// The bodies never move and overlap throughout. Switching the layers off ends the contact without
// an event, so switching them on again counts as a new enter.
TEST(TriggerLayers, LayersMeetingAgainReportAgain) {
    PhysicsWorld world;
    BodyId a = makeBody(world, BodyKind::Kinematic, {0, 0});
    BodyId b = makeBody(world, BodyKind::Kinematic, {0, 0});
    world.addCollider(a, circle(0.5f, true, 1));
    world.addCollider(b, circle(0.5f, true, 2));
    EXPECT_EQ(stepOnce(world).size(), 1u);
    world.setLayersMeet(1, 2, false);
    EXPECT_TRUE(stepOnce(world).empty());
    world.setLayersMeet(1, 2, true);
    EXPECT_EQ(stepOnce(world).size(), 1u);
}

// --- many colliders on one layer pair --------------------------------------------------------------------

/// Places colliders on a grid in a scrambled order, so that only the grid neighbours overlap.
class TriggerCrowds : public ::testing::TestWithParam<bool> {
protected:
    // The parameter swaps the axes, so the same grid is long in x for one run and long in y for
    // the other. A search that sorts or sweeps along one axis gets tested both ways.
    Vec2 at(float along, float across) const {
        return GetParam() ? Vec2{across, along} : Vec2{along, across};
    }
    // Extents go through the same swap as positions, or the boxes wouldn't turn with the grid.
    Vec2 size(float along, float across) const { return at(along, across); }
};

TEST_P(TriggerCrowds, LayerMeetingItselfFindsExactlyTheNeighbours) {
    constexpr int kCols = 20, kRows = 6;  // longer along one axis
    PhysicsWorld world;
    std::vector<ColliderId> grid(kCols * kRows);
    for (int n = 0; n < kCols * kRows; ++n) {
        // The cells come in the order 0, 37, 74, 111, 28 and so on. If the grid size changes, the
        // factor must still share no divisor with it, or some cells stay empty.
        int k = (n * 37) % (kCols * kRows);  // 37 is prime to 120: every cell once
        int i = k % kCols, j = k / kCols;
        // At a spacing of 0.9 the circles of radius 0.5 overlap their direct neighbours only:
        // diagonal ones are 1.27 apart and the next but one 1.8, both more than 1.
        BodyId body = makeBody(world, BodyKind::Kinematic, at(0.9f * float(i), 0.9f * float(j)));
        // Stored by cell rather than by creation order, so the expected pairs can be worked out
        // from grid positions.
        grid[k] = world.addCollider(body, circle(0.5f));
    }
    std::set<std::pair<ColliderId, ColliderId>> expected;
    // Puts the smaller id first, as is done for the found pairs, so the two sets compare whichever
    // way round an event names its colliders.
    auto link = [&](int k1, int k2) { expected.insert(std::minmax(grid[k1], grid[k2])); };
    for (int j = 0; j < kRows; ++j) {
        for (int i = 0; i < kCols; ++i) {
            // Linking only to the next column and the next row names each pair once: 19 * 6 + 20 *
            // 5 = 214 pairs.
            if (i + 1 < kCols) link(j * kCols + i, j * kCols + i + 1);
            if (j + 1 < kRows) link(j * kCols + i, (j + 1) * kCols + i);
        }
    }
    auto began = stepOnce(world);
    std::set<std::pair<ColliderId, ColliderId>> found;
    for (const ContactEvent& e : began) found.insert(std::minmax(e.a, e.b));
    // The set drops duplicates, so a pair reported twice would make the event list longer than the
    // set.
    EXPECT_EQ(began.size(), found.size()) << "no pair reported twice";
    EXPECT_EQ(found, expected);
}

TEST_P(TriggerCrowds, TwoLargeLayersFindExactlyTheNeighbours) {
    constexpr int kCols = 16, kRows = 4;
    PhysicsWorld world;
    // Neighbouring circles overlap each other in this grid too. With each layer kept from meeting
    // itself, only pairs across the two layers remain.
    world.setLayersMeet(1, 1, false);
    world.setLayersMeet(2, 2, false);
    std::vector<ColliderId> left(kCols * kRows), right(kCols * kRows);
    for (int n = 0; n < kCols * kRows; ++n) {
        // 29 is odd and there are 64 cells, so again every cell comes up once.
        int k = (n * 29) % (kCols * kRows);
        int i = k % kCols, j = k / kCols;
        BodyId l = makeBody(world, BodyKind::Kinematic, at(0.9f * float(i), 0.9f * float(j)));
        left[k] = world.addCollider(l, circle(0.5f, true, 1));
        // Halfway to the next grid point: it overlaps the neighbours on both sides along the row.
        BodyId r = makeBody(world, BodyKind::Static, at(0.9f * float(i) + 0.45f, 0.9f * float(j)));
        // The box spans exactly from one circle's centre to the next. Across the row it reaches
        // 0.25, while the circles of the next row start at 0.4, so rows don't mix.
        right[k] = world.addCollider(r, box(size(0.9f, 0.5f), false, 2));
    }
    std::set<std::pair<ColliderId, ColliderId>> expected;
    for (int j = 0; j < kRows; ++j) {
        for (int i = 0; i < kCols; ++i) {
            expected.insert(std::minmax(left[j * kCols + i], right[j * kCols + i]));
            // The last box in a row has no circle beyond it, which leaves 64 + 60 = 124 pairs.
            if (i + 1 < kCols) expected.insert(std::minmax(left[j * kCols + i + 1], right[j * kCols + i]));
        }
    }
    auto began = stepOnce(world);
    std::set<std::pair<ColliderId, ColliderId>> found;
    for (const ContactEvent& e : began) found.insert(std::minmax(e.a, e.b));
    EXPECT_EQ(began.size(), found.size()) << "no pair reported twice";
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Axes, TriggerCrowds, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Vertical" : "Horizontal"; });

// --- when an enter is reported ---------------------------------------------------------------------------

struct MoverCase {
    const char* name;
    BodyKind kind;
    bool withSolid;  ///< a solid collider too, which puts the body into Box2D
};

void PrintTo(const MoverCase& c, std::ostream* os) { *os << c.name; }

// googletest builds a new fixture for each test, so every test starts from a fresh world with the
// mover already overlapping the marker but no step taken yet.
class TriggerEnters : public ::testing::TestWithParam<MoverCase> {
protected:
    void SetUp() override {
        world.setGravity({0, 0});
        marker = makeBody(world, BodyKind::Static, {0, 0});
        // Spans x from -0.5 to 0.5 and y from -2 to 2, on layer 0. The positions in the tests
        // below are chosen against these edges.
        markerCollider = world.addCollider(marker, box({1, 4}));
        mover = makeBody(world, GetParam().kind, {0.5f, 0});
        moverTrigger = world.addCollider(mover, circle(0.4f, true, 1));
        // The solid circle sits inside the trigger and would touch the marker as well, adding a
        // second event to the counts, if its layer weren't switched off below.
        if (GetParam().withSolid) world.addCollider(mover, circle(0.2f, false, 2));
        world.setLayersMeet(0, 2, false);  // only the mover's trigger meets the marker
    }
    PhysicsWorld world;
    BodyId marker = kNoId, mover = kNoId;
    ColliderId markerCollider = kNoId, moverTrigger = kNoId;
};

TEST_P(TriggerEnters, ReportedOnceWhileOverlappingAndAgainAfterSeparating) {
    auto began = stepOnce(world);
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(countPair(began, ContactEvent::Kind::Trigger, markerCollider, moverTrigger), 1);
    EXPECT_TRUE(stepMany(world, 10).empty());
    // The trigger's left edge is now at x = 1.6, clear of the marker. Leaving shows up only as the
    // lack of events, since the steps collect just the contacts that begin.
    world.setTransform(mover, {2, 0}, 0);
    EXPECT_TRUE(stepMany(world, 3).empty());
    world.setTransform(mover, {-0.5f, 1}, 0);
    began = stepMany(world, 3);
    EXPECT_EQ(countPair(began, ContactEvent::Kind::Trigger, markerCollider, moverTrigger), 1);
    EXPECT_EQ(began.size(), 1u);
}

TEST_P(TriggerEnters, TeleportFarAndBackReportsAgain) {
    ASSERT_EQ(stepOnce(world).size(), 1u);
    world.setTransform(mover, {1000, -500}, 30);
    EXPECT_TRUE(stepOnce(world).empty());
    // With no velocity and no gravity the step must leave the teleported position exactly as set,
    // for movers in Box2D as well.
    EXPECT_EQ(world.position(mover), Vec2(1000, -500));
    world.setTransform(mover, {0.5f, 0}, 0);
    auto began = stepOnce(world);
    EXPECT_EQ(countPair(began, ContactEvent::Kind::Trigger, markerCollider, moverTrigger), 1);
    EXPECT_EQ(began.size(), 1u);
}

// Overlap is judged when the world steps, not at each setTransform, so a trip away and back
// between two steps goes unnoticed.
TEST_P(TriggerEnters, TeleportAwayAndBackBetweenStepsKeepsTheContact) {
    ASSERT_EQ(stepOnce(world).size(), 1u);
    world.setTransform(mover, {1000, 0}, 0);
    world.setTransform(mover, {0.4f, 0.1f}, 0);
    EXPECT_TRUE(stepMany(world, 5).empty());
    // Small teleports inside the marker neither end nor repeat the contact.
    for (int i = 0; i < 20; ++i) {
        // Drifts from (0.3, -1) to (0.68, 0.9) while turning. Even at the end the trigger's left
        // edge is at x = 0.28, inside the marker.
        world.setTransform(mover, {0.3f + 0.02f * float(i), -1 + 0.1f * float(i)}, float(i) * 10);
        ASSERT_TRUE(stepOnce(world).empty()) << "step " << i;
    }
}

TEST_P(TriggerEnters, MovingByVelocityEnters) {
    // The mover starts outside and a step is taken there first, so the overlap from SetUp can't be
    // mistaken for the enter expected below.
    world.setTransform(mover, {5, 0}, 0);
    EXPECT_TRUE(stepOnce(world).empty());
    world.setVelocity(mover, {-10, 0});
    // At 10 units a second each step covers about 0.17, far less than the 1.8 over which the
    // shapes overlap, so the mover can't jump the marker. After one second it should be near x =
    // -5, and the limit of -3 leaves some slack.
    auto began = stepMany(world, 60);
    EXPECT_EQ(countPair(began, ContactEvent::Kind::Trigger, markerCollider, moverTrigger), 1)
        << "crossing the marker once reports one enter";
    EXPECT_EQ(began.size(), 1u);
    EXPECT_LT(world.position(mover).x, -3);
}

// Each behaviour must hold the same for a body with only a trigger and for one that a solid
// collider puts into Box2D.
INSTANTIATE_TEST_SUITE_P(Movers, TriggerEnters,
                         ::testing::Values(MoverCase{"KinematicTrigger", BodyKind::Kinematic, false},
                                           MoverCase{"DynamicTrigger", BodyKind::Dynamic, false},
                                           MoverCase{"KinematicInBox2D", BodyKind::Kinematic, true},
                                           MoverCase{"DynamicInBox2D", BodyKind::Dynamic, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST with its own world, so the fixture's marker and mover aren't present.
TEST(TriggerEnters, DynamicBodyFallingThroughAZoneEntersWithBothColliders) {
    PhysicsWorld world;
    BodyId zone = makeBody(world, BodyKind::Static, {0, 0});
    ColliderId zoneCollider = world.addCollider(zone, box({4, 1}));
    // Filled in by hand because makeBody would switch gravity off, and here gravity has to do the
    // moving.
    BodyDesc d;
    d.kind = BodyKind::Dynamic;
    d.position = {0, 3};
    BodyId ball = world.createBody(d);
    ColliderId solid = world.addCollider(ball, circle(0.25f, false));
    ColliderId sense = world.addCollider(ball, circle(0.5f, true));
    auto began = stepMany(world, 90);
    // Both colliders are due one enter: the zone is a trigger, so it meets the solid circle as
    // well as the sensing one.
    EXPECT_EQ(countPair(began, ContactEvent::Kind::Trigger, zoneCollider, sense), 1);
    EXPECT_EQ(countPair(began, ContactEvent::Kind::Trigger, zoneCollider, solid), 1);
    EXPECT_EQ(began.size(), 2u) << "a body's own colliders never meet each other";
    EXPECT_LT(world.position(ball).y, -2) << "a trigger zone gives no response";
}

// All three shapes overlap at the body's centre, giving trigger with trigger and trigger with
// solid, yet belonging to one body rules them out.
TEST(TriggerEnters, OwnCollidersNeverMeet) {
    PhysicsWorld world;
    BodyId a = makeBody(world, BodyKind::Kinematic, {0, 0});
    world.addCollider(a, circle(1));
    world.addCollider(a, box({1, 1}));
    world.addCollider(a, circle(0.5f, false));
    EXPECT_TRUE(stepMany(world, 3).empty());
}

TEST(TriggerEnters, EventsInAStepAreOrderedByIds) {
    PhysicsWorld world;
    std::vector<BodyId> bodies;
    // Ten units apart, so each circle of radius 1 can only meet the partner placed half a unit
    // beside it.
    for (int i = 0; i < 6; ++i) bodies.push_back(makeBody(world, BodyKind::Kinematic, {float(i) * 10, 0}));
    // Pairs made in an order unlike their ids: each body gets its partner's collider last.
    std::vector<ColliderId> ids;
    for (int i = 5; i >= 0; --i) ids.push_back(world.addCollider(bodies[size_t(i)], circle(1)));
    for (int i = 0; i < 6; ++i) {
        BodyId partner = makeBody(world, BodyKind::Static, {float(i) * 10 + 0.5f, 0});
        world.addCollider(partner, circle(1));
    }
    auto began = stepOnce(world);
    ASSERT_EQ(began.size(), 6u);
    for (size_t i = 0; i < began.size(); ++i) {
        // Within an event the smaller id is in a, and the events of a step ascend by a. The second
        // check can be strict because each collider is in only one pair here.
        EXPECT_LT(began[i].a, began[i].b);
        if (i > 0) {
            EXPECT_LT(began[i - 1].a, began[i].a);
        }
    }
}

// --- changing bodies and colliders between steps ----------------------------------------------------------

TEST(TriggerChanges, KindTurningStaticEndsTheContactAndBackStartsIt) {
    PhysicsWorld world;
    BodyId a = makeBody(world, BodyKind::Kinematic, {0, 0});
    BodyId b = makeBody(world, BodyKind::Static, {0.5f, 0});
    world.addCollider(a, circle(0.5f));
    world.addCollider(b, circle(0.5f));
    EXPECT_EQ(stepOnce(world).size(), 1u);
    // Two static bodies don't make contacts, so the running one ends silently. Turning the body
    // kinematic again must report an enter although nothing has moved.
    world.setKind(a, BodyKind::Static);
    EXPECT_EQ(world.kind(a), BodyKind::Static);
    EXPECT_TRUE(stepMany(world, 2).empty());
    world.setKind(a, BodyKind::Kinematic);
    EXPECT_EQ(stepOnce(world).size(), 1u);
    EXPECT_TRUE(stepOnce(world).empty());
}

TEST(TriggerChanges, GeometryChangeStartsAndEndsOverlap) {
    PhysicsWorld world;
    BodyId a = makeBody(world, BodyKind::Kinematic, {0, 0});
    BodyId b = makeBody(world, BodyKind::Kinematic, {2, 0});
    ColliderId ca = world.addCollider(a, circle(0.5f));
    ColliderId cb = world.addCollider(b, box({1, 1}));
    EXPECT_TRUE(stepOnce(world).empty());
    // The arguments after the id are offset, size and radius. The box's left edge is at x = 1.5,
    // so a radius of 1.6 reaches it where 0.5 didn't.
    world.setColliderGeometry(ca, {}, {}, 1.6f);
    EXPECT_EQ(stepOnce(world).size(), 1u);
    EXPECT_TRUE(stepOnce(world).empty());
    world.setColliderGeometry(ca, {}, {}, 0.5f);
    EXPECT_TRUE(stepOnce(world).empty());
    // A width of 3.2 moves the box's left edge to 2 - 1.6 = 0.4, inside the circle's reach of 0.5.
    world.setColliderGeometry(cb, {0, 0}, {3.2f, 1}, 0);
    EXPECT_EQ(stepOnce(world).size(), 1u);
    world.setColliderGeometry(cb, {0, 0}, {1, 1}, 0);
    EXPECT_TRUE(stepOnce(world).empty());
    // This time the size stays and the offset moves the box: its centre goes to 0.8 and its left
    // edge to 0.3, which overlaps again.
    world.setColliderGeometry(cb, {-1.2f, 0}, {1, 1}, 0);
    EXPECT_EQ(stepOnce(world).size(), 1u);
}

}  // namespace
}  // namespace fb::physics
