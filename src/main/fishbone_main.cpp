// fishbone: the game in its window.
//
//   fishbone [--store PATH] [--seed N] [--scene NAME] [--size WxH]
//            [--frames N [--screenshot FILE.png]]
//
// Without options it opens the menu with the saved progress and runs until the window is
// closed. --frames runs that many frames of 1/60 s each (repeatable: the random draws are
// seeded) and exits; --screenshot then writes the window's last picture as a PNG file.
//
// Exit codes: 0 done, 1 the screenshot could not be written, 2 bad arguments or an unknown
// scene, 3 the saved progress can't be opened safely, 4 no window or no font.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/desktop.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/render/art.h"
#include "platform/render/text.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/store/browser_store.h"
#else
#include "platform/store/sqlite_store.h"
#endif
#include "scenes/art/game_art.h"
#include "scenes/game.h"
#include "scenes/stage_scene.h"

#ifdef FISHBONE_WITH_TEST_SCENES
#include "fixture/fixture.h"
#include "render/render_scenes.h"
#endif

namespace {

struct Args {
#ifdef __EMSCRIPTEN__
    std::string storePath = fb::BrowserStore::kDefaultName;  // the name of the text in the page's storage
#else
    std::string storePath = fb::SqliteStore::defaultPath();
#endif
    std::optional<unsigned long long> seed;
    std::string scene = "Menu";
    int width = 1280, height = 720;
    int frames = 0;  // 0: until the window closes
    std::string screenshot;
    // Hidden, for the tests.
    bool withTestScenes = false;
    std::vector<fb::Vec2> mousePath;
    std::vector<std::vector<fb::Vec2>> touchPaths;
    std::vector<std::pair<fb::ScriptKey, int>> keys;
    int focusLossFrame = 0;
};

bool g_withTestScenes = false;

/// Registers the game, and the test scenes when asked for.
void registerAll(fb::Engine& engine, fb::ClassRegistry& classes) {
    fb::registerGame(engine, classes);
#ifdef FISHBONE_WITH_TEST_SCENES
    if (g_withTestScenes) {
        fb::fixture::registerFixture(engine, classes);
        fb::rendertest::registerRenderScenes(engine, classes);
    }
#endif
}

/// Prints how to call the game; returns the exit code for bad arguments.
int usage() {
    std::fprintf(stderr,
                 "usage: fishbone [--store PATH] [--seed N] [--scene NAME] [--size WxH]\n"
                 "                [--frames N [--screenshot FILE.png]]\n");
    return 2;
}

/// Reads a whole non-negative number; false when text isn't one.
bool parseCount(const char* text, unsigned long long& out) {
    if (!*text || *text == '-') return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(text, &end, 10);
    return errno == 0 && end && *end == '\0';
}

/// Reads a frame number from 1 to INT_MAX.
bool parseFrame(const char* text, int& out) {
    unsigned long long n = 0;
    if (!parseCount(text, n) || n < 1 || n > INT_MAX) return false;
    out = int(n);
    return true;
}

/// Reads "KEY@FRAME" for a scripted key: escape, back or f11.
bool parseKey(const char* text, std::pair<fb::ScriptKey, int>& out) {
    std::string s = text;
    std::size_t at = s.find('@');
    if (at == std::string::npos || !parseFrame(s.c_str() + at + 1, out.second)) return false;
    std::string name = s.substr(0, at);
    if (name == "escape")
        out.first = fb::ScriptKey::Escape;
    else if (name == "back")
        out.first = fb::ScriptKey::Back;
    else if (name == "f11")
        out.first = fb::ScriptKey::F11;
    else
        return false;
    return true;
}

/// Reads "X,Y;X,Y;..." window points.
bool parsePath(const char* text, std::vector<fb::Vec2>& out) {
    std::string s = text;
    for (std::size_t start = 0; start <= s.size();) {
        std::size_t end = std::min(s.find(';', start), s.size());
        float x = 0, y = 0;
        if (std::sscanf(s.substr(start, end - start).c_str(), "%f,%f", &x, &y) != 2) return false;
        out.push_back({x, y});
        start = end + 1;
    }
    return !out.empty();
}

/// Reads the command line into args; false on anything it doesn't understand.
bool parseArgs(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--with-test-scenes") {
            args.withTestScenes = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        unsigned long long n = 0;
        if (flag == "--store") {
            args.storePath = v;
        } else if (flag == "--seed") {
            if (!parseCount(v, n)) return false;
            args.seed = n;
        } else if (flag == "--scene") {
            args.scene = v;
        } else if (flag == "--frames") {
            if (!parseFrame(v, args.frames)) return false;
        } else if (flag == "--screenshot") {
            args.screenshot = v;
        } else if (flag == "--size") {
            char tail = 0;
            if (std::sscanf(v, "%dx%d%c", &args.width, &args.height, &tail) != 2) return false;
            if (args.width < 1 || args.height < 1 || args.width > 16384 || args.height > 16384) return false;
        } else if (flag == "--test-mouse-path") {
            if (!parsePath(v, args.mousePath)) return false;
        } else if (flag == "--test-touch-path") {
            args.touchPaths.emplace_back();
            if (!parsePath(v, args.touchPaths.back())) return false;
        } else if (flag == "--test-key") {
            std::pair<fb::ScriptKey, int> key;
            if (!parseKey(v, key)) return false;
            args.keys.push_back(key);
        } else if (flag == "--test-focus-loss") {
            if (!parseFrame(v, args.focusLossFrame)) return false;
        } else {
            return false;
        }
    }
    return true;
}

