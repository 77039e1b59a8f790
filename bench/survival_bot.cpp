// How long a player who steers by sight survives, and whether what caught them was plain to see:
// a bot that sees only what is on the screen (where each creature is, how large it is drawn, and
// the danger cue where the game shows one) plays the first fish of each stage with the joystick,
// fleeing what looks dangerous and chasing the nearest food. When it is caught it takes the
// game-over panel's continue (watching the adverts to their end), up to three times a run.
//
//   build/bench/survival_bot [RUNS] [SECONDS] [sizes]   (default 50 runs of at most 90 s of play a stage)
//
// With "sizes" the bot ignores the danger cue and judges by drawn size alone.
//
// Over many seeded runs it reports the median game time to the first catch (a run never caught
// counts its whole length), the median score, who caught the fish, how many catches came from a
// creature that showed no danger cue as it caught, how many from one that had been in sight (drawn
// in the window) for less than a second of game time, and the median game time from a continue to
// the next catch. The catcher is the creature that began to touch the fish in the frame the run
// froze, as a witness on the fish hears it; none of this recording steers the bot.
//
// The rules are the game's; what changes between versions is only what the screen tells, so
// the figures show how much a player can read from it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "level/game_controller.h"
#include "platform/ads/ad_network.h"
#include "platform/app/headless.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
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

// The cue the game shows on the creature, if it shows one.
std::optional<Looks> cueOn(ObjectRef creature);

