// fishbone-soak: plays one stage headless for a long stretch of game time with a random
// player, to be run under AddressSanitizer and UndefinedBehaviorSanitizer (scripts/soak.sh).
// Whenever the player's taps leave the stage (for the menu or the aquarium), they get a few
// seconds there and then the stage is loaded again, so the whole hour is spent in it.
//
//   fishbone-soak SCENE MINUTES [SEED]        e.g. fishbone-soak Scene1 60
//
// Prints a progress line every ten minutes of game time and a summary; exits 0 when the
// time was played, 1 when it could not be, 2 on a bad command line. A sanitizer that finds
// a fault stops the process with its own report.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/app/headless.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "random_player.h"
#include "scenes/game.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: fishbone-soak SCENE MINUTES [SEED]\n");
        return 2;
    }
    const std::string scene = argv[1];
    const double minutes = std::atof(argv[2]);
    const unsigned seed = argc == 4 ? unsigned(std::strtoul(argv[3], nullptr, 10)) : 1u;
    if (minutes <= 0) {
        std::fprintf(stderr, "fishbone-soak: MINUTES must be a positive number\n");
        return 2;
    }

    fb::HeadlessOptions options;
    options.seed = seed;
    fb::HeadlessGame game(options, fb::registerGame);
    fb::Engine& engine = game.engine();
    engine.store().setInt(fb::keys::ttgame, 1);  // the stage tutorial would hold the time still
    if (!engine.loadSceneNow(scene)) {
        std::fprintf(stderr, "fishbone-soak: no scene named %s\n", scene.c_str());
        return 2;
    }
    fb::test::RandomPlayer player(engine, seed, 0);  // steers only; the buttons are tapped below
    std::mt19937 dice(seed);
    // Taps one of the active buttons, the pause button aside when `notPause`.
    auto tapSomething = [&](bool notPause) {
        std::vector<fb::ObjectRef> buttons;
        for (fb::ObjectRef r : engine.objects())
            if (r.get<fb::Button>() && r.activeInHierarchy() && !(notPause && r.name() == "pauseButton"))
                buttons.push_back(r);
        if (!buttons.empty()) engine.input().queueClick(buttons[dice() % buttons.size()]);
    };
    double stillFor = 0;  // seconds of frames with the time stopped (paused, game over, an advert)

    const double target = minutes * 60;
    const double frame = options.frameSeconds;
    double inStage = 0;    // seconds of frames played in the stage itself
    double elsewhere = 0;  // seconds spent in another scene since leaving the stage
    double nextReport = 600;
    std::size_t peakObjects = 0, loads = 0;
    // A stage paused for good (time scale 0) still counts frames; cap the whole run at three times the
    // target.
    const std::uint64_t frameCap = std::uint64_t(3 * target / frame);
    while (inStage < target && engine.frameCount() < frameCap) {
        int n = player.act();
        if (stillFor > 3) {
            tapSomething(true);  // resume, restart, continue, close: whatever is offered
            stillFor = 0;
        } else if (dice() % 1500 == 0) {
            tapSomething(false);  // now and then anything at all, the pause button and the menu included
        }
        for (int i = 0; i < n; ++i) {
            game.frames(1);
            stillFor = engine.timeScale() == 0 ? stillFor + frame : 0;
            if (engine.activeScene().name == scene) {
                inStage += frame * engine.timeScale();
                elsewhere = 0;
            } else if ((elsewhere += frame) > 5) {
                engine.loadSceneNow(scene);
                ++loads;
                elsewhere = 0;
            }
            peakObjects = std::max(peakObjects, engine.objects().size());
        }
        if (inStage >= nextReport) {
            std::printf("fishbone-soak: %s %.0f min, %llu frames, %zu objects now\n", scene.c_str(),
                        inStage / 60, (unsigned long long)engine.frameCount(), engine.objects().size());
            std::fflush(stdout);
            nextReport += 600;
        }
    }
    std::printf(
        "fishbone-soak: %s played %.1f of %.1f minutes of game time in %llu frames; peak %zu objects; "
        "the stage was loaded again %zu times\n",
        scene.c_str(), inStage / 60, minutes, (unsigned long long)engine.frameCount(), peakObjects, loads);
    return inStage >= target ? 0 : 1;
}
