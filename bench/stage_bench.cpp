// Stage 1 over an hour of game time: a steering bot plays the reef while the sea fills up
// (its smallest fish never leave). At 10, 30 and 60 minutes it reports the creature count,
// the median and 99th-percentile frame cost (simulation alone, and with the frame's drawing
// built for an offscreen target), and the peak memory; at the end, the same crowd in a bare
// Box2D world (sensor circles moved by SetTransform, creature pairs filtered out), as a ratio,
// and side by side with the floor: a flat loop that moves as many positions and tests each
// against four colliders, timed in turn with 600 more frames of the game.
//
//   build/bench/stage_bench [MINUTES] [crowd]      (default 60)
//   build/bench/stage_bench spawn N...              (e.g. spawn 800 2000 4600 10000)
//   build/bench/stage_bench pair [N]                (default 2300)
//   node bench/web/stage_bench.mjs [ARGUMENTS]      (the same program in Chromium:
//   scripts/build-web-bench.sh)
//
// With "crowd" the fish stays out of the water, so nothing is eaten and the crowd grows to
// its worst: every creature that stage 1 ever spawns and keeps. With "spawn", for each N a
// fresh stage 1 (the fish out of the water) gets N copies of its fish templates at once, in
// turn, settles for 120 frames and is timed side by side with the floor over 600 frames: the
// cost per creature at each size of crowd. With "pair", a fresh stage 1 with the fish and the
// spawners off gets N copies of each of the two fish that come back at their edges (EnemyL and
// enemyR), so the crowd stays the same, and is timed side by side with the floor in 0.02 s steps.
#include <box2d/box2d.h>
#include <sys/resource.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "level/game_controller.h"
#include "platform/app/headless.h"
#include "platform/render/scene_draw.h"
#include "progress/keys.h"
#include "scenes/game.h"
#include "scenes/sealife_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

long peakMemoryKiB() {
#ifdef __EMSCRIPTEN__
    // The page's WebAssembly memory only ever grows, so its size is its high-water mark (the
    // browser has no resident-set figure to give).
    return long(emscripten_get_heap_size() / 1024);
#else
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
#endif
}

int creatureCount(fb::Engine& e) {
    int n = 0;
    for (fb::ObjectRef o : e.objects())
        if (o.activeInHierarchy() && o.get<fb::CircleCollider>() && o.tag() != "Player")
            ++n;
        else if (o.activeInHierarchy() && o.get<fb::BoxCollider>() && o.get<fb::Body>() &&
                 o.tag() != "Player")
            ++n;
    return n;
}

// One step of a bare Box2D world holding the same crowd.
double bareBox2dStepMs(int creatures) {
    b2World world({0, 0});
    world.SetAllowSleeping(false);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-26, 41), y(-26, 28);
    std::vector<b2Body*> crowd;
    b2CircleShape circle;
    circle.m_radius = 0.6f;
    for (int i = 0; i < creatures; ++i) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = {x(rng), y(rng)};
        b2Body* b = world.CreateBody(&def);
        b2FixtureDef fix;
        fix.shape = &circle;
        fix.isSensor = true;
        fix.filter.categoryBits = 0x2;
        fix.filter.maskBits = 0x1;  // creatures meet the player, never each other
        b->CreateFixture(&fix);
        crowd.push_back(b);
    }
    b2BodyDef pdef;
    pdef.type = b2_dynamicBody;
    b2Body* player = world.CreateBody(&pdef);
    b2FixtureDef pfix;
    pfix.shape = &circle;
    pfix.filter.categoryBits = 0x1;
    pfix.filter.maskBits = 0x2;
    player->CreateFixture(&pfix);
    const int steps = 200;
    auto t0 = Clock::now();
    for (int s = 0; s < steps; ++s) {
        for (b2Body* b : crowd) {
            b2Vec2 p = b->GetPosition();
            b->SetTransform({p.x > 41 ? -26 : p.x + 0.06f, p.y}, 0);
        }
        world.Step(0.02f, 8, 3);
    }
    return ms(Clock::now() - t0) / steps;
}

/// The floor under a frame of the crowd: positions and velocities in flat arrays, each moved
/// and tested against four circles (the fish and three others), nothing else.
class FlatFloor {
public:
    explicit FlatFloor(int creatures) {
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> x(-26, 41), y(-26, 28), v(-3, 3);
        for (int i = 0; i < creatures; ++i) {
            m_x.push_back(x(rng));
            m_y.push_back(y(rng));
            m_vx.push_back(v(rng));
            m_vy.push_back(v(rng));
        }
    }
    void step(float dt) {
        const Circle colliders[4] = {{0, 0, 1.2f}, {20, 5, 3}, {-10, -12, 2}, {35, 20, 1.5f}};
        const std::size_t n = m_x.size();
        for (std::size_t i = 0; i < n; ++i) {
            float x = m_x[i] + m_vx[i] * dt, y = m_y[i] + m_vy[i] * dt;
            if (x > 41) x -= 67;
            if (x < -26) x += 67;
            m_x[i] = x;
            m_y[i] = y;
            for (const Circle& c : colliders) {
                float dx = x - c.x, dy = y - c.y, r = c.r + 0.6f;
                m_hits += dx * dx + dy * dy < r * r;
            }
        }
    }
    long hits() const { return m_hits; }

private:
    struct Circle {
        float x, y, r;
    };
    std::vector<float> m_x, m_y, m_vx, m_vy;
    long m_hits = 0;
};

