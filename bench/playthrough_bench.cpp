// playthrough_bench: the game in its real window, at its real frame rate, played by a scripted
// player through menu -> stage 1 -> game over -> continue -> menu -> MY SEA -> menu, timing every
// present and the process's memory along the way.
//
//   playthrough_bench [the game's options] --bench-report FILE [--bench-frames FILE]
//
// The player only gives input: it clicks the named controls at their middles through the
// window's event queue (mouse down, then up the next frame), as a person with a mouse would, and
// waits for what the game shows (a scene loaded, a panel up, an advert on screen). The one thing
// it does besides is the catch: it puts a bigger fish of the reef onto the player's fish, which
// then catches it as any other would. The continue is the rewarded advert watched to its end.
//
// Each step waits at most kStepSeconds of real time; a step that doesn't come exits 1 naming it.
// The report (FILE) lists the moments of the play-through: the longest time between two presents
// in each, and the peak resident size of the process over each (Linux's VmHWM, set back at the
// start of each part through /proc/self/clear_refs). --bench-frames writes every frame: its
// number, the milliseconds since the loop started at its present, the time since the previous
// present, the scene and the part of the play-through.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/game_window.h"
#include "platform/ads/ad_network.h"
#include "platform/ui/ui.h"
#include "scenes/stage_scene.h"
#include "sealife/sea_fish.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kStepSeconds = 40;

std::string g_reportPath, g_framesPath;

bool takeFlag(const std::string& flag, const char* value) {
    if (flag == "--bench-report") return (g_reportPath = value, true);
    if (flag == "--bench-frames") return (g_framesPath = value, true);
    return false;
}

/// A field of /proc/self/status in kB ("VmHWM", "VmRSS"), or -1.
long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0 && line.size() > std::strlen(field) && line[std::strlen(field)] == ':')
            return std::strtol(line.c_str() + std::strlen(field) + 1, nullptr, 10);
    return -1;
}

/// Sets the process's peak resident size back to what it holds now.
void resetPeak() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
}

struct Frame {
    int number;
    double at;   ///< ms since the loop started, at the end of its present
    double gap;  ///< ms since the previous present (the first: since the loop started)
    std::string scene;
    int part;
};

struct Part {
    std::string name;
    int firstFrame;
    long peakKb = -1;  ///< the process's peak resident size over the part
};

/// One step of the scripted player: runs each frame until it returns true.
struct Step {
    std::string what;
    std::function<bool(int frame)> run;
};

class Player {
public:
    explicit Player(fb::DesktopGame& game) : m_game(game) {}

    fb::Engine& engine() { return m_game.engine(); }

    /// The first object of that name, active or not.
    fb::ObjectRef named(const std::string& name) {
        for (fb::ObjectRef r : engine().objects())
            if (r.name() == name) return r;
        return {};
    }
    bool up(const std::string& name) {
        fb::ObjectRef o = named(name);
        return o && o.activeInHierarchy() && o.get<fb::UiRect>();
    }
    /// Up, and the one control a press at its middle reaches (no panel still sliding over it).
    bool pressable(const std::string& name) {
        return up(name) && fb::uiHitTest(fb::uiRectOf(named(name)).center()) == named(name);
    }
    /// Presses the control at its middle now and lets go the next frame.
    void click(const std::string& name, int frame) {
        fb::Vec2 ui = fb::uiRectOf(named(name)).center();
        fb::SdlRenderer& r = m_game.renderer();
        fb::Vec2 px = r.viewport().toPixels(ui), k = r.pixelsPerPoint();
        m_pressX = int(px.x / k.x);
        m_pressY = int(px.y / k.y);
        std::fprintf(stderr, "playthrough_bench: frame %d: %s pressed at UI %.0f, %.0f (window %d, %d)\n",
                     frame, name.c_str(), double(ui.x), double(ui.y), m_pressX, m_pressY);
        mouse(SDL_MOUSEBUTTONDOWN);
        m_releaseAt = frame + 1;
    }
    /// Lets go of a press of the frame before.
    void release(int frame) {
        if (frame == m_releaseAt) mouse(SDL_MOUSEBUTTONUP);
    }
    void key(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(m_game.renderer().window());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        SDL_PushEvent(&e);
    }
    void quit() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }
    std::optional<fb::ads::Format> advert() {
        fb::ads::AdNetwork* net = fb::Engine::exists() ? fb::engine().ads() : nullptr;
        return net ? net->showing() : std::nullopt;
    }