// The largest sprite drawn for the object or its children, as world width × height.
float drawnArea(ObjectRef o) {
    float best = 0;
    auto consider = [&](ObjectRef s) {
        if (!s.activeInHierarchy()) return;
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
std::optional<Looks> cueOn(ObjectRef creature) {
    std::optional<DangerCue::Shows> cue = DangerCue::shownOn(creature);
    if (!cue) return std::nullopt;
    return *cue == DangerCue::Shows::Food     ? Looks::Food
           : *cue == DangerCue::Shows::Danger ? Looks::Danger
                                              : Looks::Harmless;
}
#else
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

// ---------------------------------------------------------------- what the bot records
//
// None of this steers: it only watches, as a player's memory would, which creature ended a run
// and for how long that creature had been in sight. A witness on the fish hears every creature
// that begins to touch it; the catcher is the one that began to touch it in the very frame the
// run froze.

// A sprite's drawn rectangle in the world.
struct Box {
    Vec2 centre, half;
};

bool meet(const Box& a, const Box& b) {
    return std::abs(a.centre.x - b.centre.x) <= a.half.x + b.half.x &&
           std::abs(a.centre.y - b.centre.y) <= a.half.y + b.half.y;
}

// The part of the world the stage camera shows now.
Box view(Engine& e) {
    ObjectRef camera = e.find("Main Camera");
    const Camera* cam = camera ? camera.get<Camera>() : nullptr;
    Vec2 screen = e.input().screenSize();
    float halfH = cam ? cam->orthographicSize : 5;
    float halfW = halfH * (screen.y > 0 ? screen.x / screen.y : 16.f / 9.f);
    Vec3 at = camera ? camera.transform().position() : Vec3{};
    return {{at.x, at.y}, {halfW, halfH}};
}

// Whether any of the creature's own pictures is drawn inside the window.
bool onScreen(ObjectRef o, const Box& window) {
    bool seen = false;
    auto consider = [&](ObjectRef s) {
        if (seen || !s.activeInHierarchy()) return;
        if (const Sprite* sp = s.get<Sprite>()) {
            Vec3 p = s.transform().position();
            Vec2 scale = s.transform().worldScale2D();
            Box drawn{{p.x, p.y}, {std::abs(sp->size.x * scale.x) / 2, std::abs(sp->size.y * scale.y) / 2}};
            seen = sp->color.a > 0 && meet(drawn, window);
        }
    };
    consider(o);
    for (ObjectRef c : o.data()->children) consider(c);
    return seen;
}

// Sits on the player's fish and hears each collider that begins to touch it.
class Witness : public Component {
public:
    struct Touch {
        ObjectRef other;
        std::string name;
        std::uint64_t frame;
    };
    std::vector<Touch> touches;  // this frame's

    void triggerEntered(const Contact& c) { touches.push_back({c.other, c.name(), engine().frameCount()}); }
};

struct Catch {
    std::string by;      // the catcher's name, "" when the fish starved
    bool marked = true;  // the catcher showed the danger cue as it caught
    double seenFor = 0;  // seconds of game time it had been in sight
};

struct Run {
    float seconds;  // game time to the first catch (or the end of the run)
    int score;
    bool caught;
    std::vector<Catch> catches;
    std::vector<float> afterContinue;  // game time from each continue to the next catch
    int continues = 0;
};

// The bot's memory: since when each creature has been in sight, and whether it showed danger.
class Watcher {
public:
    explicit Watcher(Engine& e) : m_engine(e) {}

    // Before a frame: what is in sight, and what each creature shows.
    void before(ObjectRef fish) {
        if (!fish.get<Witness>()) m_engine.add<Witness>(fish);
        fish.get<Witness>()->touches.clear();
        std::vector<Seen> now;
        now.reserve(m_seen.size() + 8);
        Box window = view(m_engine);
        for (ObjectRef o : m_engine.objects()) {
            if (!isCreature(o)) continue;
            Seen w = remembered(o);
            w.object = o;
            if (!onScreen(o, window))
                w.since = -1;
            else if (w.since < 0)
                w.since = m_engine.time().now;
            w.marked = cueOn(o) == Looks::Danger;
            now.push_back(w);
        }
        m_seen = std::move(now);
        m_fish = fish;
    }

    // The run froze in the frame just played: the creature that began to touch the fish in it.
    Catch caught() const {
        const Witness* w = m_fish ? m_fish.get<Witness>() : nullptr;
        if (!w) return {"?", false, 0};
        const Witness::Touch* by = nullptr;
        for (const Witness::Touch& t : w->touches) {
            if (t.name == "DestL" || t.name == "DestR") continue;
            // A creature eaten in the same step stays a moment; the catcher goes at once or stays for
            // good (the shark, the whale): prefer one that is gone, else the last to touch.
            if (!by || !t.other || by->other) by = &t;
        }
        if (!by) return {"?", false, 0};
        for (const Seen& s : m_seen)
            if (same(s.object, by->other)) {
                double since = s.since < 0 ? m_engine.time().now : s.since;
                return {by->name, s.marked, m_engine.time().now - since};
            }
        return {by->name, false, 0};  // never seen at all
    }

private:
    struct Seen {
        ObjectRef object;
        double since = -1;  // game time it came into sight (and stayed in sight), -1 while out of it
        bool marked = false;
    };
    // The same object, also after it has gone (a gone handle compares equal to none).
    static bool same(ObjectRef a, ObjectRef b) {
        return a.index() == b.index() && a.generation() == b.generation();
    }
    Seen remembered(ObjectRef o) const {
        for (const Seen& s : m_seen)
            if (same(s.object, o)) return s;
        return {};
    }

    Engine& m_engine;
    std::vector<Seen> m_seen;
    ObjectRef m_fish;
};

ObjectRef playersFish(Engine& e) {
    ObjectRef me;
    for (ObjectRef o : e.findAllWithTag("Player"))
        if (o.activeInHierarchy()) me = o;
    return me;
}

// After a catch: the game-over panel's continue, its advert watched to the end, until play goes
// on (at most 30 s of real time); false when it never does.
bool continueRun(HeadlessGame& game) {
    Engine& e = game.engine();
    bool asked = false;
    for (int f = 0; f < 30 * 60; ++f) {
        auto* gc = e.findComponent<game_controller>();
        if (!gc) return false;
        ads::AdNetwork* network = fb::engine().ads();
        if (asked && e.timeScale() > 0 && !gc->gocanvas.activeSelf()) return true;
        if (network && network->showing()) {
            network->watch();  // the interstitial first, then the rewarded advert, each to its end
        } else if (gc->gocanvas.activeSelf() && !asked) {
            gc->ContinueGameAds();
            asked = network && network->showing();
        }
        game.frames(1);
    }
    return false;
}

constexpr int kContinues = 3;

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
    Run run{maxSeconds, 0, false, {}, {}, 0};
    Watcher watcher(e);
    double playStart = e.time().now, resumedAt = -1;
    const int frames = int(maxSeconds * 60);
    for (int f = 1; f <= frames; ++f) {
        ObjectRef me = playersFish(e);
        auto* gc = e.findComponent<game_controller>();
        if (!me || !gc) break;
        watcher.before(me);
        if (f % 6 == 1) {  // a player reacts about ten times a second
            Vec3 p = me.transform().position();
            Vec2 dir = steer({p.x, p.y}, look(e, me));
            e.input().queuePointer(PointerKind::Drag, thumb + dir * 120);
        }
        bool frozeBefore = e.timeScale() == 0;
        game.frames(1);
        bool caughtNow = !frozeBefore && e.timeScale() == 0 && gc->htimer > 1;
        bool starved = !caughtNow && gc->gocanvas.activeSelf();
        if (!caughtNow && !starved) continue;
        Catch c = caughtNow ? watcher.caught() : Catch{"", true, 0};
        run.catches.push_back(c);
        double at = e.time().now;
        if (!run.caught) {
            run.caught = true;
            run.seconds = float(at - playStart);
            run.score = e.store().getInt(keys::runScore(stage));
        }
        if (resumedAt >= 0) run.afterContinue.push_back(float(at - resumedAt));
        if (run.continues == kContinues || !continueRun(game)) break;
        ++run.continues;
        resumedAt = e.time().now;
        e.input().queuePointer(PointerKind::Up, thumb);  // a new touch after the advert
        e.input().queuePointer(PointerKind::Down, thumb);
    }
    if (!run.caught) run.score = e.store().getInt(keys::runScore(stage));
    return run;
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
        "a bot steering by sight (%s), the first fish of each stage, %d seeded runs of at most %.0f s of "
        "play,\n"
        "each caught run continued (its advert watched) up to %d times\n",
        g_sizesOnly ? "drawn sizes only" : "the danger cue where shown, else drawn sizes", runs, maxSeconds,
        kContinues);
    std::printf("%5s %4s %11s %6s %8s %9s %10s %11s %16s\n", "stage", "fish", "1st catch s", "score",
                "caught", "reached10", "by creature", "unmarked", "in sight < 1 s");
    for (int stage = 1; stage <= 3; ++stage) {
        std::vector<float> seconds, afterContinue;
        std::vector<int> scores;
        int caught = 0, ten = 0, byCreature = 0, unmarked = 0, unseen = 0, starved = 0, continues = 0;
        std::map<std::string, int> catchers, unmarkedBy, unseenBy;
        for (int r = 1; r <= runs; ++r) {
            Run run = play(stage, std::uint64_t(r), maxSeconds);
            seconds.push_back(run.seconds);
            scores.push_back(run.score);
            caught += run.caught;
            ten += run.score >= 10;
            continues += run.continues;
            afterContinue.insert(afterContinue.end(), run.afterContinue.begin(), run.afterContinue.end());
            for (const Catch& c : run.catches) {
                if (c.by.empty()) {
                    ++starved;
                    continue;
                }
                ++byCreature;
                ++catchers[c.by];
                if (!c.marked) ++unmarked, ++unmarkedBy[c.by];
                if (c.seenFor < 1.0) ++unseen, ++unseenBy[c.by];
            }
        }
        auto share = [&](int n) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%d (%.0f%%)", n, byCreature ? 100.0 * n / byCreature : 0.0);
            return std::string(buf);
        };
        std::printf("%5d %4d %11.1f %6d %5d/%-3d %6d/%-3d %10d %11s %16s\n", stage, (stage - 1) * 4 + 1,
                    median(seconds), median(scores), caught, runs, ten, runs, byCreature,
                    share(unmarked).c_str(), share(unseen).c_str());
        std::printf(
            "      continues %d, caught again after %zu of them: median %.1f s from a continue to the next "
            "catch;"
            " starved %d\n",
            continues, afterContinue.size(), median(afterContinue), starved);
        auto list = [](const char* what, const std::map<std::string, int>& m) {
            std::printf("      %s:", what);
            for (const auto& [name, n] : m) std::printf(" %s %d", name.c_str(), n);
            std::printf("%s\n", m.empty() ? " none" : "");
        };
        list("caught by", catchers);
        list("unmarked catchers", unmarkedBy);
        list("in sight under 1 s", unseenBy);
    }
    return 0;
}
