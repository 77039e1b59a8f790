// The game in its window: the desktop and the browser run the same code.
#include "main/game_window.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "main/command_line.h"
#include "main/data_files.h"
#include "platform/app/session_recording.h"
#include "platform/render/art.h"
#include "platform/render/picture_cache.h"
#include "platform/render/text.h"
#include "platform/sdl/sdl_audio.h"
#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include "platform/render/browser_picture_cache.h"
#include "platform/store/browser_store.h"
#else
#include <SDL.h>
#include <time.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "main/window_settings.h"
#include "platform/store/sqlite_store.h"
#endif
#include "art/game_art.h"
#include "scenes/game.h"
#include "scenes/stage_scene.h"
#include "scenes/ui_builder.h"

namespace {

/// Where the save is kept unless --store says otherwise.
std::string defaultStorePath() {
#ifdef __EMSCRIPTEN__
    return fb::BrowserStore::kDefaultName;  // the name of the text in the page's storage
#else
    return fb::SqliteStore::defaultPath();
#endif
}

void (*g_registerMore)(fb::Engine&, fb::ClassRegistry&) = nullptr;

/// Registers the game, and what the program adds to it.
void registerAll(fb::Engine& engine, fb::ClassRegistry& classes) {
    fb::registerGame(engine, classes);
    if (g_registerMore) g_registerMore(engine, classes);
}

#ifndef __EMSCRIPTEN__
/// Milliseconds since the kernel started this process (its record in /proc, to a hundredth of a
/// second), or a negative number where that can't be read.
double msSinceProcessStart() {
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1;
    char line[1024] = {};
    bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    const char* after = read ? std::strrchr(line, ')') : nullptr;  // the name may hold spaces
    if (!after) return -1;
    // Field 22 is the start time in clock ticks since boot; after ")" come fields 3, 4, ...
    unsigned long long start = 0;
    int field = 2;
    for (const char* p = after + 1; *p && field < 22; ++p)
        if (*p == ' ' && ++field == 22) start = std::strtoull(p + 1, nullptr, 10);
    timespec now{};
    long ticks = sysconf(_SC_CLK_TCK);
    if (field != 22 || ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    return (double(now.tv_sec) + now.tv_nsec / 1e9 - double(start) / double(ticks)) * 1000;
}
#endif

/// Prints an error line.
void fail(const std::string& text) {
    if (std::fprintf(stderr, "fishbone: %s\n", text.c_str()) < 0) std::clearerr(stderr);  // nobody reads it
}

/// Tells the player why the game can't start in a message window too, when there is someone to
/// read it (see fb::showsStartFailureWindow); the page in a browser says it in its own way.
void tellStartFailure(int frames, const std::string& text) {
#ifdef __EMSCRIPTEN__
    (void)frames;
    (void)text;
#else
    bool videoStarted = false;
    auto videoStarts = [&videoStarted] {
        videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // A stand-in driver (SDL_VIDEODRIVER=dummy or offscreen) shows nobody anything.
        const char* driver = videoStarted ? SDL_GetCurrentVideoDriver() : nullptr;
        return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
    };
    if (fb::showsStartFailureWindow(frames, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                    videoStarts))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Fishbone can't start", fb::ui::wrap(text, 72).c_str(),
                                 nullptr);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
#endif
}

#ifdef __EMSCRIPTEN__
/// The game in the page, which never ends: the browser calls step() once a frame.
struct BrowserGame {
    fb::DesktopAudio audio;  // outlives the game, whose objects hold its voices
    std::unique_ptr<fb::DesktopGame> game;
    bool tapped = false;         ///< the player has tapped TAP TO PLAY (fishbone_play)
    bool picturesReady = false;  ///< every picture the first scene shows is drawn
};
BrowserGame* g_browser = nullptr;

/// How long each of the page's frames may spend drawing the first scene's pictures while the
/// player reads TAP TO PLAY (the page keeps answering), and once they have tapped and wait.
constexpr int kPicturesBeforeTapMicroseconds = 8000;
constexpr int kPicturesAfterTapMicroseconds = 40000;

/// A page frame before the game's first: the first scene is built, but nothing of the game
/// runs. Its pictures are drawn a slice at a time, and the page is told once they all are.
/// Input meanwhile is not the game's (the tap that starts it included): it is left unread.
void waitForTheTap(BrowserGame& browser) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    SDL_FlushEvents(SDL_FINGERDOWN, SDL_MULTIGESTURE);
    if (browser.picturesReady) return;
    const int budget = browser.tapped ? kPicturesAfterTapMicroseconds : kPicturesBeforeTapMicroseconds;
    if (!browser.game->renderer().drawShownPictures(budget)) return;
    browser.picturesReady = true;
    EM_ASM({
        if (window.fishbonePage) window.fishbonePage.picturesReady = true;
    });
}