private:
    void mouse(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(m_game.renderer().window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = m_pressX;
        e.button.y = m_pressY;
        SDL_PushEvent(&e);
    }
    fb::DesktopGame& m_game;
    int m_pressX = 0, m_pressY = 0, m_releaseAt = -1;
};

struct Bench {
    std::vector<Frame> frames;
    std::vector<Part> parts;
    std::vector<Step> steps;
    std::size_t step = 0;
    Clock::time_point loopStart, stepStart, mark;
    std::string failed;
    std::string scene;
    fb::ObjectRef catcher;
    fb::Vec3 catchAt;

    double secondsSince(Clock::time_point t) const {
        return std::chrono::duration<double>(Clock::now() - t).count();
    }
    void beginPart(const std::string& name, int frame) {
        if (!parts.empty()) parts.back().peakKb = statusKb("VmHWM");
        resetPeak();
        parts.push_back({name, frame});
    }
};

/// The play-through, step by step. Each part of the report begins where its step says.
void script(Bench& b, Player& p) {
    auto wait = [&b](double seconds) {
        return [&b, seconds](int) { return b.secondsSince(b.mark) >= seconds; };
    };
    auto sceneIs = [&b](const char* name) { return [&b, name](int) { return b.scene == name; }; };
    auto add = [&b](std::string what, std::function<bool(int)> run) {
        b.steps.push_back({std::move(what), run});
    };
    // Clicks name once it can be pressed, and a moment has passed since the last step (as a
    // person takes); the part named begins with the frame of the press.
    auto clickPart = [&b, &p](const std::string& name, const std::string& part) {
        return [&b, &p, name, part](int frame) {
            if (b.secondsSince(b.mark) < 0.5 || !p.pressable(name)) return false;
            p.click(name, frame);
            if (!part.empty()) b.beginPart(part, frame);
            return true;
        };
    };
    // Closes the menu's tutorial, page by page, as long as it is up; then some time on the menu.
    auto menuSettles = [&b, &p](int frame) {
        if (p.up("ttNextButton")) {
            if (b.secondsSince(b.mark) > 0.5 && p.pressable("ttNextButton")) {
                p.click("ttNextButton", frame);
                b.mark = Clock::now();
            }
            return false;
        }
        return b.secondsSince(b.mark) > 1.5;
    };

    add("the menu", menuSettles);
    add("PLAY", clickPart("playBtn", "PLAY -> stage 1"));
    add("stage 1 loaded", sceneIs("Scene1"));
    add("the stage's tutorial", [&b, &p](int frame) {
        // LET'S GO! on a first visit; a returning player's stage has none.
        if (p.pressable(fb::stage_names::kTutorialClose) && b.secondsSince(b.mark) > 0.5) {
            p.click(fb::stage_names::kTutorialClose, frame);
            return true;
        }
        return b.secondsSince(b.mark) > 2;
    });
    add("play", [&b, &p](int frame) {
        // Steers a little with the arrows, as a player would, for some seconds of play.
        double s = b.secondsSince(b.mark);
        if (frame % 40 == 0) p.key(SDLK_UP, (frame / 40) % 2 == 0);
        if (frame % 55 == 0) p.key(SDLK_RIGHT, (frame / 55) % 2 == 0);
        if (s < 6) return false;
        p.key(SDLK_UP, false);
        p.key(SDLK_RIGHT, false);
        return true;
    });
    add("the catch", [&b, &p](int frame) {
        // A bigger fish of the reef made beside the player's fish; it takes its place a frame later.
        fb::Engine& e = p.engine();
        fb::ObjectRef fish = e.findWithTag("Player"), original = p.named("enemyL3");
        if (!fish || !original || e.timeScale() == 0) return false;
        b.beginPart("the catch", frame);
        b.catchAt = fish.transform().position();
        b.catcher = e.instantiate(original);
        return true;
    });
    add("the catcher placed", [&b](int) {
        // It starts at its lane's start; moved a little to one side of the fish.
        if (auto* c = b.catcher.get<fb::enemyL3>()) c->xpos = b.catchAt.x - 1.4f, c->ypos = b.catchAt.y;
        return true;
    });
    add("the fish caught", [&p](int) { return p.engine().timeScale() == 0; });
    add("the interstitial", [&b, &p](int frame) {
        if (p.advert() != fb::ads::Format::Interstitial) return false;
        b.beginPart("the interstitial", frame);
        return true;
    });
    add("the interstitial closable", clickPart("adCloseButton", "game over"));
    add("CONTINUE", clickPart(fb::stage_names::kOverContinueAd, ""));
    add("the rewarded advert", [&b, &p](int frame) {
        if (p.advert() != fb::ads::Format::Rewarded) return false;
        b.beginPart("the rewarded advert", frame);
        b.mark = Clock::now();
        return true;
    });
    add("the rewarded advert watched",
        [&b, close = clickPart("adCloseButton", "play after the continue")](int frame) {
            // The reward is earned by the whole countdown; the close control is there from the start.
            return b.secondsSince(b.mark) >= fb::ads::AdNetwork::kRewardedSeconds + 0.5 && close(frame);
        });
    add("the run going on", [&p](int) { return !p.advert() && p.engine().timeScale() > 0; });
    add("some play", wait(3));
    add("pause", clickPart(fb::stage_names::kPause, ""));
    add("the pause's MENU", clickPart(fb::stage_names::kPauseMenu, "stage 1 -> menu"));
    add("the menu loaded", sceneIs("Menu"));
    add("the menu", wait(2));
    add("MY SEA", clickPart("mySeaButton", "menu -> MY SEA"));
    add("MY SEA loaded", sceneIs("MySea"));
    add("the aquarium", wait(3));
    add("MENU", clickPart("backButton", "MY SEA -> menu"));
    add("the menu loaded", sceneIs("Menu"));
    add("the menu", wait(2));
    add("the end", [&p](int) {
        p.quit();
        return true;
    });
}

