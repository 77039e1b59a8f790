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
    EXPECT_EQ(fb::engine().physics()->world().bodyCount(), 1);
}

TEST_F(PhysicsGlueTest, LayersThatDoNotMeetAreNeverReported) {
    loadScene("P", [&](Engine& e) {
        fb::engine().physics()->setLayersMeet(3, 3, false);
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

// A body that grows or is moved by setting its position keeps its colliders and their contacts.
struct ResizeCase {
    const char* name;
    bool boxZone;   // the static trigger is a box, else a circle
    BodyKind kind;  // the growing body; a dynamic one has a solid collider, a kinematic one a trigger
    bool movedToo;  // each growth step also moves it by setting its position
};
void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.name; }

class PhysicsResizeTest : public PhysicsGlueTest, public ::testing::WithParamInterface<ResizeCase> {
protected:
    /// A static trigger "zone" at the origin: a circle of radius r or a box 2r wide.
    void zone(float r) {
        ObjectRef z = e().createObject("zone");
        if (GetParam().boxZone) {
            BoxCollider& b = e().add<BoxCollider>(z);
            b.size = {2 * r, 2 * r};
            b.trigger = true;
        } else {
            CircleCollider& c = e().add<CircleCollider>(z);
            c.radius = r;
            c.trigger = true;
        }
        recorder(z, "zone");
    }
    /// The fish, radius 0.5 at scale 1, drifting slowly to the right.
    ObjectRef fish(Vec2 at) {
        bool dynamic = GetParam().kind == BodyKind::Dynamic;
        ObjectRef f = circle("fish", at, !dynamic);
        body(f, GetParam().kind);
        f.get<Body>()->velocity = {0.5f, 0};
        return f;
    }
    /// Scales the fish to each size in turn, a few fixed steps apart.
    void grow(ObjectRef f, std::initializer_list<float> sizes) {
        for (float s : sizes) {
            f.transform().localScale = {s, s, 1};
            if (GetParam().movedToo)
                f.transform().localPosition = f.transform().localPosition + Vec3(0, 0.1f, 0);
            step(3);
        }
    }
};

TEST_P(PhysicsResizeTest, GrowingInsideATriggerEntersItOnce) {
    ObjectRef f;
    loadScene("P", [&](Engine&) {
        zone(2);
        f = fish({0.2f, 0});
    });
    step(2);
    ASSERT_EQ(entries("fish:trigger:zone").size(), 1u);
    grow(f, {1.2f, 1.4f});  // radius 0.7 at the end: still well inside
    EXPECT_EQ(entries("fish:trigger:zone").size(), 1u);
    EXPECT_EQ(entries("zone:trigger:fish").size(), 1u);
    // It kept its velocity through the changes.
    EXPECT_NEAR(f.get<Body>()->velocity.x, 0.5f, 1e-4);
    EXPECT_NEAR(f.get<Body>()->velocity.y, 0, 1e-4);
}

TEST_P(PhysicsResizeTest, GrowingIntoATriggerEntersItOnce) {
    ObjectRef f;
    loadScene("P", [&](Engine&) {
        zone(1);
        f = fish({1.9f, 0});  // 0.4 apart at scale 1
    });
    step(2);
    grow(f, {1.2f, 1.6f});  // radius 0.8: not yet
    EXPECT_TRUE(entries("fish:trigger").empty());
    grow(f, {2.4f, 2.8f, 3.2f});  // radius 1.2 and more: it overlaps from the first of these on
    EXPECT_EQ(entries("fish:trigger:zone").size(), 1u);
    EXPECT_EQ(entries("zone:trigger:fish").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsResizeTest,
    ::testing::Values(ResizeCase{"CircleZoneKinematic", false, BodyKind::Kinematic, false},
                      ResizeCase{"BoxZoneKinematic", true, BodyKind::Kinematic, false},
                      ResizeCase{"CircleZoneDynamic", false, BodyKind::Dynamic, false},
                      ResizeCase{"BoxZoneDynamic", true, BodyKind::Dynamic, false},
                      ResizeCase{"CircleZoneKinematicMoved", false, BodyKind::Kinematic, true},
                      ResizeCase{"BoxZoneDynamicMoved", true, BodyKind::Dynamic, true}),
    [](const ::testing::TestParamInfo<ResizeCase>& i) { return std::string(i.param.name); });

TEST_F(PhysicsGlueTest, GrowingBallKeepsTouchingTheFloor) {
    ObjectRef ball;
    loadScene("P", [&](Engine& e) {
        ball = circle("ball", {0, 1.5f}, false);
        e.add<Body>(ball).kind = BodyKind::Dynamic;  // falls under gravity
        ObjectRef floor = e.createObject("floor");
        e.add<BoxCollider>(floor).size = {20, 1};
        recorder(floor, "floor");
    });
    step(60);
    ASSERT_EQ(entries("ball:collision:floor").size(), 1u);
    for (float s : {1.2f, 1.4f}) {
        ball.transform().localScale = {s, s, 1};
        step(30);
    }
    EXPECT_EQ(entries("ball:collision:floor").size(), 1u);
    EXPECT_EQ(entries("floor:collision:ball").size(), 1u);
    EXPECT_NEAR(ball.transform().position().y, 1.2, 0.05);  // radius 0.7 on the floor's top at 0.5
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

// A body the step leaves alone is not read back; one the game gives a new velocity is, at once.
TEST_F(PhysicsGlueTest, AStillBodyGivenAVelocityMovesAndStopsWhereTold) {
    ObjectRef fish;
    loadScene("P", [&](Engine&) {
        fish = circle("fish", {0, 0}, true);
        body(fish, BodyKind::Kinematic);
    });
    step(5);
    EXPECT_EQ(fish.transform().position(), Vec3(0, 0, 0));
    fish.get<Body>()->velocity = {2, 0};
    step(50);
    EXPECT_NEAR(fish.transform().position().x, 2.0, 0.05);
    EXPECT_EQ(fish.get<Body>()->velocity, Vec2(2, 0));
    fish.get<Body>()->velocity = {0, 0};
    const float stoppedAt = fish.transform().position().x;
    step(10);
    EXPECT_NEAR(fish.transform().position().x, stoppedAt, 1e-6);
    // Moved by its transform while still, it stays where it was put.
    fish.transform().localPosition = {-3, 1, 0};
    step(3);
    EXPECT_EQ(fish.transform().position(), Vec3(-3, 1, 0));
}

// The place handed to the world follows a turn, a new scale and a new parent, not only a move.
TEST_F(PhysicsGlueTest, TurnedScaledOrReparentedObjectsMeetWhereTheyAreNow) {
    ObjectRef fish, parent;
    loadScene("P", [&](Engine& e) {
        fish = e.createObject("fish");
        BoxCollider& box = e.add<BoxCollider>(fish);
        box.size = {0.5f, 0.5f};
        box.offset = {3, 0};  // ahead of the fish
        box.trigger = true;
        body(fish, BodyKind::Kinematic);
        recorder(fish, "fish");
        circle("above", {0, 3}, true);
        circle("far", {0, 6}, true);
        circle("east", {20, 6}, true);
        parent = e.createObject("school");
        parent.transform().localPosition = {20, 0, 0};
    });
    step(2);
    EXPECT_TRUE(entries("fish:trigger").empty());
    fish.transform().localRotation = {0, 0, 90};  // the box swings up to (0, 3)
    step(1);
    EXPECT_EQ(entries("fish:trigger:above").size(), 1u);
    fish.transform().localScale = {2, 2, 1};  // and out to (0, 6)
    step(1);
    EXPECT_EQ(entries("fish:trigger:far").size(), 1u);
    e().setParent(fish, parent);  // the same local values, now from (20, 0)
    step(1);
    EXPECT_EQ(entries("fish:trigger:east").size(), 1u);
}

}  // namespace fb::test
