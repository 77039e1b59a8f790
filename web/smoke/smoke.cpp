// A small throwaway program that proves the browser toolchain end to end, before the game
// itself runs there: SDL2 opens a window on the page's canvas and draws a triangle with
// SDL_RenderGeometry, Box2D drops a box onto the ground, the BrowserStore counts launches
// across page loads, and touches and pause calls from the page are counted.
//
// It reports to the page as globalThis.fishboneSmoke and prints "smoke: ..." lines. Under node
// (no document) it runs everything but the window. The page's query may hold
// renderer=software|opengles2 to pick SDL's renderer.
#include <SDL.h>
#include <box2d/box2d.h>
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/store/browser_store.h"

namespace {

constexpr const char* kStoreName = "fishbone.smoke";

struct Smoke {
    std::unique_ptr<fb::BrowserStore> store;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int frames = 0;
    int touches = 0;
    int pauses = 0;
    int resumes = 0;
    float lastTouchX = -1;
    float lastTouchY = -1;
};
Smoke g_smoke;

/// Publishes the numbers that change while the program runs.
void publishCounts() {
    EM_ASM(
        {
            var smoke = globalThis.fishboneSmoke = globalThis.fishboneSmoke || {};
            smoke.frames = $0;
            smoke.touches = $1;
            smoke.pauses = $2;
            smoke.resumes = $3;
            smoke.lastTouchX = $4;
            smoke.lastTouchY = $5;
        },
        g_smoke.frames, g_smoke.touches, g_smoke.pauses, g_smoke.resumes, g_smoke.lastTouchX,
        g_smoke.lastTouchY);
}

/// Publishes one text field.
void publishText(const char* field, const std::string& value) {
    EM_ASM(
        {
            var smoke = globalThis.fishboneSmoke = globalThis.fishboneSmoke || {};
            smoke[UTF8ToString($0)] = UTF8ToString($1);
        },
        field, value.c_str());
}

/// Publishes one number field.
void publishNumber(const char* field, double value) {
    EM_ASM(
        {
            var smoke = globalThis.fishboneSmoke = globalThis.fishboneSmoke || {};
            smoke[UTF8ToString($0)] = $1;
        },
        field, value);
}

/// Counts launches in the browser's storage and checks that a refused write is caught.
void runStore() {
    std::string warning;
    g_smoke.store = fb::BrowserStore::open(kStoreName, &warning);
    fb::BrowserStore& store = *g_smoke.store;
    int launches = store.getInt("launches") + 1;
    store.setInt("launches", launches);
    store.commit();
    std::printf("smoke: store launches=%d persistent=%d\n", launches, store.persistent() ? 1 : 0);
    if (!warning.empty()) std::printf("smoke: store warning: %s\n", warning.c_str());
    publishNumber("launches", launches);
    publishNumber("persistent", store.persistent() ? 1 : 0);
    publishText("storeWarning", warning);

    // A host may make the storage refuse the next write (a full quota); the error must be
    // caught like on the desktop, and the change must go through on a later commit.
    if (EM_ASM_INT({ return typeof globalThis.smokeRefuseWrites == "function" ? 1 : 0; }) != 0) {
        EM_ASM({ globalThis.smokeRefuseWrites(true); });
        store.setInt("refused", 1);
        try {
            store.commit();
            std::printf("smoke: store refused write was not noticed\n");
        } catch (const fb::StoreError& error) {
            // The game tells the player the browser's storage is full, whatever the browser said.
            bool full = error.trouble() == fb::SaveTrouble::StorageFull;
            std::printf("smoke: store commit refused (%s): %s\n", full ? "storage full" : "other trouble",
                        error.what());
        }
        EM_ASM({ globalThis.smokeRefuseWrites(false); });
        store.commit();
        std::printf("smoke: store pending after retry=%d\n", store.hasUncommittedChanges() ? 1 : 0);
    }
}

/// Drops a box onto static ground for two seconds of fixed steps.
void runPhysics() {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef groundDef;
    groundDef.position.Set(0.0f, -1.0f);
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape groundBox;
    groundBox.SetAsBox(50.0f, 1.0f);
    ground->CreateFixture(&groundBox, 0.0f);

    b2BodyDef boxDef;
    boxDef.type = b2_dynamicBody;
    boxDef.position.Set(0.0f, 4.0f);
    b2Body* box = world.CreateBody(&boxDef);
    b2PolygonShape boxShape;
    boxShape.SetAsBox(0.5f, 0.5f);
    box->CreateFixture(&boxShape, 1.0f);

    const float startY = box->GetPosition().y;
    for (int step = 0; step < 100; ++step) world.Step(0.02f, 8, 3);
    const float endY = box->GetPosition().y;
    std::printf("smoke: physics start=%.3f end=%.3f awake=%d\n", double(startY), double(endY),
                box->IsAwake() ? 1 : 0);
    publishNumber("boxStartY", startY);
    publishNumber("boxEndY", endY);
}

/// Opens the audio device the game would; the page resumes the browser's audio on the first tap.
void runAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::printf("smoke: audio unavailable: %s\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = [](void*, Uint8* stream, int length) { SDL_memset(stream, 0, std::size_t(length)); };
    SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        std::printf("smoke: audio unavailable: %s\n", SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(device, 0);
    std::printf("smoke: audio freq=%d channels=%d\n", have.freq, int(have.channels));
    publishNumber("audioFreq", have.freq);
}

/// One frame: take events, then clear and draw the triangle over the whole output.
void frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_FINGERDOWN) {
            ++g_smoke.touches;
            g_smoke.lastTouchX = event.tfinger.x;
            g_smoke.lastTouchY = event.tfinger.y;
        }
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(g_smoke.renderer, &width, &height);
    SDL_SetRenderDrawColor(g_smoke.renderer, 10, 30, 80, 255);
    SDL_RenderClear(g_smoke.renderer);
    const SDL_Color orange{255, 140, 0, 255};
    const float w = float(width);
    const float h = float(height);
    const SDL_Vertex triangle[3] = {
        {{0.2f * w, 0.8f * h}, orange, {0, 0}},
        {{0.5f * w, 0.2f * h}, orange, {0, 0}},
        {{0.8f * w, 0.8f * h}, orange, {0, 0}},
    };
    if (SDL_RenderGeometry(g_smoke.renderer, nullptr, triangle, 3, nullptr, 0) != 0 && g_smoke.frames == 0) {
        std::printf("smoke: SDL_RenderGeometry failed: %s\n", SDL_GetError());
    }
    SDL_RenderPresent(g_smoke.renderer);
    ++g_smoke.frames;
    if (g_smoke.frames == 1) {
        publishNumber("outputWidth", width);
        publishNumber("outputHeight", height);
    }
    publishCounts();
}

