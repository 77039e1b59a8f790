// Creating and destroying bodies and colliders: ids, counts, and calls on ids that are gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <set>
#include <string>

#include "physics_test_util.h"

namespace fb::physics {
namespace {

using namespace testing;
using Kind = ContactEvent::Kind;

// Bodies and colliders are created and freed in turns, and each new id is put into a set that is
// never emptied. An insert that finds the id already there means it was handed out before, even if
// its first owner is long gone.
TEST(Lifecycle, IdsAreNeverReused) {
    PhysicsWorld world;
    std::set<BodyId> bodies;
    std::set<ColliderId> colliders;
    std::vector<BodyId> live;
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 20; ++i) {
            BodyId b = makeBody(world, BodyKind::Kinematic, {float(i), 0});
            ASSERT_NE(b, kNoId);
            ASSERT_TRUE(bodies.insert(b).second) << "body id " << b << " handed out twice";
            for (int k = 0; k < 2; ++k) {
                ColliderId c = world.addCollider(b, k ? circle(0.5f) : box({1, 1}, false));
                ASSERT_NE(c, kNoId);
                ASSERT_TRUE(colliders.insert(c).second) << "collider id " << c << " handed out twice";
            }
            live.push_back(b);
        }
        // Free about half of everything so that later ids could land in freed places.
        for (size_t i = 0; i < live.size(); i += 2) world.destroyBody(live[i]);
        // The odd places survive, so the list goes from 20 to 10, 30 to 15, 35 to 17, 37 to 18 and
        // 38 to 19 over the five rounds. The final counts are therefore 19 bodies and 38
        // colliders.
        std::vector<BodyId> kept;
        for (size_t i = 1; i < live.size(); i += 2) kept.push_back(live[i]);
        live = kept;
        stepOnce(world);
    }
    EXPECT_EQ(world.bodyCount(), int(live.size()));
    EXPECT_EQ(world.colliderCount(), int(live.size()) * 2);
}

TEST(Lifecycle, CountsFollowCreationAndRemoval) {
    PhysicsWorld world;
    EXPECT_EQ(world.bodyCount(), 0);
    EXPECT_EQ(world.colliderCount(), 0);
    BodyId a = makeBody(world, BodyKind::Dynamic, {0, 0});
    BodyId b = makeBody(world, BodyKind::Static, {0, 0});
    ColliderId a1 = world.addCollider(a, circle(0.5f, false));
    world.addCollider(a, circle(0.5f));
    world.addCollider(b, box({1, 1}, false));
    EXPECT_EQ(world.bodyCount(), 2);
    EXPECT_EQ(world.colliderCount(), 3);
    world.removeCollider(a1);
    // Removing the same collider again must not lower the count a second time: it goes from 3 to 2
    // and stays there.
    world.removeCollider(a1);
    EXPECT_EQ(world.colliderCount(), 2);
    // Destroying a body takes its remaining colliders along, so the collider count drops to 1
    // without a removeCollider call. The repeated destroy changes nothing.
    world.destroyBody(a);
    world.destroyBody(a);
    EXPECT_EQ(world.bodyCount(), 1);
    EXPECT_EQ(world.colliderCount(), 1);
    stepOnce(world);
    world.destroyBody(b);
    EXPECT_EQ(world.bodyCount(), 0);
    EXPECT_EQ(world.colliderCount(), 0);
    EXPECT_TRUE(stepOnce(world).empty());
}

// The parameter picks the kind of dead id: true for one that was in use and then destroyed, false
// for one that was never handed out.
class GoneIds : public ::testing::TestWithParam<bool> {};

