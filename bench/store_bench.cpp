// The store's cost: the menu scene's frame (it re-reads about forty keys every frame and
// writes the ones it corrects) with the SQLite store against the memory store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/headless.h"
#include "progress/keys.h"
#include "scenes/game.h"

namespace {

void menuFrames(benchmark::State& state, const std::string& storePath) {
    fb::HeadlessOptions opt;
    opt.storePath = storePath;
    fb::HeadlessGame game(opt, fb::registerGame);
    fb::Engine& e = game.engine();
    e.store().setInt(fb::keys::firstlg, 1);
    e.loadSceneNow("Menu");
    game.frames(10);
    int i = 0;
    for (auto _ : state) {
        // A purchase-sized change every 30 frames, as a player tapping through the shop would make.
        if (++i % 30 == 0) e.store().setInt(fb::keys::scoretp, i);
        e.runFrame(1.f / 60);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_MenuFrameMemoryStore(benchmark::State& state) { menuFrames(state, ":memory:"); }

void BM_MenuFrameSqliteStore(benchmark::State& state) {
    std::string dir = std::filesystem::temp_directory_path() / ("fishbone-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    menuFrames(state, dir + "/progress.db");
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_MenuFrameMemoryStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuFrameSqliteStore)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
