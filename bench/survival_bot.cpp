// How long a player who steers by sight survives: a bot that sees only what is on the screen
// (where each creature is, how large it is drawn, and the danger cue where the game shows one)
// plays the first fish of each stage with the joystick, fleeing what looks dangerous and chasing
// the nearest food. Over many seeded runs it reports the median survival time and score.
//
//   build/bench/survival_bot [RUNS] [SECONDS] [sizes]   (default 50 runs of at most 90 s a stage)
//
// With "sizes" the bot ignores the danger cue and judges by drawn size alone.
//
// The rules are the game's; what changes between versions is only what the screen tells, so
// the figures show how much a player can read from it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "level/game_controller.h"
#include "platform/app/headless.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "progress/keys.h"
#include "progress/stages.h"
#include "scenes/game.h"
#if __has_include("sealife/danger_cue.h")
#include "sealife/danger_cue.h"
#define FISHBONE_HAS_CUE 1
#endif

namespace {

using namespace fb;

// What the bot makes of a creature it sees.
enum class Looks { Food, Danger, Harmless };

struct Seen {
    Vec2 at;
    Looks looks;
};

// Whether the object is the game's danger cue on a creature (not the creature's own picture).
bool isCue(ObjectRef o);
// The cue the game shows on the creature, if it shows one.
std::optional<Looks> cueOn(ObjectRef creature);

// The largest sprite drawn for the object or its children, as world width × height.
float drawnArea(ObjectRef o) {
    float best = 0;
    auto consider = [&](ObjectRef s) {
        if (!s.activeInHierarchy() || isCue(s)) return;
        if (const Sprite* sp = s.get<Sprite>()) {
            Vec2 scale = s.transform().worldScale2D();
            best = std::max(best, std::abs(sp->size.x * scale.x * sp->size.y * scale.y));
        }
    };
    consider(o);
    for (ObjectRef c : o.data()->children) consider(c);
    return best;
}

#ifdef FISHBONE_HAS_CUE
bool isCue(ObjectRef o) { return DangerCue::isCue(o); }
std::optional<Looks> cueOn(ObjectRef creature) {
    std::optional<DangerCue::Shows> cue = DangerCue::shownOn(creature);
    if (!cue) return std::nullopt;
    return *cue == DangerCue::Shows::Food     ? Looks::Food
           : *cue == DangerCue::Shows::Danger ? Looks::Danger
                                              : Looks::Harmless;
}
#else
bool isCue(ObjectRef) { return false; }
std::optional<Looks> cueOn(ObjectRef) { return std::nullopt; }
#endif

bool isCreature(ObjectRef o) {
    if (!o.activeInHierarchy() || o.tag() == "Player" || o.tag() == "DestL" || o.tag() == "DestR")
        return false;
    return (o.get<CircleCollider>() || o.get<BoxCollider>()) && drawnArea(o) > 0;
}

bool g_sizesOnly = false;

// What the player can see of the creatures: the cue where the game draws one, else the size.
std::vector<Seen> look(Engine& e, ObjectRef fish) {
    std::vector<Seen> out;
    float fishArea = drawnArea(fish);
    for (ObjectRef o : e.objects()) {
        if (!isCreature(o)) continue;
        Vec3 p = o.transform().position();
        Looks bySize = drawnArea(o) < fishArea ? Looks::Food : Looks::Danger;
        Looks l = g_sizesOnly ? bySize : cueOn(o).value_or(bySize);
        out.push_back({{p.x, p.y}, l});
    }
    return out;
}

// The direction a thumb would steer: away from danger nearby, else toward the nearest food.
Vec2 steer(Vec2 me, const std::vector<Seen>& seen) {
    Vec2 away{0, 0};
    const Seen* food = nullptr;
    float foodDistance = 1e9f;
    for (const Seen& s : seen) {
        Vec2 d = me - s.at;
        float dist = std::max(0.3f, d.length());
        if (s.looks == Looks::Danger && dist < 4.5f) away += d / (dist * dist * dist);
        if (s.looks == Looks::Food && dist < foodDistance) {
            foodDistance = dist;
            food = &s;
        }
    }
    if (away.length() > 1e-4f) return away / away.length();
    if (food) {
        Vec2 d = food->at - me;
        return d.length() > 1e-4f ? d / d.length() : Vec2{0, 0};
    }
    return me.length() > 1 ? me * (-1.f / me.length()) : Vec2{0, 0};  // back toward the middle
}

struct Run {
    float seconds;
    int score;
    bool caught;
};

Run play(int stage, std::uint64_t seed, float maxSeconds) {
    HeadlessOptions opt;
    opt.seed = seed;
    HeadlessGame game(opt, registerGame);
    Engine& e = game.engine();
    int fish = (stage - 1) * 4 + 1;
    e.store().setInt(keys::pint, fish);
    e.store().setInt(keys::ttgame, 1);
    e.store().setInt(keys::firstlg, 1);
    e.loadSceneNow(std::string(stages::sceneOfStage(stage)));
    game.frames(2);
    const Vec2 thumb{300, 300};
    e.input().queuePointer(PointerKind::Down, thumb);
    const int frames = int(maxSeconds * 60);
    for (int f = 1; f <= frames; ++f) {
        ObjectRef me;
        for (ObjectRef o : e.findAllWithTag("Player"))
            if (o.activeInHierarchy()) me = o;
        auto* gc = e.findComponent<game_controller>();
        if (!me || !gc || gc->gocanvas.activeSelf() || e.timeScale() == 0)
            return {float(f) / 60, e.store().getInt(keys::runScore(stage)), true};
        if (f % 6 == 1) {  // a player reacts about ten times a second
            Vec3 p = me.transform().position();
            Vec2 dir = steer({p.x, p.y}, look(e, me));
            e.input().queuePointer(PointerKind::Drag, thumb + dir * 120);
        }
        game.frames(1);
    }
    return {maxSeconds, e.store().getInt(keys::runScore(stage)), false};
}

template <class T>
T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? T{} : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    float maxSeconds = argc > 2 ? float(std::max(5, std::atoi(argv[2]))) : 90;
    g_sizesOnly = argc > 3 && std::string(argv[3]) == "sizes";
    std::printf(
        "a bot steering by sight (%s), the first fish of each stage, %d seeded runs of at most %.0f s\n",
        g_sizesOnly ? "drawn sizes only" : "the danger cue where shown, else drawn sizes", runs, maxSeconds);
    std::printf("%6s %6s %18s %14s %10s %14s\n", "stage", "fish", "median survival s", "median score",
                "caught", "reached 10");
    for (int stage = 1; stage <= 3; ++stage) {
        std::vector<float> seconds;
        std::vector<int> scores;
        int caught = 0, ten = 0;
        for (int r = 1; r <= runs; ++r) {
            Run run = play(stage, std::uint64_t(r), maxSeconds);
            seconds.push_back(run.seconds);
            scores.push_back(run.score);
            caught += run.caught;
            ten += run.score >= 10;
        }
        std::printf("%6d %6d %18.1f %14d %7d/%-3d %10d/%d\n", stage, (stage - 1) * 4 + 1, median(seconds),
                    median(scores), caught, runs, ten, runs);
    }
    return 0;
}