/// The largest gap among frames [from, to] (1-based, clipped), and the frame that had it.
std::pair<double, int> longest(const std::vector<Frame>& f, int from, int to) {
    std::pair<double, int> best{0, 0};
    for (const Frame& x : f)
        if (x.number >= from && x.number <= to && x.gap > best.first) best = {x.gap, x.number};
    return best;
}

void writeReport(const Bench& b, long bareKb) {
    std::FILE* out = g_reportPath == "-" ? stdout : std::fopen(g_reportPath.c_str(), "w");
    if (!out) return;
    const auto& f = b.frames;
    auto line = [&](const char* moment, int from, int to) {
        auto [ms, at] = longest(f, from, to);
        if (at == 0) return (void)std::fprintf(out, "moment  %-44s       - (not reached)\n", moment);
        std::fprintf(out, "moment  %-44s %7.1f ms  (frame %d)\n", moment, ms, at);
    };
    const int last = f.empty() ? 0 : f.back().number;
    // A moment not reached starts past the end.
    auto reached = [last](int first) { return first > 0 ? first : last + 10; };
    auto firstOf = [&](const std::string& part) {
        for (const Part& p : b.parts)
            if (p.name == part) return p.firstFrame;
        return 0;
    };
    auto firstScene = [&](const std::string& scene, int after) {
        for (const Frame& x : f)
            if (x.number > after && x.scene == scene) return x.number;
        return last + 10;
    };
    const int play = reached(firstOf("PLAY -> stage 1")), stage = firstScene("Scene1", play);
    const int catchAt = reached(firstOf("the catch")), inter = reached(firstOf("the interstitial"));
    const int rewarded = reached(firstOf("the rewarded advert")),
              after = reached(firstOf("play after the continue"));
    const int toMenu = reached(firstOf("stage 1 -> menu")), menu2 = firstScene("Menu", toMenu);
    const int toSea = reached(firstOf("menu -> MY SEA")), sea = firstScene("MySea", toSea);
    const int back = reached(firstOf("MY SEA -> menu")), menu3 = firstScene("Menu", back);
    std::fprintf(out, "frames %d over %.1f s\n", last, f.empty() ? 0 : f.back().at / 1000);
    if (!f.empty()) std::fprintf(out, "moment  %-44s %7.1f ms\n", "menu start: the first frame", f[0].gap);
    line("menu start: frames 2-10", 2, 10);
    line("menu, after the start", 11, play - 1);
    line("PLAY: the transition's first frames", play, play + 2);
    line("PLAY -> stage: the transition", play + 3, stage - 2);
    line("PLAY -> stage: the frames that load it", stage - 1, stage + 1);
    line("stage: during play", stage + 30, catchAt - 1);
    line("the catch, to the interstitial", catchAt, inter - 1);
    line("opening the interstitial", inter, inter + 3);
    line("opening the rewarded advert", rewarded, rewarded + 3);
    line("stage: play after the continue", after + 30, toMenu - 1);
    line("stage -> menu: the frames that load it", menu2 - 1, menu2 + 1);
    line("entering MY SEA: the frames that load it", sea - 1, sea + 1);
    line("MY SEA -> menu: the frames that load it", menu3 - 1, menu3 + 1);
    line("the whole play-through", 1, last);
    const double MiB = 1024;
    long overall = 0;
    for (const Part& p : b.parts) overall = std::max(overall, p.peakKb);
    auto memory = [&](const char* part, long kb) {
        std::fprintf(out, "memory  %-44s %7.1f MiB peak", part, double(kb) / MiB);
        // The bare window's figure comes from the script (FISHBONE_BARE_WINDOW_KB).
        if (bareKb > 0) std::fprintf(out, "  %7.1f MiB over the bare window", double(kb - bareKb) / MiB);
        std::fprintf(out, "\n");
    };
    for (const Part& p : b.parts) memory(p.name.c_str(), p.peakKb);
    memory("the whole play-through", overall);
    if (out != stdout) std::fclose(out);
    if (!g_framesPath.empty()) {
        std::ofstream frames(g_framesPath);
        frames << "frame\tat_ms\tgap_ms\tscene\tpart\n";
        for (const Frame& x : f)
            frames << x.number << '\t' << x.at << '\t' << x.gap << '\t' << x.scene << '\t'
                   << b.parts[std::size_t(x.part)].name << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    static Bench bench;
    std::unique_ptr<Player> player;
    fb::GameWindowExtras extras;
    extras.flag = takeFlag;
    extras.beforeRun = [&player](fb::DesktopGame& game) {
        Bench& b = bench;
        player = std::make_unique<Player>(game);
        script(b, *player);
        b.scene = game.engine().activeScene().name;
        b.loopStart = b.stepStart = b.mark = Clock::now();
        b.beginPart("menu start", 1);
        game.beforeFrame = [&b, &player](int frame) {
            Player& p = *player;
            p.release(frame);
            if (!b.failed.empty()) return;
            if (b.step < b.steps.size() && b.steps[b.step].run(frame)) {
                ++b.step;
                b.stepStart = b.mark = Clock::now();
            } else if (b.step < b.steps.size() && b.secondsSince(b.stepStart) > kStepSeconds) {
                b.failed = b.steps[b.step].what;
                p.quit();
            }
        };
        game.afterFrame = [&b, &game](int frame) {
            double at = std::chrono::duration<double, std::milli>(Clock::now() - b.loopStart).count();
            double gap = b.frames.empty() ? at : at - b.frames.back().at;
            b.scene = game.engine().activeScene().name;
            b.frames.push_back({frame, at, gap, b.scene, int(b.parts.size()) - 1});
        };
    };
    int code = fb::runGameWindow(argc, argv, extras);
    if (bench.parts.empty()) return code ? code : 1;
    bench.parts.back().peakKb = statusKb("VmHWM");
    long bareKb = 0;
    if (const char* bare = std::getenv("FISHBONE_BARE_WINDOW_KB")) bareKb = std::atol(bare);
    if (g_reportPath.empty()) g_reportPath = "-";
    writeReport(bench, bareKb);
    if (!bench.failed.empty()) {
        std::fprintf(stderr,
                     "playthrough_bench: the play-through stopped at \"%s\" (nothing came in %.0f s)\n",
                     bench.failed.c_str(), kStepSeconds);
        return 1;
    }
    if (bench.step < bench.steps.size()) {
        std::fprintf(stderr, "playthrough_bench: the window closed at \"%s\"\n",
                     bench.steps[bench.step].what.c_str());
        return 1;
    }
    return code;
}