/// Prints an error line.
void fail(const std::string& text) { std::fprintf(stderr, "fishbone: %s\n", text.c_str()); }

#ifdef __EMSCRIPTEN__
/// The game in the page, which never ends: the browser calls step() once a frame.
struct BrowserGame {
    fb::DesktopAudio audio;  // outlives the game, whose objects hold its voices
    std::unique_ptr<fb::DesktopGame> game;
};
BrowserGame* g_browser = nullptr;

/// One frame of the game; a failure to save is reported and the game goes on.
void step(void* arg) {
    auto* browser = static_cast<BrowserGame*>(arg);
    try {
        if (!browser->game->stepFrame()) emscripten_cancel_main_loop();
    } catch (const fb::StoreError& err) {
        fail(err.what());
    }
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
/// Called by the page when it is hidden or the phone is turned upright: a run pauses.
extern "C" EMSCRIPTEN_KEEPALIVE void fishbone_pause() {
    if (g_browser && g_browser->game) fb::pauseRunIfPlaying(g_browser->game->engine());
}
/// Called by the page when it shows again in landscape: the paused run waits for the player.
extern "C" EMSCRIPTEN_KEEPALIVE void fishbone_resume() {}
#endif

int main(int argc, char** argv) {
    Args args;
    if (!parseArgs(argc, argv, args)) return usage();
    if (!args.screenshot.empty() && args.frames == 0) {
        fail("--screenshot needs --frames N (the screenshot is taken in the last of them)");
        return 2;
    }
#ifndef FISHBONE_WITH_TEST_SCENES
    if (args.withTestScenes) {
        fail("this build has no test scenes (they come with the tests)");
        return 2;
    }
#endif
    g_withTestScenes = args.withTestScenes;

    fb::DesktopOptions opt;
    opt.storePath = args.storePath;
    opt.window.width = args.width;
    opt.window.height = args.height;
    if (args.frames > 0) {
        opt.fixedFrameSeconds = 1.f / 60.f;  // repeatable runs, as fast as they go
        opt.window.vsync = false;
    }
    opt.seed = args.seed ? *args.seed : args.frames > 0 ? 1 : std::uint64_t(std::time(nullptr));

    try {
        std::string warning;
#ifdef __EMSCRIPTEN__
        // The page keeps running after main returns, so the game lives on the heap for good.
        g_browser = new BrowserGame;
        g_browser->game = std::make_unique<fb::DesktopGame>(opt, registerAll, &warning);
        fb::DesktopGame& game = *g_browser->game;
#else
        fb::DesktopAudio audio;  // outlives the game, whose objects hold its voices
        fb::DesktopGame game(opt, registerAll, &warning);
#endif
        if (!warning.empty()) fail(warning);
        fb::Engine& e = game.engine();
        e.log().sink = [](const fb::LogLine& l) {
            std::fprintf(stderr, "%s%s\n", l.error ? "error: " : "", l.text.c_str());
        };
        // Lines written while the game was starting (what the save check found), the store's warning aside.
        for (const fb::LogLine& l : e.log().lines())
            if (l.text != warning) e.log().sink(l);
        if (!e.hasScene(args.scene)) {
            std::string names;
            for (const std::string& n : e.sceneNames()) names += (names.empty() ? "" : ", ") + n;
            fail("there is no scene \"" + args.scene + "\"; the scenes are: " + names);
            return 2;
        }
        // The game decides what losing the focus does (pausing a run); until then it is noted.
        game.onFocusLost = [&e] {
            e.log().info("fishbone: the window lost the focus");
            fb::pauseRunIfPlaying(e);
        };
        fb::registerGameArt();
        game.openWindow();
        e.loadSceneNow(args.scene);
        if (!args.mousePath.empty()) game.scriptPointerPath(args.mousePath, 10);
        // Touch paths start together; their SDL finger ids are large, as on real screens.
        for (std::size_t i = 0; i < args.touchPaths.size(); ++i)
            game.scriptPointerPath(args.touchPaths[i], 10, std::int64_t(1000 + 17 * i));
        for (auto [key, frame] : args.keys) game.scriptKey(key, frame);
        if (args.focusLossFrame > 0) game.scriptFocusLoss(args.focusLossFrame);

#ifdef __EMSCRIPTEN__
        if (args.screenshot.empty() && args.frames == 0) {
            // The browser paces the frames; main returns to the page, which keeps the game.
            emscripten_set_main_loop_arg(step, g_browser, 0, 1);
            return 0;
        }
#endif
        if (args.screenshot.empty()) {
            game.run(args.frames);
            return 0;
        }
        if (args.frames > 1) game.run(args.frames - 1);
        game.renderer().requestCapture();
        game.run(1);
        std::optional<fb::Image> shot = game.renderer().takeCapture();
        std::string why = "the window was closed before the screenshot";
        if (!shot || !fb::writePng(*shot, args.screenshot, &why)) {
            fail(why);
            return 1;
        }
        std::printf("fishbone: wrote %s (%dx%d) after %llu frames of \"%s\" with the %s renderer\n",
                    args.screenshot.c_str(), shot->width, shot->height, (unsigned long long)e.frameCount(),
                    e.activeScene().name.c_str(), game.renderer().rendererName());
    } catch (const fb::StoreError& err) {
        fail(err.what());
        return 3;
    } catch (const fb::FontError& err) {
        fail(err.what());
        return 4;
    } catch (const fb::RenderError& err) {
        fail(err.what());
        return 4;
    }
    return 0;
}
