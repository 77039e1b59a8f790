// fishbone: the game in its window (src/main/game_window.h describes its command line).
#include "main/game_window.h"

int main(int argc, char** argv) { return fb::runGameWindow(argc, argv); }
