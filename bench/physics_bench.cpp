// One physics step of a crowded stage: thousands of creatures (trigger circles on a layer that doesn't
// meet itself) moved by setting their position every step, a dynamic player with a solid circle and a
// trigger, a kinematic whale and four static edge markers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/physics/physics_world.h"

namespace fb::physics {
namespace {

constexpr float kStep = 1.0f / 60;
constexpr float kHalfWidth = 60, kHalfHeight = 30;
constexpr int kCreature = 1, kPlayer = 2, kWhale = 3, kEdge = 4;

/// A small fixed pseudo-random sequence so that every run moves the crowd the same way.
class Sequence {
public:
    explicit Sequence(std::uint32_t seed) : m_state(seed) {}
    /// A number from -1 to 1.
    float next() {
        m_state = m_state * 1664525u + 1013904223u;
        return float(m_state >> 8) / float(1u << 23) - 1;
    }

private:
    std::uint32_t m_state;
};

struct Creature {
    BodyId body;
    Vec2 position, velocity;
};

struct Stage {
    PhysicsWorld world;
    std::vector<Creature> crowd;
    BodyId player = kNoId, whale = kNoId;
    int frame = 0;
    std::vector<ContactEvent> began;

    explicit Stage(int creatures) {
        world.setGravity({0, -9.81f});
        world.setLayersMeet(kCreature, kCreature, false);
        world.setLayersMeet(kEdge, kEdge, false);
        Sequence rnd(20240601);
        for (int i = 0; i < creatures; ++i) {
            Creature c;
            c.position = {rnd.next() * kHalfWidth, rnd.next() * kHalfHeight};
            c.velocity = {rnd.next() * 3, rnd.next() * 1.5f};
            BodyDesc d;
            d.kind = BodyKind::Kinematic;
            d.position = c.position;
            c.body = world.createBody(d);
            ColliderDesc cd;
            cd.shape = ShapeKind::Circle;
            cd.radius = 0.3f + 0.2f * (rnd.next() + 1);
            cd.trigger = true;
            cd.layer = kCreature;
            cd.user = std::uint64_t(i);
            world.addCollider(c.body, cd);
            crowd.push_back(c);
        }

        BodyDesc p;
        p.kind = BodyKind::Dynamic;
        p.gravityScale = 0;
        p.fixedRotation = true;
        player = world.createBody(p);
        ColliderDesc solid;
        solid.shape = ShapeKind::Circle;
        solid.radius = 0.5f;
        solid.layer = kPlayer;
        world.addCollider(player, solid);
        ColliderDesc mouth = solid;
        mouth.radius = 1.0f;
        mouth.trigger = true;
        world.addCollider(player, mouth);

        BodyDesc w;
        w.kind = BodyKind::Kinematic;
        w.position = {-kHalfWidth, 0};
        w.velocity = {6, 0};
        whale = world.createBody(w);
        ColliderDesc whaleBox;
        whaleBox.size = {8, 4};
        whaleBox.trigger = true;
        whaleBox.layer = kWhale;
        world.addCollider(whale, whaleBox);

        const Vec2 edges[4][2] = {{{-kHalfWidth, 0}, {1, 2 * kHalfHeight}},
                                  {{kHalfWidth, 0}, {1, 2 * kHalfHeight}},
                                  {{0, -kHalfHeight}, {2 * kHalfWidth, 1}},
                                  {{0, kHalfHeight}, {2 * kHalfWidth, 1}}};
        for (const auto& [at, size] : edges) {
            BodyDesc e;
            e.position = at;
            BodyId edge = world.createBody(e);
            ColliderDesc box;
            box.size = size;
            box.trigger = true;
            box.layer = kEdge;
            world.addCollider(edge, box);
        }
    }

    /// Moves every creature a little, bouncing inside the stage, by setting its position.
    void moveCrowd() {
        for (Creature& c : crowd) {
            c.position += c.velocity * kStep;
            if (c.position.x < -kHalfWidth || c.position.x > kHalfWidth) c.velocity.x = -c.velocity.x;
            if (c.position.y < -kHalfHeight || c.position.y > kHalfHeight) c.velocity.y = -c.velocity.y;
            world.setTransform(c.body, c.position, 0);
        }
    }

    /// Steers the player around a loop through the crowd and brings the whale back when it swims off.
    void steerPlayer() {
        constexpr float kLoopFrames = 600, kRadius = 12;  // one loop every ten seconds
        float turn = float(frame % int(kLoopFrames)) / kLoopFrames * 6.2831853f;
        float speed = kRadius * 6.2831853f / (kLoopFrames * kStep);
        world.setVelocity(player, {speed * std::cos(turn), speed * std::sin(turn)});
        if (world.position(whale).x > kHalfWidth) world.setTransform(whale, {-kHalfWidth, 0}, 0);
        ++frame;
    }

    void stepOnce() {
        began.clear();
        world.step(kStep, began);
    }
};

/// A whole frame's physics: the crowd moved by setting positions, then one step.
void BM_CrowdFrame(benchmark::State& state) {
    Stage stage(int(state.range(0)));
    for (int i = 0; i < 60; ++i) {  // let the first enters pass
        stage.moveCrowd();
        stage.steerPlayer();
        stage.stepOnce();
    }
    std::int64_t events = 0;
    for (auto _ : state) {
        stage.moveCrowd();
        stage.steerPlayer();
        stage.stepOnce();
        events += std::int64_t(stage.began.size());
        benchmark::DoNotOptimize(stage.began.data());
    }
    state.counters["creatures"] = double(state.range(0));
    state.counters["events_per_step"] =
        benchmark::Counter(double(events) / double(state.iterations()), benchmark::Counter::kDefaults);
}
BENCHMARK(BM_CrowdFrame)->Arg(1000)->Arg(4600)->Arg(10000)->Unit(benchmark::kMillisecond);

/// The step alone, with a crowd that holds still and so needs no re-placing.
void BM_StillCrowdStep(benchmark::State& state) {
    Stage stage(int(state.range(0)));
    stage.moveCrowd();
    stage.stepOnce();
    for (auto _ : state) {
        stage.steerPlayer();
        stage.stepOnce();
        benchmark::DoNotOptimize(stage.began.data());
    }
    state.counters["creatures"] = double(state.range(0));
}
BENCHMARK(BM_StillCrowdStep)->Arg(1000)->Arg(4600)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fb::physics

BENCHMARK_MAIN();
