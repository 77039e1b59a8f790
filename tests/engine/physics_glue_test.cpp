// Bodies and colliders on scene objects: contacts reach both objects, transforms and
// velocities flow both ways, inactive and removed objects meet nothing.
#include "engine_test_util.h"
#include "platform/physics/physics.h"

namespace fb::test {

class PhysicsGlueTest : public EngineTest {
protected:
    ObjectRef circle(const std::string& name, Vec2 at, bool trigger, int layer = 0) {
        ObjectRef o = e().createObject(name);
        o.transform().localPosition = Vec3(at, 0);
        CircleCollider& c = e().add<CircleCollider>(o);
        c.radius = 0.5f;
        c.trigger = trigger;
        c.layer = layer;
        recorder(o, name);
        return o;
    }
    void body(ObjectRef o, BodyKind kind) {
        Body& b = e().add<Body>(o);
        b.kind = kind;
        b.gravityScale = 0;
    }
    void step(int n = 1) { frames(n, 0.02f); }
};

TEST_F(PhysicsGlueTest, TriggerReachesBothObjectsOncePerMeeting) {
    ObjectRef fish, marker;
    loadScene("P", [&](Engine&) {
        fish = circle("fish", {0, 0}, true);
        body(fish, BodyKind::Kinematic);
        marker = circle("marker", {5, 0}, true);  // no body: static
    });
    step(2);
    EXPECT_TRUE(entries("fish:trigger").empty());
    fish.transform().localPosition = {4.5f, 0, 0};  // moved by setting its position
    step(3);
    EXPECT_EQ(entries("fish:trigger"), std::vector<std::string>{"fish:trigger:marker@3"});
    EXPECT_EQ(entries("marker:trigger"), std::vector<std::string>{"marker:trigger:fish@3"});
    fish.transform().localPosition = {0, 0, 0};
    step(1);
    fish.transform().localPosition = {5, 0, 0};
    step(1);
    EXPECT_EQ(entries("fish:trigger").size(), 2u);  // a new meeting
}

TEST_F(PhysicsGlueTest, InactiveObjectMeetsNothingAndMeetsAgainWhenBack) {
    ObjectRef fish, marker;
    loadScene("P", [&](Engine&) {
        fish = circle("fish", {0, 0}, true);
        body(fish, BodyKind::Kinematic);
        marker = circle("marker", {0.2f, 0}, true);
    });
    marker.setActive(false);
    step(3);
    EXPECT_TRUE(entries("fish:trigger").empty());
    marker.setActive(true);
    step(1);
    EXPECT_EQ(entries("fish:trigger").size(), 1u);
    marker.setActive(false);
    step(1);
    marker.setActive(true);
    step(1);
    EXPECT_EQ(entries("fish:trigger").size(), 2u);
}

TEST_F(PhysicsGlueTest, RemovedObjectLeavesTheWorld) {
    ObjectRef fish, marker;
    loadScene("P", [&](Engine&) {
        fish = circle("fish", {0, 0}, true);
        body(fish, BodyKind::Kinematic);
        marker = circle("marker", {3, 0}, true);
    });
    step(1);
    e().remove(marker);
    step(1);
    fish.transform().localPosition = {3, 0, 0};
    step(2);
    EXPECT_TRUE(entries("fish:trigger").empty());
    EXPECT_EQ(PhysicsSystem::current()->world().bodyCount(), 1);
}

TEST_F(PhysicsGlueTest, LayersThatDoNotMeetAreNeverReported) {
    loadScene("P", [&](Engine& e) {
        PhysicsSystem::current()->setLayersMeet(3, 3, false);
        ObjectRef a = circle("a", {0, 0}, true, 3);
        body(a, BodyKind::Kinematic);
        circle("b", {0.1f, 0}, true, 3);
        ObjectRef c = circle("c", {0.2f, 0}, true, 4);
        (void)e;
        (void)c;
    });
    step(2);
    EXPECT_TRUE(entries("a:trigger:b").empty());
    EXPECT_EQ(entries("a:trigger:c").size(), 1u);
}

TEST_F(PhysicsGlueTest, VelocityMovesTheBodyAndTheTransformFollows) {
    ObjectRef fish;
    loadScene("P", [&](Engine&) {
        fish = circle("fish", {0, 0}, false);
        body(fish, BodyKind::Dynamic);
    });
    fish.get<Body>()->velocity = {2, 0};
    step(50);  // one second of fixed steps
    EXPECT_NEAR(fish.transform().position().x, 2.0, 0.05);
    EXPECT_NEAR(fish.get<Body>()->velocity.x, 2.0, 1e-3);
    // Teleport by transform: the body follows.
    fish.transform().localPosition = {-7, 1, 0};
    fish.get<Body>()->velocity = {0, 0};
    step(1);
    EXPECT_NEAR(fish.transform().position().x, -7, 1e-3);
    EXPECT_NEAR(fish.transform().position().y, 1, 1e-3);
}

TEST_F(PhysicsGlueTest, GrowingObjectGetsBiggerColliders) {
    ObjectRef fish;
    loadScene("P", [&](Engine&) {
        fish = circle("fish", {0, 0}, true);
        body(fish, BodyKind::Kinematic);
        circle("crumb", {1.5f, 0}, true);  // 1.5 apart: radii 0.5 + 0.5 don't reach
    });
    step(2);
    EXPECT_TRUE(entries("fish:trigger").empty());
    fish.transform().localScale = {2.5f, 2.5f, 1};  // radius 1.25: now they overlap
    step(1);
    EXPECT_EQ(entries("fish:trigger").size(), 1u);
}

TEST_F(PhysicsGlueTest, SolidBodiesCollideAndReport) {
    ObjectRef ball, floor;
    loadScene("P", [&](Engine& e) {
        ball = circle("ball", {0, 2}, false);
        Body& b = e.add<Body>(ball);
        b.kind = BodyKind::Dynamic;
        floor = e.createObject("floor");
        BoxCollider& box = e.add<BoxCollider>(floor);
        box.size = {20, 1};
        recorder(floor, "floor");
    });
    step(100);
    EXPECT_EQ(entries("ball:collision:floor").size(), 1u);
    EXPECT_EQ(entries("floor:collision:ball").size(), 1u);
    EXPECT_NEAR(ball.transform().position().y, 1.0, 0.05);  // resting on the floor's top at 0.5
}

TEST_F(PhysicsGlueTest, NoStepsNoContactsWhileFrozen) {
    ObjectRef fish;
    loadScene("P", [&](Engine&) {
        fish = circle("fish", {0, 0}, true);
        body(fish, BodyKind::Kinematic);
        circle("marker", {4, 0}, true);
    });
    e().setTimeScale(0);
    fish.transform().localPosition = {4, 0, 0};
    step(10);
    EXPECT_TRUE(entries("fish:trigger").empty());
    e().setTimeScale(1);
    step(1);
    EXPECT_EQ(entries("fish:trigger").size(), 1u);
}

}  // namespace fb::test
