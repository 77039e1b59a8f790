// fishbone-sim: the headless game driven by a scenario script.
#include "platform/app/scenario.h"
#include "scenes/game.h"
#include "scenes/stage_scene.h"

int main(int argc, char** argv) {
    return fb::scenarioMain(argc, argv, fb::registerGame, fb::windowLostFocus);
}
