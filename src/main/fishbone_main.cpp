// fishbone: the game. Until the window arrives it plays headless: it opens the menu with
// the saved progress, runs for the given seconds and says what happened.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/app/headless.h"
#include "platform/store/sqlite_store.h"
#include "scenes/game.h"

int main(int argc, char** argv) {
    fb::HeadlessOptions opt;
    opt.storePath = fb::SqliteStore::defaultPath();
    double seconds = 5;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--store") && i + 1 < argc)
            opt.storePath = argv[++i];
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else {
            std::fprintf(stderr, "usage: fishbone [--store PATH] [--seconds S]\n");
            return 2;
        }
    }
    try {
        std::string warning;
        fb::HeadlessGame game(opt, fb::registerGame, &warning);
        if (!warning.empty()) std::fprintf(stderr, "fishbone: %s\n", warning.c_str());
        fb::Engine& e = game.engine();
        e.log().sink = [](const fb::LogLine& l) {
            std::fprintf(stderr, "%s%s\n", l.error ? "error: " : "", l.text.c_str());
        };
        e.loadSceneNow("Menu");
        game.frames(int(seconds * 60));
        std::printf("fishbone: played %llu frames headless in \"%s\"; progress kept in %s\n",
                    (unsigned long long)e.frameCount(), e.activeScene().name.c_str(), opt.storePath.c_str());
    } catch (const fb::StoreError& err) {
        std::fprintf(stderr, "fishbone: %s\n", err.what());
        return 3;
    }
    return 0;
}
