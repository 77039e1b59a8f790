// Solid colliders and body motion: response, collision events, gravity, velocity and damping.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "physics_test_util.h"

namespace fb::physics {
namespace {

using namespace testing;
using Kind = ContactEvent::Kind;

// Puts bodies into a fresh world, steps it a fixed number of times and compares events, positions
// and velocities with figures worked out by hand. Bodies with a solid collider are moved by Box2D
// and bodies with just a trigger by the world's own code; the motion tables run the same
// expectations through both. The step helpers return the contacts that began, so a lasting contact
// yields an empty list. The figures count 60 steps as one second and, unless a test sets its own
// gravity, need the world's default to agree with this constant.
constexpr float kGravity = 9.81f;

// The body has no collider yet. The caller adds one, and whether it is solid or a trigger decides
// how the body is moved.
BodyId makeFalling(PhysicsWorld& world, Vec2 at, bool fixedRotation = false) {
    BodyDesc d;
    d.kind = BodyKind::Dynamic;
    d.position = at;
    d.fixedRotation = fixedRotation;
    return world.createBody(d);
}

/// A wide static solid ground whose top is at y = 0.5.
struct Ground {
    // The box is centred on the origin, so width 2 spans x from -1 to 1. Resting heights in the
    // tests follow from the top at 0.5: a unit box or a circle of radius 0.5 rests with its centre
    // at y = 1.
    explicit Ground(PhysicsWorld& world, float width = 20, int layer = 0) {
        body = makeBody(world, BodyKind::Static, {0, 0});
        collider = world.addCollider(body, box({width, 1}, false, layer));
    }
    BodyId body;
    ColliderId collider;
};

// The crate's underside starts at 2.0, which is 1.5 above the ground. In 20 steps it drops 9.81 /
// 3600 * 210, about 0.57, and it lands after about 33, so the first batch is silent and the second
// holds the landing.
TEST(SolidBodies, FallingBoxCollidesOnceAndRestsOnGround) {
    PhysicsWorld world;
    Ground ground(world);
    BodyId crate = makeFalling(world, {0, 2.5f});
    ColliderDesc d = box({1, 1}, false);
    d.user = 77;
    ColliderId c = world.addCollider(crate, d);

    EXPECT_TRUE(stepMany(world, 20).empty()) << "still in the air after a third of a second";
    auto began = stepMany(world, 160);
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].kind, Kind::Collision);
    EXPECT_EQ(countPair(began, Kind::Collision, c, ground.collider), 1);
    // Either collider may be side a of the event, so the user value is read from the side that
    // matches the crate.
    EXPECT_EQ(began[0].a == c ? began[0].userA : began[0].userB, 77u);
    // Resting on top of the ground: centre half a unit above its top, give or take Box2D's skin.
    EXPECT_NEAR(world.position(crate).y, 1.0f, 0.03f);
    EXPECT_NEAR(world.position(crate).x, 0.0f, 1e-3f);
    EXPECT_NEAR(world.velocity(crate).y, 0.0f, 0.05f);
    EXPECT_NEAR(world.angleDeg(crate), 0.0f, 0.5f);
    EXPECT_TRUE(stepMany(world, 60).empty()) << "resting contact is not reported again";
}

// A contact is judged from one step to the next, not at each setTransform call. At y = 1 the crate
// already touches the ground.
TEST(SolidBodies, TeleportedAwayAndBackCollidesAgain) {
    PhysicsWorld world;
    Ground ground(world);
    BodyId crate = makeFalling(world, {0, 1.0f});
    ColliderId c = world.addCollider(crate, box({1, 1}, false));
    ASSERT_EQ(countPair(stepMany(world, 30), Kind::Collision, c, ground.collider), 1);

    // Nudges while resting keep the contact going.
    for (int i = 0; i < 10; ++i) {
        Vec2 p = world.position(crate);
        world.setTransform(crate, {p.x + 0.05f, p.y}, 0);
        ASSERT_TRUE(stepOnce(world).empty()) << "nudge " << i;
    }
    // Away and back between two steps: the contact never ended.
    Vec2 rest = world.position(crate);
    world.setTransform(crate, {0, 50}, 0);
    world.setTransform(crate, rest, 0);
    EXPECT_TRUE(stepMany(world, 5).empty());

    world.setTransform(crate, {0, 50}, 0);
    // This step has to run while the crate is away, because it is what ends the contact; without
    // it the return would repeat the silent case above.
    EXPECT_TRUE(stepOnce(world).empty());
    world.setTransform(crate, rest, 0);
    // Clears the speed that gravity added during the step in the air, so the crate returns at
    // rest.
    world.setVelocity(crate, {0, 0});
    auto began = stepOnce(world);
    EXPECT_EQ(countPair(began, Kind::Collision, c, ground.collider), 1);
    EXPECT_EQ(began.size(), 1u);
}

