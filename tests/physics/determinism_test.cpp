// The same scripted sequence gives the same contacts in the same order and the same positions.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "physics_test_util.h"

namespace fb::physics {
namespace {

using namespace testing;

/// A small fixed pseudo-random sequence, the same on every machine.
class Sequence {
public:
    // The seed is the whole starting state, so two sequences made from one seed give the same
    // numbers in the same order.
    explicit Sequence(std::uint32_t seed) : m_state(seed) {}
    /// A number from 0 to 1.
    float next() {
        // Unsigned arithmetic wraps modulo 2^32 by the language's rules, so the state never
        // overflows into undefined behaviour.
        m_state = m_state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so 1 itself is never returned: a state of
        // 0x80000000 gives 8388608 / 16777216 = 0.5.
        return float(m_state >> 8) / float(1u << 24);
    }

private:
    std::uint32_t m_state;
};

// One contact that began, with the step it began in, so that a contact arriving a step late also
// counts as a difference.
struct Record {
    int step;
    ContactEvent::Kind kind;
    ColliderId a, b;
    std::uint64_t userA, userB;
    bool operator==(const Record& o) const {
        return std::tie(step, kind, a, b, userA, userB) ==
               std::tie(o.step, o.kind, o.a, o.b, o.userA, o.userB);
    }
};

struct Pose {
    Vec2 position;
    float angleDeg;
    // The angle is compared without a tolerance: the slightest drift between two runs must show.
    bool operator==(const Pose& o) const { return position == o.position && angleDeg == o.angleDeg; }
};

struct Playthrough {
    std::vector<Record> events;
    std::vector<Pose> poses;
    int collisions = 0, triggers = 0;
};

/// A stage in small: a crowd moved by setting positions, a player, a whale, edge markers, falling crates.
Playthrough play(std::uint32_t seed) {
    constexpr int kCreature = 1, kPlayer = 2, kWhale = 3, kEdge = 4, kGround = 5;
    PhysicsWorld world;
    world.setLayersMeet(kCreature, kCreature, false);
    world.setLayersMeet(kCreature, kGround, false);
    // World and sequence are both local to the call, so the seed is the only thing that differs
    // between two runs. Each next() moves the one shared sequence on, so an added or dropped draw
    // changes everything after it.
    Sequence rnd(seed);
    Playthrough run;

    BodyId ground = makeBody(world, BodyKind::Static, {0, -10});
    world.addCollider(ground, box({60, 2}, false, kGround));
    for (float x : {-20.f, 20.f}) {
        BodyId edge = makeBody(world, BodyKind::Static, {x, 0});
        world.addCollider(edge, box({1, 30}, true, kEdge));
    }
    for (float y : {-12.f, 12.f}) {
        BodyId edge = makeBody(world, BodyKind::Static, {0, y});
        world.addCollider(edge, box({50, 1}, true, kEdge));
    }
    // Described by hand because makeBody switches gravity off. The body gets a solid circle and a
    // wider trigger circle around it.
    BodyDesc player;
    player.kind = BodyKind::Dynamic;
    player.position = {0, 0};
    player.gravityScale = 0.3f;
    player.linearDamping = 0.5f;
    BodyId fish = world.createBody(player);
    world.addCollider(fish, circle(0.5f, false, kPlayer));
    world.addCollider(fish, circle(0.9f, true, kPlayer));
    BodyDesc whaleDesc;
    whaleDesc.kind = BodyKind::Kinematic;
    whaleDesc.position = {-15, 3};
    // 240 steps of 1/60 s make 4 s, so the whale sweeps from (-15, 3) to about (1, 1), through the
    // crowd.
    whaleDesc.velocity = {4, -0.5f};
    BodyId whale = world.createBody(whaleDesc);
    world.addCollider(whale, box({6, 3}, true, kWhale));

    std::vector<BodyId> crowd;
    auto spawn = [&] {
        BodyId c = makeBody(world, BodyKind::Kinematic, {rnd.next() * 40 - 20, rnd.next() * 24 - 12});
        // A circle draws one more number and a box two, so the shape chosen also shifts the later
        // draws.
        ColliderDesc d = rnd.next() < 0.5f ? circle(0.2f + rnd.next() * 0.5f, true, kCreature)
                                           : box({0.3f + rnd.next(), 0.3f + rnd.next()}, true, kCreature);
        // Not unique: the first 300 get 1000 to 1299, and every replacement, made while 299 are
        // left, gets 1299 again.
        d.user = 1000 + crowd.size();
        world.addCollider(c, d);
        crowd.push_back(c);
    };
    for (int i = 0; i < 300; ++i) spawn();

    std::vector<BodyId> crates;
    std::vector<ContactEvent> began;
    for (int step = 0; step < 240; ++step) {
        for (BodyId c : crowd) {
            Vec2 p = world.position(c);
            world.setTransform(c, {p.x + rnd.next() * 0.4f - 0.2f, p.y + rnd.next() * 0.4f - 0.2f},
                               world.angleDeg(c) + rnd.next() * 10);
        }
        if (step % 20 == 0) world.setVelocity(fish, {rnd.next() * 16 - 8, rnd.next() * 16 - 8});
        if (step % 30 == 0) {
            BodyDesc crate;
            crate.kind = BodyKind::Dynamic;
            crate.position = {rnd.next() * 30 - 15, 5};
            crate.angleDeg = rnd.next() * 90;
            crates.push_back(world.createBody(crate));
            ColliderDesc d = box({1, 1}, false, kGround);
            d.user = 5000 + crates.size();
            world.addCollider(crates.back(), d);
        }
        if (step % 7 == 3) {
            // next() stays below 1, so the index stays below the crowd's size. The body is
            // destroyed before its id is erased, and spawn() brings the crowd back to 300.
            size_t victim = size_t(rnd.next() * float(crowd.size()));
            world.destroyBody(crowd[victim]);
            crowd.erase(crowd.begin() + std::ptrdiff_t(victim));
            spawn();
        }
        // The vector is reused, so it is emptied first; otherwise earlier contacts would be
        // recorded again under this step's number.
        began.clear();
        world.step(kStep, began);
        for (const ContactEvent& e : began) {
            run.events.push_back({step, e.kind, e.a, e.b, e.userA, e.userB});
            (e.kind == ContactEvent::Kind::Collision ? run.collisions : run.triggers)++;
        }
    }
    for (BodyId b : {fish, whale}) run.poses.push_back({world.position(b), world.angleDeg(b)});
    for (BodyId b : crates) run.poses.push_back({world.position(b), world.angleDeg(b)});
    for (BodyId b : crowd) run.poses.push_back({world.position(b), world.angleDeg(b)});
    return run;
}

TEST(Determinism, SameScriptGivesSameEventsAndPositions) {
    Playthrough first = play(12345);
    Playthrough second = play(12345);
    ASSERT_GT(first.triggers, 100) << "the script must produce plenty of trigger contacts";
    ASSERT_GT(first.collisions, 3) << "and some solid ones";
    EXPECT_EQ(first.events.size(), second.events.size());
    // Vector equality also compares the order, so the same contacts reported in another order fail
    // here.
    EXPECT_TRUE(first.events == second.events);
    EXPECT_TRUE(first.poses == second.poses);
    // A different script really does give different contacts, so the comparison above means something.
    Playthrough other = play(777);
    EXPECT_FALSE(first.events == other.events);
}

TEST(Determinism, EventsOfEachStepAreInIdOrder) {
    Playthrough run = play(99);
    for (size_t i = 1; i < run.events.size(); ++i) {
        const Record& p = run.events[i - 1];
        const Record& q = run.events[i];
        ASSERT_LT(p.a, p.b);
        if (p.step == q.step) {
            // Strictly rising by a, then by b: (3,7), (3,9), (4,5) passes, while the same pair
            // twice in one step fails.
            ASSERT_TRUE(p.a < q.a || (p.a == q.a && p.b < q.b)) << "event " << i;
        }
    }
}

}  // namespace
}  // namespace fb::physics
