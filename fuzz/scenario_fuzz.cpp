// Fuzzes the scenario runner: each input is played as a script, exactly as fishbone-sim plays a
// file, against a fresh headless game holding the game's scenes and the runner's test fixture.
//
// A fresh game per input costs little next to the frames a script runs, and nothing one input
// does (objects, time scale, store values, queued input, adverts) can leak into the next.
//
// The runner does what it is told: "frames 100000000" runs a hundred million frames, and a large
// time scale packs any number of fixed steps into one frame. So each input gets a budget of frames
// and of fixed steps; once it is spent, the frame throws, and the runner stops the script as it
// stops any script whose game failed.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <ostream>
#include <sstream>
#include <string>

#include "fixture/fixture.h"
#include "platform/app/headless.h"
#include "platform/app/scenario.h"
#include "scenes/game.h"

namespace {

// Enough for the longest scripts in tests/scenarios (about 3,600 frames) to play to the end.
constexpr std::uint64_t kFrameBudget = 5000;
// At the usual time scale of 1 a frame of 1/60 s brings 5/6 of a fixed step of 0.02 s; this allows
// the budget of frames at a time scale near 5.
constexpr std::uint64_t kFixedStepBudget = 4 * kFrameBudget;

struct BudgetSpent : std::exception {
    const char* what() const noexcept override { return "this input has run all the frames it may"; }
};

/// Counts the frames and the fixed steps of one input, and ends the frame that goes past either budget.
class Budget final : public fb::EngineSystem {
public:
    void deliverEvents() override {
        if (++m_frames > kFrameBudget) throw BudgetSpent();
    }
    void fixedStep(float) override {
        if (++m_fixedSteps > kFixedStepBudget) throw BudgetSpent();
    }

private:
    std::uint64_t m_frames = 0;
    std::uint64_t m_fixedSteps = 0;
};

/// The scenes and classes fishbone-sim registers.
void registerAll(fb::Engine& engine, fb::ClassRegistry& classes) {
    fb::registerGame(engine, classes);
    fb::fixture::registerFixture(engine, classes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fb::HeadlessOptions options;
    fb::HeadlessGame game(options, registerAll);
    game.engine().diagnostics().sink = nullptr;  // kept, not printed: the fuzzer's output stays its own
    Budget budget;
    game.engine().addSystem(&budget);

    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    // A stream without a buffer takes the output and the error lines and keeps nothing.
    std::ostream discard(nullptr);
    fb::ScenarioRunner runner(game.engine(), game.classes(), options.frameSeconds, discard, discard);
    runner.run(script);

    game.engine().removeSystem(&budget);
    game.engine().shutdown();
    return 0;
}