/// Opens a window on the page's canvas and starts drawing; false when there is no page.
bool runVideo() {
    if (EM_ASM_INT({ return typeof document == "undefined" ? 0 : 1; }) == 0) {
        std::printf("smoke: video skipped (no page)\n");
        return false;
    }
    char renderer[32] = {};
    EM_ASM(
        {
            var wanted = new URLSearchParams(location.search).get("renderer") || "";
            stringToUTF8(wanted, $0, $1);
        },
        renderer, int(sizeof renderer));
    if (renderer[0] != '\0') SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer);

    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::printf("smoke: video failed: %s\n", SDL_GetError());
        return false;
    }
    // The page sizes the canvas; a resizable window takes that size (times the pixel ratio).
    g_smoke.window = SDL_CreateWindow("Fishbone smoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640,
                                      360, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (g_smoke.window == nullptr) {
        std::printf("smoke: window failed: %s\n", SDL_GetError());
        return false;
    }
    g_smoke.renderer = SDL_CreateRenderer(g_smoke.window, -1, SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info{};
    if (g_smoke.renderer != nullptr) SDL_GetRendererInfo(g_smoke.renderer, &info);
    if (g_smoke.renderer != nullptr && SDL_strcmp(info.name, "software") == 0) {
        // SDL 2.26's software renderer fills a framebuffer of the window's size in CSS pixels but
        // the canvas of a high-DPI window is bigger, so the picture would cover only part of it:
        // without WebGL, open the window again at CSS resolution.
        SDL_DestroyRenderer(g_smoke.renderer);
        SDL_DestroyWindow(g_smoke.window);
        g_smoke.window = SDL_CreateWindow("Fishbone smoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          640, 360, SDL_WINDOW_RESIZABLE);
        g_smoke.renderer =
            g_smoke.window ? SDL_CreateRenderer(g_smoke.window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (g_smoke.renderer != nullptr) SDL_GetRendererInfo(g_smoke.renderer, &info);
    }
    if (g_smoke.renderer == nullptr) {
        std::printf("smoke: renderer failed: %s\n", SDL_GetError());
        return false;
    }
    std::printf("smoke: video renderer=%s\n", info.name);
    publishText("renderer", info.name);
    emscripten_set_main_loop(frame, 0, 0);
    return true;
}

}  // namespace

extern "C" {

/// The page was hidden or turned upright.
EMSCRIPTEN_KEEPALIVE void fishbone_pause() {
    ++g_smoke.pauses;
    publishCounts();
}

/// The page is visible again in landscape.
EMSCRIPTEN_KEEPALIVE void fishbone_resume() {
    ++g_smoke.resumes;
    publishCounts();
}
}

int main() {
    std::printf("smoke: started\n");
    runStore();
    runPhysics();
    runAudio();
    bool drawing = runVideo();
    publishNumber("started", 1);
    std::printf("smoke: main done (drawing=%d)\n", drawing ? 1 : 0);
    return 0;
}