TEST(SolidBodies, DestroyedBodyOnGroundLeavesNoEventsAndGroundStillWorks) {
    PhysicsWorld world;
    Ground ground(world);
    BodyId crate = makeFalling(world, {0, 1.0f});
    world.addCollider(crate, box({1, 1}, false));
    ASSERT_EQ(stepMany(world, 10).size(), 1u);
    world.destroyBody(crate);
    EXPECT_TRUE(stepMany(world, 5).empty());
    BodyId next = makeFalling(world, {0, 2});
    ColliderId nc = world.addCollider(next, circle(0.5f, false));
    auto began = stepMany(world, 90);
    EXPECT_EQ(countPair(began, Kind::Collision, nc, ground.collider), 1);
    EXPECT_EQ(began.size(), 1u);
    EXPECT_NEAR(world.position(next).y, 1.0f, 0.03f);
}

TEST(SolidBodies, LosingItsLastSolidColliderLetsTheBodyFallThrough) {
    PhysicsWorld world;
    Ground ground(world);
    BodyId crate = makeFalling(world, {0, 1.0f});
    ColliderId solid = world.addCollider(crate, box({1, 1}, false));
    // The trigger leaves the body with a collider after the solid one goes. Its layer doesn't meet
    // the ground's, so it adds no event.
    world.addCollider(crate, circle(0.5f, true, 5));
    world.setLayersMeet(5, 0, false);
    stepMany(world, 30);
    ASSERT_NEAR(world.position(crate).y, 1.0f, 0.03f);
    world.removeCollider(solid);
    // Sixty steps of free fall cover 9.81 / 3600 * 1830, about 5 units, taking the body from y = 1
    // to about -4 at a speed of about -9.8.
    stepMany(world, 60);
    EXPECT_LT(world.position(crate).y, -2.0f);
    EXPECT_LT(world.velocity(crate).y, -5.0f);
}

TEST(SolidBodies, EachSolidColliderOfABodyHasItsOwnContact) {
    PhysicsWorld world;
    Ground ground(world);
    BodyId stack = makeFalling(world, {0, 3}, true);
    ColliderId upper = world.addCollider(stack, box({1, 1}, false));
    // The offset puts this box one unit below the body's centre. Standing on the ground it carries
    // the body at y = 2, with the upper box's underside at 1.5, clear of the ground.
    ColliderId lower = world.addCollider(stack, box({1, 1}, false, 0, {0, -1}));
    auto began = stepMany(world, 90);
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(countPair(began, Kind::Collision, lower, ground.collider), 1);
    EXPECT_NEAR(world.position(stack).y, 2.0f, 0.03f) << "the lower box stands on the ground";

    // The body now falls 1.0 until the upper box lands. That is another pair of colliders, so it
    // gets an event of its own.
    world.removeCollider(lower);
    began = stepMany(world, 90);
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(countPair(began, Kind::Collision, upper, ground.collider), 1);
    EXPECT_NEAR(world.position(stack).y, 1.0f, 0.03f) << "then the upper one does";
}

// --- layers ----------------------------------------------------------------------------------------------

class SolidLayers : public ::testing::TestWithParam<bool> {};

