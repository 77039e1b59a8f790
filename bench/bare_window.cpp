// A bare SDL window with the renderer the game picks, cleared and shown for some frames: the
// floor under the game's memory (what SDL, the display connection and the graphics driver
// cost before the game draws anything).
//
//   /usr/bin/time -v build/bench/bare_window [FRAMES] [WxH] [textured]
//
// With "textured" it also draws one small picture from a texture each frame, blended and
// smoothly sampled, as SDL_RenderGeometry (the way the game draws): the driver then loads its
// code for textured triangles too, which any window that shows a picture pays.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 60;
    int w = 1280, h = 720;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &w, &h) != 2) {
        std::fprintf(stderr, "usage: bare_window [FRAMES] [WxH] [textured]\n");
        return 2;
    }
    const bool textured = argc > 3 && std::strcmp(argv[3], "textured") == 0;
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
    SDL_Texture* texture = nullptr;
    if (textured) {
        // A 64 × 64 disc of soft white, as straight-alpha RGBA like the game's pages.
        static Uint8 pixels[64 * 64 * 4];
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                int dx = x - 32, dy = y - 32;
                Uint8* p = pixels + (y * 64 + x) * 4;
                p[0] = p[1] = p[2] = 255;
                p[3] = Uint8(dx * dx + dy * dy < 30 * 30 ? 255 : 0);
            }
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 64, 64);
        if (!texture || SDL_UpdateTexture(texture, nullptr, pixels, 64 * 4) != 0) {
            std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
            return 1;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 10, 60, 110, 255);
        SDL_RenderClear(renderer);
        if (texture) {
            float x = float(i % 200), y = 100;
            SDL_Vertex v[4] = {{{x, y}, {255, 255, 255, 255}, {0, 0}},
                               {{x + 96, y}, {255, 200, 160, 255}, {1, 0}},
                               {{x + 96, y + 96}, {255, 255, 255, 200}, {1, 1}},
                               {{x, y + 96}, {160, 200, 255, 255}, {0, 1}}};
            const int corners[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer, texture, v, 4, corners, 6);
        }
        SDL_RenderPresent(renderer);
    }
    std::printf("bare_window: %d frames at %dx%d with the %s renderer%s\n", frames, w, h, info.name,
                textured ? ", drawing a textured square" : "");
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