/// The game's frame and the floor's step, timed in turn over the given frames.
struct SideBySide {
    double game = 0, floor = 0;  ///< medians, ms
    long hits = 0;
};

SideBySide sideBySide(fb::Engine& e, int creatures, int frames, float dt) {
    FlatFloor floor(creatures);
    std::vector<double> game, flat;
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        e.runFrame(dt);
        auto t1 = Clock::now();
        floor.step(dt);
        auto t2 = Clock::now();
        game.push_back(ms(t1 - t0));
        flat.push_back(ms(t2 - t1));
    }
    return {percentile(game, 0.5), percentile(flat, 0.5), floor.hits()};
}

/// Stage 1 as the benchmark plays it: the first fish with a booster and health bought, the
/// stage tutorial seen; with the fish taken out of the water when out is set.
void startStage(fb::HeadlessGame& game, bool out) {
    fb::Engine& e = game.engine();
    fb::Store& store = e.store();
    store.setInt(fb::keys::pint, 2);
    store.setInt(fb::keys::booster(2), 24);
    store.setInt(fb::keys::health(2), 60);
    store.setInt(fb::keys::ttgame, 1);
    e.loadSceneNow("Scene1");
    if (out) {
        game.frames(1);
        for (fb::ObjectRef o : e.findAllWithTag("Player")) o.setActive(false);
    }
}

/// Whether name is one of the reef's seven sized fish (the shark, which wears a cue too, is not
/// one of them: the crowd is made of the fish alone, as it always was here).
bool isReefFish(const std::string& name) {
    for (const char* fish : fb::sealife_names::kCreatureOfSize[0])
        if (name == fish) return true;
    return false;
}

/// For each count: a fresh stage 1 given that many copies of its fish templates at once.
int spawnedAtOnce(const std::vector<int>& counts) {
    const float dt = 1.f / 60;
    std::printf(
        "stage 1, fish out of the water, crowds spawned at once (copies of every fish template in turn)\n");
    std::printf("%10s %12s %14s %16s %16s %10s\n", "spawned", "creatures", "frame p50 ms", "ns a creature",
                "floor p50 ms", "x floor");
    for (int n : counts) {
        fb::HeadlessOptions opt;
        opt.seed = 2026;
        fb::HeadlessGame game(opt, fb::registerGame);
        fb::Engine& e = game.engine();
        startStage(game, true);
        std::vector<fb::ObjectRef> templates;
        for (fb::ObjectRef o : e.objects())
            if (!o.activeSelf() && !o.parent() && isReefFish(o.name())) templates.push_back(o);
        if (templates.empty()) {
            std::fprintf(stderr, "stage_bench: stage 1 has no fish templates\n");
            return 1;
        }
        for (int i = 0; i < n; ++i) e.instantiate(templates[std::size_t(i) % templates.size()]);
        game.frames(120);
        const int creatures = creatureCount(e);
        SideBySide s = sideBySide(e, creatures, 600, dt);
        std::printf("%10d %12d %14.3f %16.1f %16.4f %10.1f\n", n, creatures, s.game, s.game * 1e6 / creatures,
                    s.floor, s.game / s.floor);
    }
    return 0;
}