// If the layers don't meet, 120 steps of free fall take the crate down by about 20 units, far past
// the -5 limit.
TEST_P(SolidLayers, SolidsMeetOnlyWhenTheirLayersDo) {
    const bool meet = GetParam();
    PhysicsWorld world;
    world.setLayersMeet(1, 20, meet);
    Ground ground(world, 20, 20);
    BodyId crate = makeFalling(world, {0, 2});
    ColliderId c = world.addCollider(crate, box({1, 1}, false, 1));
    auto began = stepMany(world, 120);
    if (meet) {
        EXPECT_EQ(countPair(began, Kind::Collision, c, ground.collider), 1);
        EXPECT_NEAR(world.position(crate).y, 1.0f, 0.03f);
    } else {
        EXPECT_TRUE(began.empty());
        EXPECT_LT(world.position(crate).y, -5.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(MeetOrNot, SolidLayers, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Meet" : "Apart"; });

// The crate is already resting when the layers change, so the existing contact has to be let go,
// not just new ones refused. A plain TEST doesn't run on the parameterised fixture and has no
// GetParam.
TEST(SolidLayers, StoppingLayersMeetingDropsTheRestingBody) {
    PhysicsWorld world;
    Ground ground(world, 20, 2);
    BodyId crate = makeFalling(world, {0, 1.0f});
    world.addCollider(crate, box({1, 1}, false, 3));
    stepMany(world, 30);
    ASSERT_NEAR(world.position(crate).y, 1.0f, 0.03f);
    world.setLayersMeet(2, 3, false);
    stepMany(world, 60);
    EXPECT_LT(world.position(crate).y, -2.0f);
}

// --- geometry changes on solids ---------------------------------------------------------------------------

TEST(SolidBodies, GroundGeometryChangeKeepsOrEndsTheRest) {
    PhysicsWorld world;
    Ground ground(world, 20);
    // At x = 5 the crate spans 4.5 to 5.5. Ground widths 20 and 30 reach x = 10 and 15 and hold
    // it; width 4 reaches just 2.
    BodyId crate = makeFalling(world, {5, 1.0f});
    ColliderId c = world.addCollider(crate, box({1, 1}, false));
    ASSERT_EQ(countPair(stepMany(world, 30), Kind::Collision, c, ground.collider), 1);

    // After the id come the offset, the box size and the circle radius, which is 0 for a box.
    world.setColliderGeometry(ground.collider, {}, {30, 1}, 0);
    EXPECT_TRUE(stepMany(world, 30).empty()) << "the contact goes on through the change";
    EXPECT_NEAR(world.position(crate).y, 1.0f, 0.03f);

    world.setColliderGeometry(ground.collider, {}, {4, 1}, 0);
    EXPECT_TRUE(stepMany(world, 60).empty());
    EXPECT_LT(world.position(crate).y, -2.0f) << "the shrunk ground no longer holds it";
}

// --- rotation ---------------------------------------------------------------------------------------------

class FixedRotation : public ::testing::TestWithParam<bool> {};

// The crate spans x from 0.8 to 1.8, so 0.2 of it lies over the ground and its centre is 0.3 past
// the edge. A free body tips over there; a fixed one must keep exactly 0 degrees, hence no
// tolerance.
TEST_P(FixedRotation, OverhangingBoxTipsOnlyWhenFreeToRotate) {
    const bool fixed = GetParam();
    PhysicsWorld world;
    Ground ground(world, 2);  // spans x from -1 to 1
    // Most of the box hangs past the ground's right edge.
    BodyId crate = makeFalling(world, {1.3f, 1.2f}, fixed);
    world.addCollider(crate, box({1, 1}, false));
    stepMany(world, 120);
    if (fixed) {
        EXPECT_EQ(world.angleDeg(crate), 0.0f);
    } else {
        EXPECT_GT(std::fabs(world.angleDeg(crate)), 10.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(FixedOrFree, FixedRotation, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Fixed" : "Free"; });

TEST(FixedRotation, SettingItAfterCreationHoldsTheAngle) {
    PhysicsWorld world;
    Ground ground(world, 2);
    BodyId crate = makeFalling(world, {1.3f, 1.2f});
    world.addCollider(crate, box({1, 1}, false));
    world.setFixedRotation(crate, true);
    stepMany(world, 120);
    EXPECT_EQ(world.angleDeg(crate), 0.0f);
}

// --- gravity, velocity, damping: the same inside and outside Box2D --------------------------------------

struct MotionCase {
    const char* name;
    bool solid;  ///< a solid collider puts the body into Box2D; a trigger alone keeps it out
    float value;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by name;
// otherwise failure messages would show the struct's raw bytes.
void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }

// Both variants are the same circle, so a differing result comes from how the body is moved, not
// from its shape.
ColliderDesc motionCollider(bool solid) { return solid ? circle(0.5f, false) : circle(0.5f, true); }

class GravityScale : public ::testing::TestWithParam<MotionCase> {};

// Pins the integration order as well as the scale. At scale 1 the 30 steps drop the body 9.81 /
// 3600 * 465, about 1.267, while g t^2 / 2 would give 1.226; that gap of 0.04 is far above the
// 1e-3 tolerance.
TEST_P(GravityScale, FallsByScaledGravity) {
    const MotionCase& c = GetParam();
    PhysicsWorld world;
    BodyId fish = makeFalling(world, {3, 10});
    world.addCollider(fish, motionCollider(c.solid));
    world.setGravityScale(fish, c.value);
    constexpr int kSteps = 30;
    stepMany(world, kSteps);
    // Velocity first, then position, each step: the drop after n steps is g h^2 n (n + 1) / 2.
    float drop = c.value * kGravity * kStep * kStep * kSteps * (kSteps + 1) / 2;
    EXPECT_NEAR(world.position(fish).y, 10 - drop, 1e-3f);
    EXPECT_EQ(world.position(fish).x, 3.0f);
    EXPECT_NEAR(world.velocity(fish).y, -c.value * kGravity * kStep * kSteps, 1e-3f);
    if (c.value == 0) {
        EXPECT_EQ(world.position(fish), Vec2(3, 10)) << "gravity scale 0 floats";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GravityScale,
                         ::testing::Values(MotionCase{"Box2DZero", true, 0}, MotionCase{"Box2DOne", true, 1},
                                           MotionCase{"Box2DDouble", true, 2},
                                           MotionCase{"OwnZero", false, 0}, MotionCase{"OwnOne", false, 1},
                                           MotionCase{"OwnDouble", false, 2},
                                           MotionCase{"OwnUpward", false, -0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GravityScale, WorldGravityCanChange) {
    PhysicsWorld world;
    // One second of sideways gravity 2 gives a speed of 2 and leaves y alone. The bodies start 5
    // apart so their circles don't overlap.
    world.setGravity({2, 0});
    BodyId a = makeFalling(world, {0, 0});
    world.addCollider(a, circle(0.5f, false));
    BodyId b = makeFalling(world, {0, 5});
    world.addCollider(b, circle(0.5f, true));
    stepMany(world, 60);
    for (BodyId body : {a, b}) {
        EXPECT_NEAR(world.velocity(body).x, 2.0f, 1e-3f);
        EXPECT_NEAR(world.velocity(body).y, 0.0f, 1e-6f);
    }
}

struct VelocityCase {
    const char* name;
    bool solid;
    Vec2 velocity;
};

void PrintTo(const VelocityCase& c, std::ostream* os) { *os << c.name; }

class KinematicMotion : public ::testing::TestWithParam<VelocityCase> {};

// Sixty steps are one second, so the body ends at its start plus its velocity: {3, 0} takes it
// from (1, 2) to (4, 2). Once the velocity is zeroed, the position must hold exactly.
TEST_P(KinematicMotion, MovesByItsVelocityAndIgnoresGravity) {
    const VelocityCase& c = GetParam();
    PhysicsWorld world;
    BodyDesc d;
    d.kind = BodyKind::Kinematic;
    d.position = {1, 2};
    d.velocity = c.velocity;
    BodyId whale = world.createBody(d);
    world.addCollider(whale, motionCollider(c.solid));
    stepMany(world, 60);
    EXPECT_NEAR(world.position(whale).x, 1 + c.velocity.x, 1e-3f);
    EXPECT_NEAR(world.position(whale).y, 2 + c.velocity.y, 1e-3f);
    EXPECT_EQ(world.velocity(whale), c.velocity);
    world.setVelocity(whale, {0, 0});
    Vec2 held = world.position(whale);
    stepMany(world, 10);
    EXPECT_EQ(world.position(whale), held);
}

INSTANTIATE_TEST_SUITE_P(Table, KinematicMotion,
                         ::testing::Values(VelocityCase{"Box2DRight", true, {3, 0}},
                                           VelocityCase{"Box2DDiagonal", true, {-2, 1.5f}},
                                           VelocityCase{"OwnRight", false, {3, 0}},
                                           VelocityCase{"OwnDiagonal", false, {-2, 1.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Velocity is refused both from the description and from setVelocity, and the body reads back
// zero, not the value asked for.
TEST(KinematicMotion, StaticBodiesNeverMove) {
    PhysicsWorld world;
    BodyDesc d;
    d.kind = BodyKind::Static;
    d.position = {1, 2};
    d.velocity = {5, 5};
    BodyId rock = world.createBody(d);
    world.addCollider(rock, box({1, 1}, false));
    world.setVelocity(rock, {3, 3});
    stepMany(world, 10);
    EXPECT_EQ(world.position(rock), Vec2(1, 2));
    EXPECT_EQ(world.velocity(rock), Vec2(0, 0));
}

// Turning kinematic ends the acceleration, not the motion: the speed gained in 10 steps, about
// -1.64, carries the body another 0.27 down. Turning dynamic again adds gravity on top of that
// speed, giving about -3.27.
TEST(KinematicMotion, KindChangeFromDynamicStopsTheFall) {
    for (bool solid : {true, false}) {
        PhysicsWorld world;
        BodyId fish = makeFalling(world, {0, 0});
        world.addCollider(fish, motionCollider(solid));
        stepMany(world, 10);
        world.setKind(fish, BodyKind::Kinematic);
        Vec2 v = world.velocity(fish);
        ASSERT_LT(v.y, -1.0f);
        Vec2 p = world.position(fish);
        stepMany(world, 10);
        EXPECT_NEAR(world.velocity(fish).y, v.y, 1e-5f) << "solid " << solid;
        EXPECT_NEAR(world.position(fish).y, p.y + 10 * kStep * v.y, 1e-3f) << "solid " << solid;
        world.setKind(fish, BodyKind::Dynamic);
        stepMany(world, 10);
        EXPECT_NEAR(world.velocity(fish).y, v.y - 10 * kStep * kGravity, 1e-3f) << "solid " << solid;
    }
}

class LinearDamping : public ::testing::TestWithParam<bool> {};

// Each step divides the speed by 1 + h * 2, so 30 steps take 10 down to about 3.74, where an exact
// exponential would give 3.68. The distance lies between 1.87, travelled at the final speed, and
// 5, travelled undamped.
TEST_P(LinearDamping, SlowsDynamicBodies) {
    PhysicsWorld world;
    world.setGravity({0, 0});
    BodyDesc d;
    d.kind = BodyKind::Dynamic;
    d.velocity = {10, 0};
    d.linearDamping = 2;
    BodyId fish = world.createBody(d);
    world.addCollider(fish, motionCollider(GetParam()));
    stepMany(world, 30);
    float expected = 10 * std::pow(1 / (1 + kStep * 2), 30.f);
    EXPECT_NEAR(world.velocity(fish).x, expected, 1e-3f);
    EXPECT_LT(world.position(fish).x, 10 * 30 * kStep);
    EXPECT_GT(world.position(fish).x, expected * 30 * kStep);
}

INSTANTIATE_TEST_SUITE_P(InOrOutOfBox2D, LinearDamping, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Box2D" : "Own"; });

}  // namespace
}  // namespace fb::physics
