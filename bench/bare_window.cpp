// A bare SDL window with the renderer the game picks, cleared and shown for some frames: the
// floor under the game's memory (what SDL, the display connection and the graphics driver
// cost before the game draws anything).
//
//   /usr/bin/time -v build/bench/bare_window [FRAMES] [WxH]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 60;
    int w = 1280, h = 720;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &w, &h) != 2) {
        std::fprintf(stderr, "usage: bare_window [FRAMES] [WxH]\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 10, 60, 110, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    std::printf("bare_window: %d frames at %dx%d with the %s renderer\n", frames, w, h, info.name);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