/// N copies of EnemyL and of enemyR in a stage 1 without the fish and the spawners, 0.02 s a step.
int pairOfKinds(int n) {
    const float dt = 0.02f;
    fb::HeadlessOptions opt;
    opt.seed = 2026;
    opt.frameSeconds = dt;
    fb::HeadlessGame game(opt, fb::registerGame);
    fb::Engine& e = game.engine();
    startStage(game, true);
    fb::ObjectRef left, right;
    for (fb::ObjectRef o : e.objects()) {
        if (o.name().rfind("EnemyControl", 0) == 0) o.setActive(false);
        if (!o.activeSelf() && !o.parent() && o.name() == "EnemyL") left = o;
        if (!o.activeSelf() && !o.parent() && o.name() == "enemyR") right = o;
    }
    if (!left || !right) {
        std::fprintf(stderr, "stage_bench: stage 1 has no EnemyL or enemyR template\n");
        return 1;
    }
    for (int i = 0; i < n; ++i) {
        e.instantiate(left);
        e.instantiate(right);
    }
    for (int i = 0; i < 120; ++i) e.runFrame(dt);
    const int creatures = creatureCount(e);
    SideBySide s = sideBySide(e, creatures, 600, dt);
    std::printf("stage 1, fish and spawners off, %d EnemyL and %d enemyR, 0.02 s steps\n", n, n);
    std::printf("%12s %14s %16s %16s %10s\n", "creatures", "frame p50 ms", "ns a creature", "floor p50 ms",
                "x floor");
    std::printf("%12d %14.3f %16.1f %16.4f %10.1f\n", creatures, s.game, s.game * 1e6 / creatures, s.floor,
                s.game / s.floor);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "pair")
        return pairOfKinds(argc > 2 ? std::max(1, std::atoi(argv[2])) : 2300);
    if (argc > 1 && std::string(argv[1]) == "spawn") {
        std::vector<int> counts;
        for (int i = 2; i < argc; ++i) counts.push_back(std::max(1, std::atoi(argv[i])));
        if (counts.empty()) counts = {800, 2000, 4600, 10000};
        return spawnedAtOnce(counts);
    }
    int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    bool crowd = argc > 2 && std::string(argv[2]) == "crowd";
    fb::HeadlessOptions opt;
    opt.seed = 2026;
    fb::HeadlessGame game(opt, fb::registerGame);
    fb::Engine& e = game.engine();
    startStage(game, crowd);

    std::mt19937 rng(11);
    std::uniform_real_distribution<float> angle(0, 6.2831853f);
    const float dt = 1.f / 60;
    const long totalFrames = long(minutes) * 60 * 60;
    std::vector<double> sim, drawn;
    sim.reserve(3600);
    drawn.reserve(3600);
    fb::RenderAtlas atlas;
    fb::SceneDrawer drawer(atlas);
    fb::DrawList list;
    bool down = false;
    int continues = 0;

    std::printf("stage 1, %s, %d minutes of game time at 60 frames a second\n",
                crowd ? "fish out of the water (the whole crowd)" : "steering bot", minutes);
    std::printf("%8s %10s %14s %14s %18s %18s %12s\n", "minute", "creatures", "sim p50 ms", "sim p99 ms",
                "sim+draw p50 ms", "sim+draw p99 ms", "peak MiB");
    for (long f = 1; f <= totalFrames; ++f) {
        // The bot: a new heading every two seconds, like a thumb on the joystick.
        if (f % 120 == 1) {
            if (!down) e.input().queuePointer(fb::PointerKind::Down, {300, 300});
            down = true;
            float a = angle(rng);
            e.input().queuePointer(fb::PointerKind::Drag, {300 + 150 * std::cos(a), 300 + 150 * std::sin(a)});
        }
        // When the run ends it takes the continue advert, so the sea keeps filling.
        if (auto* gc = e.findComponent<fb::game_controller>();
            gc && (gc->gocanvas.activeSelf() || e.timeScale() == 0)) {
            gc->gocanvas.setActive(false);
            gc->htimer = 0;
            e.setTimeScale(1);
            ++continues;
        }
        auto t0 = Clock::now();
        e.runFrame(dt);
        auto t1 = Clock::now();
        bool sample = (f % (10L * 3600)) > (10L * 3600 - 600) || f > totalFrames - 600;
        if (sample) {
            list = {};
            drawer.build(e, {1280, 720}, list);
            auto t2 = Clock::now();
            sim.push_back(ms(t1 - t0));
            drawn.push_back(ms(t2 - t0));
        }
        bool report = f % (10L * 3600) == 0 || f == totalFrames;
        if (report) {
            long minute = f / 3600;
            if (minute == 10 || minute == 30 || minute == 60 || f == totalFrames)
                std::printf("%8ld %10d %14.3f %14.3f %18.3f %18.3f %12.1f\n", minute, creatureCount(e),
                            percentile(sim, 0.5), percentile(sim, 0.99), percentile(drawn, 0.5),
                            percentile(drawn, 0.99), double(peakMemoryKiB()) / 1024);
            sim.clear();
            drawn.clear();
        }
    }
    int creatures = creatureCount(e);
    // Side by side: 600 more frames of the game, each followed by a step of the flat floor.
    SideBySide s = sideBySide(e, creatures, 600, dt);
    std::printf(
        "side by side, 600 frames: the game's frame %.3f ms, a flat loop over %d positions and "
        "four colliders %.4f ms (%ld hits): %.1f times the floor\n",
        s.game, creatures, s.floor, s.hits, s.game / s.floor);
    double bare = bareBox2dStepMs(creatures);
    std::printf("continues taken by the bot: %d\n", continues);
    std::printf("bare Box2D 2.4, %d sensor circles moved by SetTransform, pairs filtered: %.3f ms a step\n",
                creatures, bare);
    return 0;
}
