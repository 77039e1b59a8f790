// fishbone-sim: the headless game driven by a scenario script.
#include "fixture/fixture.h"
#include "platform/app/scenario.h"
#include "scenes/game.h"
#include "scenes/stage_scene.h"

static void registerAll(fb::Engine& engine, fb::ClassRegistry& classes) {
    fb::registerGame(engine, classes);
    fb::fixture::registerFixture(engine, classes);
}

int main(int argc, char** argv) { return fb::scenarioMain(argc, argv, registerAll, fb::windowLostFocus); }