/// One frame of the game; a failure to save is reported and the game goes on.
void step(void* arg) {
    auto* browser = static_cast<BrowserGame*>(arg);
    if (!browser->tapped || !browser->picturesReady) {
        waitForTheTap(*browser);
        // Tapped and every picture drawn: the first frame comes in this same page frame.
        if (!browser->tapped || !browser->picturesReady) return;
    }
    // The player has waited for the first frame since the tap: the pictures drawn ahead of need
    // after a frame wait for the next one.
    static bool firstFrame = true;
    if (std::exchange(firstFrame, false)) browser->game->renderer().skipDrawingAheadOnce();
    try {
        if (!browser->game->stepFrame()) emscripten_cancel_main_loop();
    } catch (const fb::StoreError& err) {
        fail(err.what());
    }
    // The page notes when the first frame is drawn (the start benchmark reads it).
    static bool first = true;
    if (first) {
        first = false;
        EM_ASM({
            var page = window.fishbonePage;
            if (!page) return;
            page.firstFrameAt = performance.now();
            if (typeof page.firstFrameShown == "function") page.firstFrameShown();
        });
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
/// The game's frames so far (the engine's frame counter: 1 during the first one), for the page's tests.
extern "C" EMSCRIPTEN_KEEPALIVE double fishbone_frames() {
    return g_browser && g_browser->game ? double(g_browser->game->engine().frameCount()) : 0;
}
/// Called by the page on the player's tap on TAP TO PLAY: the game's first frame comes with the
/// page's next one, or as soon as the first scene's pictures are drawn.
extern "C" EMSCRIPTEN_KEEPALIVE void fishbone_play() {
    if (g_browser) g_browser->tapped = true;
}
#endif

namespace fb {

bool showsStartFailureWindow(int frames, const char* display, const char* waylandDisplay,
                             const std::function<bool()>& videoStarts) {
    auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
    if (frames > 0 || (!set(display) && !set(waylandDisplay))) return false;
    return videoStarts && videoStarts();
}

int runGameWindow(int argc, char** argv, const GameWindowExtras& extras) {
#ifndef __EMSCRIPTEN__
    // A standard output or error whose reader has gone (`fishbone 2>&1 | head -1`) loses what is
    // written to it, never the game: the write fails instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    const fb::ParsedArgs parsed = fb::parseGameArgs(argc, argv, defaultStorePath(), extras.flag);
    if (parsed.action == fb::ArgsAction::Help) {
#ifdef __EMSCRIPTEN__
        const std::string windowFile = "the page";
#else
        const std::string windowFile = fb::windowSettingsPath();
#endif
        std::fputs(fb::usageText(defaultStorePath(), windowFile).c_str(), stdout);
        return 0;
    }
    if (parsed.action == fb::ArgsAction::Version) {
        std::printf("%s\n", fb::versionText().c_str());
        return 0;
    }
    if (parsed.action == fb::ArgsAction::Bad) {
        fail(parsed.error);
        std::fprintf(stderr, "%s\n", fb::kHelpHint);
        return 2;
    }
    const fb::GameArgs& args = parsed.args;
    if (!args.screenshot.empty() && args.frames == 0) {
        fail("--screenshot needs --frames N (the screenshot is taken in the last of them)");
        return 2;
    }
#ifndef __EMSCRIPTEN__
    // A picture or a recording written over the save, or over a file SQLite keeps with it, would
    // lose the player's progress: refused before anything is written.
    if (args.storePath != ":memory:") {
        const struct {
            const char* option;
            std::string value, written;
        } outputs[] = {{"--screenshot", args.screenshot, args.screenshot},
                       {"--record", args.record, args.record},
                       {"--record", args.record, args.record.empty() ? "" : args.record + ".end"}};
        for (const auto& out : outputs) {
            if (out.written.empty() || !fb::SqliteStore::isPartOfSave(args.storePath, out.written)) continue;
            fail(std::string(out.option) + " " + out.value + " would write " +
                 (out.written == out.value ? "" : out.written + " ") + "over the saved progress at " +
                 args.storePath + " or a file kept with it; choose another file");
            return 2;
        }
    }
#endif
    g_registerMore = extras.registerMore;
#if defined(__GLIBC__)
    // A picture's canvas (up to 15 MB for a backdrop) goes back to the system the moment it is
    // drawn. glibc would otherwise raise this threshold after the first large free and serve
    // later canvases from its heap, which keeps about 4 MB more resident for good.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif

    fb::DesktopOptions opt;
    opt.storePath = args.storePath;
    opt.window.width = args.width;
    opt.window.height = args.height;
#ifndef __EMSCRIPTEN__
    // A start of the player's own opens the window as it was last closed (but for --size); runs of
    // a fixed number of frames neither read nor write that, so their pictures never depend on it.
    const std::string windowFile = args.frames > 0 ? "" : fb::windowSettingsPath();
    if (!windowFile.empty()) {
        std::string problem;
        opt.window =
            fb::windowToOpen(opt.window, fb::readWindowSettings(windowFile, &problem), args.sizeGiven);
        if (!problem.empty()) fail(problem);
    }
#endif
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
        // The store's warning and what the save check found are on standard error already: the
        // engine's diagnostic output wrote them there as the game started.
        fb::Engine& e = game.engine();
        e.log().sink = fb::printToStandardError;
        for (const fb::LogLine& l : e.log().lines()) e.log().sink(l);  // lines logged while it started
        if (!e.hasScene(args.scene)) {
            std::string names;
            for (const std::string& n : e.sceneNames()) names += (names.empty() ? "" : ", ") + n;
            fail("there is no scene \"" + args.scene + "\"; the scenes are: " + names);
            return 2;
        }
        // The game decides what losing the focus does (pausing a run); until then it is noted.
        // --record: the session is written as a scenario script as it goes (see session_recording.h),
        // and its end state, as the replay must print it, beside it in FILE.end.
        std::ofstream recordFile;
        std::unique_ptr<fb::SessionRecorder> recorder;
        if (!args.record.empty()) {
#ifdef __EMSCRIPTEN__
            fail("--record is for the desktop game");
            return 2;
#endif
            recordFile.open(args.record, std::ios::trunc);
            if (!recordFile) {
                fail("can't write the recording " + args.record + ": " + std::strerror(errno));
                return 2;
            }
        }
        game.onFocusLost = [&e, &recorder] {
            if (recorder) recorder->focusLost();
            fb::windowLostFocus(e);
        };
#ifndef __EMSCRIPTEN__
        // Pictures drawn once are kept on disk for the next start (FISHBONE_PICTURE_CACHE=DIR
        // keeps them in a folder of the game's own in DIR, =off keeps none). Runs of a fixed
        // number of frames keep none unless asked, so tests and screenshots touch nothing of the
        // player's.
        const char* where = std::getenv("FISHBONE_PICTURE_CACHE");
        const std::string asked = where ? where : "";
        std::string root = asked == "off"    ? ""
                           : !asked.empty()  ? fb::pictureCacheFolderIn(asked)
                           : args.frames > 0 ? ""
                                             : fb::defaultPictureCacheRoot();
        std::unique_ptr<fb::PictureCache> pictures;
        if (!root.empty()) {
            pictures = std::make_unique<fb::PictureCache>(root, fb::artVersion());
            fb::setPictureCache(pictures.get());
        }
        struct Unset {
            ~Unset() { fb::setPictureCache(nullptr); }
        } unset;
#else
        // Pictures drawn once are kept by the page (IndexedDB) for the next visit. The page
        // goes on after main returns, so the cache does too.
        fb::setPictureCache(new fb::BrowserPictureCache(fb::artVersion()));
#endif
        fb::registerGameArt();
#ifndef __EMSCRIPTEN__
        // The installed game reads the fonts installed with it; the build tree reads Debian's.
        if (const fb::FontFiles fonts = fb::fontFilesFor(fb::runningProgram());
            fonts.regular != fb::kDefaultRegularFont)
            fb::setFontFiles(fonts.regular, fonts.bold);
#endif
        game.openWindow();
        if (recordFile.is_open()) {
            // Before the first scene is built: the store as it was, the seed nothing has drawn from yet.
            recorder = std::make_unique<fb::SessionRecorder>(e, recordFile, opt.seed, args.scene);
            game.beforeEngineFrame = [&recorder](float seconds) { recorder->frame(seconds); };
        }
        e.loadSceneNow(args.scene);
        if (extras.beforeRun) extras.beforeRun(game);
#ifndef __EMSCRIPTEN__
        // FISHBONE_TRACE_START=1: say when the first frame was on screen (the start benchmark).
        if (const char* trace = std::getenv("FISHBONE_TRACE_START"); trace && *trace && *trace != '0')
            game.afterFrame = [](int frame) {
                if (frame == 1)
                    std::fprintf(stderr, "fishbone: first frame shown %.0f ms after the process started\n",
                                 msSinceProcessStart());
            };
#endif

#ifdef __EMSCRIPTEN__
        if (args.screenshot.empty() && args.frames == 0) {
            // The browser paces the frames; main returns to the page, which keeps the game. The
            // page runs main as it loads: the frames before the player's tap only draw the first
            // scene's pictures (see step), and the game's first frame comes after the tap.
            emscripten_set_main_loop_arg(step, g_browser, 0, 1);
            return 0;
        }
#endif
        // The closing lines of the recording, and the end state its replay must print.
        // FILE.end is written only beside a recording written whole: beside a cut one it would
        // promise an end the replay can't reach (and --record /dev/full made /dev/full.end).
        auto finishRecording = [&]() -> bool {
            if (!recorder) return true;
            std::string end = recorder->finish();
            recordFile.close();
            if (recorder->failed() || !recordFile) {
                fail("can't write the recording " + args.record + ", so it doesn't hold the whole session");
                return false;
            }
            std::ofstream endFile(args.record + ".end", std::ios::trunc);
            endFile << end;
            endFile.close();
            if (!endFile) {
                fail("can't write " + args.record +
                     ".end, what the recording's replay must print at its end");
                return false;
            }
            return true;
        };
        // The last commit, which may wait a moment for a lock: changes it can't save are lost, the
        // diagnostic output says so, and the exit code too, whatever else went wrong.
        auto closing = [&e](int code) {
            e.shutdown();
            return e.lastChangesLost() ? 6 : code;
        };
        if (args.screenshot.empty()) {
            game.run(args.frames);
#ifndef __EMSCRIPTEN__
            std::string why;
            if (!windowFile.empty() &&
                !fb::writeWindowSettings(windowFile, fb::settingsOf(game.renderer().placement()), &why))
                fail(why);
#endif
            return closing(finishRecording() ? 0 : 1);
        }
        if (args.frames > 1) game.run(args.frames - 1);
        game.renderer().requestCapture();
        game.run(1);
        if (!finishRecording()) return closing(1);
        std::optional<fb::Image> shot = game.renderer().takeCapture();
        std::string why = "the window was closed before the screenshot";
        if (!shot || !fb::writePng(*shot, args.screenshot, &why)) {
            fail(why);
            return closing(1);
        }
        std::printf("fishbone: wrote %s (%dx%d) after %llu frames of \"%s\" with the %s renderer\n",
                    args.screenshot.c_str(), shot->width, shot->height, (unsigned long long)e.frameCount(),
                    e.activeScene().name.c_str(), game.renderer().rendererName());
        return closing(0);
    } catch (const fb::SaveInUseError& err) {
        fail(err.what());
        tellStartFailure(args.frames, err.what());
        return 5;
    } catch (const fb::StoreError& err) {
        fail(err.what());
        tellStartFailure(args.frames, err.what());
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

}  // namespace fb
