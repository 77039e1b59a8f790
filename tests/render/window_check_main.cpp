// fishbone-window-check: the game in its window, as players start it, with the tests' own scenes
// ("Fixture", "RenderCheck", "RenderShowcase") beside the game's and input scripted through
// the window's event queue. The window tests drive it under a virtual display.
//
//   fishbone-window-check [the game's options] [--test-mouse-path X,Y;X,Y;...]
//                         [--test-touch-path X,Y;...]... [--test-key escape|back|f11@FRAME]...
//                         [--test-focus-loss FRAME] [--test-close FRAME]
//
// A path goes down at its first point (window points) in frame 10, moves to each later point
// one frame apart and comes up at the last point one frame later; touch paths start together,
// each its own finger. --test-close prints where the window is ("window: WxH at X,Y, in a window"
// or "..., on the whole screen") and closes it, as the player's click on its close button would.
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fixture/fixture.h"
#include "main/game_window.h"
#include "render/render_scenes.h"

namespace {

struct Path {
    std::vector<fb::Vec2> points;
    std::optional<std::int64_t> finger;  ///< none: the mouse
};
struct Key {
    SDL_Keycode code;
    int frame;
};

constexpr int kPathStart = 10;

std::vector<Path> g_paths;
std::vector<Key> g_keys;
int g_focusLossFrame = 0;
int g_closeFrame = 0;

/// Reads a frame number from 1 to INT_MAX.
bool parseFrame(const std::string& text, int& out) {
    char* end = nullptr;
    long long n = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end || n < 1 || n > INT_MAX) return false;
    out = int(n);
    return true;
}

/// Reads "X,Y;X,Y;..." window points.
bool parsePath(const std::string& s, std::vector<fb::Vec2>& out) {
    for (std::size_t start = 0; start <= s.size();) {
        std::size_t end = std::min(s.find(';', start), s.size());
        float x = 0, y = 0;
        if (std::sscanf(s.substr(start, end - start).c_str(), "%f,%f", &x, &y) != 2) return false;
        out.push_back({x, y});
        start = end + 1;
    }
    return !out.empty();
}

bool takeFlag(const std::string& flag, const char* value) {
    std::string v = value;
    if (flag == "--test-mouse-path" || flag == "--test-touch-path") {
        Path p;
        if (!parsePath(v, p.points)) return false;
        // Touch paths' SDL finger ids are large, as on real screens.
        std::size_t touches = std::size_t(std::count_if(g_paths.begin(), g_paths.end(),
                                                        [](const Path& q) { return q.finger.has_value(); }));
        if (flag == "--test-touch-path") p.finger = std::int64_t(1000 + 17 * touches);
        g_paths.push_back(std::move(p));
        return true;
    }
    if (flag == "--test-key") {
        std::size_t at = v.find('@');
        Key k{};
        if (at == std::string::npos || !parseFrame(v.substr(at + 1), k.frame)) return false;
        std::string name = v.substr(0, at);
        if (name == "escape")
            k.code = SDLK_ESCAPE;
        else if (name == "back")
            k.code = SDLK_AC_BACK;
        else if (name == "f11")
            k.code = SDLK_F11;
        else
            return false;
        g_keys.push_back(k);
        return true;
    }
    if (flag == "--test-focus-loss") return parseFrame(v, g_focusLossFrame);
    if (flag == "--test-close") return parseFrame(v, g_closeFrame);
    return false;
}

/// Pushes the events scripted for this frame into the window's queue, as SDL would deliver them.
void pushScripted(SDL_Window* window, int frame) {
    Uint32 windowId = SDL_GetWindowID(window);
    for (const Key& k : g_keys) {
        if (k.frame != frame) continue;
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = windowId;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = k.code;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(k.code);
            SDL_PushEvent(&e);
        }
    }
    if (frame == g_focusLossFrame) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (frame == g_closeFrame) {
        int x = 0, y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
        std::printf("window: %dx%d at %d,%d, %s\n", w, h, x, y, full ? "on the whole screen" : "in a window");
        std::fflush(stdout);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&e);
    }
    for (const Path& path : g_paths) {
        if (frame < kPathStart) continue;
        std::size_t step = std::size_t(frame - kPathStart);
        std::size_t last = path.points.size();  // steps 0..n-1: down, then moves; step n: up
        if (step > last) continue;
        fb::Vec2 p = path.points[std::min(step, last - 1)];
        fb::Vec2 prev = step > 0 ? path.points[step - 1] : p;
        SDL_Event e{};
        if (path.finger) {
            e.type = step == 0 ? SDL_FINGERDOWN : step == last ? SDL_FINGERUP : SDL_FINGERMOTION;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = *path.finger;
            e.tfinger.x = p.x / std::max(w, 1);
            e.tfinger.y = p.y / std::max(h, 1);
            e.tfinger.dx = (p.x - prev.x) / std::max(w, 1);
            e.tfinger.dy = (p.y - prev.y) / std::max(h, 1);
            e.tfinger.pressure = step == last ? 0.f : 1.f;
            e.tfinger.windowID = windowId;
        } else if (step == 0 || step == last) {
            e.type = step == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = windowId;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = step == 0 ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = int(p.x);
            e.button.y = int(p.y);
        } else {
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = windowId;
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = int(p.x);
            e.motion.y = int(p.y);
            e.motion.xrel = int(p.x - prev.x);
            e.motion.yrel = int(p.y - prev.y);
        }
        SDL_PushEvent(&e);
    }
}

void registerTestScenes(fb::Engine& engine, fb::ClassRegistry& classes) {
    fb::fixture::registerFixture(engine, classes);
    fb::rendertest::registerRenderScenes(engine, classes);
}

}  // namespace

int main(int argc, char** argv) {
    fb::GameWindowExtras extras;
    extras.registerMore = registerTestScenes;
    extras.flag = takeFlag;
    extras.beforeRun = [](fb::DesktopGame& game) {
        SDL_Window* window = game.renderer().window();
        game.beforeFrame = [window](int frame) { pushScripted(window, frame); };
    };
    return fb::runGameWindow(argc, argv, extras);
}