TEST_P(GoneIds, CallsAreHarmlessAndReturnZeroValues) {
    const bool destroyed = GetParam();
    PhysicsWorld world;
    BodyId keep = makeBody(world, BodyKind::Kinematic, {4, 5}, 10);
    world.setVelocity(keep, {1, 1});
    ColliderId keepCollider = world.addCollider(keep, circle(0.5f));
    BodyId gone = 9999;
    ColliderId goneCollider = 9999;
    if (destroyed) {
        gone = makeBody(world, BodyKind::Dynamic, {7, 7});
        goneCollider = world.addCollider(gone, box({1, 1}, false));
        world.addCollider(gone, circle(1));
        // This also ends goneCollider, which is never removed by itself.
        world.destroyBody(gone);
    }
    // Taken after the destruction, so a difference at the end can only come from the calls on dead
    // ids.
    const int bodies = world.bodyCount(), colliders = world.colliderCount();

    world.destroyBody(gone);
    world.removeCollider(goneCollider);
    world.setColliderGeometry(goneCollider, {1, 1}, {2, 2}, 3);
    world.setTransform(gone, {100, 100}, 45);
    world.setVelocity(gone, {5, 5});
    world.setKind(gone, BodyKind::Dynamic);
    world.setGravityScale(gone, 3);
    world.setFixedRotation(gone, true);
    // A collider cannot be attached to a missing body; the caller learns it from kNoId.
    EXPECT_EQ(world.addCollider(gone, circle(1)), kNoId);
    EXPECT_EQ(world.position(gone), Vec2(0, 0));
    EXPECT_EQ(world.angleDeg(gone), 0.0f);
    EXPECT_EQ(world.velocity(gone), Vec2(0, 0));
    // A missing body reads as Static at the origin, so these getters alone cannot tell it from a
    // real static body there.
    EXPECT_EQ(world.kind(gone), BodyKind::Static);
    world.destroyBody(kNoId);
    world.removeCollider(kNoId);
    EXPECT_EQ(world.addCollider(kNoId, circle(1)), kNoId);

    EXPECT_EQ(world.bodyCount(), bodies);
    EXPECT_EQ(world.colliderCount(), colliders);
    // No step has run yet, so the velocity has not moved this body. A value changed here would
    // mean that a call on a dead id had landed on a live one.
    EXPECT_EQ(world.position(keep), Vec2(4, 5));
    EXPECT_EQ(world.angleDeg(keep), 10.0f);
    EXPECT_EQ(world.velocity(keep), Vec2(1, 1));
    EXPECT_EQ(world.kind(keep), BodyKind::Kinematic);
    // The live collider still works after all of that.
    BodyId probe = makeBody(world, BodyKind::Static, {4, 5});
    ColliderId probeCollider = world.addCollider(probe, circle(0.2f));
    // The step moves the kept body by only 1/60 on each axis, so its circle of radius 0.5 still
    // covers the probe at (4, 5). Exactly one contact also shows that nothing of the destroyed
    // body takes part.
    auto began = stepOnce(world);
    EXPECT_EQ(countPair(began, Kind::Trigger, keepCollider, probeCollider), 1);
    EXPECT_EQ(began.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(NeverMadeOrDestroyed, GoneIds, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Destroyed" : "NeverMade"; });

// --- removal while overlapping ----------------------------------------------------------------------------

struct RemovalCase {
    const char* name;
    bool wholeBody;   ///< destroy the body rather than remove the collider
    bool afterEnter;  ///< remove after the enter was reported rather than before the first step
    bool solid;       ///< the removed one is solid (and its body in Box2D)
};

// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class RemovedColliders : public ::testing::TestWithParam<RemovalCase> {};

// A collider is removed while it overlaps a marker, then an equal one is put in the same place.
// The removed one must stay silent, and the new one must be reported as a fresh contact although
// the spot was already occupied.
TEST_P(RemovedColliders, NeverReportedAndComeBackAsNewColliders) {
    const RemovalCase& c = GetParam();
    PhysicsWorld world;
    world.setGravity({0, 0});
    BodyId marker = makeBody(world, BodyKind::Static, {0, 0});
    // The box reaches from -1 to 1 and the fish's circle from 0 to 1 on x, so they overlap from
    // the start.
    ColliderId markerCollider = world.addCollider(marker, box({2, 2}));
    BodyId fish = makeBody(world, BodyKind::Dynamic, {0.5f, 0});
    ColliderId fishCollider = world.addCollider(fish, circle(0.5f, !c.solid));
    ColliderId other = world.addCollider(fish, circle(0.3f, true, 9));  // stays, keeps the body alive
    // Layer 9 is kept from meeting layer 0, so the staying collider adds no events and the exact
    // counts below concern the removed one alone.
    world.setLayersMeet(9, 0, false);
    if (c.afterEnter) {
        // The marker is a trigger, so the contact is a Trigger even when the fish's collider is
        // solid.
        ASSERT_EQ(countPair(stepOnce(world), Kind::Trigger, markerCollider, fishCollider), 1);
    }

    if (c.wholeBody) {
        world.destroyBody(fish);
    } else {
        world.removeCollider(fishCollider);
    }
    // Before the first step this shows that no contact of the removed collider is still waiting;
    // after the enter, that none is reported again.
    EXPECT_TRUE(stepMany(world, 3).empty());
    // With the whole body gone only the marker is left; otherwise the marker and the layer 9
    // collider.
    EXPECT_EQ(world.colliderCount(), c.wholeBody ? 1 : 2);

    // In the collider cases the same body is used again, so a body must accept a new collider
    // after losing one.
    BodyId again = c.wholeBody ? makeBody(world, BodyKind::Dynamic, {0.5f, 0}) : fish;
    ColliderId fresh = world.addCollider(again, circle(0.5f, !c.solid));
    EXPECT_NE(fresh, fishCollider);
    EXPECT_NE(fresh, other);
    auto began = stepOnce(world);
    EXPECT_EQ(countPair(began, Kind::Trigger, markerCollider, fresh), 1);
    EXPECT_EQ(began.size(), 1u);
}

// All eight combinations of the three flags.
INSTANTIATE_TEST_SUITE_P(Table, RemovedColliders,
                         ::testing::Values(RemovalCase{"ColliderBeforeStep", false, false, false},
                                           RemovalCase{"ColliderAfterEnter", false, true, false},
                                           RemovalCase{"BodyBeforeStep", true, false, false},
                                           RemovalCase{"BodyAfterEnter", true, true, false},
                                           RemovalCase{"SolidColliderBeforeStep", false, false, true},
                                           RemovalCase{"SolidColliderAfterEnter", false, true, true},
                                           RemovalCase{"SolidBodyBeforeStep", true, false, true},
                                           RemovalCase{"SolidBodyAfterEnter", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RemovedColliders, DestroyingEveryOtherBodyOfACrowdMidContactIsSafe) {
    PhysicsWorld world;
    world.setGravity({0, 0});
    BodyId whale = makeBody(world, BodyKind::Kinematic, {0, 0});
    ColliderId whaleCollider = world.addCollider(whale, box({10, 4}));
    // Neighbours stand 0.15 apart with a radius of 0.2, so without this they would overlap and
    // report contacts with each other.
    world.setLayersMeet(1, 1, false);  // the crowd never meets itself
    std::vector<BodyId> crowd;
    std::vector<ColliderId> crowdColliders;
    for (int i = 0; i < 60; ++i) {
        BodyKind kind = i % 3 == 0 ? BodyKind::Dynamic : BodyKind::Kinematic;
        // The centres run from -4.5 to 4.35, within the whale's -5 to 5, so each of the 60 touches
        // it in the first step. Every third one is dynamic and solid, the others are kinematic
        // triggers.
        crowd.push_back(makeBody(world, kind, {-4.5f + 0.15f * float(i), 0}));
        crowdColliders.push_back(world.addCollider(crowd.back(), circle(0.2f, i % 3 != 0, 1)));
    }
    ASSERT_EQ(stepOnce(world).size(), crowd.size());
    for (size_t i = 0; i < crowd.size(); i += 2) world.destroyBody(crowd[i]);
    // The 30 survivors still overlap the whale, but a contact is reported only when it begins, so
    // freeing their neighbours must not start it anew.
    EXPECT_TRUE(stepMany(world, 2).empty());
    // The survivors leave and come back: each is reported once more.
    for (size_t i = 1; i < crowd.size(); i += 2) world.setTransform(crowd[i], {100, 0}, 0);
    // Leaving is not reported either. This step is needed all the same: without it the world would
    // never see them apart, and the return would not count as a new contact.
    EXPECT_TRUE(stepOnce(world).empty());
    for (size_t i = 1; i < crowd.size(); i += 2) world.setTransform(crowd[i], {0, 0}, 0);
    auto began = stepOnce(world);
    ASSERT_EQ(began.size(), crowd.size() / 2);
    for (size_t i = 1; i < crowd.size(); i += 2) {
        EXPECT_EQ(countPair(began, Kind::Trigger, whaleCollider, crowdColliders[i]), 1);
    }
}

// A body with more colliders than it keeps in itself: each one still meets what it reaches, and
// removing them in any order leaves exactly the others meeting, back down to one.
TEST(Lifecycle, ManyCollidersOfOneBodyMeetAndLeaveInAnyOrder) {
    PhysicsWorld world;
    BodyId fish = makeBody(world, BodyKind::Kinematic, {0, 0});
    std::vector<ColliderId> parts;
    std::vector<ColliderId> markers;
    for (int i = 0; i < 5; ++i) {
        // Part i reaches x = 10 i; a static marker waits there, far from every other part.
        parts.push_back(world.addCollider(fish, circle(0.5f, true, 0, {10.f * float(i), 0})));
        BodyId m = makeBody(world, BodyKind::Static, {10.f * float(i), 50});
        markers.push_back(world.addCollider(m, circle(0.5f)));
    }
    // Parts lie at y = 0 and markers at y = 50, so this step begins with nothing touching.
    stepOnce(world);
    // A middle one, the last, the first, then another; part 2 is never removed and is the one left
    // at the end.
    const int removalOrder[] = {1, 4, 0, 3};
    std::set<int> gone;
    for (int round = 0; round <= 4; ++round) {
        // Move up onto the markers, count who met, and move away again.
        world.setTransform(fish, {0, 50}, 0);
        std::vector<ContactEvent> began = stepOnce(world);
        for (int i = 0; i < 5; ++i) {
            const int met = countPair(began, Kind::Trigger, parts[std::size_t(i)], markers[std::size_t(i)]);
            EXPECT_EQ(met, gone.count(i) ? 0 : 1) << "part " << i << ", round " << round;
        }
        // Rounds 0 to 4 expect 5, 4, 3, 2 and 1 contacts. The total also catches a part meeting a
        // marker other than its own.
        EXPECT_EQ(int(began.size()), 5 - round) << "round " << round;
        world.setTransform(fish, {0, 0}, 0);
        // Stepping while apart ends the contacts, so that the next round can count them as begun
        // again.
        stepOnce(world);
        // The last round only checks, so four of the five parts are removed.
        if (round < 4) {
            world.removeCollider(parts[std::size_t(removalOrder[round])]);
            gone.insert(removalOrder[round]);
        }
    }
    // Five markers and the one remaining part.
    EXPECT_EQ(world.colliderCount(), 5 + 1);
}

// Which bodies a step reports as changed: the system reads back only those.
struct ChangedCase {
    const char* what;
    BodyKind kind;
    Vec2 velocity;
    float gravityScale;
    bool solid;  ///< a solid collider, so the body lives in Box2D
    bool changed;
};

class ChangedByStep : public ::testing::TestWithParam<ChangedCase> {};

TEST_P(ChangedByStep, ListsExactlyTheBodiesTheStepMoved) {
    const ChangedCase& c = GetParam();
    PhysicsWorld world;
    BodyDesc d;
    d.kind = c.kind;
    d.position = {1, 2};
    d.velocity = c.velocity;
    d.gravityScale = c.gravityScale;
    // The list of changed bodies holds these user values, not body ids, so the test looks for 77.
    d.user = 77;
    BodyId b = world.createBody(d);
    world.addCollider(b, circle(0.5f, !c.solid));
    // A body only teleported before the step is no change of the step's own.
    world.setTransform(b, {3, 4}, 10);
    stepOnce(world);
    const std::vector<std::uint64_t>& changed = world.changedByLastStep();
    // Counting rather than searching also catches a moved body that is listed twice.
    EXPECT_EQ(std::count(changed.begin(), changed.end(), 77u), c.changed ? 1 : 0) << c.what;
    // The list is the last step's alone: a still body drops out of it.
    world.setVelocity(b, {0, 0});
    // Velocity and gravity both have to go: a dynamic body with gravity left on would start moving
    // again in the next step.
    world.setGravityScale(b, 0);
    stepOnce(world);
    // Only the list of the second step is looked at, a step that follows one already taken with no
    // velocity or gravity set.
    stepOnce(world);
    EXPECT_TRUE(world.changedByLastStep().empty()) << c.what;
}

// Kinds, velocities and gravity are paired so that each reason to move has a still counterpart.
// The static case has gravity switched on and must still not be listed.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ChangedByStep,
    ::testing::Values(
        ChangedCase{"kinematic standing still", BodyKind::Kinematic, {0, 0}, 0, false, false},
        ChangedCase{"kinematic with a velocity", BodyKind::Kinematic, {1, 0}, 0, false, true},
        ChangedCase{"dynamic under gravity", BodyKind::Dynamic, {0, 0}, 1, false, true},
        ChangedCase{"dynamic, no gravity, still", BodyKind::Dynamic, {0, 0}, 0, false, false},
        ChangedCase{"static", BodyKind::Static, {0, 0}, 1, false, false},
        ChangedCase{"solid dynamic under gravity", BodyKind::Dynamic, {0, 0}, 1, true, true},
        ChangedCase{"solid kinematic standing still", BodyKind::Kinematic, {0, 0}, 0, true, false},
        ChangedCase{"solid kinematic with a velocity", BodyKind::Kinematic, {0, 2}, 0, true, true}),
    [](const auto& info) {
        std::string n = info.param.what;
        // Test names may not hold spaces or commas, so each becomes an underscore: "dynamic, no
        // gravity, still" turns into "dynamic__no_gravity__still". The descriptions must stay
        // different after this, since GoogleTest needs unique names.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
}  // namespace fb::physics
