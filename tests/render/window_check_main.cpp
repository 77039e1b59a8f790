// fishbone-window-check: the game in its window, as players start it, with the tests' own scenes
// ("Fixture", "RenderCheck", "RenderShowcase") beside the game's and input scripted through
// the window's event queue. The window tests drive it under a virtual display.
//
//   fishbone-window-check [the game's options] [--test-mouse-path X,Y;X,Y;...]
//                         [--test-touch-path X,Y;...]... [--test-key escape|back|f11@FRAME]...
//                         [--test-focus-loss FRAME] [--test-close FRAME] [--test-events FILE]
//
// A path goes down at its first point (window points) in frame 10, moves to each later point
// one frame apart and comes up at the last point one frame later; touch paths start together,
// each its own finger. --test-close prints where the window is ("window: WxH at X,Y, in a window"
// or "..., on the whole screen") and closes it, as the player's click on its close button would.
//
// --test-events FILE pushes SDL events as its lines say, each "FRAME WHAT ...", before that frame
// (window points; "#" starts a comment):
//   FRAME mouse down|up left|right X Y      FRAME mouse move X Y      FRAME wheel NOTCHES
//   FRAME key down|up NAME (an SDL key name: Return, Left, Left Shift, P, W, ...)
//   FRAME pad attach | pad detach | pad axis leftx|lefty VALUE | pad button a|b|start down|up
//                                            (a controller of SDL's own making)
//   FRAME focus lost      FRAME size W H (the window's size)      FRAME quit
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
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

/// A line of --test-events: its frame and its words after the frame.
struct ScriptedEvent {
    int frame;
    std::vector<std::string> words;
};
std::vector<ScriptedEvent> g_events;

bool readEvents(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        ScriptedEvent e{};
        std::string frame;
        if (!(words >> frame)) continue;
        if (!parseFrame(frame, e.frame)) return false;
        for (std::string w; words >> w;) e.words.push_back(w);
        if (e.words.empty()) return false;
        g_events.push_back(std::move(e));
    }
    return true;
}

int g_virtualPad = -1;  ///< the device index of the attached virtual controller

/// Pushes one scripted event; false when the line means nothing.
bool pushEvent(SDL_Window* window, const std::vector<std::string>& w) {
    Uint32 windowId = SDL_GetWindowID(window);
    auto n = [&](std::size_t i) { return i < w.size() ? std::strtof(w[i].c_str(), nullptr) : 0.f; };
    auto rest = [&](std::size_t from) {
        std::string s;
        for (std::size_t i = from; i < w.size(); ++i) s += (s.empty() ? "" : " ") + w[i];
        return s;
    };
    SDL_Event e{};
    const std::string& what = w[0];
    if (what == "mouse" && w.size() == 4 && w[1] == "move") {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId;
        e.motion.x = int(n(2));
        e.motion.y = int(n(3));
    } else if (what == "mouse" && w.size() == 5) {
        e.type = w[1] == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = windowId;
        e.button.button = w[2] == "right" ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
        e.button.state = w[1] == "down" ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = int(n(3));
        e.button.y = int(n(4));
    } else if (what == "wheel" && w.size() == 2) {
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = windowId;
        e.wheel.preciseY = n(1);
        e.wheel.y = int(n(1));
    } else if (what == "key" && w.size() >= 3) {
        SDL_Keycode code = SDL_GetKeyFromName(rest(2).c_str());
        if (code == SDLK_UNKNOWN) return false;
        e.type = w[1] == "down" ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = windowId;
        e.key.state = w[1] == "down" ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    } else if (what == "focus" && rest(1) == "lost") {
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    } else if (what == "size" && w.size() == 3) {
        SDL_SetWindowSize(window, int(n(1)), int(n(2)));  // SDL tells the game in its events
        return true;
    } else if (what == "quit") {
        e.type = SDL_QUIT;
    } else if (what == "pad" && rest(1) == "attach") {
        // The window may not have the focus under a virtual display; its controllers still count.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        g_virtualPad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
        return g_virtualPad >= 0;
    } else if (what == "pad") {
        SDL_Joystick* j = g_virtualPad < 0
                              ? nullptr
                              : SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(g_virtualPad));
        if (!j) return false;
        if (rest(1) == "detach") {
            SDL_JoystickDetachVirtual(g_virtualPad);
            g_virtualPad = -1;
            return true;
        }
        if (w.size() == 4 && w[1] == "axis")
            return SDL_JoystickSetVirtualAxis(
                       j, w[2] == "lefty" ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_LEFTX,
                       Sint16(std::clamp(n(3), -32768.f, 32767.f))) == 0;
        if (w.size() == 4 && w[1] == "button") {
            SDL_GameControllerButton b = w[2] == "b"       ? SDL_CONTROLLER_BUTTON_B
                                         : w[2] == "start" ? SDL_CONTROLLER_BUTTON_START
                                                           : SDL_CONTROLLER_BUTTON_A;
            return SDL_JoystickSetVirtualButton(j, b, w[3] == "down" ? SDL_PRESSED : SDL_RELEASED) == 0;
        }
        return false;
    } else {
        return false;
    }
    return SDL_PushEvent(&e) == 1;
}

bool takeFlag(const std::string& flag, const char* value) {
    std::string v = value;
    if (flag == "--test-events") return readEvents(v);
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
    for (const ScriptedEvent& e : g_events)
        if (e.frame == frame && !pushEvent(window, e.words)) {
            std::string line;
            for (const std::string& w : e.words) line += " " + w;
            std::fprintf(stderr, "fishbone-window-check: frame %d:%s can't be pushed: %s\n", frame,
                         line.c_str(), SDL_GetError());
        }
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
